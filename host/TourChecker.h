#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "PlayerTouch.h"

namespace platform {
class Node;
class Scene;
}  // namespace platform

// Watches every step of a play script for what a screen owes the player whatever the server
// answers, and reports each broken rule once, naming the step, the screen, the request and the
// rule:
//   - the spinner (WaitProgress) leaves within a second of the answer (or refusal) to the
//     requests it waits for (those that left within a second of its coming up);
//   - one press sends a request once: no request (class and fields) leaves twice between one
//     acting step and the next (the heartbeat goes on its own clock);
//   - a send the link refused changes nothing: no spinner comes up for a press made while the
//     link is down;
//   - under refusals, the pressed button works again once the refusal has come (it can be
//     pressed, and no spinner covers it), or its popup closed;
//   - the back key leads from any screen back to the hub (the player reports it where it goes
//     back to the hub on its own, see ScriptedPlayer).
// It learns what the client sent and what the server answered from the dev server's log (one JSON
// object a line: requests with "class" and the number of messages "sends" that answer them, and
// "sent" events naming the request each message answers), read as it grows. Main thread.
class TourChecker {
 public:
  using Print = std::function<void(const std::string& line)>;

  // A second and a little: the client takes the answer off its queue on its next receive tick.
  static constexpr double kSpinnerGrace = 1.25;
  // A request that leaves this soon after a press is the press's.
  static constexpr double kPressWindow = 1.0;

  // `known`: texts of breaches the screens are known to make; a line containing one is printed
  // as known and broken() leaves it out.
  TourChecker(std::string serverLog, bool refusing, Print print, std::vector<std::string> known = {});
  // The texts of a known-breaches file (one a line, "#" comments); false when it cannot be read.
  static bool readKnown(const std::string& path, std::vector<std::string>& known);

  // Once a frame, after the player: reads what the server logged since and checks the screen.
  // `step` names the step running now.
  void onFrame(platform::Scene* scene, double now, const std::string& step);
  enum class Act { Press, Type, Drag, Back };
  // The player is about to act on `scene`; `pressed` is the node a press or type touches,
  // `target` how the step named it (both null for a drag or the back key).
  void onAct(platform::Scene* scene, double now, const std::string& step, Act act, platform::Node* pressed = nullptr,
             const player_touch::Target* target = nullptr);
  // The application ended while the script played.
  void onApplicationEnded(double now);
  // A broken rule that the player found.
  void report(const std::string& step, const std::string& screen, const std::string& request,
              const std::string& rule);

  const std::vector<std::string>& broken() const { return m_broken; }
  size_t knownSeen() const { return m_knownSeen; }
  // Refusals delivered so far.
  int refusals() const { return m_refusals; }

 private:
  struct Request {
    std::string name;  // "ReqFooMessage {fields}"
    int pending = 0;   // messages still to come
    bool refused = false;
    double sentAt = 0.0;
    double settledAt = -1.0;  // when the last message came
  };
  // The press whose answer the refusal rule waits for.
  struct PressWatch {
    bool active = false;
    bool pressed = false;  // a press or type, with the button's target
    std::string step;
    const platform::Scene* scene = nullptr;
    player_touch::Target target;
    // The window the button is on (null on the scene), and the scene: compared, never followed.
    const platform::Node* popup = nullptr;
    double at = 0.0;
    std::vector<std::string> requests;  // keys into m_requests
    double settledAt = -1.0;
    bool linkDown = false;
  };

  void readLog(double now);
  void onLine(const nlohmann::json& line, double now);
  void checkPressAfterRefusal(platform::Scene* scene, double now);
  static std::string keyOf(const nlohmann::json& line, const char* frameKey);

  std::string m_path;
  bool m_refusing;
  Print m_print;
  std::ifstream m_log;
  std::string m_partial;

  std::map<std::string, Request> m_requests;  // by server, connection and frame
  std::vector<std::string> m_recent;          // the screens' requests, oldest first
  int m_refusals = 0;

  std::string m_step;
  std::string m_screen;
  bool m_acted = false;
  bool m_lastActWasBack = false;
  std::map<std::string, int> m_sentSinceAct;  // the requests since the last act, by class and fields
  PressWatch m_press;

  bool m_spinnerOn = false;
  double m_spinnerSince = 0.0;
  bool m_spinnerReported = false;
  // The requests that left about when the spinner came up: what it waits for. A spinner with
  // none (a timed pause) is not judged.
  std::vector<std::string> m_spinnerRequests;

  std::vector<std::string> m_known;
  std::vector<std::string> m_broken;
  size_t m_knownSeen = 0;
};
