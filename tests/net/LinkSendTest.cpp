// The connection and the send thread against the loopback peer: frames, check words, ordering,
// pacing, refusal, back-off and stop.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/GameNet.h"
#include "net/HostLookup.h"
#include "net/LinkFrame.h"
#include "net/ResPonseThread.h"
#include "net/SilentPeer.h"
#include "net/SocketThread.h"
#include "platform/engine/Scheduler.h"
#include "protocol/LoginMessages.h"
#include "support/LogCapture.h"
#include "support/LoopbackPeer.h"

using namespace std::chrono_literals;
using testing_support::LoopbackPeer;
using testing_support::waitUntil;

namespace {

// A request that counts its destructions.
struct CountedRequest final : MessageOf<CountedRequest> {
  WUXIA_MESSAGE(CountedRequest, 101102)
  int32_t value = 0;
  WUXIA_FIELDS(value)
  static std::atomic<int> destroyed;
  ~CountedRequest() override { ++destroyed; }
};
std::atomic<int> CountedRequest::destroyed{0};

std::unique_ptr<Message> heart(int32_t value) {
  auto request = std::make_unique<ReqHeartMessage>();
  request->value = value;
  return request;
}

LinkTiming fastTiming() { return LinkTiming().scaled(0.05); }

// One link with its callbacks counted; `main` stands in for the main thread's queue.
struct SendRig {
  explicit SendRig(const LinkTiming& timing) : link(timing, schedulerPoster(main)) {
    link.onConnected = [this] { ++connectedCalls; };
    link.onConnectFailed = [this] { ++connectFailedCalls; };
    link.onConnectionClosed = [this] { ++closedCalls; };
    link.onReconnectFailed = [this] {
      ++reconnectFailedCalls;
      record("onReconnectFailed");
    };
  }
  ~SendRig() { link.stop(); }

  void pump() { main.runMainThreadQueue(); }
  bool waitFor(const std::function<bool()>& condition) {
    return waitUntil(condition, 5s, [this] { pump(); });
  }
  bool startAndWait(const LoopbackPeer& peer) {
    link.start(peer.host(), peer.port(), peer.family());
    return waitFor([this] { return connectedCalls.load() >= 1; }) && peer.waitForConnections(1);
  }
  // Records every pause of the send thread; waitForPause blocks until the n-th of a kind.
  void observePauses() {
    link.setPauseObserver([this](LinkPause kind, LinkTiming::Duration duration) {
      std::lock_guard<std::mutex> lock(mutex);
      events.push_back(kindName(kind) + " " + std::to_string(duration.count()));
      if (kind == LinkPause::SendPacing) ++pacingPauses;
    });
  }
  void record(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(event);
  }
  std::vector<std::string> eventList() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
  static std::string kindName(LinkPause kind) {
    switch (kind) {
      case LinkPause::SendPacing: return "pacing";
      case LinkPause::ReconnectPause: return "reconnect-pause";
      case LinkPause::WriteFailPause: return "write-fail-pause";
      case LinkPause::Backoff: return "backoff";
      case LinkPause::ReceiveIdle: return "receive-idle";
      case LinkPause::ReceivePause: return "receive-pause";
    }
    return "?";
  }

