#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct addrinfo;

// One name resolution on a detached thread of its own, which the caller may stop waiting for. A
// name server can keep the system's resolver for many seconds and the call cannot be cancelled,
// so the link's stop must not wait for it: the thread holds the lookup by shared pointer and
// touches nothing else (no link, no log), and the process may leave, or the link go, while it
// still waits.
class HostLookup {
 public:
  // The system call a lookup's thread runs: getaddrinfo unless a test set another.
  using SystemCall = std::function<int(const std::string& host, const std::string& service, const addrinfo& hints,
                                       addrinfo** answers)>;

  // Starts resolving `host` for `port`, stream sockets of any family.
  static std::shared_ptr<HostLookup> start(const std::string& host, int port);
  // Test seam: the call later lookups run (null restores getaddrinfo); each takes its copy as it
  // starts.
  static void setSystemCall(SystemCall call);

  HostLookup() = default;
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  // Waits until the answers have come or cancel was called, then picks the address as
  // HostResolver::resolve does: empty (logged) when the name did not resolve or the wait was
  // cancelled, `family` then left as it was.
  std::string await(int32_t* family);
  // Any thread: a wait under way, or any later one, returns at once.
  void cancel();

 private:
  void finish(int error, addrinfo* answers);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  bool m_cancelled = false;
  int m_error = 0;
  addrinfo* m_answers = nullptr;  // owned; freed with the lookup
};
