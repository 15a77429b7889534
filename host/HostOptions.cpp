#include "HostOptions.h"

#include <cstdlib>
#include <fstream>

namespace {

std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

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
  if (text.empty() || *end != '\0' || !(value > 0.0) || value > 86400.0) return false;
  seconds = value;
  return true;
}

}  // namespace

bool parseHostPort(const std::string& text, std::string& host, int& port) {
  if (text.empty()) return false;
  if (text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos || close == 1) return false;
    const std::string rest = text.substr(close + 1);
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
  int newPort = port;
  if (colon == 0 || !parsePort(text.substr(colon + 1), newPort)) return false;
  host = text.substr(0, colon);
  port = newPort;
  return true;
}

bool readHostSettings(const std::string& path, HostOptions& options, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the settings file " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    const size_t equals = text.find('=');
    const std::string where = path + ":" + std::to_string(number);
    if (equals == std::string::npos) {
      error = where + ": expected key = value";
      return false;
    }
    const std::string key = trim(text.substr(0, equals));
    const std::string value = trim(text.substr(equals + 1));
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
    } else if (key == "resources") {
      if (!parseHostPort(value, options.resourceHost, options.resourcePort)) {
        error = where + ": resources is not HOST:PORT";
        return false;
      }
    } else {
      error = where + ": unknown key " + key;
      return false;
    }
  }
  return true;
}

const char* hostUsage() {
  return "usage: wuxia-client [options]\n"
         "  --gateway HOST:PORT   login gateway (default 127.0.0.1:5162)\n"
         "  --assets DIR          packaged assets (default: the build's assets folder)\n"
         "  --writable DIR        writable folder (default: a temporary one, removed at exit)\n"
         "  --headless            no window (the only mode of this build)\n"
         "  --until-scene NAME    exit 0 once a scene of class NAME has finished entering;\n"
         "                        given again, the scenes must come in that order\n"
         "  --max-seconds N       give up after N seconds (default 60; exit 1 while\n"
         "                        --until-scene is still waiting)\n"
         "  --dump                print the scene graph when the run stops\n"
         "  --snapshot DIR        a PNG each time a scene finished entering, one at stop\n"
         "  --settings FILE       host settings: channel, open_id, auth_code, gateway,\n"
         "                        resources (key = value lines)\n"
         "  --no-player           do not press the login and start buttons\n"
         "  --play FILE           after the login, follow the steps of the JSON script FILE;\n"
         "                        exit 0 once the last is done, 3 when one fails. With\n"
         "                        --snapshot, the folder gets the script's snapshots only\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error, bool& wantsHelp) {
  wantsHelp = false;
  // The settings file first, so that the command line wins wherever it stands.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--settings" && !readHostSettings(argv[i + 1], options, error)) return false;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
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
    const bool takesValue = arg == "--gateway" || arg == "--assets" || arg == "--writable" ||
                            arg == "--until-scene" || arg == "--max-seconds" || arg == "--snapshot" ||
                            arg == "--settings" || arg == "--play";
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
    }
    // --settings was read above.
  }
  return true;
}
