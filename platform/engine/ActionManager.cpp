/*
 * Keeps a list of actions for each target node and steps them once per frame, in the order in
 * which the targets got their first action. Removing an action empties its slot and stops it, but
 * its reference moves to a graveyard and the lists keep their length until compact() runs, so an
 * action may add or remove actions from inside its own step. Removals outside an update compact
 * right away; those made during one leave it to the end of update().
 */
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace platform {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = m_byTarget.find(target);
  return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) {
    log("ActionManager::addAction: no action or no target");
    return;
  }
  Element* element = find(target);
  if (element == nullptr) {
    element = new Element();
    element->target = target;
    // `paused` counts only for a target without an element; for one that has it, the current state
    // stands. An earlier pauseTarget() mark wins over paused == false.
    if (paused) m_pausedTargets.insert(target);
    element->paused = m_pausedTargets.count(target) != 0;
    target->retain();
    m_elements.push_back(element);
    m_byTarget[target] = element;
  }
  if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
    log("ActionManager::addAction: the action already runs on this target");
    return;
  }
  action->retain();
  element->actions.push_back(action);
  action->startWithTarget(target);
}

// The slot becomes null instead of being erased, so the indices update() is using stay valid. The
// list's reference passes to the graveyard.
void ActionManager::removeSlot(Element* element, size_t index) {
  Action* action = element->actions[index];
  if (action == nullptr) return;
  element->actions[index] = nullptr;
  // Released after the update: the action may be the one running right now.
  m_graveyard.push_back(action);
  m_needsCompact = true;
}

void ActionManager::removeAction(Action* action) {
  if (action == nullptr) return;
  for (Element* element : m_elements) {
    for (size_t i = 0; i < element->actions.size(); ++i) {
      if (element->actions[i] == action) {
        removeSlot(element, i);
        action->stop();
        // compact() may delete this element and replace m_elements, so neither loop may continue
        // after it.
        if (!m_updating) compact();
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (element == nullptr) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* action = element->actions[i];
    if (action != nullptr && action->getTag() == tag) {
      removeSlot(element, i);
      action->stop();
      // Only the first match goes: with tags 5, 5 the second action keeps running.
      break;
    }
  }
  if (!m_updating) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (element == nullptr) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* action = element->actions[i];
    if (action != nullptr && action->getTag() == tag) {
      removeSlot(element, i);
      action->stop();
    }
  }
  if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (element == nullptr) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    Action* action = element->actions[i];
    if (action != nullptr) {
      removeSlot(element, i);
      action->stop();
    }
  }
  if (!m_updating) compact();
}

void ActionManager::removeAllActions() {
  m_pausedTargets.clear();
  // Works from a copy because each removal may compact, which replaces m_elements and deletes
  // elements.
  std::vector<Node*> targets;
  for (Element* element : m_elements) targets.push_back(element->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
  if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (element == nullptr) return nullptr;
  for (Action* action : element->actions) {
    if (action != nullptr && action->getTag() == tag) return action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (element == nullptr) return 0;
  // Slots emptied during an update stay in the list until compact(), so its size would count too
  // many. Actions of a paused target are included.
  return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                           [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t count = 0;
  for (Element* element : m_elements) count += getNumberOfRunningActionsInTarget(element->target);
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  if (target == nullptr) return;
  m_pausedTargets.insert(target);
  // The element carries a copy of the mark so that update() needs no set lookup; both must change
  // together.
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  m_pausedTargets.erase(target);
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return m_pausedTargets.count(target) != 0; }

// The set holds bare addresses without a reference, so a mark left by a destroyed node would pause
// a new node allocated at the same address.
void ActionManager::forgetTarget(const Node* target) { m_pausedTargets.erase(target); }

void ActionManager::update(float dt) {
  if (m_updating) return;
  m_updating = true;
  // Elements created during the update lie past this count: with 3 at the start, one added at
  // index 3 is not visited. Indices are used because push_back may reallocate the vector.
  const size_t elementCount = m_elements.size();
  for (size_t e = 0; e < elementCount; ++e) {
    Element* element = m_elements[e];
    const size_t actionCount = element->actions.size();
    // The pause flag is read again before each action, so an action that pauses its own target
    // holds back the ones after it in this frame.
    for (size_t i = 0; i < actionCount && !element->paused; ++i) {
      Action* action = element->actions[i];
      if (action == nullptr) continue;
      action->step(dt);
      // step() may have removed the action, which leaves null here; the check keeps it from being
      // stopped twice.
      if (element->actions[i] == action && action->isDone()) {
        removeSlot(element, i);
        action->stop();
      }
    }
  }
  m_updating = false;
  compact();
}

void ActionManager::compact() {
  if (!m_needsCompact) return;
  m_needsCompact = false;
  std::vector<Node*> freed;
  std::vector<Element*> kept;
  kept.reserve(m_elements.size());
  for (Element* element : m_elements) {
    auto& actions = element->actions;
    // Slots A, null, B become A, B; an element left with no actions is deleted and its target
    // queued for release.
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty()) {
      m_byTarget.erase(element->target);
      freed.push_back(element->target);
      delete element;
    } else {
      kept.push_back(element);
    }
  }
  m_elements.swap(kept);
  std::vector<Action*> graveyard;
  graveyard.swap(m_graveyard);
  // Releasing may destroy targets and actions, which may come back here; the lists are consistent.
  for (Action* action : graveyard) action->release();
  for (Node* target : freed) target->release();
}

}  // namespace platform
