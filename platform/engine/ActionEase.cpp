/*
 * Drives an inner action through a curve. The wrapper keeps the time itself: its inherited step()
 * produces a linear progress, update() bends it with ease(), and the inner action gets only
 * update(), never step(). Starting and stopping are passed on, so both hold the same target while
 * running.
 */
#include "platform/engine/ActionEase.h"

#include <cmath>

#include "platform/base/Log.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

bool ActionEase::init(ActionInterval* inner) {
  if (inner == nullptr) {
    log("ActionEase: no inner action");
    return false;
  }
  m_inner = inner;
  m_inner->retain();
  // The duration is copied here, so a later change to the inner action's duration does not reach
  // the wrapper.
  return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
  // Null when init() refused the inner action.
  if (m_inner != nullptr) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

// The end bypasses the curve: an inner Sequence or Spawn finishes on t >= 1, which must not hang
// on rounding.
void ActionEase::update(float t) { m_inner->update(t >= 1.0f ? 1.0f : ease(t)); }

bool EaseRateAction::init(ActionInterval* inner, float rate) {
  m_rate = rate;
  return ActionEase::init(inner);
}

template <typename T>
static T* createEase(ActionInterval* inner, float rate) {
  T* action = new (std::nothrow) T();
  if (action != nullptr && action->init(inner, rate)) {
    action->autorelease();
    return action;
  }
  if (action != nullptr) action->release();
  return nullptr;
}

template <typename T>
static T* createEase(ActionInterval* inner) {
  T* action = new (std::nothrow) T();
  if (action != nullptr && action->init(inner)) {
    action->autorelease();
    return action;
  }
  if (action != nullptr) action->release();
  return nullptr;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return createEase<EaseIn>(inner, rate); }
// With rate 2, half the time gives 0.25 of the way.
float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return createEase<EaseOut>(inner, rate); }
// With rate 2, a quarter of the time already gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
  return createEase<EaseInOut>(inner, rate);
}
float EaseInOut::ease(float t) const {
  // Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
  // 0.875.
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, m_rate);
  return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return createEase<EaseSineIn>(inner); }
// A quarter of a cosine wave: t = 0.5 gives about 0.29.
float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi * 0.5f); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return createEase<EaseSineOut>(inner); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi * 0.5f); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
  return createEase<EaseSineInOut>(inner);
}
// Half a cosine wave, slow at both ends: t = 0.25 gives about 0.15 and t = 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.0f); }

}  // namespace platform
