/*
 * Turns a JSON play script into steps and performs them on the running game, frame by frame.
 * loadPlayScript splices the script's parts together, checks each step and notes where the parts
 * begin. ScriptedPlayer::onFrame then tries the current step through run, moving on when it
 * succeeds and otherwise trying again next frame until its timeout. Under answer modes other than
 * plain, a step that times out inside a part makes the player skip the rest of that part:
 * startSkip picks the target and returnToHub first works its way back to MainScene. A checker,
 * when set, is told of each touch before it happens.
 */
#include "PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "TourChecker.h"
#include "platform/base/Log.h"
#include "platform/data/JsonParts.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/EditBox.h"
#include "uikit/PopUI.h"

using Json = nlohmann::json;
using platform::Node;

namespace {

// Without dots and slashes a snapshot name stays a plain file name in its folder. The unsigned
// char is needed because isalnum is undefined for negative values, which bytes above 0x7F can be
// as plain char.
bool isSafeName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (unsigned char c : name) {
    if (std::isalnum(c) == 0 && c != '-' && c != '_') return false;
  }
  return true;
}

// Fields that the object does not mention keep what target came with. Unknown keys are refused, so
// that a misspelt "in" is not quietly dropped.
bool parseTarget(const Json& json, player_touch::Target& target, std::string& error) {
  if (!json.is_object()) {
    error = "a button is an object with \"tag\", \"caption\" or \"image\" (and \"in\")";
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "tag" && it.key() != "caption" && it.key() != "image" && it.key() != "in" && it.key() != "shows") {
      error = "a button has no \"" + it.key() + "\"";
      return false;
    }
  }
  const bool tag = json.contains("tag");
  const bool caption = json.contains("caption");
  const bool image = json.contains("image");
  if (int(tag) + int(caption) + int(image) != 1) {
    error = "a button is named by \"tag\", by \"caption\" or by \"image\", one of them";
    return false;
  }
  if (tag) {
    if (!json["tag"].is_number_integer()) {
      error = "\"tag\" is a whole number";
      return false;
    }
    target.byTag = true;
    target.tag = json["tag"].get<int>();
  } else if (image) {
    if (!json["image"].is_string() || json["image"].get<std::string>().empty()) {
      error = "\"image\" is a frame name";
      return false;
    }
    target.image = json["image"].get<std::string>();
  } else {
    if (!json["caption"].is_string() || json["caption"].get<std::string>().empty()) {
      error = "\"caption\" is a text";
      return false;
    }
    target.caption = json["caption"].get<std::string>();
  }
  if (json.contains("in")) {
    if (!json["in"].is_string()) {
      error = "\"in\" is a class name";
      return false;
    }
    target.container = json["in"].get<std::string>();
  }
  if (json.contains("shows")) {
    if (!json["shows"].is_string() || json["shows"].get<std::string>().empty()) {
      error = "\"shows\" is a text or a frame name";
      return false;
    }
    target.shows = json["shows"].get<std::string>();
  }
  return true;
}

// Accepts 0 up to 3600, despite the name: "wait": 0 is allowed, so the callers that read a timeout
// add their own test against zero. seconds is left alone when false is returned.
bool positiveSeconds(const Json& value, double& seconds) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!(number >= 0.0) || number > 3600.0) return false;
  seconds = number;
  return true;
}

// A step has exactly one key from kActions; those in kExtras only qualify it. A new action needs
// an entry here, a branch in parseStep and cases in PlayStep::describe and ScriptedPlayer::run.
const std::set<std::string> kActions = {"expect", "gone", "press", "type", "drag", "wait", "back", "snapshot"};
const std::set<std::string> kExtras = {"timeout", "note", "text", "return", "to", "shows"};

