// wuxia-devserver: a login gateway, a game server and a resource server on loopback that answer
// the client from a scenario file. Runs until interrupted.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pthread.h>
#include <unistd.h>

#include "DevServer.h"

namespace {

// Written by the signal handler and read by the main loop: volatile makes the loop read it afresh,
// and sig_atomic_t makes the store indivisible.
volatile std::sig_atomic_t g_stop = 0;

// Only sets the flag, because little else may be done inside a signal handler; the shutdown itself
// runs in main().
void onSignal(int) { g_stop = 1; }

void usage(FILE* out) {
  std::fprintf(out,
               "usage: wuxia-devserver --scenario FILE [options]\n"
               "  --scenario FILE     what to answer (JSON; see assets/sample/scenarios/)\n"
               "  --host ADDR         numeric address to listen on (default 127.0.0.1)\n"
               "  --gateway-port N    login gateway (default 5162; 0 picks a free port)\n"
               "  --game-port N       game server (default 5163)\n"
               "  --resources DIR     serve DIR over HTTP for the updater\n"
               "  --http-port N       resource server (default 8080)\n"
               "  --log FILE          write every request received and answer sent, as JSON lines\n"
               "  --answers MODE      answer plain, refuse, late, early, reordered or doubled\n");
}

// The whole text must be a number: "80x" stops at the x and fails, and empty text fails because
// nothing was read. 0 is valid, and `port` keeps its old value on failure.
bool parsePort(const char* text, int& port) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::Options options;
  std::string scenario;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    }
    // Every option except help takes a value, so this comes before the name is looked at: an
    // unknown option in last place is reported as lacking a value.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "wuxia-devserver: %s needs a value\n", arg.c_str());
      usage(stderr);
      return 2;
    }
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--scenario") {
      scenario = value;
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--gateway-port") {
      ok = parsePort(value, options.gatewayPort);
    } else if (arg == "--game-port") {
      ok = parsePort(value, options.gamePort);
    } else if (arg == "--http-port") {
      ok = parsePort(value, options.httpPort);
    } else if (arg == "--resources") {
      options.resourceDir = value;
    } else if (arg == "--log") {
      options.logFile = value;
    } else if (arg == "--answers") {
      options.answers = devserver::answerModeFromName(value);
      if (!options.answers) {
        std::fprintf(stderr, "wuxia-devserver: --answers is plain, refuse, late, early, reordered or doubled\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "wuxia-devserver: unknown option %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "wuxia-devserver: %s is not a port\n", value);
      return 2;
    }
  }
  if (scenario.empty()) {
    usage(stderr);
    return 2;
  }

  // The stop signals stay blocked except inside sigsuspend, so none is lost between the check
  // of the flag and the wait.
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Writing to a connection the client has closed would otherwise end the process; with the signal
  // ignored, the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigset_t waiting;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocking before the server starts keeps a signal that arrives during startup pending until the
  // first wait. `waiting` receives the previous mask, which sigsuspend puts in place while it
  // sleeps. Threads created later inherit the blocked mask.
  pthread_sigmask(SIG_BLOCK, &stopSignals, &waiting);

  devserver::DevServer server;
  std::string error;
  // A failed start exits with 1, bad usage with 2, so a script can tell them apart.
  if (!server.startFile(options, scenario, error)) {
    std::fprintf(stderr, "wuxia-devserver: %s\n", error.c_str());
    return 1;
  }
  // Scripts wait for this line before they start the client.
  std::printf("wuxia-devserver: gateway %s:%d, game %s:%d", options.host.c_str(),
              server.port(devserver::ServerKind::Gateway), options.host.c_str(),
              server.port(devserver::ServerKind::Game));
  if (server.httpPort() > 0) std::printf(", resources http://%s:%d/", options.host.c_str(), server.httpPort());
  std::printf("\n");
  // Output to a pipe is buffered in full, so without the flush a waiting script would not see the
  // line while the server runs.
  std::fflush(stdout);

  while (!g_stop) sigsuspend(&waiting);
  // The server is stopped before its requests are counted for the closing line.
  server.stop();
  std::printf("wuxia-devserver: stopped after %zu requests\n", server.requests().size());
  return 0;
}
