#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {
class Node;
}  // namespace platform

// What the headless players touch, and how: real touch events at a node's on-screen centre,
// refused where a player's finger could not make the press. Main thread.
namespace player_touch {

// Where a press on the node lands, in world (design) coordinates: the centre of its rectangle,
// or of its picture for a custom button (whose picture is its touch area).
platform::Vec2 pressPoint(const platform::Node* node);

// Empty when a finger could press the node now; otherwise why not: "hidden", "not on screen yet",
// "disabled", "outside the screen at (x, y)", "clipped away", "covered by PopupClass", "not a
// button". `needsButton`: only the kinds that take a press (control, image and custom buttons,
// edit boxes), enabled; otherwise any visible node will do (the start and end of a drag, a
// disabled button included).
std::string refusal(const platform::Node* node, bool needsButton = true);

// What a player picks a node by: a tag or a caption (a button's title, or a label's text on
// it), under a node of class `container` (anywhere under the root when empty).
struct Target {
  int tag = 0;
  bool byTag = false;
  std::string caption;
  std::string image;  // a button by its picture (the frame it shows at rest), when it has no tag
  std::string container;
  // And, when set, that it shows this: a label's text or a sprite's frame on it or under it (a
  // grid cell by what it holds, so that a step waits for the records that fill it).
  std::string shows;

  std::string describe() const;
};

// Every node the target names under `root`, depth first in child order (the container itself
// is searched too).
std::vector<platform::Node*> findAll(platform::Node* root, const Target& target);
// Whether the node or a visible one under it is a label with this text or a sprite with this frame.
bool shows(const platform::Node* node, const std::string& what);
// The picture a button shows at rest: an image button's normal frame, a sprite button's frame.
std::string imageOf(const platform::Node* node);
// The caption a node shows: a control or image button's title, or the first label text under it.
std::string captionOf(const platform::Node* node);

// The first node `target` names that a finger could press (or, with !needsButton, touch) now;
// null with the reason in `why` otherwise (no such node, or why the first one cannot be pressed).
platform::Node* findReachable(platform::Node* root, const Target& target, bool needsButton, std::string& why);

// A press and release at `at`.
void tapAt(const platform::Vec2& at);
// A press at `from`, `steps` moves to `to` and the release there.
void dragBetween(const platform::Vec2& from, const platform::Vec2& to, int steps = 5);
// The Android back key, down and up (the game reacts on release).
void pressBack();

}  // namespace player_touch