bool parseStep(const Json& json, double defaultTimeout, PlayStep& step, std::string& error) {
  if (!json.is_object()) {
    error = "a step is an object";
    return false;
  }
  std::string action;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (kActions.count(it.key()) != 0) {
      if (!action.empty()) {
        error = "one action a step, not \"" + action + "\" and \"" + it.key() + "\"";
        return false;
      }
      action = it.key();
    } else if (kExtras.count(it.key()) == 0) {
      error = "unknown key \"" + it.key() + "\"";
      return false;
    }
  }
  if (action.empty()) {
    error = "no action (expect, gone, press, type, drag, wait, back, snapshot)";
    return false;
  }
  // json is const, and a const lookup of a missing key is undefined, so this has to follow the
  // test that an action was found.
  const Json& value = json[action];
  step.timeout = defaultTimeout;
  if (json.contains("timeout") && (!positiveSeconds(json["timeout"], step.timeout) || step.timeout <= 0.0)) {
    error = "\"timeout\" is a positive number of seconds";
    return false;
  }
  if (json.contains("note")) {
    if (!json["note"].is_string()) {
      error = "\"note\" is a text";
      return false;
    }
    step.note = json["note"].get<std::string>();
  }
  // The extras each belong to one action.
  const bool typing = action == "type";
  if ((json.contains("text") || json.contains("return")) && !typing) {
    error = "\"text\" and \"return\" go with \"type\"";
    return false;
  }
  if (json.contains("to") && action != "drag") {
    error = "\"to\" goes with \"drag\"";
    return false;
  }
  if (action == "expect" || action == "gone") {
    step.kind = action == "expect" ? PlayStep::Kind::Expect : PlayStep::Kind::Gone;
    if (!value.is_string() || value.get<std::string>().empty()) {
      error = "\"" + action + "\" names a class";
      return false;
    }
    // The text field serves several kinds: the class name here, the text to enter for Type and the
    // file name for Snapshot.
    step.text = value.get<std::string>();
    if (json.contains("shows")) {
      if (!json["shows"].is_string() || json["shows"].get<std::string>().empty()) {
        error = "\"shows\" is a text or a frame name";
        return false;
      }
      step.shows = json["shows"].get<std::string>();
    }
    return true;
  }
  // Expect and Gone have returned by now, so a "shows" at this level belongs to an action that
  // cannot use it.
  if (json.contains("shows")) {
    error = "\"shows\" goes with \"expect\" or \"gone\" (or inside a button)";
    return false;
  }
  if (action == "press" || typing) {
    step.kind = typing ? PlayStep::Kind::Type : PlayStep::Kind::Press;
    if (!parseTarget(value, step.target, error)) return false;
    if (typing) {
      if (!json.contains("text") || !json["text"].is_string()) {
        error = "\"type\" needs the \"text\" to type";
        return false;
      }
      step.text = json["text"].get<std::string>();
      if (json.contains("return")) {
        if (!json["return"].is_boolean()) {
          error = "\"return\" is true or false";
          return false;
        }
        step.pressReturn = json["return"].get<bool>();
      }
    }
    return true;
  }
  if (action == "drag") {
    step.kind = PlayStep::Kind::Drag;
    if (!json.contains("to")) {
      error = "\"drag\" needs where it goes \"to\"";
      return false;
    }
    return parseTarget(value, step.target, error) && parseTarget(json["to"], step.to, error);
  }
  if (action == "wait") {
    // The step's timeout is raised to at least one second more than the wait: with a script
    // timeout of 10, "wait": 15 gets 16 while "wait": 3 keeps 10. Otherwise onFrame would give up
    // before a long wait is over.
    step.kind = PlayStep::Kind::Wait;
    if (!positiveSeconds(value, step.seconds)) {
      error = "\"wait\" is a number of seconds";
      return false;
    }
    // A wait is never late.
    if (step.timeout < step.seconds + 1.0) step.timeout = step.seconds + 1.0;
    return true;
  }
  if (action == "back") {
    step.kind = PlayStep::Kind::Back;
    if (value != true) {
      error = "\"back\" is true";
      return false;
    }
    return true;
  }
  step.kind = PlayStep::Kind::Snapshot;
  if (!value.is_string() || !isSafeName(value.get<std::string>())) {
    error = "\"snapshot\" is a file name of letters, digits, '-' and '_'";
    return false;
  }
  step.text = value.get<std::string>();
  return true;
}