  platform::Scheduler main;
  std::atomic<int> connectedCalls{0};
  std::atomic<int> connectFailedCalls{0};
  std::atomic<int> closedCalls{0};
  std::atomic<int> reconnectFailedCalls{0};
  std::atomic<int> pacingPauses{0};
  std::mutex mutex;
  std::vector<std::string> events;
  SocketThread link;
};

uint32_t checkWordFor(uint32_t sendCount, uint32_t bodyLength) {
  return sendCount ^ LinkFrame::FrameCheckMask ^ (8u + bodyLength);
}

TEST(LinkSendTest, FramesCarryLengthCheckWordIdAndZeroWordCountedPerConnection) {
  LoopbackPeer peer;
  SendRig rig(fastTiming());
  ASSERT_TRUE(rig.startAndWait(peer));
  EXPECT_EQ(rig.link.connected.load(), 1);

  // An empty body makes the sixteen-byte frame 00 00 00 0C, check word, id, 00 00 00 00.
  EXPECT_EQ(rig.link.sendOrDestroy(std::make_unique<ReqEixtLoginMessage>()), 0);
  EXPECT_EQ(rig.link.sendOrDestroy(heart(7)), 0);
  ASSERT_TRUE(peer.waitForFrames(2));

  ASSERT_EQ(rig.link.Reconnection(), 1);
  ASSERT_TRUE(peer.waitForConnections(2));
  EXPECT_EQ(rig.link.sendOrDestroy(std::make_unique<ReqEixtLoginMessage>()), 0);
  EXPECT_EQ(rig.link.sendOrDestroy(heart(8)), 0);
  ASSERT_TRUE(peer.waitForFrames(4));

  const auto frames = peer.frames();
  struct Expected {
    int connection;
    uint32_t length;
    uint32_t checkWord;
    int32_t id;
    size_t bodySize;
  };
  const Expected expected[] = {
      {0, 12, checkWordFor(0, 0), ReqEixtLoginMessage::_ID, 0},
      {0, 16, checkWordFor(1, 4), ReqHeartMessage::_ID, 4},
      {1, 12, LinkFrame::FrameCheckMask ^ 8u, ReqEixtLoginMessage::_ID, 0},
      {1, 16, checkWordFor(1, 4), ReqHeartMessage::_ID, 4},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].connection, expected[i].connection);
    EXPECT_EQ(frames[i].length, expected[i].length);
    EXPECT_EQ(frames[i].checkWord, expected[i].checkWord);
    EXPECT_EQ(frames[i].id, expected[i].id);
    EXPECT_EQ(frames[i].zero, 0u);
    EXPECT_EQ(frames[i].body.size(), expected[i].bodySize);
  }
  EXPECT_EQ(frames[3].body, (testing_support::Bytes{0, 0, 0, 8}));
  EXPECT_TRUE(peer.problems().empty()) << peer.problems().front();
  // Counted once the write has returned, which can be just after the peer has the bytes.
  EXPECT_TRUE(waitUntil([&] { return rig.link.getSendCount() == 2; }));
  rig.pump();
  EXPECT_EQ(rig.connectedCalls.load(), 2);  // the first connect and the reconnection
}

TEST(LinkSendTest, RefusedWhileDisconnectedAndTheRequestStaysWithTheSender) {
  CountedRequest::destroyed = 0;
  SocketThread link(fastTiming(), [](std::function<void()>) {});
  std::unique_ptr<CountedRequest> request = std::make_unique<CountedRequest>();
  EXPECT_EQ(link.sendmessage(request, false), -1);
  EXPECT_EQ(link.sendmessage(request, true), -1);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(link.queueSize(), 0u);
  EXPECT_EQ(CountedRequest::destroyed.load(), 0);

  // The send-or-destroy helper disposes of a refused request.
  EXPECT_EQ(link.sendOrDestroy(std::move(request)), -1);
  EXPECT_EQ(CountedRequest::destroyed.load(), 1);
  EXPECT_EQ(link.queueSize(), 0u);
}

TEST(LinkSendTest, UrgentRequestsGoToTheHeadOfANonEmptyQueue) {
  LoopbackPeer peer;
  // Connected by Reconnection with no send thread running, so the queue can be read as it is.
  SocketThread link(fastTiming(), [](std::function<void()>) {});
  link.setPeer(peer.host(), peer.port(), peer.family());
  ASSERT_EQ(link.Reconnection(), 1);

  EXPECT_EQ(link.sendOrDestroy(heart(1), true), 0);  // urgent into an empty queue: just queued
  EXPECT_EQ(link.sendOrDestroy(heart(2), false), 0);
  EXPECT_EQ(link.sendOrDestroy(std::make_unique<ReqEixtLoginMessage>(), true), 0);
  EXPECT_EQ(link.sendOrDestroy(std::make_unique<ReqPlayerExitMessage>(), true), 0);
  EXPECT_EQ(link.queuedIds(), (std::vector<int32_t>{ReqPlayerExitMessage::_ID,
                                                     ReqEixtLoginMessage::_ID,
                                                     ReqHeartMessage::_ID, ReqHeartMessage::_ID}));
  link.stop();
}

