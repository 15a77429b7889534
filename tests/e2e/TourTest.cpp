// The tour: wuxia-client follows the sample play script (tour.play.json) from the hub through every
// screen that is built, against the tour scenario. It fails on a step that times out, on a request
// frame the dev server refuses or cannot read back exactly, and on a request the scenario does not
// answer unless the scenario lists it as one that expects no answer, and when the host's checker
// finds a screen breaking one of its rules (but the breaches host/tour-known-breaches.txt lists).
//
// Each part of the script starts and ends on the hub, so the suite walks the parts in a few shards
// side by side, each after the script's own opening steps; `scripts/run.sh tour` walks them in one go.
// The same shards run against the dev server's difficult answer modes (plain build only).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientFlowFixture.h"
#include "PlayScript.h"

using devserver::LoggedRequest;
using nlohmann::json;

namespace {

const std::string kScript = std::string(WUXIA_SCENARIO_DIR) + "/tour.play.json";
constexpr int kTourShards = 8;

// The dev server's difficult answer modes, each walked in the same shards as the plain tour.
const std::vector<std::string> kModes = {"refuse", "late", "early", "reordered", "doubled"};

// The script with its parts' steps spliced in, as the player runs it.
json readScript(const std::string& path = kScript) {
  json script;
  std::string error;
  if (!readPlayScriptJson(path, script, error)) ADD_FAILURE() << error;
  return script;
}

// About how long a part plays, in tenths of a second: a step takes about that, a wait its own time.
size_t lengthOf(const std::string& part) {
  const json steps = readScript(std::string(WUXIA_SCENARIO_DIR) + "/" + part)["steps"];
  if (!steps.is_array()) return 0;
  size_t length = steps.size();
  for (const json& step : steps) {
    if (step.contains("wait") && step["wait"].is_number()) length += static_cast<size_t>(step["wait"].get<double>() * 10);
  }
  return length;
}

// The script's own steps followed by shard `index` of its parts: the parts in their order, cut into
// runs of about equal playing time, so that the last part stays last.
json shardScript(int index) {
  std::ifstream in(kScript);
  json script = json::parse(in, nullptr, false, true);
  if (!script.is_object() || !script["parts"].is_array()) {
    ADD_FAILURE() << kScript << " has no parts";
    return json::object();
  }
  std::vector<std::string> parts;
  std::vector<size_t> lengths;
  size_t total = 0;
  for (const json& part : script["parts"]) {
    parts.push_back(part.get<std::string>());
    lengths.push_back(lengthOf(parts.back()));
    total += lengths.back();
  }
  json mine = json::array();
  size_t before = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    // A part belongs to the shard in which its middle falls.
    const size_t middle = before + lengths[i] / 2;
    if (static_cast<int>(middle * kTourShards / std::max<size_t>(total, 1)) == index) {
      mine.push_back(std::string(WUXIA_SCENARIO_DIR) + "/" + parts[i]);
    }
    before += lengths[i];
  }
  script["parts"] = mine;
  return script;
}

class TourTest : public e2e::ClientFlowTest {
 protected:
  ClientRun runTour(const std::string& script, const std::string& snapshots, const std::string& answers = "plain") {
    // A shard grows with every screen, and a sanitizer build plays it several times slower.
    return runClient({"--play", script, "--snapshot", snapshots, "--max-seconds", "240", "--server-log", serverLog(),
                      "--answers", answers, "--known-breaches", WUXIA_KNOWN_BREACHES},
                     270.0);
  }

  // Every request was answered, or is listed as expecting no answer; no frame was refused.
  void expectNoProblems() {
    for (const std::string& problem : server.problems()) ADD_FAILURE() << "dev server: " << problem;
    expectEveryFrameDecoded();
  }