std::string secondsText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", value);
  return text;
}

// Looks through the node and then its children, depth first, for a running, visible node of
// exactly that class. A match that lacks the wanted text does not end the search, as another node
// of the class may show it.
bool anyOfClass(Node* node, const std::string& name, const std::string& shows) {
  if (node->getTypeName() == name && node->isRunning() && node->isVisibleInTree() &&
      (shows.empty() || player_touch::shows(node, shows))) {
    return true;
  }
  for (Node* child : node->getChildren()) {
    if (anyOfClass(child, name, shows)) return true;
  }
  return false;
}

}  // namespace

std::string PlayStep::describe() const {
  std::string text;
  switch (kind) {
    case Kind::Expect: text = "expect " + this->text; break;
    case Kind::Gone: text = "gone " + this->text; break;
    case Kind::Press: text = "press " + target.describe(); break;
    case Kind::Type: text = "type \"" + this->text + "\" into " + target.describe(); break;
    case Kind::Drag: text = "drag " + target.describe() + " to " + to.describe(); break;
    case Kind::Wait: text = "wait " + secondsText(this->seconds); break;
    case Kind::Back: text = "back key"; break;
    case Kind::Snapshot: text = "snapshot " + this->text; break;
  }
  if (!shows.empty()) text += " showing " + shows;
  if (!note.empty()) text += " (" + note + ")";
  return text;
}

bool parsePlayScript(const std::string& text, PlayScript& script, std::string& error) {
  script = PlayScript();
  // No callback, no exceptions, comments allowed: bad JSON comes back as a discarded value instead
  // of a throw, so it must be tested before any use.
  const Json json = Json::parse(text, nullptr, false, true);
  if (json.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!json.is_object()) {
    error = "a play script is a JSON object";
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "description" && it.key() != "start" && it.key() != "timeoutSeconds" && it.key() != "steps") {
      error = "unknown key \"" + it.key() + "\"";
      return false;
    }
  }
  if (json.contains("description") && json["description"].is_string()) script.description = json["description"];
  if (json.contains("start")) {
    if (!json["start"].is_string() || json["start"].get<std::string>().empty()) {
      error = "\"start\" names a scene class";
      return false;
    }
    script.start = json["start"].get<std::string>();
  }
  double timeout = 10.0;
  if (json.contains("timeoutSeconds") && (!positiveSeconds(json["timeoutSeconds"], timeout) || timeout <= 0.0)) {
    error = "\"timeoutSeconds\" is a positive number";
    return false;
  }
  if (!json.contains("steps") || !json["steps"].is_array() || json["steps"].empty()) {
    error = "a play script has a list of \"steps\"";
    return false;
  }
  const Json& steps = json["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    PlayStep step;
    if (!parseStep(steps[i], timeout, step, error)) {
      error = "step " + std::to_string(i + 1) + ": " + error;
      return false;
    }
    script.steps.push_back(std::move(step));
  }
  return true;
}

bool readPlayScriptJson(const std::string& path, Json& json, std::string& error) {
  return platform::readJsonWithParts(path, {"steps"}, json, error);
}

namespace {

// Where each of the script's own parts begins among the spliced steps: after the script's own
// steps, each part's steps (its parts' included) in turn.
std::vector<size_t> partStartsOf(const std::string& path) {
  std::vector<size_t> starts;
  // The file is read a second time because the joined list no longer shows its seams. If it cannot
  // be read, parsing gives a discarded value and the result is empty.
  std::ifstream in(path);
  const Json own = Json::parse(in, nullptr, false, true);
  if (!own.is_object() || !own.contains("parts") || !own["parts"].is_array()) return starts;
  // With 3 steps of its own and parts of 4 and 2, the starts are 3 and 7. Each part is loaded with
  // its nested parts, so at moves by the whole length that part takes in the spliced list.
  size_t at = own.contains("steps") && own["steps"].is_array() ? own["steps"].size() : 0;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const Json& part : own["parts"]) {
    if (!part.is_string()) break;
    Json steps;
    std::string error;
    if (!readPlayScriptJson((folder / part.get<std::string>()).string(), steps, error)) break;
    starts.push_back(at);
    at += steps.contains("steps") && steps["steps"].is_array() ? steps["steps"].size() : 0;
  }
  return starts;
}

}  // namespace

