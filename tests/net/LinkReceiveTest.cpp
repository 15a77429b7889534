// The receive thread and the main-thread tick against the loopback peer: stream shapes, the
// factory's misses, broken frames, drops, and the one-response-per-tick hand-off.

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/GameNet.h"
#include "net/LinkFrame.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/engine/Scheduler.h"
#include "protocol/LoginMessages.h"
#include "protocol/ServerListMessages.h"
#include "support/LogCapture.h"
#include "support/LoopbackPeer.h"

using namespace std::chrono_literals;
using testing_support::Bytes;
using testing_support::LoopbackPeer;
using testing_support::waitUntil;

namespace {

// A twentieth of the default timing, to keep the waits short. Tests that count ticks set
// dispatchTick themselves.
LinkTiming fastTiming() { return LinkTiming().scaled(0.05); }

// The server time serves as a label: it comes back as "heart <n>" from describe(), so the order of
// arrival can be read from the results.
Bytes heartFrame(int32_t serverTime) {
  ResHeartMessage response;
  response.serverTime = serverTime;
  return LoopbackPeer::responseFrame(response);
}

Bytes errorFrame(int32_t code) {
  ResErrorMessage response;
  response.code = code;
  return LoopbackPeer::responseFrame(response);
}

// What a dispatched response says, for comparing with a table.
std::string describe(const Message& message) {
  if (const auto* heart = dynamic_cast<const ResHeartMessage*>(&message)) {
    return "heart " + std::to_string(heart->serverTime);
  }
  if (const auto* error = dynamic_cast<const ResErrorMessage*>(&message)) {
    return "error " + std::to_string(error->code);
  }
  // The fallback is the message's own name, which is how a response without fields is recognized.
  return message.getName();
}

// A link and its receive side; `main` plays the main thread (its queue and its timers).
struct ReceiveRig {
  // Link and receiver post to the same scheduler, which this rig runs by hand. Nothing posted
  // there runs until pump() or tick() is called.
  explicit ReceiveRig(const LinkTiming& timing)
      : link(timing, schedulerPoster(main)), receiver(timing, schedulerPoster(main)) {
    link.setReceiver(&receiver);
    receiver.setPauseObserver([this](LinkPause kind, LinkTiming::Duration) {
      if (kind == LinkPause::ReceiveIdle) ++idlePauses;
    });
    // The response is destroyed when the sink returns; its description is what remains for the
    // checks.
    receiver.setSink([this](std::unique_ptr<Message> response) {
      dispatched.push_back(describe(*response));
    });
    link.onConnected = [this] { ++connectedCalls; };
    link.onConnectionClosed = [this] {
      ++closedCalls;
      // Records which thread made the call, so a test can tell a direct call on the receive thread
      // from one posted to the main queue.
      closedOnTestThread = std::this_thread::get_id() == testThread;
    };
  }

  // Runs posted functions without ticking the receiver, so waiting with waitFor() leaves queued
  // responses where they are.
  void pump() { main.runMainThreadQueue(); }
  // Calls the receiver's tick function directly, with no need for scheduleTick() or for scheduler
  // time to pass.
  void tick() {
    receiver.schedule_func(0.1f);
    pump();
  }
  // Pumps while it waits, because a condition may depend on a callback that was posted to the main
  // queue. It gives up after five seconds and returns false.
  bool waitFor(const std::function<bool()>& condition) {
    return waitUntil(condition, 5s, [this] { pump(); });
  }
  // Waits for both ends: the client has reported its connection and the peer has accepted it.
  // Before that, the peer might have no connection to send on.
  bool startAndWait(const LoopbackPeer& peer) {
    link.start(peer.host(), peer.port(), peer.family());
    return waitFor([this] { return connectedCalls.load() >= 1; }) && peer.waitForConnections(1);
  }
  // Ticks until `count` responses have been dispatched.
  bool dispatchUntil(size_t count) {
    return waitUntil([&] { return dispatched.size() >= count; }, 5s, [this] { tick(); });
  }

