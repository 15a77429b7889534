/*
 * Forwards the ticks of one repeating engine timer to a replaceable action; start has to come
 * before setAction, pause or resume, which find no timer to act on otherwise.
 */
#include "core/GlobalSchedule.h"

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

GlobalSchedule* GlobalSchedule::m_pSchedule = nullptr;

namespace {
const char* const kTimerKey = "GlobalSchedule";

platform::Scheduler* scheduler() { return platform::Director::getInstance()->getScheduler(); }
}  // namespace

GlobalSchedule* GlobalSchedule::start(float interval, float delay) {
  (void)delay;  // accepted and not used, as callers have always had it
  // The earlier instance takes its action with it, so setAction is needed again after every start.
  stop();
  auto* schedule = new GlobalSchedule();
  platform::log("GlobalSchedule()");
  scheduler()->schedule([schedule](float dt) { schedule->globalUpdate(dt); }, schedule, interval,
                        platform::Scheduler::REPEAT_FOREVER, 0.0f, false, kTimerKey);
  m_pSchedule = schedule;
  return schedule;
}

void GlobalSchedule::setAction(std::function<void(float)> action) {
  if (m_pSchedule != nullptr) m_pSchedule->m_action = std::move(action);
}

void GlobalSchedule::globalUpdate(float dt) {
  // Ticks that arrive before setAction find an empty function, and calling one would throw.
  if (m_action) m_action(dt);
}

void GlobalSchedule::pause() {
  platform::log("GlobalSchedule().pause()");
  if (m_pSchedule != nullptr) scheduler()->pauseTarget(m_pSchedule);
}

void GlobalSchedule::resume() {
  platform::log("GlobalSchedule().resume()");
  if (m_pSchedule != nullptr) scheduler()->resumeTarget(m_pSchedule);
}

void GlobalSchedule::stop() {
  if (m_pSchedule == nullptr) return;
  GlobalSchedule* schedule = m_pSchedule;
  m_pSchedule = nullptr;
  schedule->release();
}

GlobalSchedule::~GlobalSchedule() {
  platform::log("GlobalSchedule().~()");
  // The scheduled lambda holds a bare pointer to this object, so its entry has to go before the
  // memory does; without a director there is no scheduler to ask.
  if (auto* director = platform::Director::peekInstance()) {
    director->getScheduler()->unscheduleAllForTarget(this);
  }
}
