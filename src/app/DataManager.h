#pragma once

#include <functional>
#include <vector>

// The data loader: creates the sixteen feature stores, each loading its tables, on a thread of
// its own, and reports progress k/16 to the main thread after the k-th store.
//
// The stores are created in the order of `stores()`, which is also the order in which the login
// empties them and the exit releases them. The loader thread touches nothing but the stores' `init`
// and, after the last store, reads the tables GlobalData takes at the server selection (handed over
// on the main thread just before the last progress report); every report goes through the
// perform-on-main-thread queue. The thread is owned and joined, and walks a copy of the list: the
// exit stops it after the store it is creating (Stop) before it releases the stores, so no store
// is released under a running loader; a process that leaves through exit() stops it the same way.
class DataManager {
 public:
  using Progress = std::function<void(float)>;

  struct Store {
    const char* name;
    void (*init)();
    // Empties the store for the next login (it stays created).
    void (*reset)();
    void (*release)();
    // Whether the store exists now.
    bool (*exists)();
  };
  // The sixteen stores in creation order.
  static const std::vector<Store>& stores();

  // Starts the loader thread with `progress` as the main-thread progress function (it may be
  // empty). False, with a log line, while an earlier loader is still running. Main thread.
  static bool InitAsync(Progress progress);
  // Waits for the loader thread to end; nothing when none was started. Main thread.
  static void Join();
  // Has the loader quit after the store it is creating, and joins it. Main thread.
  static void Stop();
  // True from InitAsync until the loader thread has finished its last store.
  static bool IsRunning();

  // Runs on the loader thread just before the store at `position` (0 to 15) is created; empty by
  // default. A test seam, read when InitAsync starts the thread.
  static std::function<void(int position)> BeforeInit;

  DataManager() = delete;
};
