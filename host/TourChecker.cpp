#include "TourChecker.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "PlayScript.h"
#include "net/SocketThread.h"
#include "platform/engine/Scene.h"
#include "uikit/PopUI.h"

using Json = nlohmann::json;

namespace {

const char* const kSpinner = "WaitProgress";
// Goes out on its own clock, whatever the player does.
const char* const kHeartbeat = "ReqHeartMessage";

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", value);
  return text;
}

// The window on the scene that `node` belongs to, or null when it lies on the scene itself.
const platform::Node* windowOf(const platform::Node* node) {
  for (; node != nullptr; node = node->getParent()) {
    if (dynamic_cast<const PopUI*>(node) != nullptr) return node;
  }
  return nullptr;
}

bool onScreen(platform::Scene* scene, const platform::Node* window, const platform::Node* under) {
  for (platform::Node* child : (under != nullptr ? under : scene)->getChildren()) {
    if (child == window && child->isRunning()) return true;
    if (onScreen(scene, window, child)) return true;
  }
  return false;
}

}  // namespace

TourChecker::TourChecker(std::string serverLog, bool refusing, Print print, std::vector<std::string> known)
    : m_path(std::move(serverLog)), m_refusing(refusing), m_print(std::move(print)), m_known(std::move(known)) {}

bool TourChecker::readKnown(const std::string& path, std::vector<std::string>& known) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') known.push_back(line);
  }
  return true;
}

std::string TourChecker::keyOf(const Json& line, const char* frameKey) {
  return line.value("server", "?") + "#" + line.value("connection", Json()).dump() + "/" +
         line.value(frameKey, Json()).dump();
}

void TourChecker::readLog(double now) {
  if (m_path.empty()) return;
  if (!m_log.is_open()) {
    m_log.open(m_path);
    if (!m_log.is_open()) return;
  }
  char chunk[8192];
  for (;;) {
    m_log.read(chunk, sizeof chunk);
    const std::streamsize got = m_log.gcount();
    if (got > 0) m_partial.append(chunk, static_cast<size_t>(got));
    if (!m_log) break;
  }
  // At the end for now: the server writes on.
  m_log.clear();
  size_t end = 0;
  while ((end = m_partial.find('\n')) != std::string::npos) {
    const Json line = Json::parse(m_partial.substr(0, end), nullptr, false);
    m_partial.erase(0, end + 1);
    if (line.is_object()) onLine(line, now);
  }
}

void TourChecker::onLine(const Json& line, double now) {
  if (line.contains("class") && line["class"].is_string()) {
    Request request;
    request.name = line["class"].get<std::string>();
    const std::string fields = line.value("fields", Json()).dump();
    request.pending = line.value("sends", 0);
    request.sentAt = now;
    // Nothing to come (no answer expected, or it came ahead of the request): settled as it left.
    // A request no rule answers is never settled: the dev server names it as a problem.
    if (request.pending == 0 && (line.value("answered", false) || line.value("expectsNoAnswer", false))) {
      request.settledAt = now;
    }
    const std::string key = keyOf(line, "frame");
    if (request.name != kHeartbeat) {
      if (m_acted && ++m_sentSinceAct[request.name + " " + fields] == 2) {
        report(m_step, m_screen, request.name + " " + fields, "one press sends a request once, and this one left twice");
      }
      if (m_acted && m_press.active && now - m_press.at <= kPressWindow) m_press.requests.push_back(key);
      if (m_spinnerOn && now - m_spinnerSince <= kPressWindow) m_spinnerRequests.push_back(key);
      m_recent.push_back(key);
      if (m_recent.size() > 32) m_recent.erase(m_recent.begin());
    }
    request.name += " " + fields;
    m_requests[key] = request;
    return;
  }
  if (line.value("event", "") != "sent") return;
  auto found = m_requests.find(keyOf(line, "requestFrame"));
  if (found == m_requests.end() || found->second.pending == 0) return;
  Request& request = found->second;
  // Under refusals a result code is what every screen's request gets instead of its records.
  if (m_refusing && line.value("message", "") == "ResMsgCodeMessage" && !request.refused) {
    request.refused = true;
    ++m_refusals;
  }
  if (--request.pending == 0) request.settledAt = now;
}

