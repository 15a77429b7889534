/*
 * Holds the actions that last for a time: composites that drive other actions, and simple ones
 * that change one property of the target. Most composites turn their progress back into seconds
 * and work out each child's own progress from that, calling the child's update(); RepeatForever
 * instead steps its child. The simple ones read the start value in startWithTarget() and blend
 * from it in update(). A child may stop the whole composite from inside its update(), so m_target
 * is looked at again after such calls. Composites retain their children in init() and release them
 * in the destructor.
 */
#include "platform/engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Node.h"

namespace platform {

namespace {

// Drops a trailing run of nulls (the terminator); refuses a null anywhere else.
bool takeActions(std::vector<FiniteTimeAction*>& actions, const char* what) {
  while (!actions.empty() && actions.back() == nullptr) actions.pop_back();
  // The whole list is checked before anything is retained, so a refused list leaves no child with
  // an extra reference. {a, b, null} becomes two actions, {a, null, b} is refused, and an empty
  // list is accepted.
  for (FiniteTimeAction* action : actions) {
    if (action == nullptr) {
      log("%s: a null action in the list", what);
      return false;
    }
  }
  for (FiniteTimeAction* action : actions) action->retain();
  return true;
}

}  // namespace

// ---- Sequence

Sequence* Sequence::createWithVector(std::vector<FiniteTimeAction*> actions) {
  return createWithInit<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
  if (!takeActions(actions, "Sequence")) return false;
  m_actions = std::move(actions);
  double total = 0.0;
  for (FiniteTimeAction* action : m_actions) {
    // Durations 1, 0 and 2 give the starts 0, 1 and 1 and a total of 3.
    m_starts.push_back(total);
    total += action->getDuration();
  }
  return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No child is started yet. Each starts when its turn comes, so a MoveBy in second place reads
  // the position the first child left behind.
  m_current = 0;
  m_currentStarted = false;
}

void Sequence::stop() {
  // Only the running child needs stopping: earlier ones were stopped as they finished, and later
  // ones have not started.
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  // With children of 1 s and 2 s, t = 0.5 means 1.5 s: the first child is finished, then the
  // second starts and gets (1.5 - 1) / 2 = 0.25. One long step can thus finish several children.
  const double now = static_cast<double>(t) * m_duration;
  while (m_current < m_actions.size()) {
    Node* target = m_target;
    if (target == nullptr) return;  // stopped by one of its own actions
    FiniteTimeAction* action = m_actions[m_current];
    if (!m_currentStarted) {
      action->startWithTarget(target);
      m_currentStarted = true;
    }
    const double start = m_starts[m_current];
    const double end = start + action->getDuration();
    // At t >= 1 the remaining children all finish, whatever rounding did to the sums.
    if (t >= 1.0f || now + kActionTimeEpsilon >= end) {
      action->update(1.0f);
      // In that case m_actions[m_current] has had its stop() already, and going on would stop it a
      // second time.
      if (m_target == nullptr) return;  // stop() already stopped it
      action->stop();
      m_currentStarted = false;
      ++m_current;
      continue;
    }
    const double local = action->getDuration() > 0.0f ? (now - start) / action->getDuration() : 1.0;
    // The tolerance can let a child begin a hair before its start time, which would make its
    // progress slightly negative.
    action->update(static_cast<float>(std::max(0.0, local)));
    return;
  }
}

// ---- Spawn

Spawn* Spawn::createWithVector(std::vector<FiniteTimeAction*> actions) {
  return createWithInit<Spawn>(std::move(actions));
}

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
  if (!takeActions(actions, "Spawn")) return false;
  m_actions = std::move(actions);
  float longest = 0.0f;
  for (FiniteTimeAction* action : m_actions) longest = std::max(longest, action->getDuration());
  m_finished.assign(m_actions.size(), false);
  return initWithDuration(longest);
}

Spawn::~Spawn() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_finished.assign(m_actions.size(), false);
  // All children start before any of them updates, so each reads its start values from the
  // untouched target.
  for (FiniteTimeAction* action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i) {
    if (!m_finished[i]) {
      // Marked before the call, so that a stop() that leads back here does not stop the same child
      // twice.
      m_finished[i] = true;
      m_actions[i]->stop();
    }
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double now = static_cast<double>(t) * m_duration;
  for (size_t i = 0; i < m_actions.size(); ++i) {
    if (m_target == nullptr) return;
    if (m_finished[i]) continue;
    FiniteTimeAction* action = m_actions[i];
    const double duration = action->getDuration();
    double local = 1.0;
    // With children of 1 s and 3 s, t = 0.5 means 1.5 s: the first gets 1 and finishes, the second
    // gets 0.5.
    if (duration > 0.0 && t < 1.0f && now + kActionTimeEpsilon < duration) local = now / duration;
    action->update(static_cast<float>(local));
    // The update may have stopped the whole Spawn, which then has marked and stopped this child
    // itself.
    if (local >= 1.0 && m_target != nullptr && !m_finished[i]) {
      m_finished[i] = true;
      action->stop();
    }
  }
}

