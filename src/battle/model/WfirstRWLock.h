#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A read-write lock that favours writers: once a writer has announced itself, no new reader gets
// in, so the main thread's changes never starve behind the battle thread's long read sections.
// Not recursive: a thread that holds the read lock must not take it again while a writer waits.
class WfirstRWLock {
 public:
  WfirstRWLock() = default;
  WfirstRWLock(const WfirstRWLock&) = delete;
  WfirstRWLock& operator=(const WfirstRWLock&) = delete;

  void lock_read();
  void release_read();
  void lock_write();
  void release_write();

  // Writers waiting or writing, and readers inside; for tests and log lines.
  int32_t writerCount() const;
  int32_t readerCount() const;
  // Readers held back by a writer.
  int32_t waitingReaderCount() const;

  class ReadGuard {
   public:
    explicit ReadGuard(WfirstRWLock& lock) : m_lock(lock) { m_lock.lock_read(); }
    ~ReadGuard() { m_lock.release_read(); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

   private:
    WfirstRWLock& m_lock;
  };

  class WriteGuard {
   public:
    explicit WriteGuard(WfirstRWLock& lock) : m_lock(lock) { m_lock.lock_write(); }
    ~WriteGuard() { m_lock.release_write(); }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

   private:
    WfirstRWLock& m_lock;
  };

 private:
  int32_t m_readCount = 0;
  int32_t m_writeCount = 0;  // waiting or writing
  bool m_inWriting = false;
  int32_t m_waitingReaders = 0;
  mutable std::mutex m_mutex;
  std::condition_variable m_writeCond;
  std::condition_variable m_readCond;
};
