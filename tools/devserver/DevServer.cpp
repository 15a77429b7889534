/*
 * Plays the game's gateway and game servers over TCP, with an optional HTTP file server beside
 * them, answering requests by the rules of a scenario. start opens the listeners, loads the
 * scenario and launches one service thread, which accepts, reads frames, turns matching rules into
 * timed actions and runs those that are due. While that thread runs, the open connections and the
 * schedule are its own, and stop touches them only after joining it. What observers read is kept
 * under m_mutex, and m_changed wakes those who wait for it.
 */
#include "DevServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ResourceServer.h"
#include "platform/base/Log.h"
#include "protocol/ByteBuf.h"
#include "protocol/MessageRegistry.h"

namespace devserver {

using protocol_json::MessageClass;
using protocol_json::MessageRegistry;

namespace {

// Most significant byte first: 258 is appended as 00 00 01 02.
void appendBe32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

std::vector<uint8_t> encodeBody(Message& message) {
  ByteBuf buf;
  message.write_to(buf);
  const auto* data = reinterpret_cast<const uint8_t*>(buf.getBuf());
  // Only the bytes written so far are copied, not the buffer's whole capacity.
  return std::vector<uint8_t>(data, data + buf.writePosition());
}

// A response frame: length (id and body), id, body.
std::vector<uint8_t> responseFrame(Message& message) {
  // Encoded first, because the length goes out ahead of the body. The length leaves out its own
  // four bytes: a body of 10 gives 14, and 18 bytes on the wire.
  const std::vector<uint8_t> body = encodeBody(message);
  std::vector<uint8_t> frame;
  appendBe32(frame, static_cast<uint32_t>(4 + body.size()));
  appendBe32(frame, static_cast<uint32_t>(message.getId()));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

std::string where(ServerKind server, int connection) {
  // Connection 3 reads as the server's name followed by #3; the number counts per server.
  return std::string(serverName(server)) + "#" + std::to_string(connection);
}

// Two lowercase digits for each byte, high half first: 0x0A becomes 0a.
std::string hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// Authorisation codes and passwords stay out of the log file; the log says only that one came.
void redactSecrets(Json& json) {
  // Works in place and at any depth, so a caller that still needs the values passes a copy. A
  // password of four bytes becomes "<4 bytes>".
  if (json.is_array()) {
    for (Json& element : json) redactSecrets(element);
    return;
  }
  if (!json.is_object()) return;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if ((it.key() == "authCode" || it.key() == "password") && it->is_string()) {
      *it = "<" + std::to_string(it->get<std::string>().size()) + " bytes>";
    } else {
      redactSecrets(*it);
    }
  }
}

}  // namespace

Json LoggedRequest::toJson() const {
  Json line = Json::object();
  line["atMs"] = atMs;
  line["server"] = serverName(server);
  line["connection"] = connection;
  line["frame"] = frame;
  line["id"] = id;
  // An id that the registry does not know has no class name and is written as null.
  line["class"] = className.empty() ? Json(nullptr) : Json(className);
  line["fields"] = fields;
  line["exact"] = exact;
  line["answered"] = answered;
  return line;
}

DevServer::DevServer() = default;

// The service thread uses the members, and destroying a thread that is still joinable would end
// the program, so it is joined first.
DevServer::~DevServer() { stop(); }

// Used by start and, while the server runs, by the Accept action on the service thread. On failure
// the listener entry is left as it was and error says why.
bool DevServer::openListener(ServerKind kind, int port, std::string& error) {
  Listener& entry = listener(kind);
  // A colon can occur in a numeric IPv6 address but not in an IPv4 one, so it decides the family.
  const bool v6 = m_options.host.find(':') != std::string::npos;
  sockaddr_storage address{};
  socklen_t size = 0;
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<uint16_t>(port));
    // inet_pton reads numeric addresses only, so a host name such as localhost ends here with an
    // error.
    if (inet_pton(AF_INET6, m_options.host.c_str(), &in6->sin6_addr) != 1) {
      error = "not a numeric address: " + m_options.host;
      return false;
    }
    size = sizeof(sockaddr_in6);
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&address);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, m_options.host.c_str(), &in4->sin_addr) != 1) {
      error = "not a numeric address: " + m_options.host;
      return false;
    }
    size = sizeof(sockaddr_in);
  }
  // acceptPending calls accept until nothing is left, which would hang the service thread on a
  // blocking socket.
  const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Lets the port be bound again while old connections on it are still winding down, as happens
  // when a scenario reopens a listener.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  // Keeps the IPv6 socket from taking IPv4 connections as well.
  if (v6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof(on));
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 16) != 0) {
    // The message is built before the close below, which could overwrite errno.
    error = std::string(serverName(kind)) + ": cannot listen on " + m_options.host + ":" +
            std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  // A listener opened again after a refusal keeps its port, which observers read unlocked.
  if (entry.port == 0) {
    // Asking for port 0 lets the system choose, so the real number has to be read back from the
    // socket.
    socklen_t got = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &got);
    entry.port = v6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                    : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  }
  entry.fd = fd;
  return true;
}

