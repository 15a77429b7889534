// The whole client against the dev server: wuxia-client runs as a child process (real time, its
// own process-wide state) and an in-process dev server answers from the sample scenarios. Each
// flow checks the scenes the client passed, what went over the wire and that every request
// frame the client sent decodes into its message exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "DevServer.h"
#include "support/TempDir.h"

using devserver::DevServer;
using devserver::LoggedRequest;
using devserver::ServerKind;

namespace {

// The client gives up by itself well before the test's own deadline.
constexpr double kClientSeconds = 40.0;
constexpr double kDeadlineSeconds = 90.0;
// Never printed or logged by the client; the tests look for it in everything it wrote.
const char* const kAuthCode = "e2e-secret-7Qx9";

class ClientFlowTest : public ::testing::Test {
 protected:
  // Starts the dev server on free loopback ports with a sample scenario.
  void startServer(const std::string& scenario) {
    devserver::Options options;
    options.gatewayPort = 0;
    options.gamePort = 0;
    options.httpPort = 0;
    std::string error;
    ASSERT_TRUE(server.startFile(options, std::string(WUXIA_SCENARIO_DIR) + "/" + scenario, error)) << error;
    testing_support::writeFixtureFile(settings(), std::string("# e2e login\nchannel = 3\nopen_id = e2e-player\n") +
                                                      "auth_code = " + kAuthCode + "\n");
  }

  std::string settings() const { return dir.file("host.settings"); }

  ClientRun runClient(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless",
                                     "--gateway", "127.0.0.1:" + std::to_string(server.port(ServerKind::Gateway)),
                                     "--assets", WUXIA_ASSETS_DIR,
                                     "--writable", dir.file("writable"),
                                     "--settings", settings(),
                                     "--max-seconds", std::to_string(kClientSeconds)};
    args.insert(args.end(), extra.begin(), extra.end());
    ClientRun run = runClientProcess(WUXIA_CLIENT_PATH, args, kDeadlineSeconds);
    EXPECT_FALSE(run.killed) << "the client outlived its own time limit";
    EXPECT_EQ(run.out.find(kAuthCode), std::string::npos) << "the authorisation code was printed";
    EXPECT_EQ(run.err.find(kAuthCode), std::string::npos) << "the authorisation code was logged";
    return run;
  }

  // Every request frame decoded into a known message that re-encodes to the same bytes, and no
  // connection was closed for a bad frame.
  void expectEveryFrameDecoded() {
    const std::vector<LoggedRequest> requests = server.requests();
    EXPECT_FALSE(requests.empty());
    for (const LoggedRequest& request : requests) {
      EXPECT_FALSE(request.className.empty()) << "request id " << request.id << " has no class";
      EXPECT_FALSE(request.fields.is_null()) << request.className << " did not decode";
      EXPECT_TRUE(request.exact) << request.className << " does not re-encode to the bytes sent";
    }
    for (const auto& connection : server.connections()) {
      EXPECT_EQ(connection.closedWhy.find("bad frame"), std::string::npos) << connection.closedWhy;
    }
    for (const std::string& problem : server.problems()) {
      EXPECT_EQ(problem.find("frame"), std::string::npos) << problem;
    }
  }

  std::vector<LoggedRequest> requestsOf(const std::string& className) const {
    std::vector<LoggedRequest> found;
    for (const LoggedRequest& request : server.requests()) {
      if (request.className == className) found.push_back(request);
    }
    return found;
  }

  static std::string describe(const ClientRun& run) { return "stdout:\n" + run.out + "\nstderr (tail):\n" + tail(run.err); }
  static std::string tail(const std::string& text) {
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  }

  testing_support::TempDir dir;
  DevServer server;
};

const std::vector<std::string> kToSelection = {"SplashScene", "LoadingScene", "SelectServerScene"};

std::vector<std::string> plus(std::vector<std::string> scenes, std::initializer_list<const char*> more) {
  for (const char* scene : more) scenes.emplace_back(scene);
  return scenes;
}

