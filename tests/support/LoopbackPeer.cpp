/*
 * Runs a small TCP server on a background thread while the calling thread sends bytes, waits for
 * events or replays a script. The service thread polls, accepts, reads and parses, appends to the
 * connection, frame and problem records, and notifies m_changed, on which the wait functions
 * block. Writes go out directly from the calling thread, but dropping a connection and closing or
 * reopening the listener are queued for the service thread to run between polls. One mutex guards
 * the records, the open connections and the queue.
 */
#include "support/LoopbackPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "net/LinkFrame.h"
#include "protocol/ByteBuf.h"
#include "protocol/Message.h"
#include "tools/devserver/RequestFrameReader.h"

namespace testing_support {

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char text[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  return text;
}

}  // namespace

// ---- steps

using Step = LoopbackPeer::Step;

Step Step::waitConnections(size_t total) {
  Step s;
  s.kind = Kind::WaitConnections;
  s.count = total;
  return s;
}
Step Step::waitFrames(size_t total) {
  Step s;
  s.kind = Kind::WaitFrames;
  s.count = total;
  return s;
}
Step Step::waitClientClosed(size_t connection) {
  Step s;
  s.kind = Kind::WaitClientClosed;
  s.count = connection;
  return s;
}
Step Step::send(Bytes bytes) {
  Step s;
  s.kind = Kind::Send;
  s.bytes = std::move(bytes);
  return s;
}
Step Step::sendSplit(Bytes bytes, std::vector<size_t> cuts, PeerClock::duration gap) {
  Step s;
  s.kind = Kind::SendSplit;
  s.bytes = std::move(bytes);
  s.cuts = std::move(cuts);
  s.duration = gap;
  return s;
}
Step Step::drop(bool abortive) {
  Step s;
  s.kind = Kind::Drop;
  s.abortive = abortive;
  return s;
}
Step Step::stopReading() {
  Step s;
  s.kind = Kind::StopReading;
  return s;
}
Step Step::resumeReading() {
  Step s;
  s.kind = Kind::ResumeReading;
  return s;
}
Step Step::refuse() {
  Step s;
  s.kind = Kind::Refuse;
  return s;
}
Step Step::accept() {
  Step s;
  s.kind = Kind::Accept;
  return s;
}
Step Step::sleep(PeerClock::duration duration) {
  Step s;
  s.kind = Kind::Sleep;
  s.duration = duration;
  return s;
}

// ---- set-up

bool LoopbackPeer::ipv6Available() {
  const int fd = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_loopback;
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

// A listener that can't be opened doesn't throw: the thread still starts and listening() reports
// false.
LoopbackPeer::LoopbackPeer(Family family) : m_family(family) {
  m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    openListener();
  }
  m_thread = std::thread(&LoopbackPeer::serviceLoop, this);
}

LoopbackPeer::~LoopbackPeer() {
  {
    // The lock is released before the join because the service thread needs it to see m_quit and
    // return. Descriptors are closed after the join, when no poll can still be using them.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  wake();
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  while (!m_open.empty()) closeConn(m_open.size() - 1);
  if (m_listenFd >= 0) ::close(m_listenFd);
  if (m_wakeFd >= 0) ::close(m_wakeFd);
}

// Expects m_mutex to be held and no listener to be open. On failure m_listenFd and m_port keep
// their values, so a later accept() can try again.
bool LoopbackPeer::openListener() {
  const int domain = m_family == Family::IPv6 ? AF_INET6 : AF_INET;
  const int fd = socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int on = 1;
  // Without this, reopening the same port after refuse() could fail while earlier connections on
  // it linger.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_storage address{};
  socklen_t size = 0;
  if (domain == AF_INET6) {
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof(on));
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    v6->sin6_family = AF_INET6;
    v6->sin6_addr = in6addr_loopback;
    v6->sin6_port = htons(static_cast<uint16_t>(m_port));
    size = sizeof(sockaddr_in6);
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    v4->sin_family = AF_INET;
    v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    v4->sin_port = htons(static_cast<uint16_t>(m_port));
    size = sizeof(sockaddr_in);
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 8) != 0) {
    ::close(fd);
    return false;
  }
  // The first successful opening asks the kernel which port it chose. Later openings bind that
  // stored port, so clients can reconnect to the same address.
  if (m_port == 0) {
    socklen_t got = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &got);
    m_port = domain == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  }
  m_listenFd = fd;
  return true;
}