bool DevServer::startFile(const Options& options, const std::string& scenarioPath,
                          std::string& error) {
  Json json;
  // An error from the reader is passed on as it is; only errors from start get the path put in
  // front.
  if (!readScenarioJson(scenarioPath, json, error)) return false;
  if (!start(options, json, error)) {
    error = scenarioPath + ": " + error;
    return false;
  }
  return true;
}

bool DevServer::start(const Options& options, const Json& scenario, std::string& error) {
  // The thread stays joinable until stop has joined it, so this covers the whole run.
  if (m_thread.joinable()) {
    error = "already running";
    return false;
  }
  m_options = options;
  m_started = Clock::now();
  if (!options.logFile.empty()) {
    m_log.open(options.logFile, std::ios::out | std::ios::trunc);
    if (!m_log) {
      error = "cannot write the request log " + options.logFile;
      return false;
    }
  }
  if (!openListener(ServerKind::Gateway, options.gatewayPort, error) ||
      !openListener(ServerKind::Game, options.gamePort, error)) {
    stop();
    return false;
  }
  if (!options.resourceDir.empty()) {
    m_http = std::make_unique<ResourceServer>();
    // The observer takes m_mutex because the service thread writes to the same log.
    auto observe = [this](const std::string& method, const std::string& path, int status) {
      platform::log("devserver: http %s %s -> %d", method.c_str(), path.c_str(), status);
      Json line = {{"atMs", sinceStart()}, {"server", "http"}, {"method", method},
                   {"path", path}, {"status", status}};
      std::lock_guard<std::mutex> lock(m_mutex);
      writeLog(line);
    };
    if (!m_http->start(options.host, options.httpPort, options.resourceDir, observe, error)) {
      stop();
      return false;
    }
  }
  // The scenario is loaded after the servers are open, so that its variables hold the real port
  // numbers even where port 0 was asked for.
  Scenario::Variables variables = {
      {"host", options.host},
      {"gatewayPort", port(ServerKind::Gateway)},
      {"gamePort", port(ServerKind::Game)},
      {"httpPort", httpPort()},
  };
  if (!m_scenario.load(scenario, variables, error)) {
    stop();
    return false;
  }
  // These listeners were opened first to settle their ports. Closing them now makes connects fail,
  // while the recorded port lets an Accept action open the same one later.
  for (ServerKind kind : m_scenario.refusedAtStart()) {
    Listener& entry = listener(kind);
    if (entry.fd >= 0) ::close(entry.fd);
    entry.fd = -1;
  }
  // Made before the thread starts, because the loop polls this descriptor from its first pass.
  m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m_quit = false;
  m_thread = std::thread(&DevServer::serviceLoop, this);
  return true;
}

