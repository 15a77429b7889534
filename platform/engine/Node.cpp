/*
 * Implements the scene tree: ownership and order of children, transforms, inherited colour and
 * opacity, the enter and exit hooks, and access to the director's scheduler, action manager and
 * event dispatcher. A parent holds one reference per child and keeps its list sorted by z-order,
 * then by arrival. Entering a running tree resumes a node's timers, actions and listeners, and
 * leaving pauses them, so work added to a node that is not running waits for onEnter. Hooks may
 * change the tree, so the walks that call them use retained copies and check m_parent again.
 */
#include "platform/engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/base/Log.h"
#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"

namespace platform {

namespace {
// Shared by all nodes and rising, so it orders siblings of equal z-order by when they were
// inserted or reordered.
unsigned s_nextOrderOfArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}  // namespace

Node::Node() = default;

// A child may outlive its parent through other references, so its parent pointer is cleared before
// the release.
Node::~Node() {
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
  // The managers know this node by its address, so entries left behind would refer to a dead node.
  // If no director exists there is nothing to clear.
  if (Director* director = Director::peekInstance()) {
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
  }
}

Node* Node::create() { return createWithInit<Node>(); }

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const {
  return Director::getInstance()->getEventDispatcher();
}

// ---- hierarchy

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->m_localZOrder : 0); }

// Keeps the tag the child already has. A null child passes through to the overload below, which
// logs it.
void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child != nullptr ? child->m_tag : INVALID_TAG);
}

// The checks come before any change, so a refused child keeps its tag, z-order and parent.
void Node::addChild(Node* child, int localZOrder, int tag) {
  if (child == nullptr) {
    log("Node::addChild: null child");
    return;
  }
  if (child->m_parent != nullptr) {
    log("Node::addChild: the child already has a parent");
    return;
  }
  if (child == this) {
    log("Node::addChild: a node cannot be its own child");
    return;
  }
  child->m_tag = tag;
  insertChild(child, localZOrder);
}

// Sets the name and leaves the tag as it is.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child == nullptr) {
    log("Node::addChild: null child");
    return;
  }
  if (child->m_parent != nullptr) {
    log("Node::addChild: the child already has a parent");
    return;
  }
  if (child == this) {
    log("Node::addChild: a node cannot be its own child");
    return;
  }
  child->m_name = name;
  insertChild(child, localZOrder);
}

// Puts a checked child in its place, gives it the inherited colour and opacity, and brings it on
// stage if this node is running.
void Node::insertChild(Node* child, int localZOrder) {
  // A child taken down by removeAllChildrenWithCleanup may still occupy a slot. If it were added
  // back now, its old slot would count as valid again and it would be listed twice.
  eraseDetachedSlots();
  child->retain();
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = s_nextOrderOfArrival++;
  // Finds the place after all children of the same z-order: 0 inserted into -1, 0, 0, 2 goes to
  // index 3. This agrees with the fresh arrival number, so the list stays sorted by both.
  auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                             [](int z, const Node* n) { return z < n->m_localZOrder; });
  m_children.insert(at, child);
  child->m_parent = this;
  // 255 and white are the neutral values that leave the child's own opacity and colour unchanged.
  child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
  child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
  // The child must be linked before it enters, since its hooks may look at its parent. If this
  // node's transition has finished already, no later call would tell the child, so it is told
  // here.
  if (m_running) {
    child->onEnter();
    if (m_transitionFinished) child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  if (tag == INVALID_TAG) return nullptr;
  for (Node* child : m_children) {
    // The parent test skips slots whose child has been taken down already.
    if (child->m_tag == tag && child->m_parent == this) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* child : m_children) {
    if (child->m_name == name && child->m_parent == this) return child;
  }
  return nullptr;
}

