// The dev server against raw sockets and against the client's own link: frame checks, answers
// by scenario (the sample login flows included), delays, drops, refusals, the request log and
// the resource server.

#include "DevServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "net/LinkFrame.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/engine/Scheduler.h"
#include "protocol/MessageRegistry.h"
#include "support/LogCapture.h"
#include "support/LoopbackPeer.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using devserver::DevServer;
using devserver::Json;
using devserver::ServerKind;
using protocol_json::MessageRegistry;
using testing_support::Bytes;
using testing_support::LoopbackPeer;
using testing_support::waitUntil;

namespace {

// Port 0 lets the system pick a free port for each server, so tests do not collide. The chosen
// ports are read back through server.port() and server.httpPort().
devserver::Options loopbackOptions() {
  devserver::Options options;
  options.gatewayPort = 0;
  options.gamePort = 0;
  options.httpPort = 0;
  return options;
}

std::string scenarioFile(const char* name) { return std::string(WUXIA_SCENARIO_DIR) + "/" + name; }

// A heartbeat echo: the answer carries the request's value as the server time.
const char* kEchoScenario = R"({"rules": [
  {"request": "ReqHeartMessage",
   "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": "${request.value}"}}]}
]})";

// A request frame as the link writes it, with each header word open to tampering.
Bytes requestFrame(int index, int32_t id, const Bytes& body, uint32_t zero = 0,
                   const uint32_t* checkWord = nullptr, const uint32_t* length = nullptr) {
  // The length leaves out its own four bytes and counts the three words after it plus the body. A
  // heartbeat with its 4-byte body therefore has length 16.
  const uint32_t realLength = static_cast<uint32_t>(LinkFrame::kRequestLengthBase + body.size());
  // The check word depends on the frame's index in its connection and on the length. It is
  // computed from the true length even when another one is written, so a tampered length does not
  // change it.
  const uint32_t check = checkWord ? *checkWord
                                   : devserver::RequestFrameReader::checkWordFor(index, realLength);
  return LoopbackPeer::concat({LoopbackPeer::be32(length ? *length : realLength),
                               LoopbackPeer::be32(check), LoopbackPeer::be32(static_cast<uint32_t>(id)),
                               LoopbackPeer::be32(zero), body});
}

// The heartbeat body is a single big-endian 32-bit value.
Bytes heartBody(int32_t value) { return LoopbackPeer::be32(static_cast<uint32_t>(value)); }

