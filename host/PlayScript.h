#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "PlayerTouch.h"

class TourChecker;

namespace platform {
class Node;
class Scene;
}  // namespace platform

// A script for the headless player (wuxia-client --play FILE), in JSON:
//
//   { "description": "...",
//     "start": "MainScene",          // the steps begin once this scene has finished entering;
//                                    // the login player walks the way there and then stops (a
//                                    // script that starts on SelectServerScene logs in itself)
//     "timeoutSeconds": 10,          // default time a step may take
//     "steps": [
//       { "expect": "MainScene" },               // a scene, or a window on it, of this class
//       { "gone": "ActivitiesUI", "timeout": 3 }, // no node of this class on screen
//       { "expect": "GemUpgradeUI", "shows": "2级攻击宝石" },  // one showing this text or picture
//                                                 // ("gone" with "shows": none shows it)
//       { "press": { "tag": 20, "in": "SceneBottomBar" } },
//       { "press": { "caption": "确定" } },        // a button by its caption
//       { "press": { "image": "btnMainSceneLevel.png" } },  // by its picture at rest
//       { "type": { "tag": 3, "in": "LoginUI" }, "text": "abc", "return": true },
//       { "drag": { "tag": 7 }, "to": { "tag": 8, "in": "BagUI" } },
//       { "drag": { "tag": 7, "shows": "c105.png" }, ... },  // only once it shows this picture or text
//       { "wait": 0.5 },
//       { "back": true },                        // the Android back key
//       { "snapshot": "02-battle" } ] }          // NAME.png in the snapshot folder
//
// A long script may be cut into parts: "parts": ["tour/guild.play.json", ...] (paths from the
// script's folder) appends each file's "steps", in order, after the script's own; a part may have
// parts of its own. The steps run as one script, numbered from the first.
//
// Every step may carry "timeout" (seconds) and "note" (printed with it). Unknown keys are an
// error, so that a misspelt step does not silently do nothing. Later screens add steps; the
// format stays.
//
// Under refusals (wuxia-client --answers refuse: the dev server answers every screen's request
// with a result code) many windows never open, so the player infers which steps could only follow
// a success: a step that cannot be done (in at most 5 s) skips the rest of its part. The player
// then presses the back key, once a second, until the hub is on screen with no window (the back
// key must lead there from any screen: the checker's rule; where it leaves a scene on screen the
// player says so and takes the bottom bar's home button) and goes on with the next part. Under the
// other difficult modes a step that cannot be done is a breach, and the player goes on the same
// way; late answers add 5 s to each step's time.
// A back key, in a step or on the way back, waits for the spinner to leave: under the spinner
// the back key ends the game. No
// mark in the script is needed; a step of the script's own, before its parts, still fails.
//
// With the checker on (the default; see TourChecker.h) the player tells it of every act, and a
// run whose screens broke one of its rules exits 5 once the steps are done.
struct PlayStep {
  enum class Kind { Expect, Gone, Press, Type, Drag, Wait, Back, Snapshot };
  Kind kind = Kind::Wait;
  player_touch::Target target;  // Press, Type; Drag: where it starts
  player_touch::Target to;      // Drag: where it ends
  std::string text;             // Type: what is typed; Expect, Gone: a class; Snapshot: a name
  std::string shows;            // Expect, Gone: what the node of that class shows (any when empty)
  bool pressReturn = true;      // Type
  double seconds = 0.0;         // Wait
  double timeout = 10.0;
  std::string note;

  std::string describe() const;
};

struct PlayScript {
  std::string description;
  std::string start = "MainScene";
  std::vector<PlayStep> steps;
  // The first step of each of the script's own parts (loadPlayScript fills it in).
  std::vector<size_t> partStarts;
};

// False with the reason (naming the step) in `error` when the text is not such a script.
bool parsePlayScript(const std::string& text, PlayScript& script, std::string& error);
bool loadPlayScript(const std::string& path, PlayScript& script, std::string& error);
// The script's JSON with its parts' steps spliced in (and "parts" removed).
bool readPlayScriptJson(const std::string& path, nlohmann::json& json, std::string& error);

