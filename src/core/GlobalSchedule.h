#pragma once

#include <functional>

#include "platform/engine/Ref.h"

// A process-wide repeating timer with one replaceable action. Nothing starts it today; GlobalData's
// destructor stops whatever might be running.
class GlobalSchedule : public platform::Ref {
 public:
  // Makes the running instance (replacing any earlier one), ticking every `interval` seconds.
  // `delay` is accepted and not used.
  static GlobalSchedule* start(float interval, float delay);
  // Replaces the action of the running instance; nothing when none runs.
  static void setAction(std::function<void(float)> action);
  static void pause();
  static void resume();
  // Destroys the running instance, if any.
  static void stop();

  void globalUpdate(float dt);

  static GlobalSchedule* m_pSchedule;

 private:
  GlobalSchedule() = default;
  ~GlobalSchedule() override;

  std::function<void(float)> m_action;
};
