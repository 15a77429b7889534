// Time from the client's start to the hub against the dev server (the login-to-hub scenario),
// next to the floor that the flow's fixed waits and the link's pacing set.
//
// Each iteration starts a dev server on free loopback ports and wuxia-client as a child process
// (real time, 60 frames a second), and takes the client's own clock at the hub's arrival, so
// process start and teardown are not counted. Counters:
//   hub_s          start to hub (also the iteration time)
//   floor_s        fixed waits + pacing + the headless player's pauses (below)
//   ratio          hub_s / floor_s
//   login_s        the login press to the hub: no fixed wait in it, only the link
//   login_floor_s  its pacing floor
//   login_ratio    login_s / login_floor_s
//   longest_frame_ms  the longest main-loop frame of the whole start, from the client's record
//   resident_mib   the client's resident memory at the hub
//
// The floor: the splash shows 2.0 s and cross-fades 0.3 s; the loading scene waits 2.0 s after the
// updater before the sheets; the notice, once closed, waits 0.2 s before the server list
// cross-fades 0.3 s into the server selection. On the
// link every response is dispatched on its own 0.1 s tick: 1 for the version check, 3 for the
// agent login (user code, notice, server list), 2 for the quick login (open day, player record).
// The headless player reads the notice 0.5 s and presses login 0.5 s after the selection came up.
// Requests leave at most one per 100 ms, but each of the three is the first on a fresh
// connection, so pacing adds nothing to them at best.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ClientProcess.h"
#include "DevServer.h"

namespace {

constexpr double kFixedWaits = 2.0 + 0.3 + 2.0 + 0.2 + 0.3;
constexpr double kResponseTick = 0.1;
constexpr int kResponses = 1 + 3 + 2;
constexpr double kPlayerPauses = 0.5 + 0.5;
constexpr double kFloor = kFixedWaits + kResponses * kResponseTick + kPlayerPauses;
constexpr double kLoginFloor = 2 * kResponseTick;

// The number after `label` on the client's line that starts with `prefix`, or -1.
double numberAfter(const std::string& out, const std::string& prefix, const std::string& label) {
  const size_t line = out.find("\n" + prefix);
  if (line == std::string::npos) return -1.0;
  const size_t at = out.find(label, line);
  if (at == std::string::npos) return -1.0;
  return std::strtod(out.c_str() + at + label.size(), nullptr);
}

void BM_StartToHub(benchmark::State& state) {
  double hubTotal = 0.0;
  double loginTotal = 0.0;
  double longestFrame = 0.0;
  double resident = 0.0;
  int runs = 0;
  for (auto _ : state) {
    devserver::DevServer server;
    devserver::Options options;
    options.gatewayPort = 0;
    options.gamePort = 0;
    options.httpPort = 0;
    std::string error;
    if (!server.startFile(options, std::string(WUXIA_SCENARIO_DIR) + "/login-to-hub.json", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const ClientRun run = runClientProcess(
        WUXIA_CLIENT_PATH,
        {"--headless", "--gateway", "127.0.0.1:" + std::to_string(server.port(devserver::ServerKind::Gateway)),
         "--assets", WUXIA_ASSETS_DIR, "--until-scene", "MainScene", "--max-seconds", "60"},
        90.0);
    const double hub = run.arrivalOf("MainScene");
    const double press = run.timeOfLine("player: pressed the login button");
    if (run.exitCode != 0 || hub < 0.0 || press < 0.0) {
      state.SkipWithError("the client did not reach the hub");
      return;
    }
    state.SetIterationTime(hub);
    hubTotal += hub;
    loginTotal += hub - press;
    longestFrame = std::max(longestFrame, numberAfter(run.out, "frames: ", "longest "));
    resident = std::max(resident, numberAfter(run.out, "memory: ", "resident "));
    ++runs;
  }
  if (runs == 0) return;
  const double hub = hubTotal / runs;
  const double login = loginTotal / runs;
  state.counters["hub_s"] = hub;
  state.counters["floor_s"] = kFloor;
  state.counters["ratio"] = hub / kFloor;
  state.counters["login_s"] = login;
  state.counters["login_floor_s"] = kLoginFloor;
  state.counters["login_ratio"] = login / kLoginFloor;
  state.counters["longest_frame_ms"] = longestFrame;
  state.counters["resident_mib"] = resident;
}

BENCHMARK(BM_StartToHub)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
