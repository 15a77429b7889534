#include "net/SocketThread.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "net/HostLookup.h"
#include "net/LinkFrame.h"
#include "net/ResPonseThread.h"
#include "platform/base/Log.h"
#include "platform/device/JniHelper.h"

namespace {

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unique_ptr<SocketThread>& instanceSlot() {
  static std::unique_ptr<SocketThread> instance;
  return instance;
}
// A stopped process-wide link stays alive until exit: screens and the receive side may still
// hold its address.
std::vector<std::unique_ptr<SocketThread>>& retiredInstances() {
  static std::vector<std::unique_ptr<SocketThread>> retired;
  return retired;
}

std::shared_ptr<ODSocket> makeOwnedSocket() {
  return std::shared_ptr<ODSocket>(new ODSocket(), [](ODSocket* socket) {
    socket->Close();
    delete socket;
  });
}

}  // namespace

SocketThread* SocketThread::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  auto& slot = instanceSlot();
  if (!slot) slot = std::make_unique<SocketThread>();
  return slot.get();
}

SocketThread::SocketThread(const LinkTiming& timing, MainThreadPoster poster)
    : m_timing(timing), m_poster(poster ? std::move(poster) : engineMainThreadPoster()) {}

SocketThread::~SocketThread() {
  stopThreads();
  ResPonseThread* receiver = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    receiver = m_receiver;
    m_receiver = nullptr;
  }
  if (receiver != nullptr) receiver->linkDestroyed(this);
}

int SocketThread::sendmessage(std::unique_ptr<Message>& request, bool urgent) {
  if (!request || connected.load() == 0) return -1;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // Stop sets quit under this lock and then empties the queue: a request that comes after it
    // would stay queued for nobody.
    if (m_quit.load()) return -1;
    if (urgent && !m_sendQueue.empty()) {
      m_sendQueue.push_front(std::move(request));
    } else {
      m_sendQueue.push_back(std::move(request));
    }
  }
  {
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    ++m_queuedSignals;
  }
  m_pauseWake.notify_all();
  return 0;
}

int SocketThread::sendOrDestroy(std::unique_ptr<Message> request, bool urgent) {
  return sendmessage(request, urgent);
}

int SocketThread::start(const std::string& host, int port, int family) {
  {
    std::lock_guard<std::mutex> queueLock(m_queueMutex);
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    m_quit = false;
  }
  setPeer(host, port, family);
  clearQueue();
  runOnConnectThread([this] { firstConnect(); });
  return 0;
}

bool SocketThread::runOnConnectThread(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (m_quit) return false;
    m_jobs.push_back(std::move(job));
  }
  m_jobWake.notify_all();
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (!m_quit && !m_connectThread.joinable()) m_connectThread = std::thread(&SocketThread::connectThreadMain, this);
  return true;
}

void SocketThread::askForConnect(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    ++m_connectsAsked;
  }
  if (!runOnConnectThread(std::move(job))) askedConnectEnded();
}

void SocketThread::askedConnectEnded() {
  {
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    --m_connectsAsked;
  }
  m_pauseWake.notify_all();
}

bool SocketThread::claimOwnConnect() {
  std::lock_guard<std::mutex> lock(m_pauseMutex);
  if (m_connectsAsked > 0) return false;
  m_ownConnect = true;
  return true;
}

int SocketThread::ownReconnection() {
  const int result = Reconnection();
  {
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    m_ownConnect = false;
  }
  m_pauseWake.notify_all();
  return result;
}

bool SocketThread::awaitOwnConnect() {
  std::unique_lock<std::mutex> lock(m_pauseMutex);
  m_pauseWake.wait(lock, [this] { return m_quit.load() || !m_ownConnect; });
  return !m_quit;
}

bool SocketThread::awaitAskedConnect() {
  if (m_pauseObserver) m_pauseObserver(LinkPause::ReconnectPause, m_timing.reconnectPause);
  std::unique_lock<std::mutex> lock(m_pauseMutex);
  m_pauseWake.wait_for(lock, m_timing.reconnectPause, [this] { return m_quit.load() || m_connectsAsked == 0; });
  return !m_quit;
}