// ---- DelayTime

DelayTime* DelayTime::create(float duration) { return createWithInit<DelayTime>(duration); }

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createWithInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (action == nullptr) {
    log("Repeat: no action");
    return false;
  }
  m_inner = action;
  m_inner->retain();
  m_times = times;
  // Multiplied in double and narrowed once; zero times gives a zero duration.
  return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() {
  if (m_inner != nullptr) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  m_innerRunning = false;
  // With zero times the inner action is never started, and isDone() is true at once.
  if (m_times > 0) {
    m_inner->startWithTarget(target);
    m_innerRunning = true;
  }
}

void Repeat::stop() {
  if (m_innerRunning) {
    m_innerRunning = false;
    m_inner->stop();
  }
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double innerDuration = m_inner->getDuration();
  const double now = static_cast<double>(t) * m_duration;
  // Bounded by m_times, so a zero-length action repeated any number of times ends in one step.
  while (m_completed < m_times) {
    Node* target = m_target;
    if (target == nullptr) return;
    // The time at which the current round ends. With a 2 s action repeated 3 times, t = 0.75 means
    // 4.5 s: the rounds ending at 2 and 4 complete here, and the third gets (4.5 - 4) / 2 = 0.25
    // below.
    const double end = innerDuration * (m_completed + 1);
    if (!(t >= 1.0f || now + kActionTimeEpsilon >= end)) break;
    // The first round was started by startWithTarget(), later ones start here or below. Each start
    // reads the target afresh, so a MoveBy of 10 repeated 3 times moves it by 30.
    if (!m_innerRunning) {
      m_inner->startWithTarget(target);
      m_innerRunning = true;
    }
    m_inner->update(1.0f);
    if (m_target == nullptr) return;
    m_inner->stop();
    m_innerRunning = false;
    ++m_completed;
  }
  if (m_completed < m_times && m_target != nullptr) {
    // Starts the next round in the same step, so the time left over from the last one counts
    // towards it.
    if (!m_innerRunning) {
      m_inner->startWithTarget(m_target);
      m_innerRunning = true;
    }
    const double local = innerDuration > 0.0 ? (now - innerDuration * m_completed) / innerDuration : 1.0;
    m_inner->update(static_cast<float>(std::min(1.0, std::max(0.0, local))));
  }
}

// The count ends it as soon as the last round is complete; the clock is the second way to end.
bool Repeat::isDone() const { return m_completed >= m_times || ActionInterval::isDone(); }

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createWithInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
  if (action == nullptr) {
    log("RepeatForever: no action");
    return false;
  }
  m_inner = action;
  m_inner->retain();
  // The duration plays no part in the progress, as step() is replaced and isDone() is constantly
  // false.
  return initWithDuration(0.0f);
}

RepeatForever::~RepeatForever() {
  if (m_inner != nullptr) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  if (m_target == nullptr) return;
  m_inner->step(dt);
  // Carry the time past the end into the next round; a round of zero length happens once a frame,
  // and a long frame runs at most this many rounds.
  for (int rounds = 0; rounds < 1000 && m_target != nullptr && m_inner->isDone(); ++rounds) {
    // Must be read before the restart, which sets the elapsed time to 0. With a 1 s action, a
    // first step of 2.6 s leaves 1.6, then 0.6, so two rounds complete and the third stands at 0.6
    // s.
    const double over = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // Nothing to carry over: the new round waits for the next frame. Without the duration test a
    // zero-length action would spin through the loop.
    if (m_inner->getDuration() <= 0.0f || over <= kActionTimeEpsilon) break;
    m_inner->step(static_cast<float>(over));
  }
}

