#pragma once

#include <functional>

namespace platform {
class Scheduler;
}

// Hands a task to the main thread; callable from any thread.
using MainThreadPoster = std::function<void(std::function<void()>)>;

// Posts through the director's scheduler (the production route); dropped, with a log line,
// once the director has been destroyed.
MainThreadPoster engineMainThreadPoster();
// Posts through the given scheduler, which must outlive the poster.
MainThreadPoster schedulerPoster(platform::Scheduler& scheduler);
