/*
 * Serves one folder over HTTP: start checks the folder, mounts it, binds the port and only then
 * launches the listening thread; stop ends the loop, joins the thread and frees the server.
 */
#include "ResourceServer.h"

#include <httplib.h>

#include <sys/stat.h>

#include <chrono>

namespace devserver {

ResourceServer::ResourceServer() = default;

ResourceServer::~ResourceServer() { stop(); }

bool ResourceServer::start(const std::string& host, int port, const std::string& folder,
                           Observer observer, std::string& error) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = "no resource folder " + folder;
    return false;
  }
  m_server = std::make_unique<httplib::Server>();
  // The mount points refuse paths that climb out of the folder.
  if (!m_server->set_mount_point(kUpdaterPath, folder) || !m_server->set_mount_point("/", folder)) {
    error = "cannot serve " + folder;
    return false;
  }
  if (observer) {
    m_server->set_logger([observer](const httplib::Request& request, const httplib::Response& response) {
      observer(request.method, request.path, response.status);
    });
  }
  // Port 0 yields the port the system picked; a fixed port yields itself, or -1 when the bind
  // fails.
  m_port = port == 0 ? m_server->bind_to_any_port(host) : (m_server->bind_to_port(host, port) ? port : -1);
  if (m_port <= 0) {
    error = "cannot listen for HTTP on " + host + ":" + std::to_string(port);
    m_server.reset();
    m_port = 0;
    return false;
  }
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // A stop before the listen loop runs would be missed and leave the thread serving.
  while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void ResourceServer::stop() {
  if (!m_server) return;
  m_server->stop();
  // The thread uses m_server, so it must finish before the reset; it was never started if mounting
  // failed.
  if (m_thread.joinable()) m_thread.join();
  m_server.reset();
}

}  // namespace devserver