TEST(LinkSendTest, UrgentOrderHoldsOnTheWire) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendPacing = 300ms;  // after the first frame, a window in which three are queued together
  SendRig rig(timing);
  ASSERT_TRUE(rig.startAndWait(peer));
  ASSERT_EQ(rig.link.sendOrDestroy(heart(0), false), 0);
  ASSERT_TRUE(peer.waitForFrames(1));

  EXPECT_EQ(rig.link.sendOrDestroy(heart(1), false), 0);
  EXPECT_EQ(rig.link.sendOrDestroy(std::make_unique<ReqEixtLoginMessage>(), true), 0);
  EXPECT_EQ(rig.link.sendOrDestroy(std::make_unique<ReqPlayerExitMessage>(), true), 0);
  ASSERT_TRUE(peer.waitForFrames(4));
  const auto frames = peer.frames();
  EXPECT_EQ(frames[1].id, ReqPlayerExitMessage::_ID);
  EXPECT_EQ(frames[2].id, ReqEixtLoginMessage::_ID);
  EXPECT_EQ(frames[3].id, ReqHeartMessage::_ID);
  EXPECT_TRUE(peer.problems().empty());
}

TEST(LinkSendTest, TheFirstRequestOfAConnectionLeavesAtOnceAndLaterOnesArePaced) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendPacing = 4s;  // far longer than a frame takes to arrive
  SendRig rig(timing);
  rig.observePauses();
  ASSERT_TRUE(rig.startAndWait(peer));
  // The send thread is idle before the request comes.
  ASSERT_TRUE(waitUntil([&] { return rig.pacingPauses.load() >= 1; }));

  const auto queuedAt = testing_support::PeerClock::now();
  ASSERT_EQ(rig.link.sendOrDestroy(heart(1)), 0);
  ASSERT_TRUE(peer.waitForFrames(1, 10s));
  EXPECT_LT(peer.frames()[0].at - queuedAt, timing.sendPacing / 2);

  // The second waits for the pacing from the first.
  ASSERT_EQ(rig.link.sendOrDestroy(heart(2)), 0);
  ASSERT_TRUE(peer.waitForFrames(2, 10s));
  const auto frames = peer.frames();
  EXPECT_GE(frames[1].at - frames[0].at, timing.sendPacing - 100ms);

  // A reconnection starts afresh: its first request leaves at once again.
  ASSERT_EQ(rig.link.Reconnection(), 1);
  ASSERT_TRUE(peer.waitForConnections(2));
  const auto reconnectedAt = testing_support::PeerClock::now();
  ASSERT_EQ(rig.link.sendOrDestroy(heart(3)), 0);
  ASSERT_TRUE(peer.waitForFrames(3, 10s));
  EXPECT_EQ(peer.frames()[2].connection, 1);
  EXPECT_LT(peer.frames()[2].at - reconnectedAt, timing.sendPacing / 2);
}

TEST(LinkSendTest, FramesAreNeverSpacedCloserThanThePacing) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendPacing = 20ms;
  SendRig rig(timing);
  ASSERT_TRUE(rig.startAndWait(peer));
  constexpr int kCount = 6;
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(rig.link.sendOrDestroy(heart(i)), 0);
  ASSERT_TRUE(peer.waitForFrames(kCount));

  const auto frames = peer.frames();
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(frames[static_cast<size_t>(i)].body, LoopbackPeer::be32(static_cast<uint32_t>(i)));
  }
  // Arrival times carry the peer's scheduling noise; the lower bounds below leave room for it.
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i].at - frames[i - 1].at, timing.sendPacing / 2) << "frame " << i;
  }
  EXPECT_GE(frames.back().at - frames.front().at, (kCount - 1) * timing.sendPacing - 10ms);
  EXPECT_TRUE(peer.problems().empty());
}