  // Declared first on purpose of lifetime: members are destroyed in reverse, so the receiver goes
  // first, then the link, while the scheduler, the counters and `dispatched` still exist for their
  // callbacks.
  platform::Scheduler main;
  const std::thread::id testThread = std::this_thread::get_id();
  std::atomic<int> connectedCalls{0};
  std::atomic<int> closedCalls{0};
  std::atomic<int> idlePauses{0};  // the receive thread waiting for a connection
  std::atomic<bool> closedOnTestThread{false};
  std::vector<std::string> dispatched;  // main thread only
  SocketThread link;
  ResPonseThread receiver;
};

struct StreamCase {
  const char* name;
  Bytes stream;
  // Byte offsets into `stream`. A frame is a 4-byte length, a 4-byte id and the body, so a cut at
  // 6 falls inside the id, one at 10 inside the heart's body, and 1 or 3 inside the length. An
  // empty list means a single write.
  std::vector<size_t> cuts;  // where one write ends and the next begins
  std::vector<std::string> expected;
};

TEST(LinkReceiveTest, StreamShapesDecodeInOrder) {
  const Bytes h1 = heartFrame(1);
  const Bytes e2 = errorFrame(2);
  // The length word counts the id and the body but not itself, so it reads 8 for these four body
  // bytes.
  const Bytes unknown = LoopbackPeer::responseFrame(999999, {1, 2, 3, 4});
  // 00 00 00 04 and the id: every field reads as zero.
  const Bytes shortHeart = LoopbackPeer::responseFrame(ResHeartMessage::_ID);
  // Eight bytes more than the heart reads; they go with the frame.
  const Bytes longHeart = LoopbackPeer::responseFrame(
      ResHeartMessage::_ID, LoopbackPeer::concat({LoopbackPeer::be32(5), Bytes(8, 0xEE)}));
  // Has an id that the factory knows but no body, so it must be dispatched and not skipped like
  // the unknown one.
  const Bytes fieldless = LoopbackPeer::responseFrame(ResServerHradMessage::_ID);
  const std::string hrad = ResServerHradMessage::kName;

  const StreamCase cases[] = {
      {"one frame per write", LoopbackPeer::concat({h1, e2}), {h1.size()}, {"heart 1", "error 2"}},
      {"several frames in one write", LoopbackPeer::concat({h1, e2, heartFrame(3)}), {},
       {"heart 1", "error 2", "heart 3"}},
      {"split inside id and body", LoopbackPeer::concat({h1, e2}), {6, 10, h1.size() + 9},
       {"heart 1", "error 2"}},
      {"split inside the length field", LoopbackPeer::concat({h1, e2}), {1, 3, h1.size() + 2},
       {"heart 1", "error 2"}},
      {"unknown id skipped", LoopbackPeer::concat({unknown, heartFrame(4)}), {},
       {"heart 4"}},
      {"short body", LoopbackPeer::concat({shortHeart, errorFrame(9)}), {},
       {"heart 0", "error 9"}},
      {"long body", LoopbackPeer::concat({longHeart, errorFrame(9)}), {},
       {"heart 5", "error 9"}},
      {"response without fields", LoopbackPeer::concat({fieldless, h1}), {}, {hrad, "heart 1"}},
  };
  // Peer and rig are new for each case, so no leftover bytes or queued responses pass from one to
  // the next.
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackPeer peer;
    ReceiveRig rig(fastTiming());
    testing_support::LogCapture log;
    ASSERT_TRUE(rig.startAndWait(peer));
    ASSERT_TRUE(peer.sendSplit(c.stream, c.cuts, 3ms));
    // Stops at the expected number of responses; the comparison of the whole list then catches a
    // wrong one or a wrong order.
    ASSERT_TRUE(rig.dispatchUntil(c.expected.size()));
    EXPECT_EQ(rig.dispatched, c.expected);
    // An unknown id or a body of unexpected length costs at most that frame; the connection stays
    // up.
    EXPECT_EQ(rig.link.connected.load(), 1);
    EXPECT_EQ(rig.closedCalls.load(), 0);
    // The size is checked first because this form of std::equal reads as many bytes from the
    // stream as `unknown` has. The condition holds for the case that starts with the unknown
    // frame.
    if (c.stream.size() >= unknown.size() &&
        std::equal(unknown.begin(), unknown.end(), c.stream.begin())) {
      EXPECT_TRUE(log.contains("msg is null:(999999)"));
    }
  }
}