bool LoopbackPeer::listening() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_listenFd >= 0;
}

std::string LoopbackPeer::host() const {
  return m_family == Family::IPv6 ? "::1" : "127.0.0.1";
}

int LoopbackPeer::family() const { return m_family == Family::IPv6 ? AF_INET6 : AF_INET; }

void LoopbackPeer::wake() {
  const uint64_t one = 1;
  if (m_wakeFd >= 0) (void)!write(m_wakeFd, &one, sizeof(one));
}

// ---- the service thread

void LoopbackPeer::serviceLoop() {
  // Each pass has two locked halves around an unlocked poll, so other threads can change state
  // while it waits.
  for (;;) {
    std::vector<pollfd> entries;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_quit) return;
      for (auto& task : m_tasks) task();
      m_tasksDone += m_tasks.size();
      if (!m_tasks.empty()) m_changed.notify_all();
      m_tasks.clear();
      entries.push_back({m_wakeFd, POLLIN, 0});
      if (m_listenFd >= 0) entries.push_back({m_listenFd, POLLIN, 0});
      if (m_reading) {
        for (const Conn& conn : m_open) entries.push_back({conn.fd, POLLIN, 0});
      }
    }
    const int ready = poll(entries.data(), entries.size(), 50);
    if (ready < 0 && errno != EINTR) return;
    // Reading resets the eventfd counter to 0; otherwise it would stay readable and later polls
    // would return at once.
    uint64_t drained = 0;
    (void)!read(m_wakeFd, &drained, sizeof(drained));

    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_quit) return;
    acceptPending();
    if (!m_reading) continue;
    // Descriptors may have changed while polling; readFrom does not block, so just try each.
    for (size_t i = 0; i < m_open.size();) {
      if (readFrom(m_open[i])) {
        ++i;
      } else {
        // closeConn shifts later entries down, so i stays put: closing position 1 of 3 moves the
        // last one to 1, which is tried next. The record in m_connections stays and is found by
        // index, not position.
        m_connections[static_cast<size_t>(m_open[i].index)].clientClosed = true;
        closeConn(i);
        m_changed.notify_all();
      }
    }
  }
}

void LoopbackPeer::acceptPending() {
  while (m_listenFd >= 0) {
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // Accepted sockets block on write, and send() holds the mutex meanwhile. This bounds each
    // stalled write to two seconds, so the service thread isn't locked out indefinitely.
    timeval limit{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    Conn conn;
    conn.fd = fd;
    conn.index = static_cast<int>(m_connections.size());
    Connection record;
    record.index = conn.index;
    record.acceptedAt = PeerClock::now();
    m_connections.push_back(record);
    m_open.push_back(std::move(conn));
    m_changed.notify_all();
  }
}

// Parses even when the connection has ended, so whole frames that arrived just before the close
// are recorded before clientClosed is set.
bool LoopbackPeer::readFrom(Conn& conn) {
  const bool open = conn.reader.appendFrom(conn.fd);
  parseFrames(conn);
  return open;
}

void LoopbackPeer::parseFrames(Conn& conn) {
  devserver::RequestFrame parsed;
  for (;;) {
    const auto result = conn.reader.next(parsed);
    if (result == devserver::RequestFrameReader::Result::NeedMore) return;
    if (result == devserver::RequestFrameReader::Result::BadLength) {
      // The broken flag limits this to one problem per connection, however often later reads come
      // back here.
      if (!conn.broken) {
        problem("connection " + std::to_string(conn.index) + " " + conn.reader.describeBadLength());
      }
      conn.broken = true;
      return;
    }
    RequestFrame frame;
    frame.connection = conn.index;
    frame.index = parsed.index;
    frame.length = parsed.length;
    frame.checkWord = parsed.checkWord;
    frame.id = parsed.id;
    frame.zero = parsed.zero;
    frame.body = std::move(parsed.body);
    frame.valid = parsed.valid();
    frame.at = PeerClock::now();
    for (const std::string& text : devserver::RequestFrameReader::describeProblems(parsed)) {
      problem("connection " + std::to_string(conn.index) + " " + text);
    }
    ++conn.frames;
    ++m_connections[static_cast<size_t>(conn.index)].frames;
    m_frames.push_back(std::move(frame));
    m_changed.notify_all();
  }
}

void LoopbackPeer::closeConn(size_t position) {
  ::close(m_open[position].fd);
  m_open.erase(m_open.begin() + static_cast<long>(position));
}

void LoopbackPeer::problem(const std::string& text) {
  m_problems.push_back(text);
  m_changed.notify_all();
}

// ---- observation

std::vector<LoopbackPeer::RequestFrame> LoopbackPeer::frames() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_frames;
}