bool loadPlayScript(const std::string& path, PlayScript& script, std::string& error) {
  Json json;
  if (!readPlayScriptJson(path, json, error)) return false;
  if (!parsePlayScript(json.dump(), script, error)) {
    error = path + ": " + error;
    return false;
  }
  // Has to come after parsePlayScript, which resets the whole script. The starts are right only
  // while partStartsOf counts steps in the same order as the splicing.
  script.partStarts = partStartsOf(path);
  return true;
}

// Gives the scene's class, then " + " and the class of each running PopUI directly below it. Other
// code depends on this form: returnToHub takes a text equal to the bare scene name to mean that no
// window is open, and screenNames looks for names between spaces.
std::string describeScreen(platform::Scene* scene) {
  if (scene == nullptr) return "(a transition)";
  std::string text = scene->getTypeName();
  for (Node* child : scene->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr && child->isRunning()) text += " + " + child->getTypeName();
  }
  return text;
}

// Matches whole words: "Main" is not found in "MainScene", since an 'S' follows it. name must not
// be empty, or the search would not move on; parseStep refuses empty class names.
bool screenNames(const std::string& screen, const std::string& name) {
  size_t at = 0;
  while ((at = screen.find(name, at)) != std::string::npos) {
    const size_t end = at + name.size();
    if ((at == 0 || screen[at - 1] == ' ') && (end == screen.size() || screen[end] == ' ')) return true;
    at = end;
  }
  return false;
}

bool showsClass(platform::Scene* scene, const std::string& name, const std::string& shows) {
  // No scene means nothing is shown, so during a transition Expect keeps waiting; Gone tests for
  // null itself, because false here would count as gone.
  return scene != nullptr && anyOfClass(scene, name, shows);
}

ScriptedPlayer::ScriptedPlayer(PlayScript script, Snapshot snapshot, Print print)
    : m_script(std::move(script)), m_snapshot(std::move(snapshot)), m_print(std::move(print)) {}

std::string ScriptedPlayer::currentStepName() const {
  if (!m_started) return "before the script";
  if (m_next >= m_script.steps.size()) return "after the last step";
  return stepName(m_next);
}

// Picks where to go on after a step that cannot be done; false means there is no part to leave,
// and the caller fails the step. m_next stays on the failed step until returnToHub reaches the
// hub, so messages on the way still name it.
bool ScriptedPlayer::startSkip(const std::string& why, double now) {
  // upper_bound finds the first part that begins after m_next. With starts 3 and 7, step index 4
  // goes to 7 and adds 3 to m_skipped; index 3, the first of its part, also goes to 7; index 8
  // goes to the end.
  auto next = std::upper_bound(m_script.partStarts.begin(), m_script.partStarts.end(), m_next);
  // The script's own steps come before any part: those are not skipped.
  if (m_script.partStarts.empty() || m_next < m_script.partStarts.front()) return false;
  m_skipTo = next == m_script.partStarts.end() ? m_script.steps.size() : *next;
  m_skipped += m_skipTo - m_next;
  m_print("play: " + stepName(m_next) + " cannot be done under " + m_answers + " answers (" + why + "); skipping to " +
          (m_skipTo < m_script.steps.size() ? "step " + std::to_string(m_skipTo + 1) : std::string("the end")) +
          " at " + secondsText(now));
  m_skipping = true;
  m_backs = 0;
  m_bareBacks = 0;
  // Counts as a back key just pressed, so the first real one comes a second later at the earliest.
  m_lastBack = now;
  m_skipSince = now;
  return true;
}