TEST(LinkSendTest, FailedReconnectionsBackOffAndReportAfterTheFifth) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendPacing = 100ms;  // room to set up a drop between two passes
  timing.backoffUnit = 2ms;
  timing.reconnectPause = 1ms;
  timing.writeFailPause = 1ms;
  SendRig rig(timing);
  rig.observePauses();
  ASSERT_TRUE(rig.startAndWait(peer));

  // The peer goes away and then a request is queued: its write fails, and every reconnection
  // after that is refused.
  auto dropWithQueuedRequest = [&](int32_t value) {
    const int pauses = rig.pacingPauses.load();
    ASSERT_TRUE(waitUntil([&] { return rig.pacingPauses.load() > pauses; }));
    peer.refuse();
    peer.drop(true);
    // The reset has reached the link's socket before the request is written.
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(rig.link.sendOrDestroy(heart(value)), 0);
  };
  auto backoffs = [&] {
    std::vector<std::string> found;
    for (const std::string& event : rig.eventList()) {
      if (event.rfind("backoff", 0) == 0 || event == "onReconnectFailed") found.push_back(event);
    }
    return found;
  };
  const auto unit = [&](int n) {
    return "backoff " + std::to_string((timing.backoffUnit * n).count());
  };

  dropWithQueuedRequest(1);
  ASSERT_TRUE(waitUntil([&] { return backoffs().size() >= 6; }));
  peer.accept();
  ASSERT_TRUE(rig.waitFor([&] { return rig.link.connected.load() == 1; }));
  ASSERT_TRUE(peer.waitForFrames(1));
  // Past the fourth failure every refusal reports and waits the longest; how many more come
  // before the peer accepts again depends on when this thread gets to run.
  const std::vector<std::string> seen = backoffs();
  std::vector<std::string> expected{unit(2), unit(4), unit(8), unit(16)};
  while (expected.size() < std::max<size_t>(seen.size(), 6)) {
    expected.push_back("onReconnectFailed");
    expected.push_back(unit(16));
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(rig.reconnectFailedCalls.load(), static_cast<int>(expected.size() - 4) / 2);
  EXPECT_EQ(rig.link.getRetryCount(), 4);
  // Each failed reconnection is followed by the short pause of the disconnected loop.
  const auto events = rig.eventList();
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].rfind("backoff", 0) == 0) {
      ASSERT_LT(i + 1, events.size());
      EXPECT_EQ(events[i + 1], "reconnect-pause " + std::to_string(timing.reconnectPause.count()));
    }
  }
  rig.pump();
  EXPECT_EQ(rig.closedCalls.load(), 1);  // the failed write, reported on the main thread

  // The queued request went out on the new connection, counted from 0 there.
  auto frames = peer.frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].connection, 1);
  EXPECT_EQ(frames[0].body, LoopbackPeer::be32(1));
  EXPECT_TRUE(peer.problems().empty());

  // The retry counter is not reset by a success: the next failure waits the longest and reports.
  const size_t before = backoffs().size();
  dropWithQueuedRequest(2);
  ASSERT_TRUE(waitUntil([&] { return backoffs().size() >= before + 2; }));
  const auto after = backoffs();
  EXPECT_EQ(after[before], "onReconnectFailed");
  EXPECT_EQ(after[before + 1], unit(16));
}

// A write that fails and cannot reconnect is logged as a drop, with a callback set or not.
TEST(LinkSendTest, AFailedWriteIsLoggedAsADropWithoutACallback) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendPacing = 100ms;
  SendRig rig(timing);
  rig.observePauses();
  rig.link.onConnectionClosed = nullptr;
  testing_support::LogCapture log;
  ASSERT_TRUE(rig.startAndWait(peer));
  const int pauses = rig.pacingPauses.load();
  ASSERT_TRUE(waitUntil([&] { return rig.pacingPauses.load() > pauses; }));
  peer.refuse();
  peer.drop(true);
  // The reset has reached the link's socket before the request is written.
  std::this_thread::sleep_for(20ms);
  ASSERT_EQ(rig.link.sendOrDestroy(heart(1)), 0);
  EXPECT_TRUE(waitUntil([&] { return log.contains("onConnectionClosed in send thread"); }));
}