TEST(LinkReceiveTest, TwoFramesInOnePacketAreDispatchedOneTickApartInOrder) {
  LinkTiming timing = fastTiming();
  // A full 100ms in place of the shortened value, to match the steps by which the test advances
  // the scheduler.
  timing.dispatchTick = 100ms;
  LoopbackPeer peer;
  ReceiveRig rig(timing);
  rig.receiver.scheduleTick(rig.main);
  ASSERT_TRUE(rig.startAndWait(peer));
  ASSERT_TRUE(peer.send(LoopbackPeer::concat({heartFrame(1), heartFrame(2)})));
  // Both responses must be queued before the first tick, or the result would depend on when they
  // arrived.
  ASSERT_TRUE(waitUntil([&] { return rig.receiver.queueSize() == 2; }));

  auto step = [&](float seconds) {
    rig.main.update(seconds);
    rig.pump();
  };
  step(0.1f);
  EXPECT_EQ(rig.dispatched, (std::vector<std::string>{"heart 1"}));
  // Half an interval: 0.15 s in total, so the second tick is not yet due. The next half brings it
  // to 0.2 s and releases "heart 2".
  step(0.05f);
  EXPECT_EQ(rig.dispatched.size(), 1u);
  step(0.05f);
  EXPECT_EQ(rig.dispatched, (std::vector<std::string>{"heart 1", "heart 2"}));
  // Taken off the scheduler while the receiver still exists; the rig destroys the receiver before
  // the scheduler.
  rig.receiver.unscheduleTick();
}

TEST(LinkReceiveTest, TwentyQueuedResponsesTakeTwentyTicks) {
  LinkTiming timing = fastTiming();
  timing.dispatchTick = 100ms;
  LoopbackPeer peer;
  ReceiveRig rig(timing);
  rig.receiver.scheduleTick(rig.main);
  ASSERT_TRUE(rig.startAndWait(peer));
  std::vector<Bytes> frames;
  for (int i = 0; i < 20; ++i) frames.push_back(heartFrame(i));
  ASSERT_TRUE(peer.send(LoopbackPeer::concat(frames)));
  // Waits without ticking, so the full backlog is there when the count starts.
  ASSERT_TRUE(waitUntil([&] { return rig.receiver.queueSize() == 20; }));

  for (size_t tick = 1; tick <= 20; ++tick) {
    rig.main.update(0.1f);
    rig.pump();
    ASSERT_EQ(rig.dispatched.size(), tick);
    // Tick n delivers the response numbered n - 1: tick 1 gives "heart 0" and tick 20 gives "heart
    // 19".
    EXPECT_EQ(rig.dispatched.back(), "heart " + std::to_string(tick - 1));
  }
  // One more tick on the empty queue must add nothing.
  rig.main.update(0.1f);
  rig.pump();
  EXPECT_EQ(rig.dispatched.size(), 20u);
  rig.receiver.unscheduleTick();
}

// Every drop is logged, with a callback set or not; only a foreground drop calls it.
TEST(LinkReceiveTest, ADropRaisesOneCallbackOnTheReceiveThreadUnlessInTheBackground) {
  struct DropCase {
    bool background;
    bool abortive;
    bool callback;
  };
  for (const DropCase c : {DropCase{false, false, true}, DropCase{false, true, true}, DropCase{true, false, true},
                           DropCase{true, true, true}, DropCase{false, false, false}, DropCase{true, true, false}}) {
    SCOPED_TRACE(std::string(c.background ? "background" : "foreground") + (c.abortive ? ", reset" : ", closed") +
                 (c.callback ? "" : ", no callback"));
    LoopbackPeer peer;
    ReceiveRig rig(fastTiming());
    testing_support::LogCapture log;
    ASSERT_TRUE(rig.startAndWait(peer));
    // Cleared once the connection is up and before the drop, so the drop itself meets an empty
    // callback.
    if (!c.callback) rig.link.onConnectionClosed = nullptr;
    rig.link.InBackground = c.background;
    // Read before the drop, because the receive thread may already have idled while it waited for
    // the connection.
    const int idleBefore = rig.idlePauses.load();
    peer.drop(c.abortive);
    // Once the receive thread idles, it has handled the drop.
    ASSERT_TRUE(rig.waitFor([&] { return rig.idlePauses.load() > idleBefore; }));
    EXPECT_EQ(rig.link.connected.load(), 0);
    if (!c.abortive) {
      ASSERT_TRUE(peer.waitForClientClosed(0));  // the client closed its end too
    }
    // Gives a callback wrongly posted to the main queue its chance to run; it would then show up
    // in closedCalls and closedOnTestThread.
    rig.pump();
    // The condition groups as (background || !callback) ? 0 : 1, so one call is expected for a
    // foreground drop with a callback set.
    EXPECT_EQ(rig.closedCalls.load(), c.background || !c.callback ? 0 : 1);
    EXPECT_FALSE(rig.closedOnTestThread.load());
    EXPECT_EQ(log.contains("onConnectionClosed in recive Msg thread"), !c.background);
    EXPECT_EQ(log.contains("link dropped while in the background"), c.background);
    // Nothing was queued, so the send thread does not reconnect on its own.
    EXPECT_EQ(peer.connectionCount(), 1u);
    // With the link down, sending reports -1; the request has been moved in, so the caller no
    // longer holds it.
    EXPECT_EQ(rig.link.sendOrDestroy(std::make_unique<ReqHeartMessage>()), -1);
  }
}