std::vector<LoopbackPeer::Connection> LoopbackPeer::connections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_connections;
}

std::vector<std::string> LoopbackPeer::problems() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_problems;
}

size_t LoopbackPeer::frameCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_frames.size();
}

size_t LoopbackPeer::connectionCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_connections.size();
}

// The total counts from the peer's creation, not from this call, so earlier frames count and the
// wait can return at once.
bool LoopbackPeer::waitForFrames(size_t total, PeerClock::duration timeout) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, timeout, [&] { return m_frames.size() >= total; });
}

bool LoopbackPeer::waitForConnections(size_t total, PeerClock::duration timeout) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, timeout, [&] { return m_connections.size() >= total; });
}

bool LoopbackPeer::waitForClientClosed(size_t connection, PeerClock::duration timeout) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, timeout, [&] {
    // The bounds check lets a caller wait on a connection that hasn't been accepted yet. A
    // connection ended by an abortive drop never gets the flag, as only a read that finds the end
    // sets it.
    return connection < m_connections.size() && m_connections[connection].clientClosed;
  });
}

// ---- driving

bool LoopbackPeer::send(const Bytes& bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // After a graceful drop the connection stays in m_open until its client closes, so while it is
  // the newest, sends are refused here rather than falling back to an older one.
  if (m_open.empty() || m_open.back().writeShut) return false;
  const int fd = m_open.back().fd;
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. A partial
    // write carries on from sent; a failure may leave some bytes already out.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool LoopbackPeer::sendSplit(const Bytes& bytes, const std::vector<size_t>& cuts,
                             PeerClock::duration gap) {
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  // The size serves as the last end: 10 bytes with cuts {4, 7} go out as 0-4, 4-7 and 7-10 with
  // two gaps. Cuts of 0 or repeated cuts add no write. A cut that goes backwards or past the end
  // returns false, leaving earlier pieces sent. The lock is not held across gaps.
  ends.push_back(bytes.size());
  for (size_t end : ends) {
    if (end < from || end > bytes.size()) return false;
    if (end == from) continue;
    if (from > 0) std::this_thread::sleep_for(gap);
    if (!send(Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(end)))) {
      return false;
    }
    from = end;
  }
  return true;
}

// The ticket is the number of tasks queued so far, this one included: the third waits until
// m_tasksDone reaches 3. Calling this from inside a task would deadlock, because tasks run on the
// service thread with the mutex held.
void LoopbackPeer::runInService(std::function<void()> task) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_quit) return;
  m_tasks.push_back(std::move(task));
  const uint64_t ticket = ++m_tasksQueued;
  wake();
  m_changed.wait(lock, [&] { return m_tasksDone >= ticket || m_quit; });
}

