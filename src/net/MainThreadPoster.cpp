#include "net/MainThreadPoster.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

MainThreadPoster engineMainThreadPoster() {
  return [](std::function<void()> task) {
    // Never makes a director from a link thread: after the engine has gone the task is dropped.
    platform::Director* director = platform::Director::peekInstance();
    if (director == nullptr) {
      platform::log("link: no director to hand work to; dropped");
      return;
    }
    director->getScheduler()->performOnMainThread(std::move(task));
  };
}

MainThreadPoster schedulerPoster(platform::Scheduler& scheduler) {
  platform::Scheduler* target = &scheduler;
  return [target](std::function<void()> task) { target->performOnMainThread(std::move(task)); };
}