TEST(LinkReceiveTest, ADropInsideAFrameIsADropAndThePartialFrameIsLost) {
  LoopbackPeer peer;
  ReceiveRig rig(fastTiming());
  ASSERT_TRUE(rig.startAndWait(peer));
  const Bytes stream = LoopbackPeer::concat({heartFrame(1), heartFrame(2)});
  using Step = LoopbackPeer::Step;
  std::string failure;
  // The stream is two 12-byte frames less 6 bytes: the first frame, then the length and half the
  // id of the second. The cut at 5 also splits the first frame across two writes.
  ASSERT_TRUE(peer.play({Step::waitConnections(1),
                         // The first frame whole, then the second cut off inside its id.
                         Step::sendSplit(Bytes(stream.begin(), stream.end() - 6), {5}),
                         Step::sleep(10ms), Step::drop(false), Step::waitClientClosed(0)},
                        &failure))
      << failure;
  ASSERT_TRUE(rig.waitFor([&] { return rig.closedCalls.load() == 1; }));
  // "heart 1" was complete before the drop, so it still has to be dispatched although the link is
  // already closed.
  ASSERT_TRUE(rig.dispatchUntil(1));
  // Extra ticks would bring out anything made from the six stray bytes.
  for (int i = 0; i < 5; ++i) rig.tick();
  EXPECT_EQ(rig.dispatched, (std::vector<std::string>{"heart 1"}));
  EXPECT_EQ(rig.link.connected.load(), 0);
}

TEST(LinkReceiveTest, ABrokenLengthDropsTheLinkAndAReconnectionStartsClean) {
  // 0 and 3 are too short to hold the 4-byte id, the third is one byte over the limit, and the
  // last is the largest value the field can hold.
  const uint32_t lengths[] = {0, 3, static_cast<uint32_t>(LinkFrame::kResponseBufferSize) + 1,
                              0xFFFFFFFFu};
  for (const uint32_t length : lengths) {
    SCOPED_TRACE(length);
    LoopbackPeer peer;
    ReceiveRig rig(fastTiming());
    testing_support::LogCapture log;
    ASSERT_TRUE(rig.startAndWait(peer));
    // The 16 filler bytes stay unread or half read when the link is dropped, which gives the
    // reconnection something to trip over.
    ASSERT_TRUE(peer.send(LoopbackPeer::concat({LoopbackPeer::be32(length), Bytes(16, 0x11)})));
    ASSERT_TRUE(rig.waitFor([&] { return rig.closedCalls.load() == 1; }));
    EXPECT_EQ(rig.link.connected.load(), 0);
    EXPECT_TRUE(log.contains("broken response frame"));
    EXPECT_EQ(rig.closedCalls.load(), 1);
    // The client gives up the broken stream.
    ASSERT_TRUE(peer.waitForClientClosed(0));

    ASSERT_EQ(rig.link.Reconnection(), 1);
    ASSERT_TRUE(peer.waitForConnections(2));
    // Decodes correctly only if nothing of the old stream is kept; a leftover 0x11 byte would be
    // taken as part of the new length word.
    ASSERT_TRUE(peer.send(heartFrame(5)));
    ASSERT_TRUE(rig.dispatchUntil(1));
    EXPECT_EQ(rig.dispatched, (std::vector<std::string>{"heart 5"}));
  }
}