// Called each frame while skipping, and makes at most one touch a call. It ends by clearing
// m_skipping on the hub or by setting m_failure.
void ScriptedPlayer::returnToHub(platform::Scene* scene, double secondsOnScreen, double now) {
  if (scene == nullptr || secondsOnScreen < kSettle) return;
  const std::string screen = describeScreen(scene);
  if (screen == "MainScene") {
    // On the hub with no window; a spinner still up leaves by itself (the back key there would
    // ask to quit the game).
    if (showsClass(scene, "WaitProgress")) return;
    m_print("play: on the hub after " + std::to_string(m_backs) + " back keys at " + secondsText(now));
    m_skipping = false;
    // onFrame goes on in this same frame with the step at m_skipTo, so its clock and announcement
    // are reset here.
    m_next = m_skipTo;
    m_stepSince = now;
    m_stepAnnounced = false;
    return;
  }
  // At most one touch a second, to let the screen answer. A spinner holds the keys back too, but
  // only until kSkipSeconds have passed since the skip began.
  if (now - m_lastBack < 1.0 || (showsClass(scene, "WaitProgress") && now - m_skipSince < kSkipSeconds)) return;
  const std::string sceneName = scene->getTypeName();
  // m_bareBacks counts back keys pressed with no window open; a key that met an open window is
  // left out, as it had something to close.
  if (screen == sceneName && m_bareBacks >= 2) {
    // The back key leaves this scene on screen: the bottom bar's home button goes.
    if (m_backKeyReported.insert(sceneName).second && m_checker != nullptr) {
      m_checker->report(stepName(m_next), screen, "(the back key)",
                        "the back key leads from any screen back to the hub, yet it leaves " + sceneName);
    }
    player_touch::Target home;
    home.byTag = true;
    home.tag = 10;
    home.container = "SceneBottomBar";
    std::string why;
    if (platform::Node* button = player_touch::findReachable(scene, home, true, why)) {
      if (m_checker != nullptr) m_checker->onAct(scene, now, stepName(m_next), TourChecker::Act::Press, button, &home);
      player_touch::tapAt(player_touch::pressPoint(button));
      m_lastBack = now;
      m_bareBacks = 0;
      // A home press counts towards kBacksToHub as well, so a button that leads nowhere cannot
      // keep the skip going.
      ++m_backs;
      return;
    }
  }
  // Reached at least a second after the last touch, so that touch has had its chance to lead to
  // the hub before the skip is given up.
  if (m_backs >= kBacksToHub || now - m_skipSince >= kSkipSeconds) {
    const std::string rule = "the back key leads from any screen back to the hub, yet " + std::to_string(m_backs) +
                             " back keys leave " + screen;
    if (m_checker != nullptr) m_checker->report(stepName(m_next), screen, "(the back key)", rule);
    m_failure = stepName(m_next) + ": " + rule;
    m_print("play: " + m_failure);
    return;
  }
  if (m_checker != nullptr) m_checker->onAct(scene, now, stepName(m_next), TourChecker::Act::Back);
  player_touch::pressBack();
  ++m_backs;
  if (screen == sceneName) ++m_bareBacks;
  m_lastBack = now;
}

std::string ScriptedPlayer::stepName(size_t index) const {
  return "step " + std::to_string(index + 1) + " of " + std::to_string(m_script.steps.size()) + " (" +
         m_script.steps[index].describe() + ")";
}