void TourChecker::onFrame(platform::Scene* scene, double now, const std::string& step) {
  m_step = step;
  m_screen = describeScreen(scene);
  readLog(now);

  const bool spinner = showsClass(scene, kSpinner);
  if (spinner && !m_spinnerOn) {
    m_spinnerOn = true;
    m_spinnerSince = now;
    m_spinnerReported = false;
    m_spinnerRequests.clear();
    for (const std::string& key : m_recent) {
      if (m_requests[key].sentAt >= now - kPressWindow) m_spinnerRequests.push_back(key);
    }
  } else if (!spinner) {
    m_spinnerOn = false;
  }
  if (m_spinnerOn && !m_spinnerReported) {
    // A press the link could not send must not put up the spinner.
    if (m_press.active && m_press.linkDown && now - m_press.at <= kPressWindow) {
      m_spinnerReported = true;
      report(m_step, m_screen, "(not sent: the link is down)",
             "a send the link refused changes nothing on screen, yet the spinner came up");
    }
    // Every request the spinner waits for had its answer, over a second ago.
    double settled = -1.0;
    std::string last;
    for (const std::string& key : m_spinnerRequests) {
      const Request& request = m_requests[key];
      if (request.settledAt < 0.0) {
        settled = -1.0;
        break;
      }
      if (request.settledAt >= settled) {
        settled = request.settledAt;
        last = request.name;
      }
    }
    if (!m_spinnerReported && settled >= 0.0 && now - std::max(settled, m_spinnerSince) > kSpinnerGrace) {
      m_spinnerReported = true;
      report(m_step, m_screen, last,
             std::string("the spinner stays ") + seconds(now - settled) + " after the " +
                 (m_refusing ? "refusal" : "answer") + " to its request");
    }
  }
  checkPressAfterRefusal(scene, now);
}

void TourChecker::onAct(platform::Scene* scene, double now, const std::string& step, Act act, platform::Node* pressed,
                        const player_touch::Target* target) {
  // The press before is judged on the screen it left, before this act changes it.
  if (m_press.active && m_press.settledAt >= 0.0) checkPressAfterRefusal(scene, m_press.settledAt + kSpinnerGrace);
  m_acted = true;
  m_lastActWasBack = act == Act::Back;
  m_sentSinceAct.clear();
  m_press = PressWatch();
  m_press.active = true;
  m_press.step = step;
  m_press.scene = scene;
  m_press.at = now;
  m_press.linkDown = SocketThread::getInstance()->connected.load() == 0;
  if (pressed != nullptr && target != nullptr) {
    m_press.pressed = true;
    m_press.target = *target;
    m_press.popup = windowOf(pressed);
  }
}

void TourChecker::checkPressAfterRefusal(platform::Scene* scene, double now) {
  if (!m_press.active || !m_refusing || !m_press.pressed || m_press.requests.empty()) return;
  if (now - m_press.at <= kPressWindow) return;  // its requests may still be leaving
  bool refused = false;
  for (const std::string& key : m_press.requests) {
    const Request& request = m_requests[key];
    if (request.pending > 0) return;
    refused |= request.refused;
  }
  if (!refused) {
    m_press.active = false;
    return;
  }
  if (m_press.settledAt < 0.0) m_press.settledAt = now;
  if (now - m_press.settledAt < kSpinnerGrace) return;
  m_press.active = false;
  // Another screen now, or the window closed: nothing to press again.
  if (scene == nullptr || scene != m_press.scene) return;
  if (m_press.popup != nullptr && !onScreen(scene, m_press.popup, nullptr)) return;
  // A spinner still up is the spinner's rule.
  if (showsClass(scene, kSpinner)) return;
  std::string why;
  // Under a window the press opened (whose own request was refused) the button waits its turn.
  const bool pressable = player_touch::findReachable(scene, m_press.target, true, why) != nullptr;
  if (!pressable && why.find("covered by") == std::string::npos) {
    report(m_press.step, describeScreen(scene), m_requests[m_press.requests.front()].name,
           "after a refusal the pressed button works again, or its window closes; yet " + m_press.target.describe() +
               ": " + why);
  }
}

void TourChecker::onApplicationEnded(double now) {
  const bool afterBack = m_lastActWasBack && now - m_press.at <= kPressWindow;
  report(m_step, m_screen, afterBack ? "(the back key)" : "(none)",
         afterBack ? "the back key leads from any screen back to the hub, yet it ended the game"
                   : "the game ended while the script played");
}

void TourChecker::report(const std::string& step, const std::string& screen, const std::string& request,
                         const std::string& rule) {
  const std::string line = step + " on " + screen + ": " + request + ": " + rule;
  for (const std::string& text : m_known) {
    if (line.find(text) == std::string::npos) continue;
    ++m_knownSeen;
    m_print("check: known: " + line);
    return;
  }
  m_broken.push_back(line);
  m_print("check: " + line);
}
