#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Thin value wrapper over one socket descriptor. Copies share the descriptor; whoever owns the
// connection closes it once (SocketThread keeps it alive while a link thread uses it).
class ODSocket {
 public:
  static constexpr int kNoSocket = -1;
  // Select results.
  static constexpr int kReadable = -2;
  static constexpr int kNotReadable = -3;
  static constexpr int kSelectError = -1;

  explicit ODSocket(int descriptor = kNoSocket) : m_descriptor(descriptor) {}

  // A new socket of the family (2 IPv4, 10 IPv6); false when the system refuses.
  bool Create(int family, int type, int protocol);
  // Connects to a numeric address of `family`, giving up after `timeout`, or as soon as
  // `cancelled` (checked every few milliseconds) returns true. A bad address text or a refused,
  // timed-out or cancelled connect logs and returns false.
  bool Connect(const std::string& host, int port, int family,
               std::chrono::nanoseconds timeout = std::chrono::seconds(5),
               const std::function<bool()>& cancelled = {});
  // Writes fail (-1) once a single call cannot make progress for this long.
  bool setSendTimeout(std::chrono::nanoseconds timeout);

  // Writes all `length` bytes (retrying short writes and EINTR, never raising SIGPIPE); returns
  // `length`, or -1 when a call returns 0 or fails.
  int Send(const char* data, int length, int flags);
  // One receive (EINTR retried); returns what the system returns.
  int Recv(char* buffer, int length, int flags);
  // Waits up to `wait` for the socket to become readable (a hang-up counts as readable so that
  // the next Recv sees it): kReadable, kNotReadable or kSelectError.
  int Select(std::chrono::nanoseconds wait = std::chrono::microseconds(100));
  // Both directions; wakes a thread blocked on the socket. The descriptor stays open.
  void Shutdown();
  void Close();

  int getDescriptor() const { return m_descriptor; }
  bool isOpen() const { return m_descriptor >= 0; }

 private:
  int m_descriptor;
};