// A plain TCP client for writing what the link never would.
class RawClient {
 public:
  // Connects to the loopback address. A refused connection is remembered rather than reported as a
  // test failure, because some tests expect it.
  explicit RawClient(int port) {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~RawClient() { ::close(m_fd); }
  bool connected() const { return m_connected; }
  // A partial write counts as a failure. MSG_NOSIGNAL turns writing to a closed connection into an
  // error return; otherwise SIGPIPE could end the test process.
  bool send(const Bytes& bytes) {
    return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything the server sends until it closes; false when it has not closed by the deadline.
  bool readUntilClosed(std::string& received, std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char chunk[4096];
    while (std::chrono::steady_clock::now() < deadline) {
      // Waiting in slices of 20 ms lets the loop look at the deadline even when the server sends
      // nothing.
      pollfd entry{m_fd, POLLIN, 0};
      if (poll(&entry, 1, 20) <= 0) continue;
      const ssize_t n = recv(m_fd, chunk, sizeof(chunk), 0);
      // 0 is an orderly close and -1 an error such as a reset; both count as closed here.
      if (n <= 0) return true;
      received.append(chunk, static_cast<size_t>(n));
    }
    return false;
  }

 private:
  int m_fd = -1;
  bool m_connected = false;
};

// The client's link and receive side with fast timings; `main` plays the main thread.
struct ClientRig {
  // Both ends use timings scaled to a twentieth and post their work to the same scheduler, which
  // runs when tick is called.
  ClientRig() : link(LinkTiming().scaled(0.05), schedulerPoster(main)),
                receiver(LinkTiming().scaled(0.05), schedulerPoster(main)) {
    link.setReceiver(&receiver);
    receiver.setSink([this](std::unique_ptr<Message> response) { received.push_back(std::move(response)); });
    link.onConnected = [this] { ++connectedCalls; };
    link.onConnectionClosed = [this] { ++closedCalls; };
  }
  ~ClientRig() {
    // The receiver was started with a pointer to the link, so it stops first.
    receiver.stop();
    link.stop();
  }

  // One pass of the main loop: the receive side is scheduled, then the work posted to `main` runs.
  // Waits on the rig's state pass this as their idle step, because responses are handed over on
  // the main thread.
  void tick() {
    receiver.schedule_func(0.1f);
    main.runMainThreadQueue();
  }
  // The first call starts the link and the receiver; later calls change the peer and reconnect
  // with the same objects. False means that the reconnection was not accepted or no connection
  // came up within five seconds.
  bool connectTo(const DevServer& server, ServerKind kind) {
    // Read before connecting, so that success means a new connection and not one counted earlier.
    const int before = connectedCalls.load();
    if (!started) {
      started = true;
      link.start(server.host(), server.port(kind), server.family());
      receiver.start(&link);
    } else {
      link.setPeer(server.host(), server.port(kind), server.family());
      if (link.Reconnection() != 1) return false;
    }
    return waitUntil([&] { return connectedCalls.load() > before; }, 5s, [this] { tick(); });
  }
  // Builds the request by class name from its fields. False means that no message could be made or
  // the link did not take it.
  bool send(const char* name, const Json& fields = Json::object(), bool urgent = false) {
    std::unique_ptr<Message> request = MessageRegistry::instance().create(name, fields);
    return request && link.sendmessage(request, urgent) == 0;
  }
  // The count covers everything since the rig was made, not since the last call. The login test
  // therefore waits for 1, then 4, then 10.
  bool receiveUntil(size_t count) {
    return waitUntil([&] { return received.size() >= count; }, 5s, [this] { tick(); });
  }
  std::vector<std::string> names(size_t from = 0) const {
    std::vector<std::string> list;
    for (size_t i = from; i < received.size(); ++i) list.push_back(received[i]->getName());
    return list;
  }
  // at() throws for an index that has not arrived, where operator[] would read out of bounds.
  Json fields(size_t index) const { return MessageRegistry::instance().toJson(*received.at(index)); }

  // Declared before the link and the receiver so that it is destroyed after them, as both post to
  // it.
  platform::Scheduler main;
  SocketThread link;
  ResPonseThread receiver;
  bool started = false;
  std::atomic<int> connectedCalls{0};
  std::atomic<int> closedCalls{0};
  std::vector<std::unique_ptr<Message>> received;  // main thread only
};

// Reads one JSON value per line. The tests stop the server before they call this, so that the log
// is complete.
std::vector<Json> readLogLines(const std::string& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(Json::parse(line));
  return lines;
}

}  // namespace

// Each case sends a stream with one bad frame to a new server, so the connection number is 0 and
// the problems listed belong to that case alone.
TEST(DevServerTest, ClosesAConnectionThatSendsABadFrameAndSaysWhy) {
  struct Case {
    const char* name;
    Bytes stream;
    size_t goodFrames;  // frames before the bad one
    const char* why;
  };
  // 16 is the length of a heartbeat frame, so this is the check word that is right for frame 0 and
  // wrong for frame 1.
  const uint32_t checkForFirst = devserver::RequestFrameReader::checkWordFor(0, 16);
  // Less than the 12 bytes that the three remaining header words need.
  const uint32_t shortLength = 8;
  // The announced body never arrives, so the server has to turn this frame down from its header
  // instead of waiting for the rest.
  const uint32_t hugeLength = 0x7fffffffu;
  const std::vector<Case> cases = {
      // The second frame carries the first frame's check word: the count runs per frame.
      {"check word", LoopbackPeer::concat({requestFrame(0, 101102, heartBody(1)),
                                           requestFrame(1, 101102, heartBody(2), 0, &checkForFirst)}),
       1, "frame 1 (id 101102): check word"},
      {"zero word", requestFrame(0, 101102, heartBody(1), 1), 0, "frame 0 (id 101102): zero word 0x00000001"},
      {"short length", requestFrame(0, 101102, heartBody(1), 0, nullptr, &shortLength), 0,
       "frame 0: bad length 8"},
      {"huge length", requestFrame(0, 101102, heartBody(1), 0, nullptr, &hugeLength), 0,
       "frame 0: bad length 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    DevServer server;
    std::string error;
    ASSERT_TRUE(server.start(loopbackOptions(), Json::parse(kEchoScenario), error)) << error;
    RawClient client(server.port(ServerKind::Game));
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(c.stream));
    std::string received;
    EXPECT_TRUE(client.readUntilClosed(received));
    // The client can see the close before the server has recorded it, so the test waits for the
    // record before reading the reason.
    ASSERT_TRUE(server.waitForConnectionClosed(ServerKind::Game, 0));

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_NE(connections[0].closedWhy.find(std::string("bad frame: ") + c.why), std::string::npos)
        << connections[0].closedWhy;
    ASSERT_FALSE(server.problems().empty());
    EXPECT_NE(server.problems()[0].find(std::string("game#0 ") + c.why), std::string::npos)
        << server.problems()[0];
    EXPECT_TRUE(log.contains(c.why));
    // Frames before the bad one were answered; the bad one reached no rule and no log.
    EXPECT_EQ(server.requests().size(), c.goodFrames);
    EXPECT_EQ(received.size(), c.goodFrames * 12u);  // length, id, server time
  }
}

// The check word is tied to a frame count that both ends keep separately, so they must agree on
// when it restarts. A new connection begins at 0 on both sides.
TEST(DevServerTest, CheckWordsCountFromZeroOnEveryConnectionOfTheLink) {
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.start(loopbackOptions(), Json::parse(kEchoScenario), error)) << error;
  ClientRig rig;
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 1}}));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 2}}));
  ASSERT_TRUE(rig.receiveUntil(2));
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));  // a reconnection starts again at 0
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 3}}));
  ASSERT_TRUE(rig.receiveUntil(3));

  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();
  std::vector<std::string> seen;
  for (const auto& request : server.requests()) {
    seen.push_back(std::to_string(request.connection) + "/" + std::to_string(request.frame) + " " +
                   request.fields.dump());
  }
  // Written as connection/frame: the third heartbeat is frame 0 of connection 1, not frame 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"0/0 {\"value\":1}", "0/1 {\"value\":2}", "1/0 {\"value\":3}"}));
  EXPECT_EQ(rig.fields(2), (Json{{"serverTime", 3}}));
}

