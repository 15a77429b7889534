#pragma once

#include <string>
#include <vector>

// What the desktop host is told to do: the command line, and the host settings file it names.
struct HostOptions {
  // The login gateway; the port the client connects to on it.
  std::string gatewayHost = "127.0.0.1";
  int gatewayPort = 5162;
  // The updater's resource server.
  std::string resourceHost = "127.0.0.1";
  int resourcePort = 8080;

  std::string assetsDir;    // the packaged assets (the build's assets/ folder by default)
  std::string writableDir;  // empty: a private temporary folder, removed at exit
  bool headless = false;
  // Stop with success once these scenes have been reached, in this order. Empty: run until the
  // time limit or until the application ends.
  std::vector<std::string> untilScenes;
  bool dump = false;
  double maxSeconds = 60.0;
  std::string snapshotDir;  // empty: no snapshots
  // The headless player: presses the buttons a player presses on the way into the game.
  bool player = true;
  // A play script the headless player follows after the login (see PlayScript.h); empty: none.
  std::string playFile;
  // The checker that watches every step of a play script (see TourChecker.h): on unless turned
  // off. It reads the dev server's log of requests and answers, as it is written.
  bool check = true;
  std::string serverLog;
  // Breaches the screens are known to make, one a line (a text the checker's line contains; "#"
  // starts a comment): printed, but they fail no run. Empty: none.
  std::string knownBreaches;
  // How the dev server answers (its --answers): "plain", or a difficult mode, under which the
  // player goes on past a step it cannot do (see PlayScript.h).
  std::string answers = "plain";

  // The channel login the Java side hands over. The authorisation code is a secret: it is never
  // printed or logged.
  std::string channel = "3";
  std::string openId = "dev-player";
  std::string authCode;
};

// Reads `argv` (and the settings file when --settings names one) into `options`. False with the
// reason in `error` (a usage error); `wantsHelp` is set for --help.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error, bool& wantsHelp);

// Reads "key = value" lines ("#" starts a comment line; any of "\n", "\r\n", "\r" ends a line):
// channel, open_id, auth_code, gateway (HOST:PORT), resources (HOST:PORT). Unknown keys, a value
// with a control character, an empty channel, a file that cannot be read (a folder, a read error)
// or one above 64 KiB are errors, so that a typo does not silently log in with defaults. The
// error never holds a value or an unknown key, either of which could be the secret.
bool readHostSettings(const std::string& path, HostOptions& options, std::string& error);

// "HOST:PORT", "[V6ADDR]:PORT" or "HOST" (port unchanged).
bool parseHostPort(const std::string& text, std::string& host, int& port);

const char* hostUsage();