TEST(LinkSendTest, StopDestroysQueuedRequestsUnsent) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendPacing = 2s;
  SendRig rig(timing);
  ASSERT_TRUE(rig.startAndWait(peer));
  // One frame out, so that the next ones wait for the pacing.
  ASSERT_EQ(rig.link.sendOrDestroy(std::make_unique<ReqEixtLoginMessage>()), 0);
  ASSERT_TRUE(peer.waitForFrames(1));

  CountedRequest::destroyed = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(rig.link.sendOrDestroy(std::make_unique<CountedRequest>()), 0);
  }
  testing_support::LogCapture log;
  rig.link.stop();
  EXPECT_EQ(CountedRequest::destroyed.load(), 3);
  EXPECT_EQ(rig.link.queueSize(), 0u);
  EXPECT_EQ(rig.link.connected.load(), 0);
  EXPECT_TRUE(log.contains("scoket closed"));
  ASSERT_TRUE(peer.waitForClientClosed(0));
  EXPECT_EQ(peer.frameCount(), 1u);
  // Nothing is accepted after the stop.
  EXPECT_EQ(rig.link.sendOrDestroy(heart(1)), -1);
}

TEST(LinkSendTest, ARequestThatMeetsAStopIsRefusedNotLeftQueued) {
  LoopbackPeer peer;
  SocketThread link(fastTiming(), [](std::function<void()>) {});
  link.setPeer(peer.host(), peer.port(), peer.family());
  ASSERT_EQ(link.Reconnection(), 1);
  link.stop();
  // A sender that read `connected` just before the stop closed the link reaches the queue after
  // the stop has emptied it.
  link.connected = 1;
  CountedRequest::destroyed = 0;
  std::unique_ptr<CountedRequest> request = std::make_unique<CountedRequest>();
  EXPECT_EQ(link.sendmessage(request, false), -1);
  EXPECT_NE(request, nullptr);
  EXPECT_EQ(link.queueSize(), 0u);
  EXPECT_EQ(link.sendOrDestroy(std::move(request)), -1);
  EXPECT_EQ(CountedRequest::destroyed.load(), 1);
  link.connected = 0;
}

using net_test::SilentPeer;

TEST(LinkSendTest, MainThreadCallsNeverWaitForAConnectInProgress) {
  SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  LinkTiming timing = fastTiming();
  timing.connectTimeout = 20s;
  SendRig rig(timing);
  testing_support::LogCapture log;
  rig.link.start("127.0.0.1", silent.port, 2);
  // The connect thread is inside its connect by now.
  std::this_thread::sleep_for(200ms);
  ASSERT_FALSE(log.contains("can not connect to server"));

  using Clock = std::chrono::steady_clock;
  const auto before = Clock::now();
  rig.link.setPeer("127.0.0.1", silent.port + 1, 2);
  EXPECT_EQ(rig.link.getPort(), silent.port + 1);
  EXPECT_EQ(rig.link.getSocket().getDescriptor(), ODSocket::kNoSocket);
  GameNet::close(rig.link);
  const auto took = Clock::now() - before;
  EXPECT_LT(took, 2s);

  // The close ended the attempt: the first connect reports failure long before its timeout.
  ASSERT_TRUE(rig.waitFor([&] { return rig.connectFailedCalls.load() == 1; }));
  EXPECT_LT(Clock::now() - before, 10s);
  EXPECT_EQ(rig.link.connected.load(), 0);
  EXPECT_TRUE(log.contains("can not connect to server"));
}

