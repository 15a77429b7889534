// The battle screen while the server keeps sending results: wuxia-client plays a copy battle on the
// battle scene while the dev server sends a copy result again every 1.5 s (battle-results-again.json).
// Each result reaches the battle model on the main thread while the battle thread sleeps inside a
// frame of the battle; the host's own frame record shows whether a frame waited for it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "ClientFlowFixture.h"

namespace {

using nlohmann::json;

// From the hub: the fight button, a game-master line that gives the player a copy, home (the
// battle loop starts there), the fight button again, then the search and the battle.
json battleScript() {
  auto press = [](int tag, const char* in) { return json{{"press", {{"tag", tag}, {"in", in}}}}; };
  json steps = json::array({
      {{"expect", "MainScene"}},
      {{"expect", "ActivitiesUI"}},
      {{"gone", "WaitProgress"}},
      {{"expect", "CheckInUI"}},
      press(10, "CheckInUI"),
      {{"gone", "WaitProgress"}},
      {{"wait", 1.5}},
      {{"back", true}},
      {{"gone", "ActivitiesUI"}},
      press(20, "SceneBottomBar"),
      {{"expect", "BattleScene"}},
      press(40, "GameBattleUI"),
      {{"type", {{"tag", 60}, {"in", "GameBattleUI"}}}, {"text", "#copy 100103"}, {"return", true}},
      press(50, "GameBattleUI"),
      {{"wait", 0.5}},
      press(40, "GameBattleUI"),
      press(10, "SceneBottomBar"),
      {{"expect", "MainScene"}},
      press(20, "SceneBottomBar"),
      {{"expect", "BattleScene"}},
      {{"wait", 32}, {"note", "a search of 10 to 14 s, then the copy battle of 14 s with ten results arriving"}},
      press(10, "SceneBottomBar"),
      {{"expect", "MainScene"}},
  });
  return json{{"description", "the battle screen receiving results while it plays"}, {"start", "MainScene"},
              {"timeoutSeconds", 10}, {"steps", steps}};
}

struct FrameRecord {
  int frames = -1;
  double longestMs = -1;
  int slow = -1;
};

// "frames: 2602, longest 4.9 ms at 5.32 s on TransitionCrossFade, 0 over 33 ms"
FrameRecord frameRecord(const std::string& out) {
  FrameRecord record;
  const size_t at = out.find("frames: ");
  if (at == std::string::npos) return record;
  const std::string line = out.substr(at, out.find('\n', at) - at);
  std::sscanf(line.c_str(), "frames: %d, longest %lf ms", &record.frames, &record.longestMs);
  const size_t comma = line.rfind(", ");
  if (comma != std::string::npos) std::sscanf(line.c_str() + comma, ", %d over", &record.slow);
  return record;
}

class BattleFramesTest : public e2e::ClientFlowTest {};

TEST_F(BattleFramesTest, ResultsArrivingDuringPlaybackNeverHoldUpAFrame) {
  startServer("battle-results-again.json");
  const std::string script = dir.file("battle.play.json");
  testing_support::writeFixtureFile(script, battleScript().dump(2));
  const ClientRun run = runClient({"--play", script, "--max-seconds", "120"}, 150.0);
  ASSERT_EQ(run.exitCode, 0) << describe(run);
  EXPECT_NE(run.out.find("play: all "), std::string::npos) << run.out;

  // The copy battle started playing (its status-0 report, which the ten results answer), and the
  // battle model queued the game master's result and all ten.
  size_t starts = 0;
  for (const auto& request : requestsOf("ReqUpFightStatusMessage")) {
    if (request.fields.value("status", -1) == 0) ++starts;
  }
  EXPECT_GE(starts, 1u);
  size_t queued = 0;
  for (size_t at = run.err.find("addCurrentBattleResult"); at != std::string::npos;
       at = run.err.find("addCurrentBattleResult", at + 1)) {
    ++queued;
  }
  EXPECT_GE(queued, 11u);
  const FrameRecord record = frameRecord(run.out);
  ASSERT_GT(record.frames, 0) << run.out;
  std::printf("battle screen with results during playback: frames %d, longest %.1f ms, %d over 33 ms\n",
              record.frames, record.longestMs, record.slow);
  // A frame that waited for the battle thread waits out the rest of a pause of up to 1.6 s; ten
  // results spread over a battle's pauses make at least one such wait a long one. The bound
  // leaves room for a loaded machine and the sanitizers; the record is printed above.
  EXPECT_LT(record.longestMs, 500.0) << run.out;
  expectEveryFrameDecoded();
}

}  // namespace
