#include "PlayScript.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/data/JsonParts.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/EditBox.h"
#include "uikit/PopUI.h"

using Json = nlohmann::json;
using platform::Node;

namespace {

bool isSafeName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (unsigned char c : name) {
    if (std::isalnum(c) == 0 && c != '-' && c != '_') return false;
  }
  return true;
}

bool parseTarget(const Json& json, player_touch::Target& target, std::string& error) {
  if (!json.is_object()) {
    error = "a button is an object with \"tag\", \"caption\" or \"image\" (and \"in\")";
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "tag" && it.key() != "caption" && it.key() != "image" && it.key() != "in") {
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
  return true;
}

bool positiveSeconds(const Json& value, double& seconds) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!(number >= 0.0) || number > 3600.0) return false;
  seconds = number;
  return true;
}

const std::set<std::string> kActions = {"expect", "gone", "press", "type", "drag", "wait", "back", "snapshot"};
const std::set<std::string> kExtras = {"timeout", "note", "text", "return", "to"};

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
    step.text = value.get<std::string>();
    return true;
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

bool anyOfClass(Node* node, const std::string& name) {
  if (node->getTypeName() == name && node->isRunning() && node->isVisibleInTree()) return true;
  for (Node* child : node->getChildren()) {
    if (anyOfClass(child, name)) return true;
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
  if (!note.empty()) text += " (" + note + ")";
  return text;
}

bool parsePlayScript(const std::string& text, PlayScript& script, std::string& error) {
  script = PlayScript();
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

bool loadPlayScript(const std::string& path, PlayScript& script, std::string& error) {
  Json json;
  if (!readPlayScriptJson(path, json, error)) return false;
  if (!parsePlayScript(json.dump(), script, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::string describeScreen(platform::Scene* scene) {
  if (scene == nullptr) return "(a transition)";
  std::string text = scene->getTypeName();
  for (Node* child : scene->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr && child->isRunning()) text += " + " + child->getTypeName();
  }
  return text;
}

bool screenNames(const std::string& screen, const std::string& name) {
  size_t at = 0;
  while ((at = screen.find(name, at)) != std::string::npos) {
    const size_t end = at + name.size();
    if ((at == 0 || screen[at - 1] == ' ') && (end == screen.size() || screen[end] == ' ')) return true;
    at = end;
  }
  return false;
}

bool showsClass(platform::Scene* scene, const std::string& name) {
  return scene != nullptr && anyOfClass(scene, name);
}

ScriptedPlayer::ScriptedPlayer(PlayScript script, Snapshot snapshot, Print print)
    : m_script(std::move(script)), m_snapshot(std::move(snapshot)), m_print(std::move(print)) {}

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
  while (m_next < m_script.steps.size()) {
    const PlayStep& step = m_script.steps[m_next];
    if (!m_stepAnnounced) {
      platform::log("play: %s begins at %.2f s", stepName(m_next).c_str(), now);
      m_stepAnnounced = true;
    }
    std::string done;
    std::string why;
    if (!run(step, scene, secondsOnScreen, now, done, why)) {
      if (now - m_stepSince >= step.timeout) {
        m_failure = stepName(m_next) + " failed after " + secondsText(now - m_stepSince) + ": " + why;
        m_print("play: " + m_failure);
      }
      return;
    }
    m_print("play: " + stepName(m_next) + ": " + done + " at " + secondsText(now));
    ++m_next;
    m_stepSince = now;
    m_stepAnnounced = false;
    const bool touched = step.kind == PlayStep::Kind::Press || step.kind == PlayStep::Kind::Type ||
                         step.kind == PlayStep::Kind::Drag || step.kind == PlayStep::Kind::Back ||
                         step.kind == PlayStep::Kind::Wait;
    if (touched && m_next < m_script.steps.size()) return;
  }
  m_print("play: all " + std::to_string(m_script.steps.size()) + " steps done at " + secondsText(now));
}

bool ScriptedPlayer::run(const PlayStep& step, platform::Scene* scene, double secondsOnScreen, double now,
                         std::string& done, std::string& why) {
  const std::string screen = describeScreen(scene);
  switch (step.kind) {
    case PlayStep::Kind::Expect:
      if (!showsClass(scene, step.text)) {
        why = "no " + step.text + " on screen; on screen: " + screen;
        return false;
      }
      // A node inside the scene or a window is not named by the screen's description.
      done = screenNames(screen, step.text) ? "on screen: " + screen : "found " + step.text + " on " + screen;
      return true;
    case PlayStep::Kind::Gone:
      if (scene == nullptr || showsClass(scene, step.text)) {
        why = step.text + " is still on screen: " + screen;
        return false;
      }
      done = "on screen: " + screen;
      return true;
    case PlayStep::Kind::Wait:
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
      Node* from = player_touch::findReachable(scene, step.target, false, why);
      if (from == nullptr) return false;
      Node* to = player_touch::findReachable(scene, step.to, false, why);
      if (to == nullptr) return false;
      const platform::Vec2 a = player_touch::pressPoint(from);
      const platform::Vec2 b = player_touch::pressPoint(to);
      player_touch::dragBetween(a, b);
      char text[160];
      std::snprintf(text, sizeof text, "dragged from (%.0f, %.0f) to (%.0f, %.0f) on ", a.x, a.y, b.x, b.y);
      done = text + screen;
      return true;
    }
    case PlayStep::Kind::Back:
      player_touch::pressBack();
      done = "pressed back on " + screen;
      return true;
    case PlayStep::Kind::Snapshot:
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