// Walks one client through the steps of a login: the version check, the agent login on a second
// gateway connection, and the quick login with the first hub requests on the game server. The log
// must then hold the same seven requests in order.
TEST(DevServerTest, LoginToHubScenarioAnswersTheWholeLoginAndLogsEveryFrame) {
  testing_support::TempDir dir;
  devserver::Options options = loopbackOptions();
  options.logFile = dir.file("requests.jsonl");
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.startFile(options, scenarioFile("login-to-hub.json"), error)) << error;
  ClientRig rig;

  // Version check on the first gateway connection.
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Gateway));
  ASSERT_TRUE(rig.send("ReqCheckVersionMessage", {{"channelCode", 60003}}));
  ASSERT_TRUE(rig.receiveUntil(1));
  EXPECT_EQ(rig.names(), std::vector<std::string>{"ResVersionMessage"});
  EXPECT_EQ(rig.fields(0)["clientVersion"], 8);

  // The agent login on a fresh gateway connection: user code, notice, one server.
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Gateway));
  ASSERT_TRUE(rig.send("ReqAgentLoginNewMessage", {{"fixedCode", 42}, {"channelCode", 60003}}));
  ASSERT_TRUE(rig.receiveUntil(4));
  // Starts at index 1 to leave out the version answer that arrived on the first connection.
  EXPECT_EQ(rig.names(1), (std::vector<std::string>{"ResUserCodeMessage", "ResNoticeMessage",
                                                     "ResServerListMessage"}));
  const Json servers = rig.fields(3)["servers"];
  ASSERT_EQ(servers.size(), 1u);
  // The game port was picked by the system, so the list must carry the port in use; a client that
  // follows the list would not get through otherwise.
  EXPECT_EQ(servers[0]["port"], server.port(ServerKind::Game));
  EXPECT_EQ(servers[0]["host"], "127.0.0.1");

  // The quick login on the game server, then the hub's opening requests.
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqAndroidQuickLoginMessage",
                       {{"serverId", 1}, {"channelId", "3"}, {"openId", "dev"}, {"authCode", "secret"},
                        {"fixedCode", 42}},
                       true));
  for (const char* request : {"ReqOpenBackpackMessage", "ReqOpenKungfuBackMessage",
                              "ReqOpenSelfKungfuBackMessage", "ReqActivityListMessage"}) {
    // The fourth letter picks out ReqActivityListMessage, the one request in this list that is
    // sent with a field.
    ASSERT_TRUE(rig.send(request, request[3] == 'A' ? Json{{"version", 0}} : Json::object()));
  }
  // Four messages were there before; the quick login brings two and the four hub requests one
  // each, which makes ten.
  ASSERT_TRUE(rig.receiveUntil(10));
  EXPECT_EQ(rig.names(4), (std::vector<std::string>{"ResServerOpenDayMessage", "ResPlayerInfoMessage",
                                                     "ResBackpackItemMessage", "ResKungfuBackMessage",
                                                     "ResSelfKungfuBackMessage", "ResAllActivityMessage"}));
  EXPECT_EQ(rig.fields(5)["player"]["stage"], -1);  // no idle battles to answer
  EXPECT_TRUE(server.problems().empty()) << server.problems().front();

  // Every frame is in the log, decoded by field name and answered.
  server.stop();
  std::vector<std::string> logged;
  for (const Json& line : readLogLines(options.logFile)) {
    if (!line.contains("class")) continue;  // connection events
    // "exact" says that the body was decoded with no bytes missing or left over.
    EXPECT_TRUE(line["exact"].get<bool>()) << line;
    EXPECT_TRUE(line["answered"].get<bool>()) << line;
    logged.push_back(line["server"].get<std::string>() + "#" + line["connection"].dump() + " " +
                     line["class"].get<std::string>());
  }
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "gateway#0 ReqCheckVersionMessage", "gateway#1 ReqAgentLoginNewMessage",
                        "game#0 ReqAndroidQuickLoginMessage", "game#0 ReqOpenBackpackMessage",
                        "game#0 ReqOpenKungfuBackMessage", "game#0 ReqOpenSelfKungfuBackMessage",
                        "game#0 ReqActivityListMessage"}));
  // The authorisation code is matched in memory but not written to the log.
  EXPECT_EQ(server.requests().at(2).fields["authCode"], "secret");
  const std::string text = testing_support::readFixtureFile(options.logFile);
  EXPECT_EQ(text.find("secret"), std::string::npos);
  // The log keeps just the size: "secret" has six bytes.
  EXPECT_NE(text.find("\"authCode\":\"<6 bytes>\""), std::string::npos);
}

