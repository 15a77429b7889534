// The desktop host's own parts: its command line and settings file, and what its Java side prints.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostJavaSide.h"
#include "HostOptions.h"
#include "support/TempDir.h"

namespace {

using platform::JavaArg;
using platform::JavaCall;

// Calls the parser the way main would, with the program's name in front. The help flag is dropped,
// as the tests here look only at the result, the options and the error.
bool parse(std::vector<std::string> args, HostOptions& options, std::string& error) {
  args.insert(args.begin(), "wuxia-client");
  std::vector<char*> argv;
  // The pointers refer to this function's own copy of the strings. They are taken after the insert
  // above, which may move the strings and would leave earlier pointers dangling.
  for (std::string& arg : args) argv.push_back(arg.data());
  bool help = false;
  return parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error, help);
}

TEST(HostOptionsTest, HostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A bare `::1` is a host as a whole, so an IPv6 address needs brackets before a port can follow.
  // Ports must be whole numbers from 1 to 65535, which rules out 0, 70000 and 12x.
  const Case cases[] = {
      {"127.0.0.1:5170", true, "127.0.0.1", 5170},
      {"gateway.local", true, "gateway.local", 5162},  // the port stays
      {"[::1]:6000", true, "::1", 6000},
      {"::1", true, "::1", 5162},
      {"host:0", false, "", 0},
      {"host:70000", false, "", 0},
      {"host:12x", false, "", 0},
      {":5170", false, "", 0},
      {"[::1", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    // The port is the default kept by a text without one. Both values must also come through a
    // failed parse untouched, so a half-read address never reaches the caller.
    std::string host = "unchanged";
    int port = 5162;
    EXPECT_EQ(parseHostPort(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host) << c.text;
      EXPECT_EQ(port, c.port) << c.text;
    } else {
      EXPECT_EQ(host, "unchanged") << c.text;
      EXPECT_EQ(port, 5162) << c.text;
    }
  }
}

TEST(HostOptionsTest, CommandLineWinsOverTheSettingsFileWhereverItStands) {
  testing_support::TempDir dir;
  // Covers a comment line and blanks around keys and values, which must not end up in the value: `
  // auth_code = abc  ` gives abc.
  testing_support::writeFixtureFile(dir.file("host.settings"),
                                    "# desk\nchannel = 7\nopen_id = someone\n  auth_code = abc  \n"
                                    "gateway = 10.0.0.1:7000\nresources = 10.0.0.2:8081\n");
  HostOptions options;
  std::string error;
  ASSERT_TRUE(parse({"--gateway", "127.0.0.1:5999", "--settings", dir.file("host.settings"), "--until-scene",
                     "MainScene", "--until-scene", "SelectServerScene", "--max-seconds", "12.5", "--dump"},
                    options, error))
      << error;
  EXPECT_EQ(options.gatewayHost, "127.0.0.1");
  EXPECT_EQ(options.gatewayPort, 5999);
  EXPECT_EQ(options.resourceHost, "10.0.0.2");
  EXPECT_EQ(options.resourcePort, 8081);
  EXPECT_EQ(options.channel, "7");
  EXPECT_EQ(options.openId, "someone");
  EXPECT_EQ(options.authCode, "abc");
  // A repeated `--until-scene` adds to the list in the order given instead of replacing the
  // earlier one.
  EXPECT_EQ(options.untilScenes, (std::vector<std::string>{"MainScene", "SelectServerScene"}));
  EXPECT_DOUBLE_EQ(options.maxSeconds, 12.5);
  EXPECT_TRUE(options.dump);
  EXPECT_TRUE(options.player);
  // The play checker is on by default, and told how the server answers.
  EXPECT_TRUE(options.check);
  EXPECT_EQ(options.answers, "plain");
  // Parses into the same options again, so the switches must overwrite what the first call left
  // there.
  ASSERT_TRUE(parse({"--answers", "refuse", "--server-log", "log.jsonl", "--no-check"}, options, error)) << error;
  EXPECT_EQ(options.answers, "refuse");
  EXPECT_EQ(options.serverLog, "log.jsonl");
  EXPECT_FALSE(options.check);
}

TEST(HostOptionsTest, MistakesAreUsageErrors) {
  testing_support::TempDir dir;
  testing_support::writeFixtureFile(dir.file("typo.settings"), "auth_cod = abc\n");
  testing_support::writeFixtureFile(dir.file("nokey.settings"), "channel 3\n");
  // A missing value, a value out of range, an unreadable file, an unknown key and a line without
  // an equals sign must all fail the same way: a false result together with a text for the user.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--gateway"},
      {"--gateway", "nohost:"},
      {"--max-seconds", "0"},
      {"--max-seconds", "soon"},
      {"--until-scene", ""},
      {"--settings", dir.file("missing.settings")},
      {"--settings", dir.file("typo.settings")},
      {"--settings", dir.file("nokey.settings")},
      {"--answers", "slow"},
      {"--server-log"},
  };
  for (const auto& args : cases) {
    HostOptions options;
    std::string error;
    EXPECT_FALSE(parse(args, options, error)) << args.front();
    EXPECT_FALSE(error.empty()) << args.front();
  }
}