TEST(LinkReceiveTest, AReplacedSocketClosingRaisesNoCallback) {
  LoopbackPeer peer;
  ReceiveRig rig(fastTiming());
  ASSERT_TRUE(rig.startAndWait(peer));
  ASSERT_TRUE(peer.send(heartFrame(1)));
  // Having dispatched this response proves that the receive thread was reading the first socket.
  ASSERT_TRUE(rig.dispatchUntil(1));

  // The receive thread is still on the old socket when the reconnection closes it.
  ASSERT_EQ(rig.link.Reconnection(), 1);
  ASSERT_TRUE(peer.waitForConnections(2));
  ASSERT_TRUE(peer.waitForClientClosed(0));
  ASSERT_TRUE(peer.send(heartFrame(2)));
  ASSERT_TRUE(rig.dispatchUntil(2));
  EXPECT_EQ(rig.dispatched, (std::vector<std::string>{"heart 1", "heart 2"}));
  EXPECT_EQ(rig.link.connected.load(), 1);
  // The old socket was closed by the reconnection, not lost, so its end must not count as a drop
  // or clear `connected`.
  EXPECT_EQ(rig.closedCalls.load(), 0);
}

TEST(LinkReceiveTest, GameNetOpensTheFirstConnectionAndCloseIsSeenAsADrop) {
  // The instance is global; it is reset here and again at the end so that no other test sees it.
  GameNet::resetInstance();
  LoopbackPeer peer;
  ReceiveRig rig(fastTiming());
  testing_support::LogCapture log;
  // False does not mean failure here: the connection is reported later through onConnected, which
  // the next line waits for.
  EXPECT_FALSE(GameNet::conn(rig.link, rig.receiver, peer.host(), peer.port(), peer.family()));
  ASSERT_TRUE(rig.waitFor([&] { return rig.connectedCalls.load() == 1; }));
  ASSERT_TRUE(peer.waitForConnections(1));
  EXPECT_TRUE(log.contains("GameNet conn"));
  EXPECT_TRUE(log.contains("invoke onConnected in start_thread"));
  ASSERT_NE(GameNet::getInstance(), nullptr);
  EXPECT_EQ(GameNet::getInstance()->getPort(), peer.port());
  EXPECT_TRUE(rig.receiver.isRunning());

  ASSERT_TRUE(peer.send(heartFrame(3)));
  ASSERT_TRUE(rig.dispatchUntil(1));

  GameNet::close(rig.link);
  // A close requested by the client itself takes the same route as a drop, including the callback.
  ASSERT_TRUE(rig.waitFor([&] { return rig.closedCalls.load() == 1; }));
  EXPECT_EQ(rig.link.connected.load(), 0);
  ASSERT_TRUE(peer.waitForClientClosed(0));
  GameNet::resetInstance();
}

TEST(LinkReceiveTest, GameNetCloseLetsTheDescriptorGoAtOnce) {
  LoopbackPeer peer;
  // No receive thread reads this link, so nothing else would ever close the descriptor.
  SocketThread link(fastTiming(), [](std::function<void()>) {});
  link.setPeer(peer.host(), peer.port(), peer.family());
  ASSERT_EQ(link.Reconnection(), 1);
  ASSERT_TRUE(peer.waitForConnections(1));
  // Noted before the close, since afterwards the socket object reports kNoSocket and the number
  // could no longer be checked.
  const int descriptor = link.getSocket().getDescriptor();
  ASSERT_GE(descriptor, 0);

  GameNet::close(link);
  EXPECT_EQ(link.getSocket().getDescriptor(), ODSocket::kNoSocket);
  // Cleared so that the EBADF below can come from fcntl alone. F_GETFD fails that way when the
  // number is not an open descriptor, which shows that the system's descriptor was released and
  // not merely forgotten by the object.
  errno = 0;
  EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
  ASSERT_TRUE(peer.waitForClientClosed(0));
  link.stop();
}

