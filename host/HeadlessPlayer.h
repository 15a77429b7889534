#pragma once

#include <string>
#include <vector>

namespace platform {
class Node;
class Scene;
}  // namespace platform

// The player of a headless run: on the way into the game it presses what a player presses,
// through real touches at the buttons' centres. Once per visit of a scene, a moment after it
// finished entering: the login button of the server box on the server selection, the start
// button on actor creation (which sends the name the dice proposed). The gateway's public
// notice is read for the same moment and closed by a tap beside it. Main thread.
class HeadlessPlayer {
 public:
  struct Step {
    std::string scene;      // class name of the scene
    std::string container;  // class name of the node the button is in; empty: anywhere
    int tag = 0;            // the button's tag
    std::string what;       // printed when pressed
  };

  HeadlessPlayer();

  // Called once a frame with the scene that has finished entering (null during a transition)
  // and the seconds since it arrived. Returns the step's text when it pressed something.
  std::string onFrame(platform::Scene* scene, double secondsOnScreen);

  // The button with `tag` that a touch could start on now, under a node of class `container`
  // (anywhere under `root` when empty); null when there is none.
  static platform::Node* findButton(platform::Node* root, const std::string& container, int tag);
  // A tap (began, ended) at the node's centre; false when it cannot take the touch there.
  static bool tap(platform::Node* button);
  // A tap at a corner of the window outside the popup's board; false when none is outside.
  static bool tapBeside(platform::Node* popup);

  static constexpr double kPause = 0.5;

 private:
  // The notice being read, and since when (in the caller's seconds on screen).
  bool closeNotice(platform::Scene* scene, double secondsOnScreen);

  std::vector<Step> m_steps;
  const platform::Scene* m_lastScene = nullptr;
  bool m_pressed = false;
  const platform::Node* m_notice = nullptr;
  double m_noticeSince = 0.0;
};