// The connects the main thread asks for: each call returns while a connect that is never
// answered is under way, and every outcome runs on the thread that drains the main queue, the
// done step ahead of onConnected.
TEST(LinkSendTest, AskedForConnectsReturnAtOnceAndReportOnTheMainThread) {
  SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  LinkTiming timing = fastTiming();
  timing.connectTimeout = 30s;
  SendRig rig(timing);
  rig.link.onConnected = [&rig] { rig.record("onConnected " + std::to_string(rig.link.connected.load())); };
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<SocketThread::ConnectOutcome> outcomes;
  std::vector<std::string> order;
  auto done = [&](const SocketThread::ConnectOutcome& outcome) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    outcomes.push_back(outcome);
    rig.record(std::string("done ") + (outcome.connected ? "up" : "failed"));
  };
  using Clock = std::chrono::steady_clock;

  struct Ask {
    const char* name;
    std::function<void(SocketThread&, SocketThread::ConnectDone)> call;
  };
  const int silentPort = silent.port;
  const Ask asks[] = {
      {"reconnectAsync",
       [silentPort](SocketThread& link, SocketThread::ConnectDone then) {
         link.setPeer("127.0.0.1", silentPort, 2);
         link.reconnectAsync(std::move(then));
       }},
      {"connectAsync", [silentPort](SocketThread& link, SocketThread::ConnectDone then) {
         link.connectAsync("127.0.0.1", silentPort, 2, std::move(then));
       }},
  };
  for (const Ask& ask : asks) {
    SCOPED_TRACE(ask.name);
    outcomes.clear();
    testing_support::LogCapture log;
    const auto before = Clock::now();
    ask.call(rig.link, done);
    EXPECT_LT(Clock::now() - before, 2s);
    // Well inside the connect by now, and nothing has come back.
    std::this_thread::sleep_for(200ms);
    rig.pump();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(rig.link.connected.load(), 0);
    EXPECT_FALSE(log.contains("socket错误"));
    // A close asked for meanwhile ends the attempt: the failure comes through the main queue.
    rig.link.closeConnect();
    ASSERT_TRUE(rig.waitFor([&] { return !outcomes.empty(); }));
    EXPECT_LT(Clock::now() - before, 10s);
    EXPECT_FALSE(outcomes[0].connected);
    EXPECT_EQ(outcomes[0].address, "127.0.0.1");
    EXPECT_EQ(outcomes[0].family, 2);
  }

  // A peer that answers: done first, then onConnected, both on the main thread.
  LoopbackPeer peer;
  outcomes.clear();
  rig.events.clear();
  rig.link.connectAsync(peer.host(), peer.port(), peer.family() == 2 ? 10 : 2, done);
  ASSERT_TRUE(rig.waitFor([&] { return rig.eventList().size() == 2; }));
  EXPECT_EQ(rig.eventList(), (std::vector<std::string>{"done up", "onConnected 1"}));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].address, peer.host());
  EXPECT_EQ(outcomes[0].family, peer.family());
  EXPECT_EQ(rig.link.getPort(), peer.port());
  EXPECT_TRUE(peer.waitForConnections(1));

  // A name that does not resolve leaves the family as asked and fails the connect; a
  // resolution alone reports the address without connecting.
  outcomes.clear();
  rig.link.connectAsync("", peer.port(), 10, done);
  ASSERT_TRUE(rig.waitFor([&] { return outcomes.size() == 1; }));
  EXPECT_FALSE(outcomes[0].connected);
  EXPECT_EQ(outcomes[0].address, "");
  EXPECT_EQ(outcomes[0].family, 10);
  EXPECT_EQ(rig.link.connected.load(), 0);
  rig.link.resolveAsync("::1", 5162, 2, done);
  ASSERT_TRUE(rig.waitFor([&] { return outcomes.size() == 2; }));
  EXPECT_FALSE(outcomes[1].connected);
  EXPECT_EQ(outcomes[1].address, "::1");
  EXPECT_EQ(outcomes[1].family, 10);
  EXPECT_EQ(peer.connectionCount(), 1u);
}

