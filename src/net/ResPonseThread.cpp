#include "net/ResPonseThread.h"

#include <algorithm>
#include <utility>

#include "net/LinkFrame.h"
#include "net/ODSocket.h"
#include "net/ResponseFrame.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace {

const char* const kTickKey = "ResPonseThread::schedule_func";
// One socket read; a frame buffer that grew beyond this is given back after its frame.
constexpr size_t kChunkSize = 64 * 1024;

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unique_ptr<ResPonseThread>& instanceSlot() {
  static std::unique_ptr<ResPonseThread> instance;
  return instance;
}
// The scheduler the process-wide instance ticks on, so that it is unscheduled only while that
// director still exists.
platform::Scheduler* g_directorTickScheduler = nullptr;

}  // namespace

ResPonseThread* ResPonseThread::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  auto& slot = instanceSlot();
  if (!slot) {
    slot = std::make_unique<ResPonseThread>();
    platform::Scheduler* scheduler = platform::Director::getInstance()->getScheduler();
    slot->scheduleTick(*scheduler);
    g_directorTickScheduler = scheduler;
  }
  return slot.get();
}

ResPonseThread* ResPonseThread::peekInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  return instanceSlot().get();
}

void ResPonseThread::destroyInstance(ResPonseThread* receiver) {
  std::unique_ptr<ResPonseThread> doomed;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (instanceSlot().get() != receiver) return;
    doomed = std::move(instanceSlot());
  }
}

ResPonseThread::ResPonseThread(const LinkTiming& timing, MainThreadPoster poster)
    : m_timing(timing),
      m_poster(poster ? std::move(poster) : engineMainThreadPoster()),
      m_frame(std::make_unique<ByteBuf>()),
      m_chunk(kChunkSize) {
  m_bufferSize = static_cast<size_t>(m_frame->capacity());
}

ResPonseThread::~ResPonseThread() {
  stop();
  SocketThread* link = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    link = m_link;
    m_link = nullptr;
  }
  if (link != nullptr) link->detachReceiver(this);
  if (m_tickScheduler != nullptr && m_tickScheduler == g_directorTickScheduler) {
    platform::Director* director = platform::Director::peekInstance();
    if (director == nullptr || director->getScheduler() != m_tickScheduler) m_tickScheduler = nullptr;
  }
  unscheduleTick();
}

void ResPonseThread::start(SocketThread* link) {
  if (link == nullptr) return;
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (m_thread.joinable()) {
    if (!m_stopped) return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
      // Restarted from a callback on the receive thread after stopping it there: the loop has not
      // looked at the flag yet and simply goes on.
      if (m_link != link) return;
      std::lock_guard<std::mutex> pauseLock(m_pauseMutex);
      m_running = true;
      m_stopped = false;
      return;
    }
    // Stopped from its own thread earlier: that loop has ended or is about to.
    m_thread.join();
  }
  m_link = link;
  {
    std::lock_guard<std::mutex> pauseLock(m_pauseMutex);
    m_running = true;
  }
  m_stopped = false;
  m_thread = std::thread(&ResPonseThread::receiveLoop, this, link);
}

void ResPonseThread::stop() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_thread.joinable()) return;
    if (m_stopped) {
      // Stopped earlier from its own thread: joined here, so that the object can go.
      if (m_thread.get_id() == std::this_thread::get_id()) return;
      thread = std::move(m_thread);
    }
  }
  if (thread.joinable()) {
    thread.join();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_thread.joinable() || m_stopped) return;
    {
      std::lock_guard<std::mutex> pauseLock(m_pauseMutex);
      m_running = false;
    }
    m_pauseWake.notify_all();
    m_stopped = true;
    if (m_thread.get_id() == std::this_thread::get_id()) {
      // stop from a callback on the receive thread: the loop ends as the callback returns.
      platform::log("关闭接收数据线程");
      return;
    }
    thread = std::move(m_thread);
  }
  thread.join();
  platform::log("关闭接收数据线程");
}

void ResPonseThread::linkDestroyed(SocketThread* link) {
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_link != link) return;
  }
  stop();
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (m_thread.joinable()) m_thread.join();
  m_link = nullptr;
}

void ResPonseThread::msgCallBack(int32_t /*id*/, std::unique_ptr<Message> response) {
  if (!response) return;
  std::lock_guard<std::mutex> lock(m_queueMutex);
  m_recvQueue.push_back(std::move(response));
}

void ResPonseThread::schedule_func(float /*elapsed*/) {
  std::unique_ptr<Message> head;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_recvQueue.empty()) return;
    head = std::move(m_recvQueue.front());
    m_recvQueue.pop_front();
  }
  // The task owns the response until it runs; a task that never runs still destroys it.
  auto holder = std::make_shared<std::unique_ptr<Message>>(std::move(head));
  Sink sink = m_sink;
  m_poster([sink, holder]() {
    if (sink) sink(std::move(*holder));
  });
}

