/*
 * Wraps the system socket calls for one connection with time limits and retries after signals. The
 * expected order is Create, Connect, optionally setSendTimeout, then Send, Select and Recv, and
 * finally Close. Connect makes the descriptor non-blocking while it waits and blocking again on
 * success, which the later Send and Recv calls build on. The methods that need a descriptor check
 * isOpen first and fail or do nothing without one.
 */
#include "net/ODSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/base/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits on one descriptor for `events`, retrying EINTR with the time that is left.
int pollOne(int fd, short events, std::chrono::nanoseconds wait, short* revents) {
  // A fixed deadline keeps repeated signals from stretching the wait: each retry gets only the
  // time that remains.
  const auto deadline = Clock::now() + wait;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    // ppoll rejects a negative timeout, so a passed deadline becomes zero, which still checks the
    // descriptor once without blocking.
    if (left < std::chrono::nanoseconds::zero()) left = std::chrono::nanoseconds::zero();
    timespec limit{};
    // Splits the rest into seconds and nanoseconds: 1.5 s becomes 1 and 500000000.
    limit.tv_sec = static_cast<time_t>(left.count() / 1000000000);
    limit.tv_nsec = static_cast<long>(left.count() % 1000000000);
    pollfd entry{fd, events, 0};
    const int ready = ppoll(&entry, 1, &limit, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    *revents = entry.revents;
    return ready;
  }
}

bool setBlocking(int fd, bool blocking) {
  // Reads the current flags first so that changing O_NONBLOCK leaves the others untouched.
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(fd, F_SETFL, flags) == 0;
}

// How often a connect in progress looks at its cancel check.
constexpr std::chrono::milliseconds kCancelSlice{20};

// Waits for a non-blocking connect to finish; 0 on success, else the errno that ended it
// (ECANCELED when `cancelled` said so).
int finishConnect(int fd, std::chrono::nanoseconds timeout, const std::function<bool()>& cancelled) {
  const auto deadline = Clock::now() + timeout;
  short revents = 0;
  int ready = 0;
  for (;;) {
    // Checked before the deadline, so a cancellation is reported as ECANCELED even when the time
    // has also run out.
    if (cancelled && cancelled()) return ECANCELED;
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    if (left <= std::chrono::nanoseconds::zero()) return ETIMEDOUT;
    // With a cancel check, a 5 s timeout is waited out in slices of at most 20 ms; without one, a
    // single wait covers all the time left.
    const std::chrono::nanoseconds slice = cancelled ? std::min<std::chrono::nanoseconds>(left, kCancelSlice) : left;
    ready = pollOne(fd, POLLOUT, slice, &revents);
    if (ready != 0) break;
  }
  if (ready < 0) return errno;
  // Becoming writable only says that the connect has ended. SO_ERROR tells how: 0 for success,
  // otherwise the errno of the failure.
  int error = 0;
  socklen_t size = sizeof(error);
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

}  // namespace

bool ODSocket::Create(int family, int type, int protocol) {
  // Closes a descriptor still held by this object, so calling Create again does not leak it.
  // SOCK_CLOEXEC keeps the new one from being inherited across exec.
  Close();
  m_descriptor = socket(family, type | SOCK_CLOEXEC, protocol);
  return m_descriptor >= 0;
}

bool ODSocket::Connect(const std::string& host, int port, int family,
                       std::chrono::nanoseconds timeout, const std::function<bool()>& cancelled) {
  if (!isOpen()) return false;
  sockaddr_storage address{};
  socklen_t size = 0;
  // Must precede the casts to uint16_t below, which would turn 65536 into port 0.
  if (port < 0 || port > 65535) {
    platform::log("socket错误: port %d out of range", port);
    return false;
  }
  if (family == AF_INET6) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) != 1) {
      platform::log("ipv6 address error");
      return false;
    }
    size = sizeof(sockaddr_in6);
  } else if (family == AF_INET) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) != 1) {
      platform::log("ipv4 address error");
      return false;
    }
    size = sizeof(sockaddr_in);
  } else {
    platform::log("socket错误: unknown address family %d", family);
    return false;
  }

  // On a non-blocking socket connect returns at once with EINPROGRESS, which lets finishConnect
  // apply the timeout and the cancel check.
  if (!setBlocking(m_descriptor, false)) {
    platform::log("socket错误: %s", std::strerror(errno));
    return false;
  }
  int error = 0;
  if (connect(m_descriptor, reinterpret_cast<sockaddr*>(&address), size) != 0) {
    // A connect interrupted by a signal carries on in the background, so EINTR is waited for like
    // EINPROGRESS instead of calling connect again.
    error = (errno == EINPROGRESS || errno == EINTR) ? finishConnect(m_descriptor, timeout, cancelled) : errno;
  }
  if (error == 0 && !setBlocking(m_descriptor, true)) error = errno;
  // On failure the descriptor stays open, so the caller still has to Close it or call Create
  // again.
  if (error != 0) {
    platform::log("socket错误: %s", std::strerror(error));
    return false;
  }
  return true;
}

bool ODSocket::setSendTimeout(std::chrono::nanoseconds timeout) {
  if (!isOpen()) return false;
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
  timeval value{};
  value.tv_sec = static_cast<time_t>(micros / 1000000);
  value.tv_usec = static_cast<suseconds_t>(micros % 1000000);
  // Durations under a microsecond round down to zero: 300 ns would otherwise switch the limit off,
  // so it becomes 1 µs.
  if (value.tv_sec == 0 && value.tv_usec == 0) value.tv_usec = 1;  // 0 would mean "never"
  return setsockopt(m_descriptor, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value)) == 0;
}

int ODSocket::Send(const char* data, int length, int flags) {
  if (!isOpen() || length < 0) return -1;
  int sent = 0;
  while (sent < length) {
    const ssize_t n = send(m_descriptor, data + sent, static_cast<size_t>(length - sent),
                           flags | MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // Also reached when the send timeout expires. Some bytes may already have gone out by then and
    // their number is not reported, so the stream cannot be resumed from a known point.
    if (n <= 0) return -1;
    sent += static_cast<int>(n);
  }
  return length;
}

int ODSocket::Recv(char* buffer, int length, int flags) {
  if (!isOpen()) return -1;
  for (;;) {
    const ssize_t n = recv(m_descriptor, buffer, static_cast<size_t>(length), flags);
    if (n < 0 && errno == EINTR) continue;
    // On a stream socket 0 means the peer has closed its side; a negative result leaves the reason
    // in errno.
    return static_cast<int>(n);
  }
}

int ODSocket::Select(std::chrono::nanoseconds wait) {
  if (!isOpen()) return kSelectError;
  short revents = 0;
  const int ready = pollOne(m_descriptor, POLLIN, wait, &revents);
  if (ready < 0) return kSelectError;
  if (ready == 0) return kNotReadable;
  // poll reports POLLNVAL for a descriptor that is not open, and it counts as ready, so it must be
  // sorted out before the readable result.
  if (revents & POLLNVAL) return kSelectError;
  return kReadable;
}

void ODSocket::Shutdown() {
  if (isOpen()) shutdown(m_descriptor, SHUT_RDWR);
}

void ODSocket::Close() {
  if (isOpen()) {
    ::close(m_descriptor);
    // Resetting the number makes a second Close on this object do nothing; copies of the object
    // still hold the old number.
    m_descriptor = kNoSocket;
  }
}
