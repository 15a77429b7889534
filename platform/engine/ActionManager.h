#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class Action;
class Node;

// Runs every action in the process. A target with actions is retained until its last action ends.
// Main thread only.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target` now; it advances from the next update unless the target is paused.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  // A paused target stays paused whether or not it has actions: actions added later (after
  // removeAllActionsFromTarget too) wait for resumeTarget. forgetTarget drops the mark (a node
  // that is destroyed).
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;
  void forgetTarget(const Node* target);

  // Actions added during the update wait for the next one.
  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained; null slots wait for compaction
    bool paused = false;
  };

  Element* find(const Node* target) const;
  void removeSlot(Element* element, size_t index);
  void compact();

  std::vector<Element*> m_elements;  // in order of first action
  std::unordered_map<const Node*, Element*> m_byTarget;
  std::vector<Action*> m_graveyard;
  std::unordered_set<const Node*> m_pausedTargets;
  bool m_updating = false;
  bool m_needsCompact = false;
};

}  // namespace platform