// The login is answered with an error code instead of a player, and the creation request is then
// answered with a player built from its own fields.
TEST(DevServerTest, NewActorScenarioAnswersCreationWithTheHeroTheRequestNamed) {
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.startFile(loopbackOptions(), scenarioFile("new-actor.json"), error)) << error;
  ClientRig rig;
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqAndroidQuickLoginMessage", {{"serverId", 1}, {"fixedCode", 42}}, true));
  ASSERT_TRUE(rig.receiveUntil(2));
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"ResServerOpenDayMessage", "ResErrorMessage"}));
  EXPECT_EQ(rig.fields(1)["code"], 10203);

  ASSERT_TRUE(rig.send("ReqCreatePlayerMessage", {{"actorType", 3}, {"name", "小龙女"}}));
  ASSERT_TRUE(rig.receiveUntil(3));
  const Json player = rig.fields(2)["player"];
  EXPECT_EQ(player["name"], "小龙女");
  // The hero type 3 from the request has to come back at index 5 of the values.
  EXPECT_EQ(player["values"][5], 3);
  EXPECT_EQ(player["level"], 1);
}

// The first rule that matches answers. The heartbeat with value 1 takes the delayed rule; the one
// with value 2 does not match it and falls to the general rule below, which answers at once.
TEST(DevServerTest, DelaysOrderAnswersAndUnansweredRequestsAreLoggedAndIgnored) {
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.start(loopbackOptions(), Json::parse(R"({"rules": [
    {"request": "ReqHeartMessage", "match": {"value": 1},
     "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": 1}, "delayMs": 300}]},
    {"request": "ReqHeartMessage",
     "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": "${request.value}"}}]}
  ]})"), error)) << error;
  ClientRig rig;
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 1}}));
  ASSERT_TRUE(rig.send("ReqMySignInMessage"));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 2}}));
  ASSERT_TRUE(rig.receiveUntil(2));
  // The delayed answer to the first request comes after the second's.
  EXPECT_EQ(rig.fields(0), (Json{{"serverTime", 2}}));
  EXPECT_EQ(rig.fields(1), (Json{{"serverTime", 1}}));

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].className, "ReqMySignInMessage");
  EXPECT_FALSE(requests[1].answered);
  // Frames count from 0, so the request sent between the two heartbeats is frame 1.
  EXPECT_EQ(server.problems(),
            std::vector<std::string>{"game#0 frame 1: nothing answers ReqMySignInMessage (102104)"});
  // A request without an answer is noted as a problem but does not cost the client its connection.
  EXPECT_FALSE(server.connections().at(0).closed);
}

