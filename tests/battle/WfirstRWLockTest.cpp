// The writer-first read-write lock with real threads: who gets in first, and exclusion.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "battle/model/WfirstRWLock.h"

namespace {

// Waits (at most a few real seconds) for a condition that other threads make true.
template <class F>
bool eventually(F condition) {
  // The condition is tested before the clock, so one that already holds succeeds at once. False
  // comes back only when five seconds have passed with the condition still unmet.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// A log that several threads append to. Its own mutex guards both calls, so logging does not lean
// on the lock under test, and get() returns a copy that can be compared without holding it.
struct Order {
  void add(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    entries.push_back(what);
  }
  std::vector<std::string> get() {
    std::lock_guard<std::mutex> lock(mutex);
    return entries;
  }
  std::mutex mutex;
  std::vector<std::string> entries;
};

TEST(WfirstRWLockTest, WaitingWriterGoesBeforeLaterReaders) {
  WfirstRWLock lock;
  Order order;
  // Holding a read lock here forces the writer below to wait.
  lock.lock_read();
  std::thread writer([&] {
    lock.lock_write();
    order.add(lock.readerCount() == 0 ? "writer alone" : "writer beside a reader");
    lock.release_write();
  });
  // The count reaches 1 while the writer is still blocked, so waiting writers are counted too.
  // Starting the reader before this point could let it in ahead of the writer.
  ASSERT_TRUE(eventually([&] { return lock.writerCount() == 1; }));
  std::thread reader([&] {
    lock.lock_read();
    order.add("late reader");
    lock.release_read();
  });
  ASSERT_TRUE(eventually([&] { return lock.waitingReaderCount() == 1; }));
  // Logged before the release, because the writer may run and log as soon as the lock is free.
  order.add("first reader out");
  lock.release_read();
  writer.join();
  reader.join();
  EXPECT_EQ(order.get(),
            (std::vector<std::string>{"first reader out", "writer alone", "late reader"}));
}

TEST(WfirstRWLockTest, QueuedWritersAllGoBeforeWaitingReaders) {
  WfirstRWLock lock;
  Order order;
  lock.lock_write();
  std::thread second([&] {
    lock.lock_write();
    order.add("second writer");
    lock.release_write();
  });
  // Two means the holder, this thread, plus the one queued writer.
  ASSERT_TRUE(eventually([&] { return lock.writerCount() == 2; }));
  std::thread reader([&] {
    lock.lock_read();
    order.add("reader");
    lock.release_read();
  });
  ASSERT_TRUE(eventually([&] { return lock.waitingReaderCount() == 1; }));
  order.add("first writer out");
  lock.release_write();
  second.join();
  reader.join();
  EXPECT_EQ(order.get(),
            (std::vector<std::string>{"first writer out", "second writer", "reader"}));
}

TEST(WfirstRWLockTest, ReadersShareWhileNoWriterWaits) {
  WfirstRWLock lock;
  lock.lock_read();
  std::thread other([&] {
    lock.lock_read();
    EXPECT_EQ(lock.readerCount(), 2);
    lock.release_read();
  });
  // Joined while this thread still reads: if readers shut each other out, the join would never
  // return.
  other.join();
  lock.release_read();
  EXPECT_EQ(lock.readerCount(), 0);
}

TEST(WfirstRWLockTest, WritersExcludeEveryoneUnderContention) {
  WfirstRWLock lock;
  int64_t first = 0;  // plain fields: a broken exclusion shows as a race or a torn pair
  int64_t second = 0;
  int mismatches = 0;
  std::mutex mismatchMutex;
  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        WfirstRWLock::WriteGuard guard(lock);
        ++first;
        ++second;
      }
    });
  }
  for (int r = 0; r < 4; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        WfirstRWLock::ReadGuard guard(lock);
        if (first != second) {
          // Readers run side by side under the read lock, so their common counter needs a mutex of
          // its own.
          std::lock_guard<std::mutex> count(mismatchMutex);
          ++mismatches;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Two writers of 2000 rounds each give 4000; a lost increment would leave less.
  EXPECT_EQ(first, 4000);
  EXPECT_EQ(second, 4000);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(lock.writerCount(), 0);
  EXPECT_EQ(lock.readerCount(), 0);
}

}  // namespace