void SocketThread::connectThreadMain() {
  // Attached for the thread's life, under a name the VM's thread list shows; nothing without a VM.
  platform::JniHelper::attachCurrentThread("Socket Load");
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(m_jobMutex);
      m_jobWake.wait(lock, [this] { return m_quit.load() || !m_jobs.empty(); });
      if (m_quit) break;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
  platform::JniHelper::detachCurrentThread();
}

void SocketThread::firstConnect() {
  const bool ok = !m_quit && open(m_attempt.load());
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    platform::log("start rec thread");
    if (m_receiver != nullptr) m_receiver->start(this);
    platform::log("start send thread");
    if (!m_quit && !m_sendThread.joinable()) {
      m_sendThread = std::thread(&SocketThread::sendLoop, this);
    }
  }
  if (ok) {
    platform::log("invoke onConnected in start_thread");
    post(onConnected);
  } else {
    platform::log("can not connect to server");
    post(onConnectFailed);
  }
}

void SocketThread::reconnectAsync(ConnectDone done) {
  const uint64_t attempt = m_attempt.load();
  askForConnect([this, attempt, done = std::move(done)] {
    ConnectOutcome outcome;
    {
      std::lock_guard<std::mutex> lock(m_connMutex);
      outcome.address = m_host;
      outcome.family = m_family;
    }
    reconnectAndReport(attempt, std::move(outcome), done);
  });
}

void SocketThread::connectAsync(const std::string& host, int port, int32_t family, ConnectDone done,
                                bool dropCurrent) {
  {
    // Counted before the drop, so that the send thread leaves the new connection to this one.
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    ++m_connectsAsked;
  }
  if (dropCurrent) shutdownSocket();
  const uint64_t attempt = m_attempt.load();
  const bool queued = runOnConnectThread([this, attempt, host, port, family, done = std::move(done)] {
    ConnectOutcome outcome;
    outcome.family = family;
    outcome.address = resolveOnConnectThread(host, port, &outcome.family);
    if (m_quit) {
      askedConnectEnded();
      return;
    }
    setPeer(outcome.address, port, outcome.family);
    reconnectAndReport(attempt, std::move(outcome), done);
  });
  if (!queued) askedConnectEnded();
}

void SocketThread::reconnectAndReport(uint64_t attempt, ConnectOutcome outcome, const ConnectDone& done) {
  ConnectOutcome up = outcome;
  up.connected = true;
  // A reconnection the send thread began before this was asked for ends first, so that this
  // connect is the last and its socket stays.
  const bool ok = awaitOwnConnect() && reconnect(attempt, outcomeTask(done, std::move(up)));
  askedConnectEnded();
  if (!ok && !m_quit) m_poster(outcomeTask(done, std::move(outcome)));
}

void SocketThread::resolveAsync(const std::string& host, int port, int32_t family, ConnectDone done) {
  runOnConnectThread([this, host, port, family, done = std::move(done)] {
    ConnectOutcome outcome;
    outcome.family = family;
    outcome.address = resolveOnConnectThread(host, port, &outcome.family);
    if (!m_quit) m_poster(outcomeTask(done, outcome));
  });
}

std::string SocketThread::resolveOnConnectThread(const std::string& host, int port, int32_t* family) {
  std::shared_ptr<HostLookup> lookup = HostLookup::start(host, port);
  {
    // Stop sets quit before it cancels the lookup in place under this lock: one of the two sees
    // the other.
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (m_quit) lookup->cancel();
    m_lookup = lookup;
  }
  std::string address = lookup->await(family);
  std::lock_guard<std::mutex> lock(m_jobMutex);
  m_lookup.reset();
  return address;
}

std::function<void()> SocketThread::outcomeTask(ConnectDone done, ConnectOutcome outcome) {
  std::weak_ptr<char> alive = m_alive;
  SocketThread* self = this;
  return [alive, self, done = std::move(done), outcome = std::move(outcome)] {
    // Main thread, where the link is destroyed too: a link that went or stopped since hands
    // nothing on.
    if (alive.expired() || self->m_quit.load() || !done) return;
    done(outcome);
  };
}