// Follows a script, one step at a time, through real touches and keys. Main thread.
class ScriptedPlayer {
 public:
  // Writes the running scene as NAME.png; false when it could not.
  using Snapshot = std::function<bool(const std::string& name)>;
  // One line of the run's log (no newline).
  using Print = std::function<void(const std::string& line)>;

  // Seconds a scene must have been on screen before a step acts on it, so that what it opens
  // as it arrives (popups, answers already on their way) has come.
  static constexpr double kSettle = 0.5;

  ScriptedPlayer(PlayScript script, Snapshot snapshot, Print print);

  // Tells `checker` of every act (null: none); not owned.
  void setChecker(TourChecker* checker) { m_checker = checker; }
  // How the server answers ("plain", "refuse", "late", ...): under a difficult mode a step that
  // cannot be done skips the rest of its part (a breach of the checker's, but under refusals).
  void setAnswers(const std::string& answers) {
    m_answers = answers;
    m_refusing = answers == "refuse";
  }
  // Under refusals, at most this long for a step; late answers get their time on top.
  static constexpr double kRefusedStepSeconds = 5.0;
  static constexpr double kLateAllowance = 5.0;
  // Back keys, a second apart, that must lead back to the hub.
  static constexpr int kBacksToHub = 8;
  // The longest way back to the hub, the spinner's own time-out (15 s) included.
  static constexpr double kSkipSeconds = 30.0;

  // Once a frame: the scene that has finished entering (null during a transition), the
  // seconds since it arrived and the run's clock.
  void onFrame(platform::Scene* scene, double secondsOnScreen, double now);

  bool started() const { return m_started; }
  bool finished() const { return m_next >= m_script.steps.size() && m_failure.empty(); }
  bool failed() const { return !m_failure.empty(); }
  // "step 3 of 9 (press tag 70 in SceneBottomBar): ..." once a step failed.
  const std::string& failure() const { return m_failure; }
  // The step running now, from 1 (0 before the start).
  size_t currentStep() const { return m_started ? m_next + 1 : 0; }
  const PlayScript& script() const { return m_script; }
  // "step 3 of 9 (...)" for the step running now.
  std::string currentStepName() const;
  // Steps skipped under refusals.
  size_t skipped() const { return m_skipped; }

 private:
  // True when the step is done; `why` says what it waits for otherwise.
  bool run(const PlayStep& step, platform::Scene* scene, double secondsOnScreen, double now, std::string& done,
           std::string& why);
  std::string stepName(size_t index) const;
  // Under refusals: from the step that cannot be done back to the hub, and on to the next part.
  bool startSkip(const std::string& why, double now);
  void returnToHub(platform::Scene* scene, double secondsOnScreen, double now);

  PlayScript m_script;
  Snapshot m_snapshot;
  Print m_print;
  bool m_started = false;
  size_t m_next = 0;
  double m_stepSince = 0.0;
  bool m_stepAnnounced = false;
  std::string m_failure;
  TourChecker* m_checker = nullptr;
  std::string m_answers = "plain";
  bool m_refusing = false;
  bool m_skipping = false;
  std::set<std::string> m_backKeyReported;  // scenes whose back key was found not to lead home
  int m_bareBacks = 0;
  size_t m_skipTo = 0;
  size_t m_skipped = 0;
  int m_backs = 0;
  double m_lastBack = 0.0;
  double m_skipSince = 0.0;
};

// The class names on screen, for messages: the scene's, then each window on it ("MainScene +
// ActivitiesUI"); "(a transition)" while none has finished entering.
std::string describeScreen(platform::Scene* scene);
// True when `screen` (a describeScreen text) names the class `name` itself.
bool screenNames(const std::string& screen, const std::string& name);
// True when the scene, or a running and visible node under it, is of class `name`.
bool showsClass(platform::Scene* scene, const std::string& name, const std::string& shows = std::string());
