/*
 * Gives the convention tests their shared ground: builders for players and pairs, and a fixture
 * that fills the player store and stands in for the server. Server messages go in through
 * deliver(), which also runs a frame, and the client's requests are read back with sent(). The
 * link is made on the first call of link(), so a test calls it before it opens a page whose first
 * request it wants to see.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "net/MessageHandleManager.h"
#include "platform/engine/Director.h"
#include "protocol/ArenaMessages.h"
#include "protocol/CommonRecords.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "support/UiHarness.h"

namespace convention_test {

constexpr int64_t kPlayerId = 9001;

// A convention player of a bracket.
inline std::unique_ptr<WulinPlayer> player(int64_t id, const std::string& name, int8_t guessed = 0) {
  auto made = std::make_unique<WulinPlayer>();
  made->playerId = id;
  made->name = name;
  made->level = 100;
  made->power = 52000;
  made->cheers = 3;
  made->cheerBonus = 6;
  made->guessed = guessed;
  return made;
}

// A log id of 0 marks a match not fought yet. The winner is a position, 1 or 2, and 0 while
// undecided: pair(11, 12, 902, 2) is won by 12.
inline std::unique_ptr<WulinFightPair> pair(int64_t first, int64_t second, int64_t logId = 0, int64_t winner = 0) {
  auto made = std::make_unique<WulinFightPair>();
  made->players.push_back(player(first, "侠" + std::to_string(first)));
  made->players.push_back(player(second, "侠" + std::to_string(second)));
  made->fightLogId = logId;
  made->winner = winner;
  return made;
}

// The convention's stores and a captured link around a plain test scene, with a player who has
// `silver` silver.
class ConventionTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PlayerManager::init();
    setPlayer(5000000, 0);
  }

  void TearDown() override {
    // The scene goes first, so its pages are left while the link and the stores still exist; the
    // base fixture is taken down last.
    switchScene();
    m_link.reset();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    UiTest::TearDown();
  }

  // Runs through the same update as a server message. The signedUp byte is what getWulinApplied()
  // later reports.
  static void setPlayer(int32_t silver, int8_t signedUp) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = kPlayerId;
    message.player->level = 90;
    message.player->name = "论剑客";
    message.player->values[0] = silver;
    message.player->conventionSignUp = signedUp;
    PlayerManager::updatePlayerData(&message);
  }

  testing_support::CapturedLink& link() {
    if (m_link == nullptr) m_link = std::make_unique<testing_support::CapturedLink>();
    return *m_link;
  }

  // Every request of class M that reached the peer so far, in order, decoded.
  template <typename M>
  std::vector<std::unique_ptr<M>> sent() {
    // Flushing first brings in requests still on their way. Frames are not used up by reading, so
    // a later call returns the earlier requests again and counts grow over a test.
    auto& captured = link();
    captured.flush();
    std::vector<std::unique_ptr<M>> out;
    const auto frames = captured.peer().frames();
    for (size_t i = 0; i < frames.size(); ++i) {
      if (frames[i].id != M::_ID) continue;
      if (auto message = captured.request<M>(i)) out.push_back(std::move(message));
    }
    return out;
  }

  void deliver(std::unique_ptr<Message> message) {
    MessageHandleManager::getInstance()->recv(std::move(message));
    engine.frame();
  }

  void state(int8_t phase, int8_t entry, int8_t rankGroup, int8_t finalGroup) {
    auto message = std::make_unique<ResWuLinStateMessage>();
    // The braces fill the fields by position, so this order has to match the declaration of the
    // state record.
    message->state = {phase, entry, rankGroup, finalGroup};
    deliver(std::move(message));
  }

  static platform::Scene* running() { return platform::Director::getInstance()->getRunningScene(); }

  std::unique_ptr<testing_support::CapturedLink> m_link;
};

}  // namespace convention_test
