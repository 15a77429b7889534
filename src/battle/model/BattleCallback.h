#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>

// A callback slot that the main thread assigns while the battle thread asks whether it is set.
// The function is copied under the slot's lock and called outside it, so a callback may
// reassign its own slot.
template <class... Args>
class BattleCallback {
 public:
  using Function = std::function<void(Args...)>;

  BattleCallback() = default;
  BattleCallback(const BattleCallback&) = delete;
  BattleCallback& operator=(const BattleCallback&) = delete;

  BattleCallback& operator=(Function function) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_function = std::move(function);
    return *this;
  }
  BattleCallback& operator=(std::nullptr_t) { return *this = Function(); }

  Function get() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_function;
  }
  explicit operator bool() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<bool>(m_function);
  }

  // An empty slot is skipped.
  void operator()(Args... args) const {
    Function function = get();
    if (function) function(args...);
  }

 private:
  mutable std::mutex m_mutex;
  Function m_function;
};
