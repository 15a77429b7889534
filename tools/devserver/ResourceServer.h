#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

// Serves one folder over HTTP GET on its own thread, at the root and under the path the
// updater's base address names.
class ResourceServer {
 public:
  static constexpr const char* kUpdaterPath = "/qfjylAndroidUniteSrc";

  // Called on the server's thread for every request answered: method, path, status.
  using Observer = std::function<void(const std::string&, const std::string&, int)>;

  ResourceServer();
  ~ResourceServer();
  ResourceServer(const ResourceServer&) = delete;
  ResourceServer& operator=(const ResourceServer&) = delete;

  // Binds `host`:`port` (0: any free port) and starts serving `folder`. False with the reason.
  bool start(const std::string& host, int port, const std::string& folder, Observer observer,
             std::string& error);
  void stop();
  int port() const { return m_port; }

 private:
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
};

}  // namespace devserver
