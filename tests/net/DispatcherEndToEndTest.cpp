// From the socket to the screen: the loopback peer writes responses, the real link reads them,
// the receive tick hands one per 0.1 s to the dispatcher, and each reaches the stores, the scene
// on screen and a global handler, in that order.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "DispatcherTestRig.h"
#include "net/MainThreadPoster.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "protocol/ChatMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/TeamMessages.h"
#include "support/LoopbackPeer.h"

using namespace std::chrono_literals;
using dispatcher_test::DispatcherRig;
using dispatcher_test::Events;
using testing_support::Bytes;
using testing_support::LoopbackPeer;
using testing_support::waitUntil;

namespace {

// Sends five responses in a single write through a real link and receiver, then counts engine
// frames to see when each one comes out. The scene hook and the global handlers both log what
// storeView reads from the stores at that moment, so one list of events shows the order and the
// store contents together. The steps build on each other: connect, queue all five, and only then
// schedule the tick. The player goes first because a result code that arrives with no current
// player reaches nothing.
class DispatcherEndToEndTest : public DispatcherRig {};

// What the stores hold when a response reaches the scene or the global handler.
std::string storeView(int32_t id) {
  switch (id) {
    case ResPlayerInfoMessage::_ID: {
      const PlayerInfo* player = PlayerManager::getCurrentPlayer();
      return player ? "player " + player->name : "no player";
    }
    case ResAttbuteMessage::_ID: return "silver " + std::to_string(PlayerManager::getAttribute(3));
    case ResTeamInfoMessage::_ID: return "team " + std::to_string(TeamManager::getTeamID());
    case ResHeartMessage::_ID: return "time " + std::to_string(GlobalData::getInstance()->m_ServerTime);
    // The result code feeds no store viewed here, so its entries in the expected list end right
    // after "sees ".
    default: return "";
  }
}

TEST_F(DispatcherEndToEndTest, ResponsesReachStoresSceneAndGlobalHandlersOnePerTick) {
  LinkTiming timing = LinkTiming().scaled(0.05);
  // Set after the scaling, so the other times shrink to a twentieth while the tick keeps the 0.1
  // s, or six frames, that the frame check below counts on.
  timing.dispatchTick = 100ms;
  LoopbackPeer peer;
  ASSERT_TRUE(peer.listening());
  SocketThread link(timing, engineMainThreadPoster());
  ResPonseThread receiver(timing, engineMainThreadPoster());
  link.setReceiver(&receiver);
  MessageHandleManager::connectReceiveTick(receiver);

  std::vector<unsigned> dispatchFrames;
  scene->onMessage = [&](Message* message) {
    dispatchFrames.push_back(engine.clock().framesRun());
    events.push_back("scene sees " + storeView(message->getId()));
  };
  scene->registerMsgCodeHandle(MessageCodeHandle(1001, [&] { events.push_back("scene code 1001"); }, "E2E"));
  for (int32_t id : {ResPlayerInfoMessage::_ID, ResAttbuteMessage::_ID, ResTeamInfoMessage::_ID,
                     ResMsgCodeMessage::_ID, ResHeartMessage::_ID}) {
    globalHandler(id, [&](Message* message) { events.push_back("global sees " + storeView(message->getId())); });
  }

  link.start(peer.host(), peer.port(), peer.family());
  ASSERT_TRUE(peer.waitForConnections(1));
  // The peer accepting and the link marking itself connected are separate events on either side,
  // so both are awaited before anything is sent.
  ASSERT_TRUE(waitUntil([&] { return link.connected.load() == 1; }));

  auto player = dispatcher_test::playerInfo(20);
  ResAttbuteMessage silver;
  silver.attrId = 3;
  silver.value = 100;
  ResTeamInfoMessage team;
  team.teamId = 55;
  ResMsgCodeMessage code;
  code.code = 1001;
  ResHeartMessage heart;
  heart.serverTime = 1700000000;
  ASSERT_TRUE(peer.send(LoopbackPeer::concat({LoopbackPeer::responseFrame(*player), LoopbackPeer::responseFrame(silver),
                                              LoopbackPeer::responseFrame(team), LoopbackPeer::responseFrame(code),
                                              LoopbackPeer::responseFrame(heart)})));
  // All five must be queued before the first tick. A tick that found the queue empty would push
  // the later responses back and break the exact frame numbers.
  ASSERT_TRUE(waitUntil([&] { return receiver.queueSize() == 5; }));

  // The tick starts now: it fires every sixth frame, and its hand-off runs at the start of the
  // next frame.
  receiver.scheduleTick(*platform::Director::getInstance()->getScheduler());
  const unsigned start = engine.clock().framesRun();
  // One second holds ten ticks and the five responses need only five, so the queue is surely
  // drained by the end.
  engine.advance(1.0);
  receiver.unscheduleTick();

  EXPECT_EQ(events, (Events{
                        "scene 102110", "scene sees player 张三", "global sees player 张三",
                        "scene 106201", "scene sees silver 100", "global sees silver 100",
                        "scene 108201", "scene sees team 55", "global sees team 55",
                        "scene 106110", "scene sees ", "scene code 1001", "global sees ",
                        "scene 101111", "scene sees time 1700000000", "global sees time 1700000000",
                    }));
  ASSERT_EQ(dispatchFrames.size(), 5u);
  for (size_t i = 0; i < dispatchFrames.size(); ++i) {
    // The first response is expected 7 frames after the start (6 to the tick, 1 to the hand-off)
    // and the fifth after 31.
    EXPECT_EQ(dispatchFrames[i] - start, 6 * (i + 1) + 1) << "response " << i;
  }
  // Only the silver message raises an attribute tip. The text of code 1001 goes to the scene's own
  // tips, which the next line reads.
  EXPECT_EQ(tipped.size(), 1u);
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"银两不足"}));
  EXPECT_EQ(receiver.queueSize(), 0u);
  EXPECT_TRUE(peer.problems().empty());

  // The link feeds the receiver through the pointer it was given, so it stops first.
  link.stop();
  receiver.stop();
}

}  // namespace
