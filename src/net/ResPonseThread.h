#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/LinkTiming.h"
#include "net/MainThreadPoster.h"
#include "protocol/ByteBuf.h"
#include "protocol/Message.h"

namespace platform {
class Scheduler;
}

class ODSocket;
class SocketThread;

// Reads response frames from the link's current socket on its own thread, builds each through the
// message factory and queues it; a main-thread tick hands one response at a time to the sink.
class ResPonseThread {
 public:
  // Takes ownership of one response, on the main thread.
  using Sink = std::function<void(std::unique_ptr<Message>)>;

  // The process-wide receive side, created on first use. Main thread: creating it schedules the
  // tick on the director's scheduler.
  static ResPonseThread* getInstance();
  // Destroys `receiver` when it is the process-wide instance (the exit); the next getInstance
  // makes a new one. Main thread.
  static void destroyInstance(ResPonseThread* receiver);
  // The process-wide instance if one exists; never makes one.
  static ResPonseThread* peekInstance();

  explicit ResPonseThread(const LinkTiming& timing = LinkTiming(), MainThreadPoster poster = {});
  ~ResPonseThread();
  ResPonseThread(const ResPonseThread&) = delete;
  ResPonseThread& operator=(const ResPonseThread&) = delete;

  // Starts the receive thread on `link`, whose socket it follows across reconnections. The link
  // must name this object as its receiver (SocketThread::setReceiver) so that whichever of the two
  // goes first detaches the other. Does nothing while the thread runs.
  void start(SocketThread* link);
  // Ends and joins the receive thread; logs "关闭接收数据线程" when it had been running. Called
  // on the receive thread itself (from a callback), the loop ends as the callback returns; a
  // later stop, start or the destructor on another thread joins it.
  void stop();
  bool isRunning() const { return m_running.load(); }

  // The receive thread's hand-off: appends to the queue.
  void msgCallBack(int32_t id, std::unique_ptr<Message> response);
  // The main-thread tick: hands the oldest queued response (if any) to the sink through the
  // main-thread queue.
  void schedule_func(float elapsed);
  // Schedules schedule_func on `scheduler` every dispatch tick; main thread.
  void scheduleTick(platform::Scheduler& scheduler);
  void unscheduleTick();

  // Where dispatched responses go; main thread. Without a sink they are destroyed.
  void setSink(Sink sink) { m_sink = std::move(sink); }
  // Observes every wait of the receive thread; set before start.
  void setPauseObserver(LinkPauseObserver observer) { m_pauseObserver = std::move(observer); }

  size_t queueSize() const;
  // Bytes the frame buffer holds now.
  size_t bufferSize() const { return m_bufferSize.load(); }

  // Called by a link that is being destroyed: stops the thread if it reads from that link.
  void linkDestroyed(SocketThread* link);

 private:
  enum class ReadResult { Complete, Closed, Stopped };

  void receiveLoop(SocketThread* link);
  // Reads exactly `length` bytes, waiting in slices so that stop is noticed.
  ReadResult readExactly(ODSocket& socket, char* buffer, int32_t length);
  // Reads the `length` bytes after a length word into m_frame, one socket read's worth at a time.
  ReadResult readFrame(ODSocket& socket, int32_t length);
  void handleDrop(SocketThread& link, uint64_t generation);
  bool pause(LinkPause kind, LinkTiming::Duration duration);

  const LinkTiming m_timing;
  const MainThreadPoster m_poster;
  LinkPauseObserver m_pauseObserver;
  Sink m_sink;
  platform::Scheduler* m_tickScheduler = nullptr;

  mutable std::mutex m_queueMutex;
  std::deque<std::unique_ptr<Message>> m_recvQueue;

  // The frame being read, decoded where it lies; only the receive thread uses these. It grows
  // with the bytes that have arrived (never ahead of them on a length word's say) and is replaced
  // by a small one after a large frame.
  std::unique_ptr<ByteBuf> m_frame;
  std::vector<char> m_chunk;
  std::atomic<size_t> m_bufferSize{0};

  std::mutex m_threadMutex;  // start and stop
  std::thread m_thread;
  SocketThread* m_link = nullptr;
  std::atomic<bool> m_running{false};
  bool m_stopped = false;

  std::mutex m_pauseMutex;
  std::condition_variable m_pauseWake;
};