// The run's mode reaches the link: a refusal instead of the records, an answer ahead of its
// request that the request then finds taken, and every message sent logged with what it answers.
TEST(DevServerTest, TheRunsAnswerModeReachesTheLinkAndTheLogSaysWhatEachMessageAnswers) {
  // "plain" names requests that get their usual answer in refuse mode too. "early" names the
  // requests whose answers go out along with the heartbeat's when the mode is Early.
  const Json scenario = Json::parse(R"({"plain": ["ReqCheckVersionMessage"], "rules": [
    {"request": "ReqHeartMessage", "early": ["ReqMySignInMessage"],
     "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": 3}}]},
    {"request": "ReqMySignInMessage", "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": 4}}]},
    {"request": "ReqCheckVersionMessage", "respond": [{"message": "ResVersionMessage"}]}
  ]})");
  testing_support::TempDir dir;
  struct Case {
    devserver::AnswerMode mode;
    std::vector<std::string> received;  // after the heartbeat, the sign-in and the version check
  };
  for (const Case& c : {Case{devserver::AnswerMode::Refuse, {"ResMsgCodeMessage", "ResMsgCodeMessage", "ResVersionMessage"}},
                        Case{devserver::AnswerMode::Early, {"ResHeartMessage", "ResHeartMessage", "ResVersionMessage"}}}) {
    devserver::Options options = loopbackOptions();
    options.answers = c.mode;
    options.logFile = dir.file(std::string(devserver::answerModeName(c.mode)) + ".jsonl");
    DevServer server;
    std::string error;
    ASSERT_TRUE(server.start(options, scenario, error)) << error;
    ClientRig rig;
    ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
    ASSERT_TRUE(rig.send("ReqHeartMessage"));
    // In early mode the heartbeat alone brings two messages. Waiting for both before the sign-in
    // is sent shows that its answer was there ahead of the request.
    ASSERT_TRUE(rig.receiveUntil(c.mode == devserver::AnswerMode::Early ? 2 : 1));
    ASSERT_TRUE(rig.send("ReqMySignInMessage"));
    ASSERT_TRUE(rig.send("ReqCheckVersionMessage"));
    ASSERT_TRUE(rig.receiveUntil(3));
    // The last answer can reach the client before all three requests are on record, so this is
    // awaited separately before the server stops.
    ASSERT_TRUE(server.waitForRequests(3));
    server.stop();
    EXPECT_EQ(rig.names(), c.received) << devserver::answerModeName(c.mode);
    std::vector<std::string> sent;
    for (const Json& line : readLogLines(options.logFile)) {
      // Request lines and "sent" lines go into one list in file order, which lets the comparison
      // below check their sequence as well.
      if (line.value("event", "") == "sent") {
        sent.push_back(line["message"].get<std::string>() + " answers " + line["answers"].get<std::string>() + "#" +
                       line["requestFrame"].dump());
      } else if (line.contains("class")) {
        sent.push_back(line["class"].get<std::string>() + " sends " + line["sends"].dump());
      }
    }
    if (c.mode == devserver::AnswerMode::Early) {
      EXPECT_EQ(rig.fields(1)["serverTime"], 4);  // the sign-in's answer, ahead of it
      // An answer sent ahead has no request frame yet, hence the null. When the sign-in arrives
      // later it sends 0 messages, because its answer has already gone out.
      EXPECT_EQ(sent, (std::vector<std::string>{
                          "ReqHeartMessage sends 1", "ResHeartMessage answers ReqHeartMessage#0",
                          "ResHeartMessage answers ReqMySignInMessage#null", "ReqMySignInMessage sends 0",
                          "ReqCheckVersionMessage sends 1", "ResVersionMessage answers ReqCheckVersionMessage#2"}));
    } else {
      // In refuse mode the heartbeat gets a message code instead of its record.
      EXPECT_EQ(rig.fields(0)["code"], 1007);
    }
  }
}