void SocketThread::sendLoop() {
  using Clock = std::chrono::steady_clock;
  while (!m_quit) {
    if (connected.load() != 0) {
      uint64_t signals = 0;
      {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        signals = m_queuedSignals;
      }
      if (queueSize() == 0) {
        // Idle until a request is queued (or one pacing has passed, so that the loop looks at
        // `connected` again).
        if (m_pauseObserver) m_pauseObserver(LinkPause::SendPacing, m_timing.sendPacing);
        std::unique_lock<std::mutex> lock(m_pauseMutex);
        m_pauseWake.wait_for(lock, m_timing.sendPacing,
                             [&] { return m_quit.load() || m_queuedSignals != signals; });
        continue;
      }
      // Paced from the last frame written on this connection; the first one leaves at once.
      if (m_lastSendGeneration == generationNow()) {
        const auto wait = m_lastSendAt + m_timing.sendPacing - Clock::now();
        if (wait > Clock::duration::zero()) {
          if (!pause(LinkPause::SendPacing, wait)) break;
          continue;
        }
      }
      std::unique_ptr<Message> head = takeHead();
      if (!head) continue;
      uint64_t generation = 0;
      const WriteResult result = writeFrame(*head, &generation);
      if (result == WriteResult::Sent) {
        m_lastSendAt = Clock::now();
        m_lastSendGeneration = generation;
        head.reset();
      } else if (result == WriteResult::Replaced) {
        // Another thread reconnected meanwhile; the request goes out on the new socket.
        putBackHead(std::move(head));
      } else {
        putBackHead(std::move(head));
        // The main thread has asked for a new connection (a close came first, typically): the
        // request waits for it instead of a reconnection of this thread's own.
        if (!claimOwnConnect()) {
          if (!awaitAskedConnect()) break;
          continue;
        }
        if (ownReconnection() == 1) continue;
        platform::log("onConnectionClosed in send thread");
        post(onConnectionClosed);
        if (!pause(LinkPause::WriteFailPause, m_timing.writeFailPause)) break;
        pause(LinkPause::SendPacing, m_timing.sendPacing);
      }
    } else {
      // Only requests queued before the drop make the send thread reconnect, and only while no
      // connect has been asked for.
      if (queueSize() > 0 && !m_quit) {
        if (!claimOwnConnect()) {
          if (!awaitAskedConnect()) break;
          continue;
        }
        if (ownReconnection() == 0) {
          if (m_retryCount.load() <= 3) {
            ++m_retryCount;
          } else {
            onReconnectFailed();
          }
          if (!pause(LinkPause::Backoff, m_timing.backoffUnit * (1 << m_retryCount.load()))) break;
        }
      }
      pause(LinkPause::ReconnectPause, m_timing.reconnectPause);
    }
  }
}

SocketThread::WriteResult SocketThread::writeFrame(Message& request, uint64_t* generation) {
  Snapshot snapshot;
  {
    std::lock_guard<std::mutex> lock(m_connMutex);
    snapshot.socket = m_socket;
    snapshot.generation = m_generation;
    snapshot.sendCount = m_sendCount.load();
  }
  *generation = snapshot.generation;

  m_sendBuf.reset();
  for (int i = 0; i < 4; ++i) m_sendBuf.writeInt32(0);
  request.write_to(m_sendBuf);
  const int32_t bodyLength = m_sendBuf.writePosition() - LinkFrame::kRequestHeaderSize;
  const uint32_t checkWord = static_cast<uint32_t>(snapshot.sendCount) ^ LinkFrame::FrameCheckMask ^
                             static_cast<uint32_t>(LinkFrame::kCheckedBase + bodyLength);
  m_sendBuf.writeInt32(LinkFrame::kRequestLengthBase + bodyLength, 0);
  m_sendBuf.writeInt32(static_cast<int32_t>(checkWord), 4);
  m_sendBuf.writeInt32(request.getId(), 8);

  const int total = m_sendBuf.writePosition();
  const bool sent =
      snapshot.socket && snapshot.socket->Send(m_sendBuf.getBuf(), total, 0) == total;

  std::lock_guard<std::mutex> lock(m_connMutex);
  if (snapshot.generation != m_generation) {
    // Written whole to a socket that has since been replaced: it left, count it as sent there.
    return sent ? WriteResult::Sent : WriteResult::Replaced;
  }
  if (sent) {
    ++m_sendCount;
    return WriteResult::Sent;
  }
  connected = 0;
  return WriteResult::Failed;
}