// Takes one child down in order: exit hooks while it is still linked, cleanup if asked, then the
// unlinking. The index is only good until the first hook runs.
void Node::detachChild(size_t index, bool cleanup) {
  Node* child = m_children[index];
  // Hold the child through its exit hooks, which may remove other children of ours.
  child->retain();
  if (m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // A hook may have removed the child already, and then its list reference is gone too.
  if (child->m_parent == this) {
    eraseDetachedSlots();
    // Looked up again, as the hooks may have shifted the list.
    const size_t at = indexOfChild(child);
    if (at < m_children.size()) m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(at));
    child->m_parent = nullptr;
    // This drops the list's reference; the release after it drops the hold taken above and may
    // destroy the child.
    child->release();
  }
  child->release();
}

// Binary search by z-order, then arrival. Returns the size of the list when the child is absent,
// which callers must check before erasing.
size_t Node::indexOfChild(const Node* child) const {
  auto before = [](const Node* n, const Node* c) {
    if (n->m_localZOrder != c->m_localZOrder) return n->m_localZOrder < c->m_localZOrder;
    return n->m_orderOfArrival < c->m_orderOfArrival;
  };
  auto it = std::lower_bound(m_children.begin(), m_children.end(), child, before);
  if (it != m_children.end() && *it == child) return static_cast<size_t>(it - m_children.begin());
  // Not where its order puts it (a z-order set behind the parent's back): look everywhere.
  it = std::find(m_children.begin(), m_children.end(), child);
  return static_cast<size_t>(it - m_children.begin());
}

// The flag makes this cheap when nothing is pending. Needed before code that searches, inserts or
// erases by position, because a detached child may since have got another z-order and break the
// sorting.
void Node::eraseDetachedSlots() {
  if (!m_hasDetachedSlots) return;
  m_hasDetachedSlots = false;
  m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                  [this](const Node* child) { return child->m_parent != this; }),
                   m_children.end());
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->m_parent != this) return;
  eraseDetachedSlots();
  const size_t at = indexOfChild(child);
  if (at >= m_children.size()) return;
  detachChild(at, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  // Screens remove by tag what may or may not be there; an absent child is no news.
  Node* child = getChildByTag(tag);
  if (child != nullptr) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  Node* child = getChildByName(name);
  if (child == nullptr) {
    log("Node::removeChildByName: no child named \"%s\"", name.c_str());
    return;
  }
  removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Exit hooks may add or remove children; take them down one at a time from a stable copy. A
  // child taken down leaves its slot until the end, where every slot goes in one pass: erasing
  // each at once would move the rest of the list once per child.
  RefPtr<Node> hold(this);
  eraseDetachedSlots();
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // An earlier child's hook may have removed this one or moved it to another parent. Children
    // that a hook adds are not in the copy and stay.
    if (child->m_parent != this) continue;
    if (m_running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    // Its own hooks may have detached it, and then the list's reference must not be released
    // again.
    if (child->m_parent != this) continue;
    // The copy holds the child until the slots are erased.
    child->m_parent = nullptr;
    child->release();
    m_hasDetachedSlots = true;
  }
  eraseDetachedSlots();
  for (Node* child : children) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // The parent's reference may be the last one, so nothing of this node is used after the call.
  if (m_parent != nullptr) m_parent->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
  // Goes through the parent so that its list stays sorted; without a parent the value is simply
  // stored until insertion.
  if (m_parent != nullptr) {
    m_parent->reorderChild(this, z);
  } else {
    m_localZOrder = z;
  }
}

// Moves the child within the list without running hooks or changing reference counts.
void Node::reorderChild(Node* child, int localZOrder) {
  if (child == nullptr || child->m_parent != this) return;
  eraseDetachedSlots();
  const size_t index = indexOfChild(child);
  if (index >= m_children.size()) return;
  m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
  child->m_localZOrder = localZOrder;
  // A new arrival number puts the child behind its equals, even when the z-order is unchanged:
  // setting 0 again on the first of three children at 0 makes it the last, so it is drawn on top
  // of them.
  child->m_orderOfArrival = s_nextOrderOfArrival++;
  auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                             [](int z, const Node* n) { return z < n->m_localZOrder; });
  m_children.insert(at, child);
}