// Listing a request under expectsNoAnswer changes how it is reported, not how it is handled: it is
// still recorded as unanswered, but it does not appear among the problems.
TEST(DevServerTest, RequestsTheScenarioListsAsExpectingNoAnswerAreNoProblem) {
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.start(loopbackOptions(), Json::parse(R"({"expectsNoAnswer": ["ReqPlayerExitMessage"],
    "rules": [{"request": "ReqHeartMessage", "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": 1}}]}]})"),
                           error)) << error;
  ClientRig rig;
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqPlayerExitMessage"));
  ASSERT_TRUE(rig.send("ReqMySignInMessage"));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 1}}));
  ASSERT_TRUE(rig.receiveUntil(1));
  // Waits for all three requests to be recorded before the list is indexed and the problems are
  // compared.
  ASSERT_TRUE(server.waitForRequests(3));
  const auto requests = server.requests();
  EXPECT_FALSE(requests[0].answered);
  // The exit waits for nothing; the sign-in is still a request nothing answers.
  EXPECT_EQ(server.problems(),
            std::vector<std::string>{"game#0 frame 1: nothing answers ReqMySignInMessage (102104)"});
}

// A body that does not fit its class is not a bad frame. The header is in order, so the connection
// stays open and the frames after it are still read.
TEST(DevServerTest, TheRequestLogShowsFramesThatDoNotDecode) {
  testing_support::TempDir dir;
  devserver::Options options = loopbackOptions();
  options.logFile = dir.file("requests.jsonl");
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.start(options, Json::parse(kEchoScenario), error)) << error;
  RawClient client(server.port(ServerKind::Gateway));
  ASSERT_TRUE(client.connected());
  // A heartbeat two bytes short, one with a byte too many, and an id no class has.
  ASSERT_TRUE(client.send(LoopbackPeer::concat({requestFrame(0, 101102, {0, 0}),
                                                requestFrame(1, 101102, {0, 0, 0, 9, 1}),
                                                requestFrame(2, 424242, {1, 2, 3})})));
  // The raw client gets no answers it could wait for, so the test waits on the server's own count
  // before stopping it.
  ASSERT_TRUE(server.waitForRequests(3));
  server.stop();
  std::vector<Json> frames;
  for (const Json& line : readLogLines(options.logFile)) {
    // Lines about connections have no "frame" and are left out.
    if (line.contains("frame")) frames.push_back(line);
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0]["class"], "ReqHeartMessage");
  EXPECT_FALSE(frames[0]["exact"].get<bool>());
  // The raw bytes are logged in hex: two zero bytes become "0000".
  EXPECT_EQ(frames[0]["body"], "0000");
  EXPECT_FALSE(frames[1]["exact"].get<bool>());
  // The first four bytes decode to 9, and the fifth, left over, is what makes the frame inexact.
  EXPECT_EQ(frames[1]["fields"], (Json{{"value", 9}}));
  // An unknown id has no class name, but the body is still logged so that the frame can be
  // examined.
  EXPECT_TRUE(frames[2]["class"].is_null());
  EXPECT_EQ(frames[2]["body"], "010203");
  EXPECT_FALSE(frames[2]["answered"].get<bool>());
}

