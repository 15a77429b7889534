/*
 * Serves scripted HTTP answers from one accept thread plus one thread per connection. Each
 * connection thread reads the request head, records the path, waits while answers are held, then
 * looks up its route, replies and closes. One mutex guards the routes, paths, descriptors and
 * counters, and one condition variable signals both new arrivals and the end of a hold. The
 * destructor wakes the threads and joins them before the listening socket is closed.
 */
#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {
namespace {

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void sendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error return instead of a SIGPIPE that would end the test program.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname() reads back below.
  address.sin_port = 0;
  // The destructor does not run when a constructor throws, so the socket has to be closed here on
  // failure.
  if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listenFd, 64) != 0) {
    ::close(m_listenFd);
    throw std::runtime_error("bind/listen failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  m_acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  m_stopping.store(true);
  ::shutdown(m_listenFd, SHUT_RDWR);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = false;
    for (int fd : m_openFds) ::shutdown(fd, SHUT_RDWR);
  }
  m_changed.notify_all();
  // The accept thread is joined first because it is the one that adds connections; after that the
  // list can no longer grow.
  m_acceptThread.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The threads are moved out so they can be joined without the mutex, which serve() needs in
    // order to finish.
    connections.swap(m_connections);
  }
  for (auto& connection : connections) connection.join();
  ::close(m_listenFd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  // The path follows the port directly, so it must bring its own leading slash.
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::setRoute(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_routes[path] = std::move(route);
}

void LoopbackHttpServer::hold() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_holding = true;
}

void LoopbackHttpServer::release() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = false;
  }
  m_changed.notify_all();
}

bool LoopbackHttpServer::waitForHeld(size_t count, double seconds) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_held >= count; });
}

std::vector<std::string> LoopbackHttpServer::requestedPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_paths;
}

void LoopbackHttpServer::acceptLoop() {
  while (!m_stopping.load()) {
    int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (m_stopping.load()) return;
      continue;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The descriptor is listed before its thread starts, so the destructor can find it and
    // interrupt a blocked read.
    m_openFds.push_back(fd);
    m_connections.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackHttpServer::serve(int fd) {
  std::string head;
  char buffer[1024];
  // Reads up to the blank line that ends the headers; the size limit stops a head that never ends.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  std::string path;
  auto firstSpace = head.find(' ');
  if (firstSpace != std::string::npos) {
    auto secondSpace = head.find(' ', firstSpace + 1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from index 4 give "/a". A
    // head without two spaces leaves the path empty.
    if (secondSpace != std::string::npos) path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  }

  Route route{404, "not found", true};
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_paths.push_back(path);
    ++m_active;
    m_maxConcurrent.store(std::max(m_maxConcurrent.load(), m_active));
    ++m_held;
    m_changed.notify_all();
    // Without a hold this returns at once and keeps the mutex, so connections overlap in the
    // counters only while some are waiting here. A test that measures concurrency therefore needs
    // hold() first.
    m_changed.wait(lock, [this] { return !m_holding || m_stopping.load(); });
    --m_held;
    // Counted out before answering: once the answer is on its way the client may start its next
    // request, and that must not look like an overlap.
    --m_active;
    // Looked up after the wait, so a route set during a hold still applies. It is copied because
    // setRoute() may change the map once the mutex is free.
    auto it = m_routes.find(path);
    if (it != m_routes.end()) route = it->second;
  }
  if (!m_stopping.load()) {
    std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + reason(route.status) + "\r\n";
    if (route.sendLength) response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n" + route.body;
    // Counted before sending: the client may read the answer and its test may check the count
    // before this thread runs again.
    ++m_served;
    sendAll(fd, response);
  }
  // Closing and delisting happen under one lock; otherwise the destructor could shut down a
  // descriptor number the system had already reused.
  std::lock_guard<std::mutex> lock(m_mutex);
  ::close(fd);
  m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
}

}  // namespace testing_support
