#include "net/MainThreadPoster.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

MainThreadPoster engineMainThreadPoster() {
  return [](std::function<void()> task) {
    // Never makes a director from a link thread: after the engine has gone the task is dropped.
    if (!platform::Director::postToMainThread(std::move(task))) {
      platform::log("link: no director to hand work to; dropped");
    }
  };
}

MainThreadPoster schedulerPoster(platform::Scheduler& scheduler) {
  platform::Scheduler* target = &scheduler;
  return [target](std::function<void()> task) { target->performOnMainThread(std::move(task)); };
}
