#pragma once

#include <atomic>
#include <mutex>
#include <utility>

// The one instance of a process-wide singleton (a store, GlobalData, Tool), published through an
// atomic pointer so that the main thread reads it safely while the data-loader thread creates it.
// Creating and destroying run under one lifecycle lock: a second create, from any thread, waits
// for the first and makes nothing.

// Returns the instance in `slot`, making it with `make()` first when there is none. `make` runs
// under `lock` and may set up the class's statics before it returns the new instance.
template <class T, class Make>
T* getOrCreateInstance(std::atomic<T*>& slot, std::mutex& lock, Make&& make) {
  T* current = slot.load(std::memory_order_acquire);
  if (current != nullptr) return current;
  std::lock_guard<std::mutex> guard(lock);
  current = slot.load(std::memory_order_relaxed);
  if (current == nullptr) {
    current = make();
    slot.store(current, std::memory_order_release);
  }
  return current;
}

// A class whose destructor is private names `friend class StoreInstance<Class>;`.
template <class T>
class StoreInstance {
 public:
  constexpr StoreInstance() = default;
  StoreInstance(const StoreInstance&) = delete;
  StoreInstance& operator=(const StoreInstance&) = delete;

  // The published instance, or null before create and after destroy.
  T* get() const { return m_pointer.load(std::memory_order_acquire); }

  // Publishes `make()` unless there is an instance already.
  template <class Make>
  void create(Make&& make) {
    getOrCreateInstance(m_pointer, m_lock, make);
  }

  // Clears the pointer and deletes what it held (nothing when there is none).
  void destroy() {
    destroy([](T*) {});
  }

  // The same, with `retire(T* was)` run after the pointer is cleared and before the delete; `was`
  // is null when there was no instance.
  template <class Retire>
  void destroy(Retire&& retire) {
    std::lock_guard<std::mutex> guard(m_lock);
    T* was = m_pointer.exchange(nullptr, std::memory_order_acq_rel);
    retire(was);
    delete was;
  }

  // When there is an instance: `first()` while it is still published (a store's Reset reaches it
  // through get()), then the pointer is cleared and the instance deleted.
  template <class First>
  void destroyAfter(First&& first) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_pointer.load(std::memory_order_acquire) == nullptr) return;
    first();
    delete m_pointer.exchange(nullptr, std::memory_order_acq_rel);
  }

 private:
  std::atomic<T*> m_pointer{nullptr};
  std::mutex m_lock;
};

// Calls a process-wide hook when it is set. By copy: a hook may clear or replace itself while it
// runs.
template <class Hook, class... Args>
void callHook(const Hook& hook, Args&&... args) {
  Hook copy = hook;
  if (copy) copy(std::forward<Args>(args)...);
}
