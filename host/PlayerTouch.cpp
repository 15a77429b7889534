/*
 * Resolves a described target to a live node, decides whether a finger could press it at this
 * moment, and plays touches and keys into the engine's event dispatcher. A search walks the node
 * tree and gathers the matches. Each candidate is then tested for state, position, clipping and
 * covering windows, and the first that passes is returned, or else a reason in words. Nothing is
 * cached between calls, so an answer holds just for the tree as it stands. The senders test
 * nothing themselves, so a caller looks for a reachable node first.
 */
#include "PlayerTouch.h"

#include <cstdio>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/labels/Label.h"
#include "platform/nodes/Clipper.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/ImageButton.h"
#include "uikit/CustomButton.h"
#include "uikit/UIMaskLayer.h"

using platform::Node;
using platform::Vec2;

namespace player_touch {

namespace {

Vec2 centreOfRect(const Node* node) {
  const platform::Size size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// The order the dispatcher offers touches in, reversed: children below zero, the node, the rest.
void drawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
  // Relies on the children being sorted by local z order, since the first loop stops at the first
  // one not below zero. With children at z -1, 0 and 2 the numbers run: first child 0, the node 1,
  // then 2 and 3. A higher number lies nearer the finger.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(children[i], order, next);
  order[node] = next++;
  for (; i < children.size(); ++i) drawOrder(children[i], order, next);
}

void collectMasks(Node* node, std::vector<UIMaskLayer*>& masks) {
  if (auto* mask = dynamic_cast<UIMaskLayer*>(node)) masks.push_back(mask);
  for (Node* child : node->getChildren()) collectMasks(child, masks);
}

// The class of the window whose swallowing mask lies over the node, or empty. A mask covers the
// whole window and takes every touch that reaches it, so anything drawn below it is out of reach.
std::string coveringWindow(const Node* node) {
  // Numbers the whole running scene, then looks for an active mask with a higher number than the
  // node. Order has to be compared across the entire tree, because the mask and the node usually
  // sit in different branches.
  platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return std::string();
  std::unordered_map<const Node*, int> order;
  int next = 0;
  drawOrder(scene, order, next);
  const auto self = order.find(node);
  // A node outside the running scene has no number to compare, so no cover is reported for it.
  if (self == order.end()) return std::string();
  std::vector<UIMaskLayer*> masks;
  collectMasks(scene, masks);
  for (UIMaskLayer* mask : masks) {
    // Only a mask that would really take the touch counts: one already closing or not swallowing
    // lets it through to what lies below.
    if (!mask->isShown() || mask->isClosing() || !mask->isSwallowTouches() || !mask->isRunning() ||
        !mask->isVisibleInTree()) {
      continue;
    }
    // Drawn before the node means beneath it. The equal case is the node being the mask itself,
    // which does not cover itself.
    if (order[mask] <= self->second) continue;
    // The mask's parent is the window worth naming in a message; a mask placed directly on the
    // scene has no such parent and gives its own class.
    const Node* owner = mask->getParent() != nullptr && mask->getParent() != scene ? mask->getParent() : mask;
    return owner->getTypeName();
  }
  return std::string();
}

bool isButtonKind(const Node* node) {
  return dynamic_cast<const platform::Control*>(node) != nullptr ||
         dynamic_cast<const platform::ImageButton*>(node) != nullptr ||
         dynamic_cast<const CustomButton*>(node) != nullptr;
}

bool isEnabled(const Node* node) {
  if (auto* control = dynamic_cast<const platform::Control*>(node)) return control->isEnabled();
  if (auto* image = dynamic_cast<const platform::ImageButton*>(node)) return image->isEnabled() && image->isTouchEnabled();
  if (auto* custom = dynamic_cast<const CustomButton*>(node)) return custom->m_Enabled;
  return true;
}

// The node's own hit test at a world point, for the kinds that have one.
bool hits(const Node* node, const Vec2& at) {
  if (auto* control = dynamic_cast<const platform::Control*>(node)) {
    // A disabled control is measured by its plain hit test, because a drag may start on one and
    // the refusal check lets it come this far.
    return control->isEnabled() ? control->canClaimTouchAt(at) : control->hitTest(at);
  }
  if (auto* image = dynamic_cast<const platform::ImageButton*>(node)) return image->canClaimTouchAt(at);
  if (auto* custom = dynamic_cast<const CustomButton*>(node)) {
    const platform::Sprite* sprite = custom->getSprite();
    if (sprite == nullptr) return false;
    // Tested in the picture's own space, so its position, scale and rotation are already accounted
    // for.
    const Vec2 local = sprite->convertToNodeSpace(at);
    const platform::Size& size = sprite->getContentSize();
    return platform::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
  }
  return true;
}

}  // namespace

// A hidden node ends the search of its whole branch, and texts must match exactly. Ancestors are
// not looked at, so a node under a hidden parent can still match.
bool shows(const Node* node, const std::string& what) {
  if (!node->isVisible()) return false;
  if (auto* label = dynamic_cast<const platform::Label*>(node)) {
    if (label->getString() == what) return true;
  }
  if (auto* sprite = dynamic_cast<const platform::Sprite*>(node)) {
    if (sprite->getFrameName() == what) return true;
  }
  for (const Node* child : node->getChildren()) {
    if (shows(child, what)) return true;
  }
  return false;
}

namespace {

void collect(Node* node, const Target& target, bool inside, std::vector<Node*>& found) {
  // Once a container is met, everything below it stays inside, however deep. An empty container
  // name makes the root itself count as inside.
  const bool nowInside = inside || target.container.empty() || node->getTypeName() == target.container;
  if (nowInside) {
    // A tag wins over a picture, and a picture over a caption. A tag matches any kind of node,
    // while the other two match buttons only, so a plain label with the same text is not picked.
    const bool named = target.byTag              ? node->getTag() == target.tag
                       : !target.image.empty() ? isButtonKind(node) && imageOf(node) == target.image
                                               : isButtonKind(node) && captionOf(node) == target.caption;
    if (named && (target.shows.empty() || shows(node, target.shows))) found.push_back(node);
  }
  for (Node* child : node->getChildren()) collect(child, target, nowInside, found);
}

void sendTouch(platform::EventTouch::EventCode code, platform::Touch* touch) {
  platform::EventTouch event(code, {touch});
  platform::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void sendKey(platform::KeyCode code, bool down) {
  platform::EventKeyboard event(code, down);
  platform::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Depth first, the node before its children; empty labels are passed over so that a later one can
// supply the text.
std::string firstLabelText(const Node* node) {
  if (auto* label = dynamic_cast<const platform::Label*>(node)) {
    if (!label->getString().empty()) return label->getString();
  }
  for (const Node* child : node->getChildren()) {
    std::string text = firstLabelText(child);
    if (!text.empty()) return text;
  }
  return std::string();
}

}  // namespace

Vec2 pressPoint(const Node* node) {
  if (auto* custom = dynamic_cast<const CustomButton*>(node)) {
    if (custom->getSprite() != nullptr) return centreOfRect(custom->getSprite());
  }
  return centreOfRect(node);
}

// The checks run in order and the first that fails gives the reason. The wording matters:
// TourChecker searches it for "covered by" to tell a button waiting under a window from one that
// stays dead.
std::string refusal(const Node* node, bool needsButton) {
  if (node == nullptr) return "gone";
  if (needsButton && !isButtonKind(node)) return "not a button (" + node->getTypeName() + ")";
  if (!node->isRunning()) return "not on screen yet";
  if (!node->isVisibleInTree()) return "hidden";
  // A disabled button takes no press, yet a finger still lands on it: lists whose rows are
  // disabled buttons pick the row from their own touch listener.
  if (needsButton && !isEnabled(node)) return "disabled";
  const Vec2 at = pressPoint(node);
  const platform::Size window = platform::Director::getInstance()->getWinSize();
  // The far edges are outside: in a window 960 wide, x = 959 passes and x = 960 is refused.
  if (at.x < 0.0f || at.y < 0.0f || at.x >= window.width || at.y >= window.height) {
    char text[64];
    std::snprintf(text, sizeof text, "outside the screen at (%.0f, %.0f)", at.x, at.y);
    return text;
  }
  // One reason serves two cases: an ancestor clips the point, or the node's own hit test rejects
  // it.
  if (!platform::isPointInsideClippingAncestors(node, at) || !hits(node, at)) return "clipped away";
  const std::string cover = coveringWindow(node);
  if (!cover.empty()) return "covered by " + cover;
  return std::string();
}

std::string Target::describe() const {
  std::string text = byTag ? "tag " + std::to_string(tag)
                     : !image.empty() ? "image " + image
                                      : "\"" + caption + "\"";
  if (!shows.empty()) text += " showing " + shows;
  if (!container.empty()) text += " in " + container;
  return text;
}

std::vector<Node*> findAll(Node* root, const Target& target) {
  std::vector<Node*> found;
  if (root != nullptr) collect(root, target, false, found);
  return found;
}

std::string imageOf(const Node* node) {
  if (auto* image = dynamic_cast<const platform::ImageButton*>(node)) return image->getNormalFile();
  if (auto* button = dynamic_cast<const CustomButton*>(node)) {
    if (button->getSprite() != nullptr) return button->getSprite()->getFrameName();
  }
  if (auto* button = dynamic_cast<const platform::ControlButton*>(node)) {
    const platform::Scale9Sprite* normal = button->getBackgroundSpriteForState(platform::Control::State::NORMAL);
    if (normal != nullptr) return normal->getFrameName();
  }
  return std::string();
}

std::string captionOf(const Node* node) {
  // A control button's title is final even when empty; an image button without a title falls
  // through to the labels under it.
  if (auto* button = dynamic_cast<const platform::ControlButton*>(node)) return button->getCurrentTitle();
  if (auto* image = dynamic_cast<const platform::ImageButton*>(node)) {
    if (!image->getTitleText().empty()) return image->getTitleText();
  }
  return firstLabelText(node);
}

Node* findReachable(Node* root, const Target& target, bool needsButton, std::string& why) {
  const std::vector<Node*> found = findAll(root, target);
  why.clear();
  // A tag is shared by a button and, say, the strip it sits on: the other kinds do not count
  // when a button is wanted and one is there.
  bool anyButton = false;
  // Needs its own pass before any match is judged. If no match is a button, none is skipped and
  // the reason becomes "not a button".
  for (Node* node : found) anyButton = anyButton || isButtonKind(node);
  for (Node* node : found) {
    if (needsButton && anyButton && !isButtonKind(node)) continue;
    const std::string reason = refusal(node, needsButton);
    if (reason.empty()) return node;
    // Keeps the first candidate's reason; later failures do not overwrite it.
    if (why.empty()) why = node->getTypeName() + " " + target.describe() + " is " + reason;
  }
  if (found.empty()) why = "nothing with " + target.describe() + " on " + (root != nullptr ? root->getTypeName() : "(no scene)");
  return nullptr;
}

void tapAt(const Vec2& at) {
  // One touch object serves the whole gesture, so the release belongs to the same finger as the
  // press. It is held until the last event has been dispatched.
  platform::Touch* touch = new platform::Touch(0, at);
  sendTouch(platform::EventTouch::EventCode::BEGAN, touch);
  sendTouch(platform::EventTouch::EventCode::ENDED, touch);
  touch->release();
}

void dragBetween(const Vec2& from, const Vec2& to, int steps) {
  platform::Touch* touch = new platform::Touch(0, from);
  sendTouch(platform::EventTouch::EventCode::BEGAN, touch);
  // Below one step the loop would not run, and the touch would end where it began.
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // Each point is computed from the start, so errors do not add up: from x = 0 to 100 in 5 steps
    // gives 20, 40, 60, 80 and 100, the last being the target itself.
    touch->moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    sendTouch(platform::EventTouch::EventCode::MOVED, touch);
  }
  sendTouch(platform::EventTouch::EventCode::ENDED, touch);
  touch->release();
}

void pressBack() {
  sendKey(platform::KeyCode::KEY_BACK, true);
  sendKey(platform::KeyCode::KEY_BACK, false);
}

}  // namespace player_touch