// A name server that never answers: the stop returns while the resolution still waits, and the
// lookup ends later on its own, touching nothing of the link that has gone.
TEST(LinkSendTest, AStopNeverWaitsOnAStuckNameResolution) {
  struct Gate {
    std::mutex mutex;
    std::condition_variable wake;
    bool open = false;
    bool entered = false;
  };
  auto gate = std::make_shared<Gate>();
  HostLookup::setSystemCall([gate](const std::string&, const std::string&, const addrinfo&, addrinfo**) {
    std::unique_lock<std::mutex> lock(gate->mutex);
    gate->entered = true;
    gate->wake.notify_all();
    gate->wake.wait(lock, [&] { return gate->open; });
    return EAI_AGAIN;
  });
  auto openGate = [gate] {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
    gate->wake.notify_all();
  };
  {
    auto rig = std::make_unique<SendRig>(fastTiming());
    bool reported = false;
    rig->link.connectAsync("gateway.invalid", 5162, 2, [&](const SocketThread::ConnectOutcome&) { reported = true; });
    {
      std::unique_lock<std::mutex> lock(gate->mutex);
      ASSERT_TRUE(gate->wake.wait_for(lock, 10s, [&] { return gate->entered; }));
    }
    std::promise<void> stopped;
    std::thread stopper([&] {
      rig->link.stop();
      stopped.set_value();
    });
    // A deadlock guard only: a stop that joins the lookup returns once the gate opens.
    const bool returned = stopped.get_future().wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(returned) << "stop waited for the name server";
    if (!returned) openGate();
    stopper.join();
    rig->pump();
    EXPECT_FALSE(reported);
    rig.reset();
  }
  openGate();
  HostLookup::setSystemCall(nullptr);
  // The abandoned lookup's thread ends by itself; a fresh lookup runs the system's call again.
  int32_t family = 2;
  EXPECT_EQ(HostLookup::start("127.0.0.1", 5162)->await(&family), "127.0.0.1");
}

// The send thread's own reconnection is under way (to a peer that answers late) when the main
// thread asks for a connect elsewhere: the asked-for one waits for it, comes last, and its socket
// is the one that stays.
TEST(LinkSendTest, AnAskedForConnectWaitsForTheSendThreadsReconnectionAndKeepsItsSocket) {
  LoopbackPeer first;
  LinkTiming timing = fastTiming();
  timing.connectTimeout = 20s;
  SendRig rig(timing);
  ASSERT_TRUE(rig.startAndWait(first));
  SilentPeer late;
  ASSERT_TRUE(late.ready);
  rig.link.setPeer("127.0.0.1", late.port, 2);
  first.drop(true);
  // The reset has reached the link's socket before the request is written.
  std::this_thread::sleep_for(20ms);
  ASSERT_EQ(rig.link.sendOrDestroy(heart(1)), 0);
  // The failed write makes the send thread reconnect to the late peer.
  std::this_thread::sleep_for(200ms);

  LoopbackPeer asked;
  std::vector<SocketThread::ConnectOutcome> outcomes;
  rig.link.connectAsync(asked.host(), asked.port(), asked.family(),
                        [&](const SocketThread::ConnectOutcome& outcome) { outcomes.push_back(outcome); });
  std::this_thread::sleep_for(200ms);
  // Room in the late peer's queue: its connect completes on the next try of the handshake.
  const int taken = accept(late.listener, nullptr, nullptr);
  ASSERT_GE(taken, 0);
  close(taken);
  ASSERT_TRUE(rig.waitFor([&] { return outcomes.size() == 1; }));
  EXPECT_TRUE(outcomes[0].connected);
  // Whatever of the send thread's reconnection is left has ended by now.
  ASSERT_TRUE(waitUntil([&] {
    pollfd ready{late.listener, POLLIN, 0};
    return poll(&ready, 1, 0) == 1;
  }, 10s));
  std::this_thread::sleep_for(100ms);
  const ODSocket current = rig.link.getSocket();
  sockaddr_in peerAddress{};
  socklen_t size = sizeof(peerAddress);
  ASSERT_EQ(getpeername(current.getDescriptor(), reinterpret_cast<sockaddr*>(&peerAddress), &size), 0);
  EXPECT_EQ(ntohs(peerAddress.sin_port), asked.port());
}