TEST_F(ClientFlowTest, ReturningPlayerReachesTheHub) {
  startServer("login-to-hub.json");
  const std::string snapshots = dir.file("snapshots");
  const ClientRun run = runClient({"--until-scene", "MainScene", "--dump", "--snapshot", snapshots});
  ASSERT_EQ(run.exitCode, 0) << describe(run);
  EXPECT_EQ(run.scenes(), plus(kToSelection, {"MainScene"}));
  EXPECT_NE(run.out.find("scenes: SplashScene -> LoadingScene -> SelectServerScene -> MainScene\n"), std::string::npos);
  EXPECT_NE(run.out.find("dump of MainScene:\nMainScene "), std::string::npos) << run.out;

  // The channel login from the settings reached both servers; the quick login enters server 1.
  const auto agent = requestsOf("ReqAgentLoginNewMessage");
  ASSERT_FALSE(agent.empty());
  EXPECT_EQ(agent.front().fields.at("channelCode"), 60003);
  EXPECT_EQ(agent.front().fields.at("fixedCode"), 42);
  const auto quick = requestsOf("ReqAndroidQuickLoginMessage");
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_EQ(quick.front().server, ServerKind::Game);
  EXPECT_EQ(quick.front().fields.at("serverId"), 1);
  EXPECT_EQ(quick.front().fields.at("channelId"), "3");
  EXPECT_EQ(quick.front().fields.at("openId"), "e2e-player");
  EXPECT_EQ(quick.front().fields.at("authCode"), kAuthCode);
  EXPECT_EQ(quick.front().fields.at("fixedCode"), 42);
  // The Java side was asked for the login and told of the role that logged in.
  EXPECT_NE(run.out.find("java: doLogin()\n"), std::string::npos);
  EXPECT_NE(run.out.find("java: dataEyeLogin(\"10001\") on the activity\n"), std::string::npos);

  // One picture per arrival, one more at the stop.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(snapshots)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"001-SplashScene.png", "002-LoadingScene.png",
                                             "003-SelectServerScene.png", "004-MainScene.png",
                                             "005-MainScene-stop.png"}));
  expectEveryFrameDecoded();
}

TEST_F(ClientFlowTest, NewAccountCreatesAHeroAndOpensTheStory) {
  startServer("new-actor.json");
  const ClientRun run =
      runClient({"--until-scene", "CreateActorScene", "--until-scene", "NewbiePlotScene", "--dump"});
  ASSERT_EQ(run.exitCode, 0) << describe(run);
  EXPECT_EQ(run.scenes(), plus(kToSelection, {"CreateActorScene", "NewbiePlotScene"}));

  // The hero the dice proposed: the first open type, a family name and a given name from the
  // sample name tables, at most five characters.
  const auto create = requestsOf("ReqCreatePlayerMessage");
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create.front().fields.at("actorType"), 1);
  const std::string name = create.front().fields.at("name");
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 5u * 3u) << name;
  EXPECT_NE(run.out.find("java: dataEyeCreateRole(\"10002\") on the activity\n"), std::string::npos) << run.out;
  expectEveryFrameDecoded();
}

TEST_F(ClientFlowTest, LostLinkReturnsToServerSelection) {
  startServer("lost-link.json");
  const ClientRun run = runClient({"--until-scene", "MainScene", "--until-scene", "SelectServerScene"});
  ASSERT_EQ(run.exitCode, 0) << describe(run);
  EXPECT_EQ(run.scenes(), plus(kToSelection, {"MainScene", "SelectServerScene"}));
  // The server dropped the link (three seconds after the login); the client did not leave first.
  bool dropped = false;
  for (const auto& connection : server.connections()) {
    dropped = dropped || (connection.server == ServerKind::Game && connection.closedWhy == "scenario drop");
  }
  EXPECT_TRUE(dropped);
  EXPECT_NE(run.err.find("与服务器断开连接"), std::string::npos) << tail(run.err);
  expectEveryFrameDecoded();
}

TEST_F(ClientFlowTest, HubOpeningRequestsAllDecode) {
  // Stays in the hub for a while, so that its opening requests go out too.
  startServer("login-to-hub.json");
  const ClientRun run = runClient({"--until-scene", "MainScene", "--until-scene", "NoSuchScene", "--max-seconds", "12"});
  EXPECT_EQ(run.exitCode, 1) << describe(run);
  EXPECT_NE(run.out.find("timed out after 12 s waiting for NoSuchScene"), std::string::npos) << run.out;
  std::set<std::string> sent;
  for (const LoggedRequest& request : server.requests()) sent.insert(request.className);
  for (const char* expected : {"ReqCheckVersionMessage", "ReqAgentLoginNewMessage", "ReqAndroidQuickLoginMessage",
                               "ReqOpenBackpackMessage"}) {
    EXPECT_EQ(sent.count(expected), 1u) << expected;
  }
  expectEveryFrameDecoded();
}

}  // namespace