  // Shard `index` of the tour under `answers`: every step done (or, under refusals, skipped with
  // the rest of its part), and no rule of the checker broken. Returns the script as played.
  json playShard(int index, const std::string& answers, ClientRun& run) {
    startServer("tour.json", devserver::answerModeFromName(answers));
    const std::string path = dir.file("tour.play.json");
    testing_support::writeFixtureFile(path, shardScript(index).dump(2));
    run = runTour(path, dir.file("tour"), answers);
    EXPECT_EQ(run.exitCode, 0) << describe(run);
    const json script = readScript(path);
    const size_t steps = script["steps"].size();
    EXPECT_NE(run.out.find("play: all " + std::to_string(steps) + " steps done"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("check: " + std::to_string(steps) + " steps, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" 0 rules broken, "), std::string::npos) << run.out;
    // Each step printed its line, in order, but those skipped under refusals.
    size_t from = 0;
    for (size_t i = 1; i <= steps && answers != "refuse"; ++i) {
      const std::string line = "play: step " + std::to_string(i) + " of " + std::to_string(steps) + " (";
      const size_t at = run.out.find(line, from);
      EXPECT_NE(at, std::string::npos) << line << "\n" << run.out;
      if (at == std::string::npos) break;
      from = at;
    }
    expectNoProblems();
    return script;
  }
};

class TourShardTest : public TourTest, public ::testing::WithParamInterface<int> {};

TEST_P(TourShardTest, VisitsEveryBuiltScreenAndPicturesEach) {
  ClientRun run;
  const json script = playShard(GetParam(), "plain", run);
  ASSERT_EQ(run.exitCode, 0);

  // Every scene the script expects was passed, and every snapshot it names is a picture.
  const std::string snapshots = dir.file("tour");
  std::set<std::string> passed;
  for (const std::string& scene : run.scenes()) passed.insert(scene);
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(snapshots)) written.insert(entry.path().filename());
  for (const json& step : script["steps"]) {
    // A scene's class ends in "Scene"; its parts (SceneTitleBar) are no scenes of their own.
    const std::string expected = step.value("expect", "");
    if (expected.size() > 5 && expected.compare(expected.size() - 5, 5, "Scene") == 0) {
      EXPECT_EQ(passed.count(expected), 1u) << step.dump();
    }
    if (step.contains("snapshot")) {
      const std::string file = step["snapshot"].get<std::string>() + ".png";
      EXPECT_EQ(written.count(file), 1u) << file;
      EXPECT_GT(std::filesystem::file_size(std::filesystem::path(snapshots) / file), 1000u) << file;
    }
  }
  for (const char* scene : {"MainScene", "BattleScene", "EquipScene", "BackpackScene", "KongfuScene", "TaskScene"}) {
    EXPECT_EQ(passed.count(scene), 1u) << scene;
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, TourShardTest, ::testing::Range(0, kTourShards));

// The tour against a difficult server: refusals, late, early, reordered and doubled answers.
class TourAnswersTest : public TourTest, public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

TEST_P(TourAnswersTest, EveryScreenKeepsTheRulesWhateverTheServerAnswers) {
  ClientRun run;
  playShard(std::get<1>(GetParam()), std::get<0>(GetParam()), run);
}

// The sanitizer builds play the plain tour only: the whole CI run stays under half an hour.
#ifndef WUXIA_SANITIZED
std::string answersShardName(const ::testing::TestParamInfo<std::tuple<std::string, int>>& info) {
  return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Modes, TourAnswersTest,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::Range(0, kTourShards)),
                         answersShardName);
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TourAnswersTest);
#endif

TEST(TourShards, TakeEveryPartOnceInTheScriptsOrder) {
  std::ifstream in(kScript);
  const json script = json::parse(in, nullptr, false, true);
  ASSERT_TRUE(script.is_object());
  std::vector<std::string> walked;
  for (int i = 0; i < kTourShards; ++i) {
    const json shard = shardScript(i);
    EXPECT_FALSE(shard["parts"].empty()) << "shard " << i;
    for (const json& part : shard["parts"]) walked.push_back(part.get<std::string>());
  }
  std::vector<std::string> listed;
  for (const json& part : script["parts"]) listed.push_back(std::string(WUXIA_SCENARIO_DIR) + "/" + part.get<std::string>());
  EXPECT_EQ(walked, listed);
}

TEST_F(TourTest, ANewPlayerWalksFromTheStoryIntoTheFirstGuideAndFight) {
  startServer("new-actor.json");
  const std::string snapshots = dir.file("newbie");
  const ClientRun run = runTour(std::string(WUXIA_SCENARIO_DIR) + "/newbie.play.json", snapshots);
  ASSERT_EQ(run.exitCode, 0) << describe(run);
  EXPECT_NE(run.out.find("play: all "), std::string::npos) << run.out;
  const std::vector<std::string> scenes = run.scenes();
  const std::vector<std::string> tail(scenes.end() - std::min<size_t>(scenes.size(), 4), scenes.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"CreateActorScene", "NewbiePlotScene", "MainScene", "BattleScene"}));
  for (const char* picture : {"newbie-1-story.png", "newbie-2-guide.png", "newbie-3-first-fight.png"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(snapshots) / picture)) << picture;
  }
  expectNoProblems();
}

TEST_F(TourTest, AStepNamingAButtonThatDoesNotExistFailsTheTourAndSaysWhich) {
  startServer("tour.json");
  json script = readScript();
  ASSERT_TRUE(script.is_object());
  // After the hub's first picture, a press on a bottom-bar button that is not there.
  json& steps = script["steps"];
  size_t after = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].value("snapshot", "") == "02-hub") after = i + 1;
  }
  ASSERT_GT(after, 0u);
  steps.insert(steps.begin() + static_cast<long>(after),
               json{{"press", {{"tag", 70}, {"in", "SceneBottomBar"}}}, {"timeout", 2}});
  const std::string broken = dir.file("broken.play.json");
  testing_support::writeFixtureFile(broken, script.dump(2));

  const ClientRun run = runTour(broken, dir.file("tour"));
  EXPECT_EQ(run.exitCode, 3) << describe(run);
  const std::string expected = "play: step " + std::to_string(after + 1) + " of " + std::to_string(steps.size()) +
                               " (press tag 70 in SceneBottomBar) failed after 2.0";
  EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(": nothing with tag 70 in SceneBottomBar on MainScene\n"), std::string::npos) << run.out;
  // The steps after it never ran, and the screen it failed on was kept.
  EXPECT_EQ(run.out.find("play: all "), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.file("tour/failed-step-" + std::to_string(after + 1) + ".png")));
}

}  // namespace