// The topmost ancestor, or null when that is not a Scene, as in a tree not yet attached to one.
Scene* Node::getScene() const {
  const Node* node = this;
  while (node->m_parent != nullptr) node = node->m_parent;
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---- geometry

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
  return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) { m_contentSize = size; }

void Node::setScale(float scale) {
  m_scaleX = scale;
  m_scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }
void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }
void Node::setRotation(float degrees) { m_rotation = degrees; }

// One hidden ancestor is enough to hide the node. Being outside a scene does not count as hidden.
bool Node::isVisibleInTree() const {
  for (const Node* node = this; node != nullptr; node = node->m_parent) {
    if (!node->m_visible) return false;
  }
  return true;
}

AffineTransform Node::getNodeToParentTransform() const {
  // Position, then clockwise rotation and scale about the anchor point.
  const float radians = -m_rotation * kDegreesToRadians;
  const float cosR = std::cos(radians);
  const float sinR = std::sin(radians);
  const Vec2 anchor = getAnchorPointInPoints();
  AffineTransform t;
  t.a = cosR * m_scaleX;
  t.b = sinR * m_scaleX;
  t.c = -sinR * m_scaleY;
  t.d = cosR * m_scaleY;
  // The shift makes the anchor land on the position. At position (100, 50), size 40 by 20, anchor
  // (0.5, 0.5), scale 2 and no rotation, the anchor is (20, 10) in points, so tx = 100 - 40 = 60
  // and ty = 50 - 20 = 30; the point (20, 10) then maps to (60 + 40, 30 + 20), the position again.
  t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

// Climbs from the node to the root, wrapping the result in each ancestor's transform. Nothing is
// cached, so the cost grows with depth but the answer reflects the current positions.
AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
    t = p->getNodeToParentTransform().concat(t);
  }
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// The AR variants measure from the anchor point and not the bottom-left corner. For a 40 by 20
// node anchored at its middle, node-space (20, 10) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's coordinates. Children that stick out are not counted.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, m_contentSize));
}

// The point is brought into the node's own space, so a rotated node is tested against its true
// outline and not its bounding box. Visibility and children play no part.
bool Node::hitTest(const Vec2& worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  return Rect(Vec2::ZERO, m_contentSize).containsPoint(local);
}

// ---- opacity and colour

void Node::setOpacity(uint8_t opacity) {
  // The node's own value is stored apart from the displayed one, so a parent's fading never alters
  // it.
  m_realOpacity = opacity;
  uint8_t parentOpacity = 255;
  if (m_parent != nullptr && m_parent->m_cascadeOpacity) parentOpacity = m_parent->m_displayedOpacity;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Scales by the parent's share and rounds down: 128 under a parent displayed at 128 gives 16384
  // / 255 = 64. The product is computed as int, so it does not overflow.
  m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
  propagateOpacity();
}

void Node::propagateOpacity() {
  // With cascading off the children are shown as if the parent were opaque.
  const uint8_t mine = m_cascadeOpacity ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(mine);
}

void Node::setColor(const Color3B& color) {
  m_realColor = color;
  Color3B parentColor = Color3B::WHITE;
  if (m_parent != nullptr && m_parent->m_cascadeColor) parentColor = m_parent->m_displayedColor;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled like opacity: 200 under 100 gives 20000 / 255 = 78. White leaves the
  // colour as it is.
  m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                             static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                             static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
  propagateColor();
}

void Node::propagateColor() {
  const Color3B mine = m_cascadeColor ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(mine);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  m_cascadeOpacity = enabled;
  // The node's own displayed value does not depend on its flag, only what the children receive, so
  // just they are refreshed.
  propagateOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
  m_cascadeColor = enabled;
  propagateColor();
}

// ---- lifecycle

