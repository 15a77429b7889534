#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Small helpers shared by the registries and the stores.
class MacroHelper {
 public:
  // Erases, in one pass and keeping the order of the rest, every element the predicate accepts.
  // Returns how many were erased. An empty std::function or null function pointer erases nothing.
  template <class T, class Alloc, class Predicate>
  static size_t VectorRemove(std::vector<T, Alloc>& array, Predicate predicate) {
    if (isEmpty(predicate)) return 0;
    const auto kept_end = std::remove_if(array.begin(), array.end(), predicate);
    const auto removed = static_cast<size_t>(array.end() - kept_end);
    array.erase(kept_end, array.end());
    return removed;
  }

  // As VectorRemove, for lists that own what they point to: every erased element is destroyed.
  // The predicate sees the raw pointer. Returns how many were erased.
  template <class T, class Predicate>
  static size_t VectorRemoveDel(std::vector<std::unique_ptr<T>>& array, Predicate predicate) {
    if (isEmpty(predicate)) return 0;
    return VectorRemove(array, [&predicate](const std::unique_ptr<T>& element) {
      return predicate(element.get());
    });
  }
  template <class T, class Predicate>
  static size_t VectorRemoveDel(std::vector<T*>& array, Predicate predicate) {
    if (isEmpty(predicate)) return 0;
    std::vector<T*> kept;
    kept.reserve(array.size());
    size_t removed = 0;
    for (T* element : array) {
      if (predicate(element)) {
        delete element;
        ++removed;
      } else {
        kept.push_back(element);
      }
    }
    array.swap(kept);
    return removed;
  }

  // Whether the list holds the value.
  static bool checkVectorContaint(const std::vector<int64_t>& array, int64_t value) {
    return std::find(array.begin(), array.end(), value) != array.end();
  }

 private:
  template <class F>
  struct IsStdFunction : std::false_type {};
  template <class R, class... A>
  struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

  template <class Predicate>
  static bool isEmpty(const Predicate& predicate) {
    if constexpr (IsStdFunction<Predicate>::value || std::is_pointer_v<Predicate>) {
      return !predicate;
    } else {
      return false;
    }
  }
};