// The first rule applies once: it answers, closes the connection and refuses new game connections
// for 200 ms. Later heartbeats fall to the second rule, which resets the connection.
TEST(DevServerTest, DropsAndRefusalsReachTheLink) {
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.start(loopbackOptions(), Json::parse(R"({"refuse": ["gateway"], "rules": [
    {"request": "ReqHeartMessage", "times": 1,
     "respond": [{"message": "ResHeartMessage", "fields": {"serverTime": 5}},
                 {"drop": "close"},
                 {"refuse": "game", "forMs": 200}]},
    {"request": "ReqHeartMessage", "respond": [{"drop": "reset"}]}
  ]})"), error)) << error;
  ClientRig rig;
  // The gateway refuses from the start.
  RawClient refused(server.port(ServerKind::Gateway));
  EXPECT_FALSE(refused.connected());

  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 0}}));
  ASSERT_TRUE(rig.receiveUntil(1));  // what was queued before the drop still arrives
  // The link reports the loss through a callback, and ticking during the wait lets posted work
  // run.
  ASSERT_TRUE(waitUntil([&] { return rig.closedCalls.load() == 1; }, 5s, [&] { rig.tick(); }));
  EXPECT_EQ(server.connections().at(0).closedWhy, "scenario drop");
  // Refused for a while, then accepted again on the same port.
  EXPECT_FALSE(RawClient(server.port(ServerKind::Game)).connected());
  // Each attempt is a new temporary client that closes at once. These attempts are connections
  // too, so the later checks use the rig's own counter rather than connection numbers.
  ASSERT_TRUE(waitUntil([&] { return RawClient(server.port(ServerKind::Game)).connected(); }));

  // An abortive drop.
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqHeartMessage", {{"value", 0}}));
  // The count reaches 2, which shows that a reset is reported to the client just as an orderly
  // close is.
  ASSERT_TRUE(waitUntil([&] { return rig.closedCalls.load() == 2; }, 5s, [&] { rig.tick(); }));
}

// The scenario lets the login and one hub request through before it drops the link, so the three
// answers are checked first.
TEST(DevServerTest, LostLinkScenarioDropsTheGameLinkAfterLogin) {
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.startFile(loopbackOptions(), scenarioFile("lost-link.json"), error)) << error;
  ClientRig rig;
  ASSERT_TRUE(rig.connectTo(server, ServerKind::Game));
  ASSERT_TRUE(rig.send("ReqAndroidQuickLoginMessage", {{"serverId", 1}, {"fixedCode", 42}}, true));
  ASSERT_TRUE(rig.send("ReqOpenBackpackMessage"));
  ASSERT_TRUE(rig.receiveUntil(3));
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"ResServerOpenDayMessage", "ResPlayerInfoMessage",
                                                   "ResBackpackItemMessage"}));
  // The drop is seen from both ends: the server records that connection 0 has closed, then the
  // client's link notices it. The client side needs ticks while waiting.
  ASSERT_TRUE(server.waitForConnectionClosed(ServerKind::Game, 0, 10s));
  ASSERT_TRUE(waitUntil([&] { return rig.closedCalls.load() == 1; }, 5s, [&] { rig.tick(); }));
}

