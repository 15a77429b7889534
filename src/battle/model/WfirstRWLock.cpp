/*
 * Counts readers and writers under one mutex, with separate wake-ups for each, so the mutex is
 * held only while the counts change and not for the whole read or write.
 */
#include "battle/model/WfirstRWLock.h"

void WfirstRWLock::lock_read() {
  std::unique_lock<std::mutex> lock(m_mutex);
  ++m_waitingReaders;
  // `m_writeCount` includes writers still waiting, which is what keeps new readers out.
  m_readCond.wait(lock, [this] { return m_writeCount == 0; });
  --m_waitingReaders;
  ++m_readCount;
}

void WfirstRWLock::release_read() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Only the last reader out wakes a writer.
  if (--m_readCount == 0 && m_writeCount != 0) m_writeCond.notify_one();
}

void WfirstRWLock::lock_write() {
  std::unique_lock<std::mutex> lock(m_mutex);
  ++m_writeCount;
  m_writeCond.wait(lock, [this] { return m_readCount == 0 && !m_inWriting; });
  m_inWriting = true;
}

void WfirstRWLock::release_write() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // With two writers counted, this leaves 1: the other writer is woken and the readers go on
  // waiting.
  if (--m_writeCount == 0) {
    m_readCond.notify_all();
  } else {
    m_writeCond.notify_one();
  }
  // Still under the mutex, so a writer woken above sees it cleared when it checks.
  m_inWriting = false;
}

int32_t WfirstRWLock::writerCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_writeCount;
}

int32_t WfirstRWLock::readerCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_readCount;
}

int32_t WfirstRWLock::waitingReaderCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_waitingReaders;
}