// ---- MoveTo / MoveBy

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createWithInit<MoveTo>(duration, position);
}
bool MoveTo::init(float duration, const Vec2& position) {
  m_end = position;
  return initWithDuration(duration);
}
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start and not at creation, so an action that waited in a Sequence sets out from
  // where the target is by then.
  m_start = target->getPosition();
}
void MoveTo::update(float t) {
  if (m_target != nullptr) m_target->setPosition(m_start + (m_end - m_start) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createWithInit<MoveBy>(duration, delta);
}
bool MoveBy::init(float duration, const Vec2& delta) {
  m_delta = delta;
  return initWithDuration(duration);
}
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}
void MoveBy::update(float t) {
  // Computed from the start position each time, not added to the current one, so rounding does not
  // pile up. Position changes made by others during the run are overwritten.
  if (m_target != nullptr) m_target->setPosition(m_start + m_delta * t);
}

// ---- ScaleTo

ScaleTo* ScaleTo::create(float duration, float scale) {
  return createWithInit<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  m_endX = scaleX;
  m_endY = scaleY;
  return initWithDuration(duration);
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Each axis has its own start and end: from (1, 1) to (3, 2), t = 0.5 gives (2, 1.5).
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (m_target == nullptr) return;
  m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

// ---- RotateBy

RotateBy* RotateBy::create(float duration, float deltaAngle) {
  return createWithInit<RotateBy>(duration, deltaAngle);
}
bool RotateBy::init(float duration, float deltaAngle) {
  m_delta = deltaAngle;
  return initWithDuration(duration);
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
}
void RotateBy::update(float t) {
  // The angle is not wrapped here: a delta of 720 from 0 passes 360 at t = 0.5 and makes two full
  // turns.
  if (m_target != nullptr) m_target->setRotation(m_start + m_delta * t);
}

// ---- FadeTo / FadeIn / FadeOut

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createWithInit<FadeTo>(duration, opacity);
}
bool FadeTo::init(float duration, uint8_t opacity) {
  m_to = opacity;
  return initWithDuration(duration);
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}
void FadeTo::update(float t) {
  if (m_target == nullptr) return;
  // Fading from 255 to 0, t = 0.25 gives 191.25, which is set as 191. The clamp below matters for
  // progress outside 0 to 1, because 256 cast to uint8_t would wrap to 0.
  const float value = m_from + (static_cast<float>(m_to) - m_from) * t;
  m_target->setOpacity(static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, value)))));
}

FadeIn* FadeIn::create(float duration) {
  FadeIn* action = new (std::nothrow) FadeIn();
  if (action == nullptr) return nullptr;
  // The result can be ignored: init() ends in initWithDuration(), which returns true in every
  // case.
  action->init(duration, 255);
  action->autorelease();
  return action;
}

FadeOut* FadeOut::create(float duration) {
  FadeOut* action = new (std::nothrow) FadeOut();
  if (action == nullptr) return nullptr;
  action->init(duration, 0);
  action->autorelease();
  return action;
}

// ---- BezierTo

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createWithInit<BezierTo>(duration, config);
}
bool BezierTo::init(float duration, const BezierConfig& config) {
  m_config = config;
  return initWithDuration(duration);
}
void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}
void BezierTo::update(float t) {
  if (m_target == nullptr) return;
  const float u = 1.0f - t;
  // The four weights add up to 1: t = 0.5 gives 0.125, 0.375, 0.375 and 0.125. The curve is
  // exactly at the start for t = 0 and at the end position for t = 1. All points are absolute
  // positions, not offsets from the start.
  const float a = u * u * u;
  const float b = 3.0f * u * u * t;
  const float c = 3.0f * u * t * t;
  const float d = t * t * t;
  Vec2 p = m_start * a + m_config.controlPoint1 * b + m_config.controlPoint2 * c +
           m_config.endPosition * d;
  m_target->setPosition(p);
}

// ---- ProgressTo

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createWithInit<ProgressTo>(duration, percentage);
}
bool ProgressTo::init(float duration, float percentage) {
  m_to = percentage;
  return initWithDuration(duration);
}
void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Node and ProgressTarget are separate types, so only a run-time cast can tell whether this
  // target is both. If not, the action still runs for its full duration without effect.
  m_progress = dynamic_cast<ProgressTarget*>(target);
  if (m_progress == nullptr) log("ProgressTo: the target has no percentage to set");
  m_from = m_progress != nullptr ? m_progress->getPercentage() : 0.0f;
}
void ProgressTo::update(float t) {
  // m_progress points into the target and is not cleared by stop(), so m_target must be checked as
  // well.
  if (m_target != nullptr && m_progress != nullptr) m_progress->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace platform
