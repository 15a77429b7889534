#pragma once

#include <functional>
#include <mutex>
#include <utility>

// A callback slot that screens set on the main thread while link threads read it. The function is
// copied under the slot's lock and called outside it, so a handler may reassign its own slot.
class LinkCallback {
 public:
  using Function = std::function<void()>;

  LinkCallback() = default;
  LinkCallback(const LinkCallback&) = delete;
  LinkCallback& operator=(const LinkCallback&) = delete;

  LinkCallback& operator=(Function function) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_function = std::move(function);
    return *this;
  }
  LinkCallback& operator=(std::nullptr_t) { return *this = Function(); }

  Function get() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_function;
  }
  explicit operator bool() const { return static_cast<bool>(get()); }

  // An empty slot is skipped.
  void operator()() const {
    Function function = get();
    if (function) function();
  }

 private:
  mutable std::mutex m_mutex;
  Function m_function;
};