TEST(HostOptionsTest, SettingsLinesEndAnyWay) {
  testing_support::TempDir dir;
  // The same three settings with a lone CR, with CRLF and no line end after the last one, and with
  // LF. If a lone CR did not end a line, the first text would be a single line and the channel
  // would swallow the rest.
  for (const char* text : {"channel = 7\rauth_code = SECRET\ropen_id = me\r", "channel = 7\r\nauth_code = SECRET\r\nopen_id = me",
                           "channel = 7\nauth_code = SECRET\nopen_id = me\n"}) {
    testing_support::writeFixtureFile(dir.file("host.settings"), text);
    HostOptions options;
    std::string error;
    ASSERT_TRUE(readHostSettings(dir.file("host.settings"), options, error)) << error;
    EXPECT_EQ(options.channel, "7");
    EXPECT_EQ(options.authCode, "SECRET");
    EXPECT_EQ(options.openId, "me");
  }
}

// An unreadable or invalid settings file stops the run with a reason that never shows a value or
// a key that could be one.
TEST(HostOptionsTest, BadSettingsAreErrorsThatShowNoSecret) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    std::string path;
    std::string text;  // written to `path` when not empty
    const char* reason;
  };
  std::filesystem::create_directories(dir.file("folder.settings"));
  // `/dev/zero` can be read without end, so the limit has to hold while reading. `/proc/self/mem`
  // opens, but reading it from address 0 fails, which gives an error after a successful open. The
  // first case puts the secret into the key, so an unknown key may not be quoted either.
  const Case cases[] = {
      {"a key holding the secret", dir.file("a"), "auth_code SECRET = x\n", "unknown key"},
      {"a control character", dir.file("b"), "auth_code = SEC\x1bRET\n", "control character"},
      {"another control character", dir.file("c"), "channel = 7\x01SECRET\n", "control character"},
      {"an empty channel", dir.file("d"), "channel =\nauth_code = SECRET\n", "channel is empty"},
      {"a folder", dir.file("folder.settings"), "", "is a folder"},
      {"a file without end", "/dev/zero", "", "larger than"},
      {"a read error", "/proc/self/mem", "", "cannot read"},
  };
  for (const Case& c : cases) {
    // The cases without text use a path that is already there, a folder or a system file, which
    // must not be written to.
    if (!c.text.empty()) testing_support::writeFixtureFile(c.path, c.text);
    HostOptions options;
    std::string error;
    EXPECT_FALSE(parse({"--settings", c.path}, options, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find("SECRET"), std::string::npos) << c.what << ": " << error;
    // Also catches a value cut off at the control character, as `SEC` is what stands before it in
    // the second case.
    EXPECT_EQ(error.find("SEC"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(HostJavaSideTest, PrintsCallsButNeverPaymentPayloads) {
  JavaCall login;
  login.methodName = "dataEyeLogin";
  // A call on an instance is marked with the words "on the activity"; the role call below leaves
  // the field alone and gets no such ending.
  login.isStatic = false;
  login.args = {JavaArg::string("10001")};
  EXPECT_EQ(HostJavaSide::describe(login), "java: dataEyeLogin(\"10001\") on the activity");

  JavaCall role;
  role.methodName = "sendRoleInfo";
  role.args = {JavaArg::string("1"), JavaArg::integer(12)};
  EXPECT_EQ(HostJavaSide::describe(role), "java: sendRoleInfo(\"1\", 12)");

  // For these two method names only the number of arguments is printed, so even the harmless "6"
  // stays out of the log.
  for (const char* method : {"Pay", "dataEyePaymentSuccess"}) {
    JavaCall pay;
    pay.methodName = method;
    pay.args = {JavaArg::string("order-secret"), JavaArg::string("sign-secret"), JavaArg::string("6")};
    const std::string text = HostJavaSide::describe(pay);
    EXPECT_EQ(text, std::string("java: ") + method + "(3 arguments, not shown)");
    EXPECT_EQ(text.find("secret"), std::string::npos);
  }
}

}  // namespace
