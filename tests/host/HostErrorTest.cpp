// What a user meets when the run cannot go on: wuxia-client as a child process stops with a status
// of its own and one line that says why.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientHost.h"
#include "ClientProcess.h"
#include "support/TempDir.h"

namespace {

// A loopback port nobody listens on: bound once to learn a free one, then closed.
int closedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  // The braces zero the port as well, and binding to port 0 lets the system choose a free one.
  // getsockname then reads back which one it was, so it has to come after bind.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    // FAIL would return without a value and so does not compile in a function that returns int;
    // ADD_FAILURE only records the failure.
    ADD_FAILURE() << "no free loopback port";
  }
  close(socket);
  // The port is kept in network byte order, so it must be converted before it is put into an
  // address text.
  return ntohs(address.sin_port);
}

// Each test gets its own fixture object and with it a fresh temporary folder, so no run sees files
// written by another.
class HostErrorTest : public ::testing::Test {
 protected:
  // The scene to reach and the 60 seconds are limits that a failing run should not need. The
  // process runner's 90 seconds lie above the client's own limit, so a client that keeps to it
  // ends by itself and is not killed.
  ClientRun run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--writable", dir.file("writable"), "--until-scene", "MainScene",
                                     "--max-seconds", "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    ClientRun result = runClientProcess(WUXIA_CLIENT_PATH, args, 90.0);
    EXPECT_FALSE(result.killed);
    return result;
  }

  static std::string describe(const ClientRun& run) { return "stdout:\n" + run.out + "\nstderr:\n" + run.err; }

  testing_support::TempDir dir;
};

TEST_F(HostErrorTest, AGatewayThatDoesNotListenIsSaidAtOnceAndDrawnInTheStopPicture) {
  const std::string gateway = "127.0.0.1:" + std::to_string(closedPort());
  // The client stops once it has said it cannot connect, long before the time limit.
  const ClientRun result = run({"--gateway", gateway, "--snapshot", dir.file("shots")});
  EXPECT_EQ(result.exitCode, ClientHost::kServerUnreachable) << describe(result);
  const size_t failure = result.out.find("link: Connection refused at ");
  const size_t box = result.out.find("message box: 连接服务器失败 at ");
  // The text ends with the newline, so nothing may follow the reason on that line.
  const size_t verdict = result.out.find("wuxia-client: the server at " + gateway + " was not reached (Connection refused)\n");
  EXPECT_NE(failure, std::string::npos) << result.out;
  EXPECT_NE(box, std::string::npos) << result.out;
  EXPECT_NE(verdict, std::string::npos) << result.out;
  EXPECT_LT(failure, verdict);
  EXPECT_EQ(result.out.find("timed out"), std::string::npos) << result.out;
  // The frame record and the memory come last on standard output and go to the log as well.
  for (const std::string* stream : {&result.out, &result.err}) {
    // The other two searches start at this position, so the memory line must come after the frame
    // record and not merely somewhere in the stream.
    const size_t frames = stream->find("\nframes: ");
    EXPECT_NE(frames, std::string::npos) << *stream;
    EXPECT_NE(stream->find(" over 16.7 ms, ", frames), std::string::npos) << *stream;
    EXPECT_NE(stream->find("\nmemory: resident ", frames), std::string::npos) << *stream;
  }
  EXPECT_LT(box, result.out.find("\nframes: "));

  bool stopPicture = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("shots"))) {
    // Only the end of the picture's name is fixed, so every file in the folder is looked at.
    stopPicture = stopPicture || entry.path().filename().string().find("-stop.png") != std::string::npos;
  }
  EXPECT_TRUE(stopPicture);
}

TEST_F(HostErrorTest, SetUpFailuresStopWithOneLineThatNamesTheProblem) {
  std::filesystem::create_directories(dir.file("empty-assets"));
  // A regular file stands where a parent folder would be needed, so `a-file/shots` cannot be
  // created whatever rights the user has.
  testing_support::writeFixtureFile(dir.file("a-file"), "not a folder");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string line;
  };
  // Each line is only the beginning of the expected message, as more table names or the system's
  // reason follow. The second case names the real assets, so the snapshot folder is the only
  // mistake left to report.
  const Case cases[] = {
      {"an empty assets folder",
       {"--assets", dir.file("empty-assets")},
       "wuxia-client: the assets folder " + dir.file("empty-assets") +
           " lacks 23 of the 23 tables: Config/AttirbuteConfig.xml, Config/GameCopy.xml,"},
      {"a snapshot folder that cannot be made",
       {"--assets", WUXIA_ASSETS_DIR, "--snapshot", dir.file("a-file/shots")},
       "wuxia-client: cannot write snapshots to " + dir.file("a-file/shots") + ": "},
  };
  for (const Case& c : cases) {
    const ClientRun result = run(c.args);
    EXPECT_EQ(result.exitCode, ClientHost::kSetupFailed) << c.what << "\n" << describe(result);
    EXPECT_EQ(result.err.rfind(c.line, 0), 0u) << c.what << "\n" << describe(result);
    // When the first newline is also the last character, the output is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.what << ": one line\n" << describe(result);
    EXPECT_EQ(result.out, "") << c.what;
  }
}

}  // namespace
