/*
 * Turns the command line and an optional settings file into one HostOptions, starting from
 * whatever values the caller's struct already holds. parseHostOptions walks argv twice: first to
 * load settings files through readHostSettings, then to apply the options on top. A settings file
 * is read whole under a size cap, split into lines and checked key by key. Both routes share
 * parseHostPort for addresses, which leaves its outputs alone when it refuses a text. Failures
 * come back as false with a message in error, and options may by then hold values accepted before
 * the failure.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Strips spaces, tabs and carriage returns from both ends; a text of nothing else gives an empty
// string, which readHostSettings relies on to skip blank lines.
std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Accepts 1 to 65535 with nothing after the digits, so "80x" and "0" are refused. A number too big
// for long is clamped by strtol and fails the range test. port is written only on success.
bool parsePort(const std::string& text, int& port) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < 1 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

bool parseSeconds(const std::string& text, double& seconds) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Written as !(value > 0.0) so that "nan", which is not greater than anything, is refused too;
  // "inf" fails the upper limit. "1.5" and "1e3" both pass.
  if (text.empty() || *end != '\0' || !(value > 0.0) || value > 86400.0) return false;
  seconds = value;
  return true;
}

}  // namespace

bool parseHostPort(const std::string& text, std::string& host, int& port) {
  if (text.empty()) return false;
  // The brackets keep the address's own colons apart from the port's: "[::1]:5162" closes at index
  // 4, leaving ":5162" as rest. "[]" closes at index 1 and is refused, while "[::1]" alone leaves
  // the port as it was.
  if (text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos || close == 1) return false;
    const std::string rest = text.substr(close + 1);
    // Parsed into a copy so that a bad port changes neither host nor port.
    int newPort = port;
    if (!rest.empty() && (rest.front() != ':' || !parsePort(rest.substr(1), newPort))) return false;
    host = text.substr(1, close - 1);
    port = newPort;
    return true;
  }
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    host = text;
    return true;
  }
  // A bare IPv6 address has more than one colon and no port.
  if (text.find(':') != colon) {
    host = text;
    return true;
  }
  // Exactly one colon is left here. "gate:5162" splits at index 4; ":5162" has no host and "gate:"
  // no port, so both are refused.
  int newPort = port;
  if (colon == 0 || !parsePort(text.substr(colon + 1), newPort)) return false;
  host = text.substr(0, colon);
  port = newPort;
  return true;
}

namespace {

// A settings file is a few lines; anything larger is not one (a device that never ends included).
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// The whole file, or false with the reason. Pipes are fine (--settings <(...)); a folder or a read
// error is not an empty file.
bool readCapped(const std::string& path, std::string& text, std::string& error) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot read the settings file " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  // Opening a folder read-only succeeds, so it has to be told apart here to get its own message;
  // if fstat itself fails, the read below decides.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = "the settings file " + path + " is a folder";
    return false;
  }
  text.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may change errno.
      error = "cannot read the settings file " + path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Tested before appending, so text never grows past the cap: exactly 65536 bytes pass, one
    // more is refused. Counting what arrives works for pipes too, whose size is not known
    // beforehand.
    if (text.size() + static_cast<size_t>(n) > kMaxSettingsBytes) {
      ::close(fd);
      error = "the settings file " + path + " is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// Lines ended by "\n", "\r\n" or a lone "\r".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      // Blank lines are kept as empty entries, so that index + 1 stays the line number in the
      // messages of readHostSettings.
      lines.push_back(line);
      line.clear();
      // Steps over the second half of "\r\n"; without this each such line would be followed by an
      // empty one and the line numbers would run ahead.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  // Only a last line without an ending is left over here: "a\nb" gives two lines, and so does
  // "a\nb\n".
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool hasControl(const std::string& text) {
  // unsigned char matters: as signed char the bytes of UTF-8 text above 0x7F would be negative and
  // count as below 0x20.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

// Keys may come in any order and repeat, the last one winning. Values from lines before a bad one
// are already in options when false is returned.
bool readHostSettings(const std::string& path, HostOptions& options, std::string& error) {
  std::string text;
  if (!readCapped(path, text, error)) return false;
  // Errors name the line and, for a known key, the key; never a value, nor a key that is not
  // known (a slip such as "auth_code SECRET = x" puts the secret there).
  const std::vector<std::string> lines = splitLines(text);
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string line = trim(lines[index]);
    if (line.empty() || line.front() == '#') continue;
    // The first '=' divides the line, so a value may hold more of them: "auth_code = a=b" gives
    // "a=b".
    const size_t equals = line.find('=');
    const std::string where = path + ":" + std::to_string(index + 1);
    if (equals == std::string::npos) {
      error = where + ": expected key = value";
      return false;
    }
    const std::string key = trim(line.substr(0, equals));
    const std::string value = trim(line.substr(equals + 1));
    const bool known = key == "channel" || key == "open_id" || key == "auth_code" || key == "gateway" || key == "resources";
    if (!known) {
      error = where + ": unknown key (expected channel, open_id, auth_code, gateway or resources)";
      return false;
    }
    if (hasControl(value)) {
      error = where + ": the value of " + key + " holds a control character";
      return false;
    }
    if (key == "channel") {
      options.channel = value;
    } else if (key == "open_id") {
      options.openId = value;
    } else if (key == "auth_code") {
      options.authCode = value;
    } else if (key == "gateway") {
      if (!parseHostPort(value, options.gatewayHost, options.gatewayPort)) {
        error = where + ": gateway is not HOST:PORT";
        return false;
      }
    } else if (!parseHostPort(value, options.resourceHost, options.resourcePort)) {
      error = where + ": resources is not HOST:PORT";
      return false;
    }
  }
  // Without a channel the version check is never sent and the loading screen waits for ever.
  if (options.channel.empty()) {
    // A file with no channel line keeps the one already in options; "channel =" empties it and
    // ends here.
    error = path + ": channel is empty";
    return false;
  }
  return true;
}

const char* hostUsage() {
  return "usage: wuxia-client [options]\n"
         "  --gateway HOST:PORT   login gateway (default 127.0.0.1:5162; exit 4 when the\n"
         "                        run stops without ever reaching it)\n"
         "  --assets DIR          packaged assets (default: the build's assets folder;\n"
         "                        exit 2 when a table is missing)\n"
         "  --writable DIR        writable folder (default: a temporary one, removed at exit)\n"
         "  --headless            no window (the only mode of this build)\n"
         "  --until-scene NAME    exit 0 once a scene of class NAME has finished entering;\n"
         "                        given again, the scenes must come in that order\n"
         "  --max-seconds N       give up after N seconds (default 60; exit 1 while\n"
         "                        --until-scene is still waiting)\n"
         "  --dump                print the scene graph when the run stops\n"
         "  --snapshot DIR        a PNG each time a scene finished entering, one at stop\n"
         "                        (exit 2 when DIR cannot be written)\n"
         "  --settings FILE       host settings: channel, open_id, auth_code, gateway,\n"
         "                        resources (key = value lines)\n"
         "  --no-player           do not press the login and start buttons\n"
         "  --play FILE           after the login, follow the steps of the JSON script FILE;\n"
         "                        exit 0 once the last is done, 3 when one fails. With\n"
         "                        --snapshot, the folder gets the script's snapshots only\n"
         "  --server-log FILE     the dev server's log (its --log): the play checker reads the\n"
         "                        requests and answers there; exit 5 when a screen broke a rule\n"
         "  --answers MODE        the dev server's answer mode; under refuse the player skips\n"
         "                        the rest of a part it cannot play\n"
         "  --known-breaches FILE breaches the screens are known to make (one text a line):\n"
         "                        the checker prints them but they fail no run\n"
         "  --no-check            play without the checker\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error, bool& wantsHelp) {
  wantsHelp = false;
  // The settings file first, so that the command line wins wherever it stands.
  for (int i = 1; i + 1 < argc; ++i) {
    // A --settings with nothing after it is passed over by the loop bound; the second pass reports
    // it as lacking a value. With several files, each is read over the one before.
    if (std::string(argv[i]) == "--settings" && !readHostSettings(argv[i + 1], options, error)) return false;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Stops at once: options after --help are not looked at, and the caller has to test
      // wantsHelp, as the result is true.
      wantsHelp = true;
      return true;
    }
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--dump") {
      options.dump = true;
      continue;
    }
    if (arg == "--no-player") {
      options.player = false;
      continue;
    }
    if (arg == "--no-check") {
      options.check = false;
      continue;
    }
    const bool takesValue = arg == "--gateway" || arg == "--assets" || arg == "--writable" ||
                            arg == "--until-scene" || arg == "--max-seconds" || arg == "--snapshot" ||
                            arg == "--settings" || arg == "--play" || arg == "--server-log" ||
                            arg == "--answers" || arg == "--known-breaches";
    if (!takesValue) {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--gateway") {
      if (!parseHostPort(value, options.gatewayHost, options.gatewayPort)) {
        error = "--gateway takes HOST:PORT, not " + value;
        return false;
      }
    } else if (arg == "--assets") {
      options.assetsDir = value;
    } else if (arg == "--writable") {
      options.writableDir = value;
    } else if (arg == "--until-scene") {
      if (value.empty()) {
        error = "--until-scene needs a scene class name";
        return false;
      }
      options.untilScenes.push_back(value);
    } else if (arg == "--max-seconds") {
      if (!parseSeconds(value, options.maxSeconds)) {
        error = "--max-seconds takes a positive number of seconds, not " + value;
        return false;
      }
    } else if (arg == "--snapshot") {
      options.snapshotDir = value;
    } else if (arg == "--play") {
      options.playFile = value;
    } else if (arg == "--server-log") {
      options.serverLog = value;
    } else if (arg == "--known-breaches") {
      options.knownBreaches = value;
    } else if (arg == "--answers") {
      static const char* const kModes[] = {"plain", "refuse", "late", "early", "reordered", "doubled"};
      if (std::find(std::begin(kModes), std::end(kModes), value) == std::end(kModes)) {
        error = "--answers takes plain, refuse, late, early, reordered or doubled, not " + value;
        return false;
      }
      options.answers = value;
    }
    // --settings was read above.
  }
  return true;
}