TEST(DevServerTest, ServesTheResourceFolderWhereTheUpdaterLooks) {
  testing_support::TempDir dir;
  testing_support::writeFixtureFile(dir.file("res/2/Index.xml"), "<plist>索引</plist>");
  // Lies next to the served folder, not in it, so its text must not appear in an answer.
  testing_support::writeFixtureFile(dir.file("secret.txt"), "outside");
  devserver::Options options = loopbackOptions();
  options.resourceDir = dir.file("res");
  options.logFile = dir.file("requests.jsonl");
  DevServer server;
  std::string error;
  ASSERT_TRUE(server.start(options, Json::parse(kEchoScenario), error)) << error;
  ASSERT_GT(server.httpPort(), 0);

  // Sends one plain GET and returns the whole response, status line and headers included. It
  // relies on the server closing the connection after the answer, which is how readUntilClosed
  // knows the end.
  auto get = [&](const std::string& path) {
    RawClient client(server.httpPort());
    EXPECT_TRUE(client.connected());
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: localhost\r\n\r\n";
    client.send(Bytes(request.begin(), request.end()));
    std::string response;
    EXPECT_TRUE(client.readUntilClosed(response));
    return response;
  };
  const std::string index = get("/qfjylAndroidUniteSrc/2/Index.xml");
  // rfind with position 0 tests whether the text starts with the given prefix.
  EXPECT_EQ(index.rfind("HTTP/1.1 200", 0), 0u) << index;
  EXPECT_NE(index.find("<plist>索引</plist>"), std::string::npos);
  // The same file is reachable with and without the leading folder name in the path.
  EXPECT_EQ(get("/2/Index.xml").rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_EQ(get("/qfjylAndroidUniteSrc/3/Index.xml").rfind("HTTP/1.1 404", 0), 0u);
  // Joined to the served folder as it stands, this path would lead one level up to secret.txt. The
  // test looks for the file's text and leaves the status open.
  EXPECT_EQ(get("/qfjylAndroidUniteSrc/../secret.txt").find("outside"), std::string::npos);

  server.stop();
  bool logged = false;
  for (const Json& line : readLogLines(options.logFile)) {
    // value() supplies a default for lines that lack these fields, such as connection events. One
    // matching line is enough.
    logged |= line.value("server", "") == "http" && line.value("path", "") == "/qfjylAndroidUniteSrc/2/Index.xml" &&
              line.value("status", 0) == 200;
  }
  EXPECT_TRUE(logged);
}

// Each failure must return false and name its cause, because the error text is what the caller
// gets to see.
TEST(DevServerTest, StartFailsWithAReason) {
  struct Case {
    const char* name;
    devserver::Options options;
    Json scenario;
    const char* reason;
  };
  devserver::Options badHost = loopbackOptions();
  // A host name is not accepted even if it would resolve; the address has to be numeric.
  badHost.host = "localhost";
  devserver::Options noFolder = loopbackOptions();
  noFolder.resourceDir = "/nonexistent/folder";
  const std::vector<Case> cases = {
      {"host", badHost, Json::parse(kEchoScenario), "not a numeric address"},
      {"folder", noFolder, Json::parse(kEchoScenario), "no resource folder"},
      {"scenario", loopbackOptions(), Json::parse(R"({"rules": [{"request": "Nope"}]})"), "no message class Nope"},
  };
  for (const Case& c : cases) {
    DevServer server;
    std::string error;
    EXPECT_FALSE(server.start(c.options, c.scenario, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // This server has to stay running while the second one starts, since it is what occupies the
  // port.
  DevServer taken;
  std::string error;
  ASSERT_TRUE(taken.start(loopbackOptions(), Json::parse(kEchoScenario), error));
  devserver::Options same = loopbackOptions();
  // The other ports stay at 0, so the gateway port is the one conflict and the message must name
  // the gateway.
  same.gatewayPort = taken.port(ServerKind::Gateway);
  DevServer second;
  EXPECT_FALSE(second.start(same, Json::parse(kEchoScenario), error));
  EXPECT_NE(error.find("gateway: cannot listen"), std::string::npos) << error;
}
