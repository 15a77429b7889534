#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace platform {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;

// Extra facts a node type adds to its line in a scene-graph dump ("text", "frame", "state"...).
// Fields appear in the order they are added.
class NodeDescription {
 public:
  void add(const std::string& key, const std::string& value) { m_fields.emplace_back(key, value); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }

 private:
  std::vector<std::pair<std::string, std::string>> m_fields;
};

// The scene-graph node. Children are retained and kept sorted by local z-order, equal z in order of
// arrival.
//
// Lifecycle, when a node comes on screen (added to a running parent, or its scene starts): the
// parent's onEnter runs before its children's (Node::onEnter marks the node running and resumes its
// timers, actions and listeners, then enters the children); onEnterTransitionDidFinish follows the
// same order once any scene transition is over. Leaving the screen runs onExitTransitionDidStart and
// onExit, parent before children; onExit pauses. `cleanup` (removal with cleanup) stops actions and
// timers for good. A subclass overrides a hook and calls the base version.
class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  virtual bool init();

  // ---- hierarchy
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);

  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
  template <typename T>
  T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }

  const std::vector<Node*>& getChildren() const { return m_children; }
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }

  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_localZOrder; }
  void reorderChild(Node* child, int localZOrder);

  virtual void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  virtual void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }

  // The scene this node is in, or null.
  Scene* getScene() const;

  // ---- geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  Vec2 getAnchorPointInPoints() const;

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }

  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale when both are equal; otherwise the x scale as well (callers read one figure).
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }

  virtual void setFlippedX(bool flipped) { m_flippedX = flipped; }
  bool isFlippedX() const { return m_flippedX; }

  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }
  // Visible together with every ancestor.
  bool isVisibleInTree() const;

  // Node space -> parent space.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // The node's rectangle (0, 0, content size) in its parent's space.
  virtual Rect getBoundingBox() const;
  // Whether a point in world space lies on the node's rectangle; widgets narrow or widen it.
  virtual bool hitTest(const Vec2& worldPoint) const;

  // ---- opacity and colour; with cascading on, children show their own value times the parent's.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return m_realOpacity; }
  uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_realColor; }
  const Color3B& getDisplayedColor() const { return m_displayedColor; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // ---- lifecycle
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return m_running; }

  // ---- actions (an action run while the node is off screen starts when it comes on screen)
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // ---- timers bound to this node (paused while it is off screen; the node is held while a
  // callback runs, so a callback may remove the node and go on using it). Scheduling a key that
  // is live replaces it (see Scheduler::schedule).
  void schedule(SchedulerFunc callback, const std::string& key);
  void schedule(SchedulerFunc callback, float interval, const std::string& key);
  void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt);

  // Pauses / resumes this node's timers, actions and touch listeners. A pause holds for timers
  // and actions started while paused, and after stopAllActions or unscheduleAllCallbacks.
  virtual void pause();
  virtual void resume();

  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;

  // ---- introspection for dumps
  // The type shown in dumps: the class name of the object unless a subclass says otherwise.
  virtual std::string getTypeName() const;
  // Adds what this node shows (text, frame, state) to its dump line.
  virtual void describe(NodeDescription& out) const;

  // The order in which nodes were added anywhere; ties of z-order are kept in it.
  unsigned getOrderOfArrival() const { return m_orderOfArrival; }

 public:
  Node();

 protected:
  ~Node() override;

  bool isTransitionFinished() const { return m_transitionFinished; }

 private:
  SchedulerFunc holdingSelf(SchedulerFunc callback);
  void insertChild(Node* child, int localZOrder);
  void detachChild(size_t index, bool cleanup);
  // The child's place, found by its z-order and arrival (the order the children are kept in).
  size_t indexOfChild(const Node* child) const;
  // Drops the slots of children that removeAllChildren took down and has not erased yet.
  void eraseDetachedSlots();
  void propagateOpacity();
  void propagateColor();

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  // removeAllChildren erases the slots of the children it took down in one pass at its end; until
  // then they stay in m_children with another parent (or none).
  bool m_hasDetachedSlots = false;
  int m_localZOrder = 0;
  unsigned m_orderOfArrival = 0;
  int m_tag = INVALID_TAG;
  std::string m_name;

  Vec2 m_position;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  float m_rotation = 0.0f;
  bool m_flippedX = false;
  bool m_visible = true;

  uint8_t m_realOpacity = 255;
  uint8_t m_displayedOpacity = 255;
  Color3B m_realColor;
  Color3B m_displayedColor;
  bool m_cascadeOpacity = true;
  bool m_cascadeColor = true;

  bool m_running = false;
  bool m_transitionFinished = false;
};

}  // namespace platform