TEST(LinkReceiveTest, AReceiverStoppedFromItsOwnThreadRestartsAndGoesSafely) {
  LoopbackPeer peer;
  auto rig = std::make_unique<ReceiveRig>(fastTiming());
  // The drop callback runs on the receive thread and stops it there.
  std::atomic<int> stopsOnReceiveThread{0};
  // A thread cannot join itself, so stop() called here has to return without waiting for the
  // receive thread to end.
  rig->link.onConnectionClosed = [&] {
    rig->receiver.stop();
    ++stopsOnReceiveThread;
  };
  ASSERT_TRUE(rig->startAndWait(peer));
  peer.drop(false);
  ASSERT_TRUE(rig->waitFor([&] { return stopsOnReceiveThread.load() == 1; }));
  // The callback may still be returning when the counter goes up, so the end of the run is awaited
  // separately.
  ASSERT_TRUE(waitUntil([&] { return !rig->receiver.isRunning(); }));

  // Started again on the next connection, it reads again.
  rig->link.onConnectionClosed = nullptr;
  ASSERT_EQ(rig->link.Reconnection(), 1);
  ASSERT_TRUE(peer.waitForConnections(2));
  // The receiver was stopped, so a new connection alone is not relied on to revive it; it is
  // started explicitly on the reconnected link.
  rig->receiver.start(&rig->link);
  EXPECT_TRUE(rig->receiver.isRunning());
  ASSERT_TRUE(peer.send(heartFrame(5)));
  ASSERT_TRUE(rig->dispatchUntil(1));
  EXPECT_EQ(rig->dispatched, (std::vector<std::string>{"heart 5"}));

  // Stopped from its own thread once more and then destroyed from this one.
  std::atomic<bool> stopped{false};
  rig->link.onConnectionClosed = [&] {
    rig->receiver.stop();
    stopped = true;
  };
  peer.drop(false);
  ASSERT_TRUE(rig->waitFor([&] { return stopped.load(); }));
  // `stopped` is set inside the callback, so the receive thread may still be on its way out when
  // the destruction begins. The flag is a local that outlives the rig.
  rig.reset();
}

// The frame buffer follows the bytes that came, not the length word: a header that claims the
// limit takes memory only for what arrives, and a large frame's room is given back after it.
TEST(LinkReceiveTest, TheFrameBufferGrowsWithTheBytesThatArriveAndShrinksAfterALargeFrame) {
  // 1 MiB, the most the buffer may hold while idle; the large body below is 3 MiB.
  const size_t kept = 1u << 20;
  const uint32_t bodySize = 3u << 20;
  {
    LoopbackPeer peer;
    ReceiveRig rig(fastTiming());
    EXPECT_LE(rig.receiver.bufferSize(), kept);
    ASSERT_TRUE(rig.startAndWait(peer));
    // A large frame (an unknown id: dropped by the factory, but read whole), then a small one.
    Bytes large = LoopbackPeer::concat(
        {LoopbackPeer::be32(4 + bodySize), LoopbackPeer::be32(999999), Bytes(bodySize, 0x5a)});
    ASSERT_TRUE(peer.send(large));
    // Once this small frame has been dispatched, the large one before it must have been read to
    // its last byte, or the stream would be out of step.
    ASSERT_TRUE(peer.send(errorFrame(9)));
    ASSERT_TRUE(rig.dispatchUntil(1));
    EXPECT_EQ(rig.dispatched, (std::vector<std::string>{"error 9"}));
    EXPECT_LE(rig.receiver.bufferSize(), kept);
  }
  LoopbackPeer peer;
  ReceiveRig rig(fastTiming());
  ASSERT_TRUE(rig.startAndWait(peer));
  const auto limit = static_cast<uint32_t>(LinkFrame::kResponseBufferSize);
  // The length claims the full limit, but 3 MiB is all that follows, so the frame stays
  // incomplete.
  ASSERT_TRUE(peer.send(LoopbackPeer::concat({LoopbackPeer::be32(limit), Bytes(bodySize, 0x5a)})));
  ASSERT_TRUE(rig.waitFor([&] { return rig.receiver.bufferSize() >= bodySize; }));
  // Leaves time for any further growth that the arrived bytes do not justify.
  std::this_thread::sleep_for(20ms);
  // The bound is 2 * 3 + 1 = 7 MiB, which leaves room for a buffer that grows by doubling.
  EXPECT_LE(rig.receiver.bufferSize(), size_t{2} * bodySize + kept);
}

TEST(LinkReceiveTest, StopJoinsTheReceiveThreadEvenInsideAStalledFrame) {
  LoopbackPeer peer;
  ReceiveRig rig(fastTiming());
  ASSERT_TRUE(rig.startAndWait(peer));
  const Bytes frame = heartFrame(1);
  // Six bytes are the length word and half of the id, so the receive thread is left waiting in the
  // middle of a frame.
  ASSERT_TRUE(peer.send(Bytes(frame.begin(), frame.begin() + 6)));  // the rest never comes
  std::this_thread::sleep_for(20ms);
  // Captured from here on, so the message looked for below must come from the stop and not from
  // the start-up.
  testing_support::LogCapture log;
  rig.receiver.stop();
  EXPECT_FALSE(rig.receiver.isRunning());
  EXPECT_TRUE(log.contains("关闭接收数据线程"));
  // The unfinished frame must not appear as a response.
  EXPECT_EQ(rig.receiver.queueSize(), 0u);
}

}  // namespace
