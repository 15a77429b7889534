#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, for HTTP client tests. Each connection gets
// one scripted answer (by path; unknown paths get 404) and is closed. It counts the connections
// being served at once and can hold every answer until released, so a test can see how many
// requests a client has in flight.
class LoopbackHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    // Without Content-Length the body ends when the connection closes.
    bool sendLength = true;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return m_port; }
  std::string url(const std::string& path) const;

  void setRoute(const std::string& path, Route route);

  // While held, connections are accepted and read but not answered.
  void hold();
  void release();
  // Waits (up to `seconds`, for a failing test not to hang) until `count` connections are held.
  bool waitForHeld(size_t count, double seconds);

  size_t maxConcurrent() const { return m_maxConcurrent.load(); }
  size_t requestsServed() const { return m_served.load(); }
  std::vector<std::string> requestedPaths() const;

 private:
  void acceptLoop();
  void serve(int fd);

  int m_listenFd = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_acceptThread;

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::map<std::string, Route> m_routes;
  std::vector<std::string> m_paths;
  std::vector<std::thread> m_connections;
  std::vector<int> m_openFds;
  bool m_holding = false;
  size_t m_held = 0;
  size_t m_active = 0;
  std::atomic<size_t> m_maxConcurrent{0};
  std::atomic<size_t> m_served{0};
};

}  // namespace testing_support
