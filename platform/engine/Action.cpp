/*
 * Supplies the life cycle that other actions build on: starting stores the target, step() turns
 * time into progress for the virtual update(), and stopping forgets the target.
 */
#include "platform/engine/Action.h"

#include <algorithm>

namespace platform {

void Action::startWithTarget(Node* target) {
  m_target = target;
  m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Lets the same action run again, for example in a repeat.
  m_done = false;
}

void ActionInstant::step(float) {
  m_done = true;
  update(1.0f);
}

bool ActionInterval::initWithDuration(float duration) {
  setDuration(duration);
  m_elapsed = 0.0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
  m_elapsed += dt;
  float t = 1.0f;
  // With 0.3 s, 0.15 s elapsed gives 0.5; a zero duration skips the division and gives 1.
  if (m_duration > 0.0f && m_elapsed + kActionTimeEpsilon < m_duration) {
    t = static_cast<float>(std::max(0.0, m_elapsed / m_duration));
  }
  update(t);
}

bool ActionInterval::isDone() const { return m_elapsed + kActionTimeEpsilon >= m_duration; }

}  // namespace platform
