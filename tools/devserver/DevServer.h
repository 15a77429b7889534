#pragma once

// The dev server: a login gateway and a game server on loopback that speak the link's wire
// protocol and answer from a scenario, plus an HTTP resource server for the updater. One service
// thread owns every socket; the observers below copy what it recorded under a lock.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RequestFrameReader.h"
#include "Scenario.h"

namespace devserver {

class ResourceServer;

struct Options {
  std::string host = "127.0.0.1";  // numeric IPv4 or IPv6 address to listen on
  int gatewayPort = 5162;          // 0: any free port
  int gamePort = 5163;
  int httpPort = 8080;
  std::string resourceDir;  // served over HTTP; empty: no HTTP server
  std::string logFile;      // the request log, one JSON object a line; empty: none
  // How the run answers (see Scenario.h); unset: as the scenario says.
  std::optional<AnswerMode> answers;
};

// One request frame as the request log records it.
struct LoggedRequest {
  ServerKind server = ServerKind::Gateway;
  int connection = 0;  // per server, from 0
  int frame = 0;       // per connection, from 0
  int32_t id = 0;
  std::string className;  // empty when no class has that id
  Json fields;            // by field name; null when not decoded
  bool exact = false;     // re-encoding the decoded message gives the body byte for byte
  bool answered = false;  // a rule answered it
  double atMs = 0;        // since the server started

  Json toJson() const;
};

struct ConnectionRecord {
  ServerKind server = ServerKind::Gateway;
  int index = 0;
  int frames = 0;
  bool closed = false;
  std::string closedWhy;  // "client closed", "bad frame: ...", "scenario drop"
};

class DevServer {
 public:
  using Clock = std::chrono::steady_clock;

  DevServer();
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds the listeners (and the HTTP server), loads the scenario with this server's ports as
  // its variables, and starts serving. False with the reason in `error`.
  bool start(const Options& options, const Json& scenario, std::string& error);
  bool startFile(const Options& options, const std::string& scenarioPath, std::string& error);
  // Closes everything and joins the threads; also run by the destructor.
  void stop();

  int port(ServerKind kind) const;
  int httpPort() const;
  const std::string& host() const { return m_options.host; }
  int family() const;  // 2 or 10, as the link takes it

  std::vector<LoggedRequest> requests() const;
  std::vector<ConnectionRecord> connections() const;
  // Every bad frame and every request no rule answered (but those the scenario lists as
  // expecting no answer), in order.
  std::vector<std::string> problems() const;
  bool waitForRequests(size_t total, Clock::duration timeout = std::chrono::seconds(5)) const;
  bool waitForConnectionClosed(ServerKind kind, int index,
                               Clock::duration timeout = std::chrono::seconds(5)) const;

 private:
  struct Conn {
    int fd = -1;
    ServerKind server = ServerKind::Gateway;
    int index = 0;
    uint64_t serial = 0;  // unique for the server's life; scheduled actions name it
    size_t record = 0;    // position in m_connections
    RequestFrameReader reader;
    std::vector<uint8_t> out;
    bool closeWhenFlushed = false;
  };
  struct Scheduled {
    Clock::time_point due;
    uint64_t order = 0;
    uint64_t conn = 0;  // Send, Drop
    ServerKind server = ServerKind::Gateway;
    Action action;
    Json request;  // the fields of the request being answered, for "${request.FIELD}"
    std::string answers;  // the class of the request being answered
    int frame = -1;       // its frame on the connection; -1 for an answer ahead of its request
  };
  struct Listener {
    int fd = -1;
    int port = 0;
    int connections = 0;
  };

  bool openListener(ServerKind kind, int port, std::string& error);
  void serviceLoop();
  void wake();
  void acceptPending(ServerKind kind);
  void processFrames(uint64_t serial);
  bool flush(Conn& conn);
  void handleFrame(Conn& conn, RequestFrame& frame);
  // Schedules the rule's actions as the run's mode makes them; returns how many messages go out.
  int schedule(const Conn& conn, const Rule& rule, const Json& request, int frame);
  void runDue();
  void runAction(const Scheduled& item);
  Conn* findConn(uint64_t serial);
  void closeConn(size_t position, const std::string& why, bool abortive = false);
  void problem(const std::string& text);
  void writeLog(const Json& line);
  double sinceStart() const;
  Listener& listener(ServerKind kind) { return m_listeners[kind == ServerKind::Gateway ? 0 : 1]; }

  Options m_options;
  Scenario m_scenario;
  Clock::time_point m_started;
  int m_wakeFd = -1;
  Listener m_listeners[2];
  std::vector<Conn> m_open;
  uint64_t m_nextSerial = 1;
  std::vector<Scheduled> m_scheduled;
  uint64_t m_nextOrder = 0;
  std::ofstream m_log;
  std::unique_ptr<ResourceServer> m_http;

  mutable std::mutex m_mutex;  // guards what the observers read, and m_quit
  mutable std::condition_variable m_changed;
  bool m_quit = false;
  std::vector<LoggedRequest> m_requests;
  std::vector<ConnectionRecord> m_connections;
  std::vector<std::string> m_problems;

  std::thread m_thread;
};

}  // namespace devserver