std::unique_ptr<Message> SocketThread::takeHead() {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  if (m_sendQueue.empty()) return nullptr;
  std::unique_ptr<Message> head = std::move(m_sendQueue.front());
  m_sendQueue.pop_front();
  return head;
}

void SocketThread::putBackHead(std::unique_ptr<Message> request) {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  // After stop the queue stays empty; the request dies here.
  if (m_quit) return;
  m_sendQueue.push_front(std::move(request));
}

void SocketThread::clearQueue() {
  std::deque<std::unique_ptr<Message>> doomed;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    doomed.swap(m_sendQueue);
  }
}

size_t SocketThread::queueSize() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_sendQueue.size();
}

std::vector<int32_t> SocketThread::queuedIds() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  std::vector<int32_t> ids;
  ids.reserve(m_sendQueue.size());
  for (const auto& request : m_sendQueue) ids.push_back(request->getId());
  return ids;
}

int SocketThread::Reconnection() { return reconnect(m_attempt.load(), nullptr) ? 1 : 0; }

bool SocketThread::reconnect(uint64_t attempt, std::function<void()> first) {
  m_sendCount = 0;
  if (m_quit) {
    closeConnect();
    return false;
  }
  if (!open(attempt)) return false;
  platform::log("invoke onConnected in Reconnection");
  if (first) m_poster(std::move(first));
  post(onConnected);
  return true;
}

bool SocketThread::open(uint64_t attempt) {
  const auto cancelled = [this, attempt] { return m_quit.load() || m_attempt.load() != attempt; };
  std::string host;
  int port = 0;
  int family = 2;
  {
    std::lock_guard<std::mutex> lock(m_connMutex);
    // A close asked for after this connect was leaves the link closed.
    if (cancelled()) return false;
    closeLocked();
    host = m_host;
    port = m_port;
    family = m_family;
  }
  // Outside the lock: a connect can take seconds, and the main thread's calls must not wait on it.
  std::shared_ptr<ODSocket> socket = makeOwnedSocket();
  if (!socket->Create(family, SOCK_STREAM, 0)) {
    platform::log("socket错误: %s", std::strerror(errno));
    return false;
  }
  socket->setSendTimeout(m_timing.sendTimeout);
  if (!socket->Connect(host, port, family, m_timing.connectTimeout, cancelled)) return false;
  std::lock_guard<std::mutex> lock(m_connMutex);
  // A close or a stop came meanwhile: this socket is not wanted any more.
  if (cancelled()) return false;
  // Another thread's connect finished first: the newer connection replaces it.
  if (m_socket) m_socket->Shutdown();
  m_sendCount = 0;
  m_socket = std::move(socket);
  ++m_generation;
  connected = 1;
  return true;
}

void SocketThread::cancelConnectLocked() { ++m_attempt; }

void SocketThread::closeLocked() {
  if (m_socket) {
    // Wakes a link thread blocked on it; the descriptor closes when the last lease goes.
    m_socket->Shutdown();
    m_socket.reset();
  }
  connected = 0;
}

uint64_t SocketThread::generationNow() const {
  std::lock_guard<std::mutex> lock(m_connMutex);
  return m_generation;
}

void SocketThread::closeConnect() {
  std::lock_guard<std::mutex> lock(m_connMutex);
  cancelConnectLocked();
  closeLocked();
}

void SocketThread::shutdownSocket() {
  std::lock_guard<std::mutex> lock(m_connMutex);
  cancelConnectLocked();
  // The generation stays, so that the receive thread handles the end of the stream (or finding
  // no socket while `connected` is set) as a drop of this connection.
  if (m_socket) {
    m_socket->Shutdown();
    m_socket.reset();
  }
}