// Each step checks whether there is something to release, so this also cleans up after a start
// that failed halfway.
void DevServer::stop() {
  {
    // The lock is given up before the join below: the loop needs it to read m_quit, and holding it
    // would leave both sides waiting.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  wake();
  if (m_thread.joinable()) m_thread.join();
  // Stopped before the log is closed, because its observer writes there.
  if (m_http) m_http->stop();
  m_http.reset();
  while (!m_open.empty()) closeConn(m_open.size() - 1, "server stopped");
  for (Listener& entry : m_listeners) {
    // The ports stay recorded; only the descriptors go.
    if (entry.fd >= 0) ::close(entry.fd);
    entry.fd = -1;
  }
  if (m_wakeFd >= 0) ::close(m_wakeFd);
  m_wakeFd = -1;
  m_scheduled.clear();
  if (m_log.is_open()) m_log.close();
}

int DevServer::port(ServerKind kind) const {
  return m_listeners[kind == ServerKind::Gateway ? 0 : 1].port;
}

// 0 says that no HTTP server is running.
int DevServer::httpPort() const { return m_http ? m_http->port() : 0; }

int DevServer::family() const {
  return m_options.host.find(':') != std::string::npos ? AF_INET6 : AF_INET;
}

void DevServer::wake() {
  const uint64_t one = 1;
  // An eventfd takes exactly eight bytes and adds them to a counter, so several wakes before the
  // next read count as one. Before the descriptor exists this does nothing.
  if (m_wakeFd >= 0) (void)!write(m_wakeFd, &one, sizeof(one));
}

double DevServer::sinceStart() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - m_started).count();
}

// ---- the service thread

void DevServer::serviceLoop() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_quit) return;
    }
    // Built anew on each pass, since accepts, closes and refusals change the set.
    std::vector<pollfd> entries;
    entries.push_back({m_wakeFd, POLLIN, 0});
    for (const Listener& entry : m_listeners) {
      if (entry.fd >= 0) entries.push_back({entry.fd, POLLIN, 0});
    }
    for (const Conn& conn : m_open) {
      // Writability is asked for only while output is queued; an idle socket is nearly always
      // writable and would keep poll from sleeping.
      const short events = static_cast<short>(POLLIN | (conn.out.empty() ? 0 : POLLOUT));
      entries.push_back({conn.fd, events, 0});
    }
    int timeout = 100;
    if (!m_scheduled.empty()) {
      const auto next = std::min_element(m_scheduled.begin(), m_scheduled.end(),
                                         [](const Scheduled& a, const Scheduled& b) {
                                           return a.due < b.due;
                                         })->due;
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
      // The cast drops fractions of a millisecond, and the added 1 keeps poll from waking just
      // before the action is due. Due in 40 ms gives 41, an overdue action gives 0, and nothing
      // waits longer than 100.
      timeout = static_cast<int>(std::clamp<int64_t>(wait.count() + 1, 0, 100));
    }
    if (poll(entries.data(), entries.size(), timeout) < 0 && errno != EINTR) {
      platform::log("devserver: poll failed: %s", std::strerror(errno));
      return;
    }
    // Reading sets the counter back to zero, or poll would return at once from then on. The
    // descriptor does not block, so an unset counter costs nothing.
    uint64_t drained = 0;
    (void)!read(m_wakeFd, &drained, sizeof(drained));

    acceptPending(ServerKind::Gateway);
    acceptPending(ServerKind::Game);
    // Reads and writes do not block, so every connection is simply tried. Handling a frame may
    // close connections, so each is looked up again by its serial.
    std::vector<uint64_t> serials;
    for (const Conn& conn : m_open) serials.push_back(conn.serial);
    for (uint64_t serial : serials) {
      Conn* conn = findConn(serial);
      if (conn == nullptr) continue;
      // The end of the stream is only noted here: frames that arrived before it are still handled
      // below, and the connection is closed afterwards.
      const bool ended = !conn->reader.appendFrom(conn->fd);
      processFrames(serial);
      // The earlier pointer may be stale, because a close inside processFrames shifts the elements
      // of m_open.
      conn = findConn(serial);
      if (conn == nullptr) continue;
      if (ended) {
        closeConn(static_cast<size_t>(conn - m_open.data()), "client closed");
      } else {
        flush(*conn);
      }
    }
    // Runs on every pass, so delayed actions come due even when no client sends anything.
    runDue();
  }
}