// Asked-for connects run one after the other; a stop during one ends it, and nothing of it or of
// those still waiting reaches the main thread.
TEST(LinkSendTest, AStopEndsAnAskedForConnectAndPostsNothing) {
  SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  LinkTiming timing = fastTiming();
  timing.connectTimeout = 30s;
  SendRig rig(timing);
  int outcomes = 0;
  rig.link.setPeer("127.0.0.1", silent.port, 2);
  rig.link.reconnectAsync([&](const SocketThread::ConnectOutcome&) { ++outcomes; });
  rig.link.resolveAsync("127.0.0.1", 1, 2, [&](const SocketThread::ConnectOutcome&) { ++outcomes; });
  std::this_thread::sleep_for(200ms);
  rig.pump();
  EXPECT_EQ(outcomes, 0) << "the resolution waits behind the connect";
  using Clock = std::chrono::steady_clock;
  const auto before = Clock::now();
  rig.link.stop();
  EXPECT_LT(Clock::now() - before, 5s);
  std::this_thread::sleep_for(50ms);
  rig.pump();
  EXPECT_EQ(outcomes, 0);
  rig.link.reconnectAsync([&](const SocketThread::ConnectOutcome&) { ++outcomes; });
  std::this_thread::sleep_for(50ms);
  rig.pump();
  EXPECT_EQ(outcomes, 0);
}

TEST(LinkSendTest, FirstConnectFailureIsReportedOnTheMainThread) {
  LoopbackPeer peer;
  peer.refuse();
  SendRig rig(fastTiming());
  testing_support::LogCapture log;
  rig.link.start(peer.host(), peer.port(), peer.family());
  ASSERT_TRUE(rig.waitFor([&] { return rig.connectFailedCalls.load() == 1; }));
  EXPECT_EQ(rig.connectedCalls.load(), 0);
  EXPECT_EQ(rig.link.connected.load(), 0);
  EXPECT_TRUE(log.contains("can not connect to server"));
  EXPECT_TRUE(log.contains("socket错误"));

  // A later Reconnection to a listening peer brings the link up.
  peer.accept();
  EXPECT_EQ(rig.link.Reconnection(), 1);
  EXPECT_EQ(rig.link.connected.load(), 1);
  ASSERT_TRUE(rig.waitFor([&] { return rig.connectedCalls.load() == 1; }));
  EXPECT_TRUE(log.contains("invoke onConnected in Reconnection"));
}

TEST(LinkSendTest, FailedReconnectionLeavesTheLinkDisconnected) {
  LoopbackPeer peer;
  SendRig rig(fastTiming());
  ASSERT_TRUE(rig.startAndWait(peer));
  peer.refuse();
  EXPECT_EQ(rig.link.Reconnection(), 0);
  EXPECT_EQ(rig.link.connected.load(), 0);
  EXPECT_EQ(rig.link.getSocket().getDescriptor(), ODSocket::kNoSocket);
  EXPECT_EQ(rig.link.sendOrDestroy(heart(1)), -1);
}

TEST(LinkSendTest, StoppedWriteTimesOutAndTheFrameGoesOutWholeOnTheNextConnection) {
  LoopbackPeer peer;
  LinkTiming timing = fastTiming();
  timing.sendTimeout = 100ms;
  SendRig rig(timing);
  ASSERT_TRUE(rig.startAndWait(peer));
  peer.stopReading();

  // Far more than the socket buffers hold, so the write backs up against the silent peer.
  auto big = std::make_unique<ReqUpNameMessage>();
  big->text1.assign(24u * 1024u * 1024u, 'x');
  const size_t bodySize = 4 + big->text1.size();
  ASSERT_EQ(rig.link.sendOrDestroy(std::move(big)), 0);

  ASSERT_TRUE(peer.waitForConnections(2));  // the timed-out write made the link reconnect
  peer.resumeReading();
  ASSERT_TRUE(peer.waitForFrames(1, 20s));
  const auto frames = peer.frames();
  EXPECT_GE(frames[0].connection, 1);
  EXPECT_EQ(frames[0].body.size(), bodySize);
  EXPECT_TRUE(peer.problems().empty()) << peer.problems().front();
}

TEST(LinkSendTest, StoppingTheProcessWideLinkForgetsIt) {
  SocketThread* first = SocketThread::getInstance();
  EXPECT_EQ(SocketThread::getInstance(), first);
  first->stop();
  SocketThread* second = SocketThread::getInstance();
  EXPECT_NE(second, first);
  // The stopped one stays valid for whoever still holds it.
  EXPECT_EQ(first->connected.load(), 0);
  EXPECT_EQ(first->sendOrDestroy(heart(1)), -1);
  second->stop();
}

}  // namespace
