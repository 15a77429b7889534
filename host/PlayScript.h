#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "PlayerTouch.h"

namespace platform {
class Node;
class Scene;
}  // namespace platform

// A script for the headless player (wuxia-client --play FILE), in JSON:
//
//   { "description": "...",
//     "start": "MainScene",          // the steps begin once this scene has finished entering
//     "timeoutSeconds": 10,          // default time a step may take
//     "steps": [
//       { "expect": "MainScene" },               // a scene, or a window on it, of this class
//       { "gone": "ActivitiesUI", "timeout": 3 }, // no node of this class on screen
//       { "press": { "tag": 20, "in": "SceneBottomBar" } },
//       { "press": { "caption": "确定" } },        // a button by its caption
//       { "press": { "image": "btnMainSceneLevel.png" } },  // by its picture at rest
//       { "type": { "tag": 3, "in": "LoginUI" }, "text": "abc", "return": true },
//       { "drag": { "tag": 7 }, "to": { "tag": 8, "in": "BagUI" } },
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
struct PlayStep {
  enum class Kind { Expect, Gone, Press, Type, Drag, Wait, Back, Snapshot };
  Kind kind = Kind::Wait;
  player_touch::Target target;  // Press, Type; Drag: where it starts
  player_touch::Target to;      // Drag: where it ends
  std::string text;             // Type: what is typed; Expect, Gone: a class; Snapshot: a name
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

 private:
  // True when the step is done; `why` says what it waits for otherwise.
  bool run(const PlayStep& step, platform::Scene* scene, double secondsOnScreen, double now, std::string& done,
           std::string& why);
  std::string stepName(size_t index) const;

  PlayScript m_script;
  Snapshot m_snapshot;
  Print m_print;
  bool m_started = false;
  size_t m_next = 0;
  double m_stepSince = 0.0;
  bool m_stepAnnounced = false;
  std::string m_failure;
};

// The class names on screen, for messages: the scene's, then each window on it ("MainScene +
// ActivitiesUI"); "(a transition)" while none has finished entering.
std::string describeScreen(platform::Scene* scene);
// True when `screen` (a describeScreen text) names the class `name` itself.
bool screenNames(const std::string& screen, const std::string& name);
// True when the scene, or a running and visible node under it, is of class `name`.
bool showsClass(platform::Scene* scene, const std::string& name);