void LoopbackPeer::drop(bool abortive) {
  runInService([this, abortive] {
    if (m_open.empty()) return;
    if (abortive) {
      // Linger on with zero seconds makes close discard unsent data and send a reset instead of a
      // FIN.
      const linger hard{1, 0};
      setsockopt(m_open.back().fd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
      closeConn(m_open.size() - 1);
    } else {
      // FIN now; the descriptor closes once the client's end closes too, so that nothing the
      // client still sends turns the close into a reset.
      shutdown(m_open.back().fd, SHUT_WR);
      m_open.back().writeShut = true;
    }
  });
}

void LoopbackPeer::stopReading() {
  // The service thread reads only under this lock, so once this returns no further read starts
  // until resumeReading().
  std::lock_guard<std::mutex> lock(m_mutex);
  m_reading = false;
  wake();
}

void LoopbackPeer::resumeReading() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_reading = true;
  wake();
}

void LoopbackPeer::refuse() {
  runInService([this] {
    // Connections already accepted stay open, and m_port is kept so that accept() can bind it
    // again.
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
  });
}

bool LoopbackPeer::accept() {
  bool ok = false;
  runInService([this, &ok] { ok = m_listenFd >= 0 || openListener(); });
  return ok;
}

bool LoopbackPeer::play(const std::vector<Step>& script, std::string* failure,
                        PeerClock::duration waitTimeout) {
  // Stops at the first failed step; the number in the failure text counts from 0. waitTimeout
  // applies to each wait step afresh, not to the whole script. Steps without a result, such as
  // Drop, count as passed.
  for (size_t i = 0; i < script.size(); ++i) {
    const Step& step = script[i];
    bool ok = true;
    switch (step.kind) {
      case Step::Kind::WaitConnections: ok = waitForConnections(step.count, waitTimeout); break;
      case Step::Kind::WaitFrames: ok = waitForFrames(step.count, waitTimeout); break;
      case Step::Kind::WaitClientClosed: ok = waitForClientClosed(step.count, waitTimeout); break;
      case Step::Kind::Send: ok = send(step.bytes); break;
      case Step::Kind::SendSplit: ok = sendSplit(step.bytes, step.cuts, step.duration); break;
      case Step::Kind::Drop: drop(step.abortive); break;
      case Step::Kind::StopReading: stopReading(); break;
      case Step::Kind::ResumeReading: resumeReading(); break;
      case Step::Kind::Refuse: refuse(); break;
      case Step::Kind::Accept: ok = accept(); break;
      case Step::Kind::Sleep: std::this_thread::sleep_for(step.duration); break;
    }
    if (!ok) {
      if (failure != nullptr) *failure = format("script step %zu failed", i);
      return false;
    }
  }
  return true;
}

// ---- builders

Bytes LoopbackPeer::be32(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

Bytes LoopbackPeer::concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes LoopbackPeer::responseFrame(int32_t id, const Bytes& body) {
  // The length counts the 4 id bytes and the body but not itself: id 7 with a 2-byte body gives 00
  // 00 00 06, 00 00 00 07, then the body, 10 bytes in all.
  return concat({be32(static_cast<uint32_t>(4 + body.size())), be32(static_cast<uint32_t>(id)), body});
}

Bytes LoopbackPeer::encodeBody(Message& message) {
  ByteBuf buf;
  message.write_to(buf);
  const auto* data = reinterpret_cast<const uint8_t*>(buf.getBuf());
  return Bytes(data, data + buf.writePosition());
}

Bytes LoopbackPeer::responseFrame(Message& response) {
  return responseFrame(response.getId(), encodeBody(response));
}

bool waitUntil(const std::function<bool()>& condition, PeerClock::duration timeout,
               const std::function<void()>& pump) {
  const auto deadline = PeerClock::now() + timeout;
  for (;;) {
    // The condition is tested before the deadline, so even a zero timeout pumps and checks once.
    if (pump) pump();
    if (condition()) return true;
    if (PeerClock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testing_support
