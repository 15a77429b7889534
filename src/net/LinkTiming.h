#pragma once

#include <chrono>
#include <functional>

// Every wait of the link in one place. The defaults are the production values; tests build the
// link with `scaled(...)` so that a run takes milliseconds instead of seconds.
struct LinkTiming {
  using Duration = std::chrono::nanoseconds;

  // Send thread: after every pass while connected, so at most one frame goes out per pacing.
  Duration sendPacing = std::chrono::milliseconds(100);
  // Send thread: after every pass while disconnected.
  Duration reconnectPause = std::chrono::milliseconds(500);
  // Send thread: after a failed write whose immediate reconnection failed too.
  Duration writeFailPause = std::chrono::seconds(1);
  // Send thread: a failed reconnection waits 2^retryCount of these.
  Duration backoffUnit = std::chrono::seconds(1);
  // Receive thread: while the link is down.
  Duration receiveIdle = std::chrono::seconds(1);
  // Receive thread: after a frame was handed over, and when nothing was readable.
  Duration receivePause = std::chrono::milliseconds(100);
  // Receive thread: how long one readability check may wait.
  Duration selectWait = std::chrono::microseconds(100);
  // Main thread: the interval of the tick that dispatches one response.
  Duration dispatchTick = std::chrono::milliseconds(100);
  // A connect that has not completed by then fails.
  Duration connectTimeout = std::chrono::seconds(5);
  // A write that cannot make progress for this long fails (the peer stopped reading).
  Duration sendTimeout = std::chrono::seconds(5);

  // Every duration multiplied by `factor`.
  LinkTiming scaled(double factor) const {
    LinkTiming t = *this;
    for (Duration* d : {&t.sendPacing, &t.reconnectPause, &t.writeFailPause, &t.backoffUnit,
                        &t.receiveIdle, &t.receivePause, &t.selectWait, &t.dispatchTick,
                        &t.connectTimeout, &t.sendTimeout}) {
      *d = std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::nano>(
          static_cast<double>(d->count()) * factor));
    }
    return t;
  }
};

// Which wait a link thread is about to make; tests observe the sequence.
enum class LinkPause {
  SendPacing,
  ReconnectPause,
  WriteFailPause,
  Backoff,
  ReceiveIdle,
  ReceivePause,
};

// Called on the waiting thread just before each wait, with the duration asked for.
using LinkPauseObserver = std::function<void(LinkPause kind, LinkTiming::Duration duration)>;
