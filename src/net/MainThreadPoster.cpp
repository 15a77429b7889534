#include "net/MainThreadPoster.h"

#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

MainThreadPoster engineMainThreadPoster() {
  return [](std::function<void()> task) {
    platform::Director::getInstance()->getScheduler()->performOnMainThread(std::move(task));
  };
}

MainThreadPoster schedulerPoster(platform::Scheduler& scheduler) {
  platform::Scheduler* target = &scheduler;
  return [target](std::function<void()> task) { target->performOnMainThread(std::move(task)); };
}