void ResPonseThread::scheduleTick(platform::Scheduler& scheduler) {
  unscheduleTick();
  const float interval = std::chrono::duration<float>(m_timing.dispatchTick).count();
  scheduler.schedule([this](float elapsed) { schedule_func(elapsed); }, this, interval, false,
                     kTickKey);
  m_tickScheduler = &scheduler;
}

void ResPonseThread::unscheduleTick() {
  if (m_tickScheduler != nullptr) m_tickScheduler->unschedule(kTickKey, this);
  m_tickScheduler = nullptr;
}

size_t ResPonseThread::queueSize() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_recvQueue.size();
}

void ResPonseThread::receiveLoop(SocketThread* link) {
  int32_t previousId = 0;
  while (m_running) {
    // A fresh lease each pass picks up a reconnection made meanwhile.
    const SocketThread::Lease lease = link->lease();
    if (!lease.socket && link->connected.load() != 0) {
      // GameNet::close let the socket go before this thread read its end.
      handleDrop(*link, lease.generation);
      continue;
    }
    if (link->connected.load() == 0 || !lease.socket) {
      pause(LinkPause::ReceiveIdle, m_timing.receiveIdle);
      continue;
    }
    ODSocket& socket = *lease.socket;
    if (socket.Select(m_timing.selectWait) != ODSocket::kReadable) {
      pause(LinkPause::ReceivePause, m_timing.receivePause);
      continue;
    }

    char header[4];
    ReadResult result = readExactly(socket, header, 4);
    if (result == ReadResult::Stopped) break;
    if (result == ReadResult::Closed) {
      handleDrop(*link, lease.generation);
      continue;
    }
    const uint32_t length = LinkFrame::readLengthWord(header);
    if (LinkFrame::isBrokenResponseLength(length)) {
      platform::log("broken response frame: length %u after message %d; dropping the link",
                    length, previousId);
      handleDrop(*link, lease.generation);
      continue;
    }
    result = readFrame(socket, static_cast<int32_t>(length));
    if (result == ReadResult::Stopped) break;
    if (result == ReadResult::Closed) {
      handleDrop(*link, lease.generation);
      continue;
    }

    int32_t id = 0;
    std::unique_ptr<Message> response = LinkFrame::decodeResponse(*m_frame, id);
    previousId = id;
    if (static_cast<size_t>(m_frame->capacity()) > kChunkSize) {
      m_frame = std::make_unique<ByteBuf>();
      m_bufferSize = static_cast<size_t>(m_frame->capacity());
    }
    if (!response) continue;
    msgCallBack(id, std::move(response));
    pause(LinkPause::ReceivePause, m_timing.receivePause);
  }
}

ResPonseThread::ReadResult ResPonseThread::readExactly(ODSocket& socket, char* buffer,
                                                       int32_t length) {
  int32_t received = 0;
  while (received < length) {
    if (!m_running) return ReadResult::Stopped;
    // Waits in slices so that stop is seen even when a frame stalls half-way.
    const int ready = socket.Select(m_timing.receivePause);
    if (ready == ODSocket::kNotReadable) continue;
    if (ready == ODSocket::kSelectError) return ReadResult::Closed;
    const int n = socket.Recv(buffer + received, length - received, 0);
    if (n <= 0) return ReadResult::Closed;
    received += n;
  }
  return ReadResult::Complete;
}

ResPonseThread::ReadResult ResPonseThread::readFrame(ODSocket& socket, int32_t length) {
  m_frame->reset();
  int32_t received = 0;
  while (received < length) {
    const auto piece = static_cast<int32_t>(std::min<size_t>(m_chunk.size(), static_cast<size_t>(length - received)));
    const ReadResult result = readExactly(socket, m_chunk.data(), piece);
    if (result != ReadResult::Complete) return result;
    m_frame->writeDatas(m_chunk.data(), piece);
    m_bufferSize = static_cast<size_t>(m_frame->capacity());
    if (m_frame->writePosition() != received + piece) {
      platform::log("response frame of %d bytes: no room for it; dropping the link", length);
      return ReadResult::Closed;
    }
    received += piece;
  }
  return ReadResult::Complete;
}

void ResPonseThread::handleDrop(SocketThread& link, uint64_t generation) {
  const int wasConnected = link.dropConnection(generation);
  // The socket was replaced meanwhile: the drop belongs to a connection nobody uses any more.
  if (wasConnected < 0) return;
  // Logged whether a screen listens or not, so that no drop goes unrecorded.
  if (link.InBackground.load()) {
    platform::log("link dropped while in the background");
    return;
  }
  platform::log("onConnectionClosed in recive Msg thread");
  LinkCallback::Function closed = link.onConnectionClosed.get();
  if (closed && wasConnected == 1) closed();
}

bool ResPonseThread::pause(LinkPause kind, LinkTiming::Duration duration) {
  if (m_pauseObserver) m_pauseObserver(kind, duration);
  std::unique_lock<std::mutex> lock(m_pauseMutex);
  m_pauseWake.wait_for(lock, duration, [this] { return !m_running.load(); });
  return m_running.load();
}