void ScriptedPlayer::onFrame(platform::Scene* scene, double secondsOnScreen, double now) {
  if (failed() || finished()) return;
  if (!m_started) {
    if (scene == nullptr || scene->getTypeName() != m_script.start) return;
    m_started = true;
    m_stepSince = now;
    m_print("play: " + std::to_string(m_script.steps.size()) + " steps from " + m_script.start +
            (m_script.description.empty() ? std::string() : ": " + m_script.description));
  }
  // Several steps may finish in one frame (a snapshot after an expect); a touch ends the frame,
  // so that the screen can answer it before the next step looks.
  if (m_skipping) {
    returnToHub(scene, secondsOnScreen, now);
    if (m_skipping || failed()) return;
  }
  while (m_next < m_script.steps.size()) {
    const PlayStep& step = m_script.steps[m_next];
    if (!m_stepAnnounced) {
      platform::log("play: %s begins at %.2f s", stepName(m_next).c_str(), now);
      m_stepAnnounced = true;
    }
    std::string done;
    std::string why;
    if (!run(step, scene, secondsOnScreen, now, done, why)) {
      double timeout = step.timeout;
      // Under refusal the timeout is cut to kRefusedStepSeconds, or to the step's own seconds plus
      // one if that is longer, so that a long wait is not cut short. The allowance for late
      // answers is added last.
      if (m_refusing) timeout = std::min(timeout, std::max(kRefusedStepSeconds, step.seconds + 1.0));
      if (m_answers == "late") timeout += kLateAllowance;
      if (now - m_stepSince >= timeout) {
        if (m_answers != "plain") {
          const std::string name = stepName(m_next);
          const std::string screen = describeScreen(scene);
          if (startSkip(why, now)) {
            // Under refusal a step that cannot be done is expected; in the other modes it is
            // reported to the checker.
            if (!m_refusing && m_checker != nullptr) {
              m_checker->report(name, screen, "(the step)", "a step the plain tour does cannot be done under " +
                                                                 m_answers + " answers: " + why);
            }
            return;
          }
        }
        m_failure = stepName(m_next) + " failed after " + secondsText(now - m_stepSince) + ": " + why;
        m_print("play: " + m_failure);
      }
      return;
    }
    m_print("play: " + stepName(m_next) + ": " + done + " at " + secondsText(now));
    ++m_next;
    m_stepSince = now;
    m_stepAnnounced = false;
    // A wait ends the frame too, though it touches nothing. An expect, a snapshot and a press can
    // thus run in one frame, while what follows the press waits for the next. After the last step
    // there is no return, so the closing line is printed in the same frame.
    const bool touched = step.kind == PlayStep::Kind::Press || step.kind == PlayStep::Kind::Type ||
                         step.kind == PlayStep::Kind::Drag || step.kind == PlayStep::Kind::Back ||
                         step.kind == PlayStep::Kind::Wait;
    if (touched && m_next < m_script.steps.size()) return;
  }
  m_print("play: all " + std::to_string(m_script.steps.size()) + " steps done at " + secondsText(now));
}