void DevServer::acceptPending(ServerKind kind) {
  Listener& entry = listener(kind);
  // Takes all waiting clients until accept4 fails, normally because none is left. A listener that
  // the scenario has closed has fd -1 and is skipped.
  while (entry.fd >= 0) {
    const int fd = accept4(entry.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    Conn conn;
    conn.fd = fd;
    conn.server = kind;
    // The index counts per server and is what logs show. The serial is shared by both servers and
    // finds a connection again after its position in m_open has changed.
    conn.index = entry.connections++;
    conn.serial = m_nextSerial++;
    platform::log("devserver: %s connected", where(kind, conn.index).c_str());
    std::lock_guard<std::mutex> lock(m_mutex);
    ConnectionRecord record;
    record.server = kind;
    record.index = conn.index;
    // The record's position stays good after the connection is gone, because closing marks the
    // record and does not remove it.
    conn.record = m_connections.size();
    m_connections.push_back(record);
    m_open.push_back(std::move(conn));
    writeLog({{"atMs", sinceStart()}, {"server", serverName(kind)}, {"connection", record.index},
              {"event", "connected"}});
    m_changed.notify_all();
  }
}


void DevServer::processFrames(uint64_t serial) {
  for (;;) {
    // Looked up for each frame: handling the previous one or running its answers may have closed
    // the connection.
    Conn* conn = findConn(serial);
    if (conn == nullptr) return;
    const size_t position = static_cast<size_t>(conn - m_open.data());
    RequestFrame frame;
    const auto result = conn->reader.next(frame);
    if (result == RequestFrameReader::Result::NeedMore) return;
    if (result == RequestFrameReader::Result::BadLength) {
      problem(where(conn->server, conn->index) + " " + conn->reader.describeBadLength());
      // With a bad length there is no telling where the next frame begins, so the connection
      // cannot go on.
      closeConn(position, "bad frame: " + conn->reader.describeBadLength());
      return;
    }
    if (!frame.valid()) {
      std::string why = "bad frame:";
      // All problems of the frame are reported one by one and also joined into the reason for
      // closing.
      for (const std::string& text : RequestFrameReader::describeProblems(frame)) {
        problem(where(conn->server, conn->index) + " " + text);
        why += " " + text;
      }
      closeConn(position, why);
      return;
    }
    handleFrame(*conn, frame);
    // Answers due now go out before the next frame is looked at, so that the frames before a
    // bad one are answered before the connection closes.
    runDue();
  }
}

// Sends what the socket will take. False means that the connection was closed and the reference is
// dead; true may still leave bytes queued.
bool DevServer::flush(Conn& conn) {
  // Worked out from the address, so conn has to be an element of m_open, not a copy.
  const size_t position = static_cast<size_t>(&conn - m_open.data());
  while (!conn.out.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE could end the
    // process.
    const ssize_t n = ::send(conn.fd, conn.out.data(), conn.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    // The socket's buffer is full. The rest stays in out, and the loop asks poll to report when
    // there is room.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) {
      closeConn(position, std::string("write failed: ") + std::strerror(errno));
      return false;
    }
    // A partial send removes only what was taken: 600 of 1000 bytes sent leaves 400 queued.
    conn.out.erase(conn.out.begin(), conn.out.begin() + n);
  }
  // Reached only with an empty queue, so a scenario's drop comes after the answers queued before
  // it.
  if (conn.closeWhenFlushed) {
    shutdown(conn.fd, SHUT_WR);
    closeConn(position, "scenario drop");
    return false;
  }
  return true;
}

// Decodes one request, finds its rule, queues the answers and records what happened. Nothing is
// sent in here; processFrames calls runDue right after.
void DevServer::handleFrame(Conn& conn, RequestFrame& frame) {
  LoggedRequest logged;
  logged.server = conn.server;
  logged.connection = conn.index;
  logged.frame = frame.index;
  logged.id = frame.id;
  logged.atMs = sinceStart();
  // Null for an unknown id. Such a request still goes through the rules and the log, but without a
  // class name or decoded fields.
  const MessageClass* entry = MessageRegistry::instance().requestById(frame.id);
  Json fields;
  if (entry != nullptr) {
    logged.className = entry->name;
    std::unique_ptr<Message> request = entry->create();
    ByteBuf buf;
    if (!frame.body.empty()) buf.writeDatas(frame.body.data(), static_cast<int32_t>(frame.body.size()));
    request->read_from(buf);
    entry->toJson(*request, fields);
    // Short bodies read as zeros and long ones leave bytes behind: both show as not exact.
    logged.exact = buf.readableSize() == 0 && encodeBody(*request) == frame.body;
  }
  logged.fields = fields;

  const Rule* rule = m_scenario.answer(conn.server, frame.id, fields);
  logged.answered = rule != nullptr;
  const std::string place = where(conn.server, conn.index);
  int sends = 0;
  // The answer to this request already went out with an earlier one, so nothing is sent now,
  // though it counts as answered.
  if (rule != nullptr && m_scenario.takeAnsweredAhead(*rule)) {
    platform::log("devserver: %s frame %d: %s (%d) was answered ahead", place.c_str(), frame.index,
                  entry ? entry->name : "?", frame.id);
  } else if (rule != nullptr) {
    platform::log("devserver: %s frame %d: %s (%d) answered", place.c_str(), frame.index,
                  entry ? entry->name : "?", frame.id);
    sends = schedule(conn, *rule, fields, frame.index);
    if (m_scenario.runMode(m_options.answers) == AnswerMode::Early) {
      // What the scene this request opens will ask for, sent before it asks.
      for (int32_t id : rule->early) {
        const Rule* ahead = m_scenario.answerAhead(conn.server, id);
        // There is no request yet to take values from, hence the empty object; frame -1 is logged
        // as null. These sends are not counted in sends.
        if (ahead != nullptr) schedule(conn, *ahead, Json::object(), -1);
      }
    }
  } else if (m_scenario.expectsNoAnswer(frame.id)) {
    platform::log("devserver: %s frame %d: %s (%d) expects no answer", place.c_str(), frame.index,
                  entry ? entry->name : "?", frame.id);
  } else {
    platform::log("devserver: %s frame %d: no rule answers %s (%d); ignored", place.c_str(),
                  frame.index, entry ? entry->name : "an unknown id", frame.id);
  }
  if (entry != nullptr && !logged.exact) {
    platform::log("devserver: %s frame %d: body of %d bytes does not read as %s", place.c_str(),
                  frame.index, static_cast<int>(frame.body.size()), entry->name);
  }

  Json line = logged.toJson();
  line["sends"] = sends;
  if (rule == nullptr && m_scenario.expectsNoAnswer(frame.id)) line["expectsNoAnswer"] = true;
  redactSecrets(line["fields"]);
  // A difference shows that something was masked; the body is then left out, because its bytes
  // would spell out what the fields hide.
  const bool redacted = line["fields"] != logged.fields;
  // The raw body only where the fields cannot show it, and never around a secret.
  if (entry == nullptr || (!logged.exact && !redacted)) line["body"] = hex(frame.body);
  // Held to the end, so that an observer finds the log line, the problem, the frame count and the
  // request together. The answers scheduled above have not gone out at this point.
  std::lock_guard<std::mutex> lock(m_mutex);
  writeLog(line);
  if (rule == nullptr && !m_scenario.expectsNoAnswer(frame.id)) {
    m_problems.push_back(place + " frame " + std::to_string(frame.index) + ": nothing answers " +
                         (entry ? std::string(entry->name) : std::string("id")) + " (" +
                         std::to_string(frame.id) + ")");
  }
  ++m_connections[conn.record].frames;
  m_requests.push_back(std::move(logged));
  m_changed.notify_all();
}

int DevServer::schedule(const Conn& conn, const Rule& rule, const Json& request, int frame) {
  // Each rule keeps its own time line from the request's arrival, so a delayed drop does not
  // hold back the answers to the requests that come in before it.
  Clock::time_point at = Clock::now();
  int sends = 0;
  for (const Action& action : m_scenario.actionsIn(rule, m_scenario.modeOf(rule, m_options.answers))) {
    // Delays add up along the rule: actions with 100 ms and 50 ms fall due at 100 and 150.
    at += action.delay;
    Scheduled item;
    item.due = at;
    // The number grows across all connections and settles which of several due actions goes first.
    item.order = m_nextOrder++;
    item.conn = conn.serial;
    item.server = conn.server;
    item.action = action;
    // A copy, since the action may run long after the request has been dealt with.
    item.request = request;
    item.answers = rule.request;
    item.frame = frame;
    if (action.kind == Action::Kind::Send) ++sends;
    m_scheduled.push_back(std::move(item));
  }
  return sends;
}

void DevServer::runDue() {
  for (;;) {
    const Clock::time_point now = Clock::now();
    auto next = m_scheduled.end();
    for (auto it = m_scheduled.begin(); it != m_scheduled.end(); ++it) {
      // Among the due actions the one scheduled first wins, not the one due first: if order 4 was
      // due at 20 ms and order 5 at 10 ms and both times have passed, 4 runs before 5.
      if (it->due <= now && (next == m_scheduled.end() || it->order < next->order)) next = it;
    }
    if (next == m_scheduled.end()) return;
    // Taken out before it runs, because a Refuse action adds to m_scheduled and could invalidate
    // the iterator.
    Scheduled item = std::move(*next);
    m_scheduled.erase(next);
    runAction(item);
  }
}

void DevServer::runAction(const Scheduled& item) {
  const Action& action = item.action;
  switch (action.kind) {
    case Action::Kind::Send: {
      Conn* conn = findConn(item.conn);
      // The connection may have closed during the delay, and one marked for closing takes no
      // further messages.
      if (conn == nullptr || conn->closeWhenFlushed) {
        platform::log("devserver: %s gone before %s could be sent", serverName(item.server),
                      action.message.c_str());
        return;
      }
      // A copy, because the placeholders are filled in anew for each request while the rule's
      // action stays as written.
      Json fields = action.fields;
      Scenario::Variables fromRequest;
      if (item.request.is_object()) {
        for (auto it = item.request.begin(); it != item.request.end(); ++it) {
          // A request field playerId is offered to the answer as request.playerId.
          fromRequest["request." + it.key()] = it.value();
        }
      }
      substitute(fields, fromRequest);
      std::unique_ptr<Message> message = MessageRegistry::instance().create(action.message, fields);
      if (!message) return;  // the scenario's loader checked every class name
      const std::vector<uint8_t> frame = responseFrame(*message);
      // Appended behind whatever is still queued, so frames leave whole and in order.
      conn->out.insert(conn->out.end(), frame.begin(), frame.end());
      platform::log("devserver: %s <- %s", where(conn->server, conn->index).c_str(),
                    action.message.c_str());
      {
        // What went out and which request it answers, for whoever watches the run.
        std::lock_guard<std::mutex> lock(m_mutex);
        writeLog({{"atMs", sinceStart()}, {"server", serverName(conn->server)}, {"connection", conn->index},
                  {"event", "sent"}, {"message", action.message}, {"answers", item.answers},
                  {"requestFrame", item.frame >= 0 ? Json(item.frame) : Json(nullptr)}});
      }
      // Comes last, because flush may close the connection and leave conn dangling.
      flush(*conn);
      return;
    }
    case Action::Kind::Drop: {
      Conn* conn = findConn(item.conn);
      if (conn == nullptr) return;
      const size_t position = static_cast<size_t>(conn - m_open.data());
      if (action.abortive) {
        // An abortive close throws away queued output and resets the connection at once.
        closeConn(position, "scenario drop", true);
      } else {
        // FIN once what is queued has gone out.
        conn->closeWhenFlushed = true;
        flush(*conn);
      }
      return;
    }
    case Action::Kind::Refuse: {
      // Without a target of its own, the action applies to the server that the request came in on.
      const ServerKind target = action.target.value_or(item.server);
      Listener& entry = listener(target);
      // Only the listening socket goes; connections already accepted carry on.
      if (entry.fd >= 0) ::close(entry.fd);
      entry.fd = -1;
      platform::log("devserver: %s refuses connects", serverName(target));
      // With no duration, no reopening is scheduled here.
      if (action.duration.count() > 0) {
        Scheduled reopen;
        reopen.due = Clock::now() + action.duration;
        reopen.order = m_nextOrder++;
        reopen.server = target;
        reopen.action.kind = Action::Kind::Accept;
        reopen.action.target = target;
        m_scheduled.push_back(std::move(reopen));
      }
      return;
    }
    case Action::Kind::Accept: {
      const ServerKind target = action.target.value_or(item.server);
      // Two overlapping refusals each schedule a reopening; the first opens the listener and the
      // second ends here.
      if (listener(target).fd >= 0) return;
      std::string error;
      // The recorded port is passed back in, so clients find the server where it was.
      if (openListener(target, listener(target).port, error)) {
        platform::log("devserver: %s accepts connects again", serverName(target));
      } else {
        platform::log("devserver: %s", error.c_str());
      }
      return;
    }
  }
}

// The pointer holds only until m_open next changes, which is why callers keep the serial and look
// it up again.
DevServer::Conn* DevServer::findConn(uint64_t serial) {
  for (Conn& conn : m_open) {
    if (conn.serial == serial) return &conn;
  }
  return nullptr;
}

void DevServer::closeConn(size_t position, const std::string& why, bool abortive) {
  Conn& conn = m_open[position];
  if (abortive) {
    // Lingering switched on with zero seconds makes close send a reset instead of the usual FIN.
    const linger hard{1, 0};
    setsockopt(conn.fd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
  }
  ::close(conn.fd);
  platform::log("devserver: %s closed: %s", where(conn.server, conn.index).c_str(), why.c_str());
  {
    // Taken here, so no caller may already hold m_mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    ConnectionRecord& record = m_connections[conn.record];
    record.closed = true;
    record.closedWhy = why;
    writeLog({{"atMs", sinceStart()}, {"server", serverName(conn.server)},
              {"connection", conn.index}, {"event", "closed"}, {"why", why}});
    m_changed.notify_all();
  }
  // Last, since it ends the reference conn and shifts the connections behind it, making their
  // pointers and positions stale.
  m_open.erase(m_open.begin() + static_cast<long>(position));
}

void DevServer::problem(const std::string& text) {
  platform::log("devserver: %s", text.c_str());
  // The mutex is not recursive, so code that already holds it adds to m_problems directly, as
  // handleFrame does.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_problems.push_back(text);
  m_changed.notify_all();
}

// Callers hold m_mutex, which keeps lines from different threads apart.
void DevServer::writeLog(const Json& line) {
  if (!m_log.is_open()) return;
  // One JSON object to a line. Bytes that are not valid UTF-8 are replaced, where the default
  // would throw.
  m_log << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  // Flushed line by line, so that a program following the file sees each event at once.
  m_log.flush();
}

// ---- observation

std::vector<LoggedRequest> DevServer::requests() const {
  // The copy is made under the lock, so the caller's list does not change while the server goes
  // on.
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

std::vector<ConnectionRecord> DevServer::connections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_connections;
}

std::vector<std::string> DevServer::problems() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_problems;
}

bool DevServer::waitForRequests(size_t total, Clock::duration timeout) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The condition is tested before waiting, so a total already reached returns at once; false
  // means that the time ran out. total counts all recorded requests, not just those after the
  // call.
  return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= total; });
}

bool DevServer::waitForConnectionClosed(ServerKind kind, int index, Clock::duration timeout) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Closed records stay in the list, so a connection that ended before the call counts too.
  return m_changed.wait_for(lock, timeout, [&] {
    for (const ConnectionRecord& record : m_connections) {
      if (record.server == kind && record.index == index && record.closed) return true;
    }
    return false;
  });
}

}  // namespace devserver
