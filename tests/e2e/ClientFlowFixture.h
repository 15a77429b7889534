#pragma once

// The fixture of the end-to-end tests: wuxia-client as a child process against an in-process dev
// server on free loopback ports, answering from a sample scenario.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "DevServer.h"
#include "support/TempDir.h"

namespace e2e {

using devserver::DevServer;
using devserver::LoggedRequest;
using devserver::ServerKind;


// The client gives up by itself well before the test's own deadline.
constexpr double kClientSeconds = 40.0;
constexpr double kDeadlineSeconds = 90.0;
// Never printed or logged by the client; the tests look for it in everything it wrote.
const char* const kAuthCode = "e2e-secret-7Qx9";

class ClientFlowTest : public ::testing::Test {
 protected:
  // Starts the dev server on free loopback ports with a sample scenario, answering in `answers`
  // (default: as the scenario says) and logging every request and answer to serverLog().
  void startServer(const std::string& scenario, std::optional<devserver::AnswerMode> answers = std::nullopt) {
    devserver::Options options;
    options.gatewayPort = 0;
    options.gamePort = 0;
    options.httpPort = 0;
    options.answers = answers;
    options.logFile = serverLog();
    std::string error;
    ASSERT_TRUE(server.startFile(options, std::string(WUXIA_SCENARIO_DIR) + "/" + scenario, error)) << error;
    testing_support::writeFixtureFile(settings(), std::string("# e2e login\nchannel = 3\nopen_id = e2e-player\n") +
                                                      "auth_code = " + kAuthCode + "\n");
  }

  std::string settings() const { return dir.file("host.settings"); }
  std::string serverLog() const { return dir.file("devserver.jsonl"); }

  ClientRun runClient(std::vector<std::string> extra, double deadlineSeconds = kDeadlineSeconds) {
    std::vector<std::string> args = {"--headless",
                                     "--gateway", "127.0.0.1:" + std::to_string(server.port(ServerKind::Gateway)),
                                     "--assets", WUXIA_ASSETS_DIR,
                                     "--writable", dir.file("writable"),
                                     "--settings", settings(),
                                     "--max-seconds", std::to_string(kClientSeconds)};
    args.insert(args.end(), extra.begin(), extra.end());
    ClientRun run = runClientProcess(WUXIA_CLIENT_PATH, args, deadlineSeconds);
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

}  // namespace e2e
