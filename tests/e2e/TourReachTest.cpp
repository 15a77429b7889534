// Every screen class of src/ is named by a step of the tour (its parts, or the new player's run
// that follows it), or is one of the few the run only prints as it passes them or that no screen
// of the game shows, so a screen that is built but never visited shows up here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayScript.h"

using nlohmann::json;

namespace {

const std::filesystem::path kScenarios = WUXIA_SCENARIO_DIR;

// Reached before the script's first step (it begins on the server selection): the start's
// scenes, printed as "scene: NAME" lines, and the resource check of the loading scene ("Upgrade
// onEnter" in the log).
const std::set<std::string> kPrintedByTheRun = {"SplashScene", "LoadingScene", "Upgrade"};

// Built as the design asks, yet no screen of the game shows them: nothing creates the top strip
// or the task scene's spare tab page, and the attribute tips are never made (their static show
// puts up floating tips, as the tour's aptitude pill does). Each a screen shows joins the tour.
const std::set<std::string> kShownByNoScreen = {"AttributeTipUI", "SceneTopBar", "TaskRewardLayer"};

// The class each class of src/ derives from ("" for none), from the headers' definitions.
std::map<std::string, std::string> classesOfSrc() {
  const std::regex definition(R"(^class\s+(\w+)(?:\s+final)?\s*(?::\s*public\s+([\w:]+))?\s*\{)");
  std::map<std::string, std::string> classes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kScenarios / "../../../src")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, definition)) classes[match[1]] = match[2];
    }
  }
  return classes;
}

bool isScreen(const std::string& name, const std::map<std::string, std::string>& classes) {
  static const std::set<std::string> bases = {"SceneBase", "PopUI", "TabLayer", "platform::Layer", "platform::LayerColor"};
  static const std::regex screenName(R"(\w+(UI|Scene|Layer|Page))");
  if (std::regex_match(name, screenName)) return true;
  const auto it = classes.find(name);
  if (it == classes.end() || it->second.empty()) return false;
  return bases.count(it->second) == 1 || isScreen(it->second, classes);
}

// The classes the steps expect, wait to be gone or press in.
std::set<std::string> namedBySteps(const std::string& script) {
  json steps;
  std::string error;
  EXPECT_TRUE(readPlayScriptJson((kScenarios / script).string(), steps, error)) << error;
  std::set<std::string> named;
  for (const json& step : steps["steps"]) {
    for (const char* key : {"expect", "gone"}) {
      if (step.contains(key)) named.insert(step[key].get<std::string>());
    }
    for (const char* key : {"press", "type", "drag", "to"}) {
      if (step.contains(key) && step[key].contains("in")) named.insert(step[key]["in"].get<std::string>());
    }
  }
  return named;
}

TEST(TourReach, NamesEveryScreenClassOfSrc) {
  const std::map<std::string, std::string> classes = classesOfSrc();
  ASSERT_GT(classes.size(), 100u) << "the headers of src/ were not found";
  std::set<std::string> reached = namedBySteps("tour.play.json");
  reached.merge(namedBySteps("newbie.play.json"));
  for (const std::string& name : reached) EXPECT_EQ(kShownByNoScreen.count(name), 0u) << name << " is reached now";
  reached.insert(kPrintedByTheRun.begin(), kPrintedByTheRun.end());
  reached.insert(kShownByNoScreen.begin(), kShownByNoScreen.end());
  // A base is reached through the classes built on it.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, base] : classes) {
      if (reached.count(name) == 1 && !base.empty() && reached.insert(base).second) grew = true;
    }
  }
  for (const auto& [name, base] : classes) {
    if (isScreen(name, classes)) {
      EXPECT_EQ(reached.count(name), 1u) << name << " is named by no step of the tour";
    }
  }
  for (const auto* list : {&kPrintedByTheRun, &kShownByNoScreen}) {
    for (const std::string& name : *list) EXPECT_EQ(classes.count(name), 1u) << name << " is no class of src/";
  }
}

}  // namespace