// Tries one step once: true with done filled in, or false with why. After false onFrame calls
// again next frame until the timeout, so a failing attempt may be repeated many times.
bool ScriptedPlayer::run(const PlayStep& step, platform::Scene* scene, double secondsOnScreen, double now,
                         std::string& done, std::string& why) {
  const std::string screen = describeScreen(scene);
  switch (step.kind) {
    case PlayStep::Kind::Expect:
      if (!showsClass(scene, step.text, step.shows)) {
        why = "no " + step.text + (step.shows.empty() ? "" : " showing " + step.shows) + " on screen; on screen: " + screen;
        return false;
      }
      // A node inside the scene or a window is not named by the screen's description.
      done = screenNames(screen, step.text) ? "on screen: " + screen : "found " + step.text + " on " + screen;
      return true;
    case PlayStep::Kind::Gone:
      // A missing scene counts as not gone yet, as a transition says nothing about the next
      // screen.
      if (scene == nullptr || showsClass(scene, step.text, step.shows)) {
        why = step.text + (step.shows.empty() ? "" : " showing " + step.shows) + " is still on screen: " + screen;
        return false;
      }
      done = "on screen: " + screen;
      return true;
    case PlayStep::Kind::Wait:
      // Measured from when the step became current, and it runs on through transitions, as the
      // settling test comes later.
      if (now - m_stepSince < step.seconds) {
        why = "still waiting";
        return false;
      }
      done = "waited";
      return true;
    default:
      break;
  }
  // The acting steps need a screen that has settled.
  if (scene == nullptr || secondsOnScreen < kSettle) {
    why = scene == nullptr ? "a scene transition did not end" : "the screen did not settle";
    return false;
  }
  switch (step.kind) {
    case PlayStep::Kind::Press: {
      Node* node = player_touch::findReachable(scene, step.target, true, why);
      if (node == nullptr) return false;
      const platform::Vec2 at = player_touch::pressPoint(node);
      // The press may remove the button (a guide's circle goes with its guide): name it first.
      const std::string pressed = node->getTypeName();
      // The checker comes before the tap, while the node and the screen are still as found.
      if (m_checker != nullptr) m_checker->onAct(scene, now, stepName(m_next), TourChecker::Act::Press, node, &step.target);
      player_touch::tapAt(at);
      char text[160];
      std::snprintf(text, sizeof text, "pressed %s at (%.0f, %.0f) on ", pressed.c_str(), at.x, at.y);
      done = text + screen;
      return true;
    }
    case PlayStep::Kind::Type: {
      Node* node = player_touch::findReachable(scene, step.target, true, why);
      if (node == nullptr) return false;
      auto* box = dynamic_cast<platform::EditBox*>(node);
      if (box == nullptr) {
        why = node->getTypeName() + " " + step.target.describe() + " is not an edit box";
        return false;
      }
      // The tap opens the keyboard on a phone; headless the box is opened for it.
      const platform::RefPtr<platform::EditBox> hold(box);
      // hold keeps the box alive through the tap and the editing calls, even if one of them takes
      // it out of the scene.
      if (m_checker != nullptr) m_checker->onAct(scene, now, stepName(m_next), TourChecker::Act::Type, box, &step.target);
      player_touch::tapAt(player_touch::pressPoint(box));
      if (!box->isEditing() && !box->beginEditing()) {
        why = "the edit box " + step.target.describe() + " does not open";
        return false;
      }
      const size_t taken = box->insertText(step.text);
      box->endEditing(step.pressReturn);
      done = "typed " + std::to_string(taken) + " characters, the box shows \"" + box->getText() + "\"";
      return true;
    }
    case PlayStep::Kind::Drag: {
      // Both ends are found and turned into points before anything is touched, so a missing end
      // leaves the screen as it was.
      Node* from = player_touch::findReachable(scene, step.target, false, why);
      if (from == nullptr) return false;
      Node* to = player_touch::findReachable(scene, step.to, false, why);
      if (to == nullptr) return false;
      const platform::Vec2 a = player_touch::pressPoint(from);
      const platform::Vec2 b = player_touch::pressPoint(to);
      if (m_checker != nullptr) m_checker->onAct(scene, now, stepName(m_next), TourChecker::Act::Drag);
      player_touch::dragBetween(a, b);
      char text[160];
      std::snprintf(text, sizeof text, "dragged from (%.0f, %.0f) to (%.0f, %.0f) on ", a.x, a.y, b.x, b.y);
      done = text + screen;
      return true;
    }
    case PlayStep::Kind::Back:
      // The back key under the spinner ends the game; a player waits for the spinner first.
      if (showsClass(scene, "WaitProgress")) {
        why = "the spinner is on screen";
        return false;
      }
      if (m_checker != nullptr) m_checker->onAct(scene, now, stepName(m_next), TourChecker::Act::Back);
      player_touch::pressBack();
      done = "pressed back on " + screen;
      return true;
    case PlayStep::Kind::Snapshot:
      // Without a snapshot callback the step counts as done, so the same script runs with or
      // without a folder.
      if (!m_snapshot) {
        done = "no snapshot folder; skipped";
        return true;
      }
      if (!m_snapshot(step.text)) {
        why = "the snapshot " + step.text + " could not be written";
        return false;
      }
      done = "wrote " + step.text + ".png of " + screen;
      return true;
    default:
      return false;
  }
}