void SocketThread::stopThreads() {
  {
    std::lock_guard<std::mutex> queueLock(m_queueMutex);
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    m_quit = true;
  }
  m_pauseWake.notify_all();
  {
    // Under the job lock, so that the connect thread cannot miss the flag between its check and
    // its wait. A name resolution under way is left to its own thread: the connect thread stops
    // waiting for it.
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (m_lookup) m_lookup->cancel();
  }
  m_jobWake.notify_all();
  clearQueue();
  {
    std::lock_guard<std::mutex> lock(m_connMutex);
    cancelConnectLocked();
    closeLocked();
  }
  std::thread connectThread;
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    connectThread = std::move(m_connectThread);
  }
  if (connectThread.joinable()) {
    if (connectThread.get_id() == std::this_thread::get_id()) {
      std::lock_guard<std::mutex> lock(m_threadMutex);
      m_connectThread = std::move(connectThread);
    } else {
      connectThread.join();
    }
  }
  {
    // Jobs that never ran post nothing, and no send thread of a later start waits for them.
    std::deque<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(m_jobMutex);
    dropped.swap(m_jobs);
    std::lock_guard<std::mutex> pauseLock(m_pauseMutex);
    m_connectsAsked = 0;
  }
  std::thread sendThread;
  {
    std::lock_guard<std::mutex> lock(m_threadMutex);
    sendThread = std::move(m_sendThread);
  }
  if (sendThread.joinable()) {
    if (sendThread.get_id() == std::this_thread::get_id()) {
      // stop from a callback on the send thread: the loop ends as this call returns.
      std::lock_guard<std::mutex> lock(m_threadMutex);
      m_sendThread = std::move(sendThread);
    } else {
      sendThread.join();
    }
  }
  clearQueue();
}

void SocketThread::stop() {
  if (m_stopObserver) m_stopObserver(queuedIds());
  stopThreads();
  platform::log("scoket closed");
  std::lock_guard<std::mutex> lock(instanceMutex());
  if (instanceSlot().get() == this) retiredInstances().push_back(std::move(instanceSlot()));
}

void SocketThread::destroyStopped(SocketThread* link) {
  std::unique_ptr<SocketThread> doomed;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& retired = retiredInstances();
    for (auto it = retired.begin(); it != retired.end(); ++it) {
      if (it->get() == link) {
        doomed = std::move(*it);
        retired.erase(it);
        break;
      }
    }
  }
  // Outside the instance lock: the destructor joins the link's threads.
}

void SocketThread::setPeer(const std::string& host, int port, int family) {
  std::lock_guard<std::mutex> lock(m_connMutex);
  m_host = host;
  m_port = port;
  m_family = family;
}

std::string SocketThread::getHost() const {
  std::lock_guard<std::mutex> lock(m_connMutex);
  return m_host;
}

int SocketThread::getPort() const {
  std::lock_guard<std::mutex> lock(m_connMutex);
  return m_port;
}

int SocketThread::getFamily() const {
  std::lock_guard<std::mutex> lock(m_connMutex);
  return m_family;
}

ODSocket SocketThread::getSocket() const {
  std::lock_guard<std::mutex> lock(m_connMutex);
  return m_socket ? *m_socket : ODSocket();
}

void SocketThread::setReceiver(ResPonseThread* receiver) {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  m_receiver = receiver;
}

void SocketThread::detachReceiver(ResPonseThread* receiver) {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (m_receiver == receiver) m_receiver = nullptr;
}

SocketThread::Lease SocketThread::lease() const {
  std::lock_guard<std::mutex> lock(m_connMutex);
  return Lease{m_socket, m_generation};
}

int SocketThread::dropConnection(uint64_t generation) {
  std::lock_guard<std::mutex> lock(m_connMutex);
  if (generation != m_generation) return -1;
  if (m_socket) {
    m_socket->Shutdown();
    m_socket.reset();
  }
  return connected.exchange(0);
}

void SocketThread::post(const LinkCallback& slot) {
  LinkCallback::Function function = slot.get();
  if (function) m_poster(std::move(function));
}

bool SocketThread::pause(LinkPause kind, LinkTiming::Duration duration) {
  if (m_pauseObserver) m_pauseObserver(kind, duration);
  std::unique_lock<std::mutex> lock(m_pauseMutex);
  m_pauseWake.wait_for(lock, duration, [this] { return m_quit.load(); });
  return !m_quit;
}
