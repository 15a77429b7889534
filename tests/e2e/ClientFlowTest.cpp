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

#include "ClientFlowFixture.h"

using devserver::LoggedRequest;
using devserver::ServerKind;

namespace {

using e2e::ClientFlowTest;
using e2e::kAuthCode;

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