void Node::onEnter() {
  // The node is marked running and resumed before its children enter, so a child added by one of
  // their hooks is brought in by insertChild at once.
  m_transitionFinished = false;
  m_running = true;
  resume();
  // A copy: an onEnter may add or remove siblings.
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // A sibling's hook may have removed this child, or removed and added it again, in which case
    // it has entered already.
    if (child->m_parent == this && !child->m_running) child->onEnter();
  }
  for (Node* child : children) child->release();
}

void Node::onEnterTransitionDidFinish() {
  // Set before the walk, so a child added by a hook gets this call from insertChild and is not
  // missed for being absent from the copy.
  m_transitionFinished = true;
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
  }
  for (Node* child : children) child->release();
}

void Node::onExitTransitionDidStart() {
  // Only passes the news down. Nothing is paused yet and no flags change; that is left to onExit.
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->m_parent == this) child->onExitTransitionDidStart();
  }
  for (Node* child : children) child->release();
}

void Node::onExit() {
  // Pausing comes first, so touch listeners hear their cancels while the node is still running and
  // its children have not exited yet.
  pause();
  m_running = false;
  m_transitionFinished = false;
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->m_parent == this && child->m_running) child->onExit();
  }
  for (Node* child : children) child->release();
}

void Node::cleanup() {
  // Ends the actions and timers for good, where onExit only pauses them. Event listeners are kept,
  // so they work again if the node is added back.
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) child->cleanup();
  for (Node* child : children) child->release();
}

// Covers this node only; in onExit and onEnter each child makes its own call.
void Node::pause() {
  Director* director = Director::getInstance();
  director->getScheduler()->pauseTarget(this);
  director->getActionManager()->pauseTarget(this);
  director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  Director* director = Director::getInstance();
  director->getScheduler()->resumeTarget(this);
  director->getActionManager()->resumeTarget(this);
  director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- actions

Action* Node::runAction(Action* action) {
  if (action == nullptr) {
    log("Node::runAction: null action");
    return nullptr;
  }
  // Added paused while the node is not running, so the action begins at onEnter and loses no time
  // before it.
  getActionManager()->addAction(action, this, !m_running);
  return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
  return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- timers

SchedulerFunc Node::holdingSelf(SchedulerFunc callback) {
  // The node's destructor unschedules it, so it is alive when the callback starts; held, it
  // stays alive until the callback returns even if the callback removes it from the tree.
  return [this, callback = std::move(callback)](float dt) {
    RefPtr<Node> hold(this);
    callback(dt);
  };
}

// The repeating overloads differ only in their defaults and end in the full version: interval 0,
// no end and no delay here.
void Node::schedule(SchedulerFunc callback, const std::string& key) {
  schedule(std::move(callback), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  // Timers of a node that is not running start out paused, as actions do. The callback is wrapped
  // by holdingSelf so that it may remove its own node.
  getScheduler()->schedule(holdingSelf(std::move(callback)), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
  getScheduler()->scheduleOnce(holdingSelf(std::move(callback)), this, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
  return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  Scheduler* scheduler = getScheduler();
  // Asked before the timers are dropped, as the state is put back afterwards.
  const bool paused = scheduler->isTargetPaused(this);
  scheduler->unscheduleAllForTarget(this);
  // Still off screen after losing its timers: later timers must wait for onEnter too.
  if (paused) scheduler->pauseTarget(this);
}

void Node::scheduleUpdate(int priority) {
  // Wrapped like the other timers, so update may take its own node out of the tree.
  getScheduler()->scheduleUpdate(holdingSelf([this](float dt) { update(dt); }), this, priority, !m_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

// ---- introspection

std::string Node::getTypeName() const {
  // typeid on the object gives the class it really is, so a subclass reports its own name.
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the raw name when demangling fails. The text is copied into the string before
  // the buffer is freed.
  std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so it needs free; on failure the pointer is
  // null and free ignores it.
  std::free(demangled);
  // Drop namespaces: the dump shows "Sprite", not "platform::Sprite".
  const size_t colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

void Node::describe(NodeDescription&) const {}

}  // namespace platform
