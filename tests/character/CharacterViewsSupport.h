/*
 * Gives the character screen tests a logged-in player, the stores behind the screens and ways to
 * play the server. SetUp creates the stores and applies a default player; a test may then replace
 * that player, fill table rows, deliver messages through the message manager and decode the
 * requests captured on the link. Much of the state is static and shared by the whole process, so
 * TearDown has to put it back for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/GlobalData.h"
#include "inventory/model/TokenManager.h"
#include "net/MessageHandleManager.h"
#include "platform/data/Dictionary.h"
#include "protocol/ByteBuf.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "support/UiHarness.h"

namespace character_test {

// The logged-in player the character screens are built for.
struct Player {
  // Plain defaults, so a test names only what it cares about. Some expected texts rely on them,
  // such as 1000 silver and 500 gold on the level bar.
  int level = 20;
  int64_t exp = 0;
  int actorType = 1;
  int vip = 0;
  int32_t silver = 1000;
  int32_t gold = 500;
  std::vector<std::pair<int16_t, int64_t>> attributes;
  std::vector<std::pair<int32_t, int8_t>> uses;  // item id, uses left
};

// The character screens on placeholder art, over the character fixture tables, with the player
// and title stores, GlobalData and the switches they read put back after each test.
class CharacterViewTest : public testing_support::UiTest {
 protected:
  // The stores must exist before setPlayer, which writes into the player store. The default player
  // means a screen can be opened even if the test sets none.
  void SetUp() override {
    UiTest::SetUp();
    PlayerManager::init();
    TitleManager::init();
    GlobalData::getInstance();
    // These two are static members and are not reset by destroying the GlobalData instance, so
    // they are set here and again in TearDown.
    GlobalData::iosindex = 0xFF;
    GlobalData::Version_OpenTo = 111;
    setPlayer(Player{});
  }

  void TearDown() override {
    // Leaving the scene comes first, because screens still open may read the stores released
    // below.
    switchScene();
    GlobalData::serverLv = 0;
    GlobalData::xiulainBuffSid = 0;
    GlobalData::xiulianBuffTime = 0;
    GlobalData::iosindex = 0xFF;
    GlobalData::Version_OpenTo = 111;
    if (GlobalData::MsgCodeConfig != nullptr) {
      GlobalData::MsgCodeConfig->release();
      // The pointer is cleared after the release, since setColumn creates a new table only when it
      // finds null; a stale pointer would be written through by the next test.
      GlobalData::MsgCodeConfig = nullptr;
    }
    TokenManager::WeardToken.reset();
    TitleManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    UiTest::TearDown();
  }

  // Builds a player info message and applies it directly to the store, without going through
  // deliver. The message is a local object, so the store must take or copy what it keeps before
  // the call returns.
  static void setPlayer(const Player& p) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = 7001;
    message.player->level = p.level;
    message.player->exp = p.exp;
    message.player->name = "江小鱼";
    // The order is fixed by position: silver first, gold second and the actor type last, in slot
    // 5.
    message.player->values = {p.silver, p.gold, 0, 0, 0, p.actorType};
    message.player->vipLevel = static_cast<int8_t>(p.vip);
    message.player->stage = -1;
    for (const auto& [item, left] : p.uses) {
      auto use = std::make_unique<PropUseNum>();
      use->itemId = item;
      use->useCount = left;
      message.player->itemUses.push_back(std::move(use));
    }
    for (const auto& [id, value] : p.attributes) {
      auto attribute = std::make_unique<PlayerAttbute>();
      attribute->attrId = id;
      attribute->value = value;
      message.attributes.push_back(std::move(attribute));
    }
    PlayerManager::updatePlayerData(&message);
  }

  // A row of a process-wide table built in place ("key" -> {column: value}).
  static platform::Dictionary* row(platform::Dictionary* table, const std::string& key) {
    // An existing row is reused, so several columns can be set under one key without losing the
    // earlier ones.
    platform::Dictionary* entry = table->dictionaryForKey(key);
    if (entry == nullptr) {
      entry = platform::Dictionary::create();
      table->setObject(entry, key);
    }
    return entry;
  }
  // The table pointer is taken by reference, so a table created here is stored back in the
  // caller's variable. For MsgCodeConfig the retain is paired with the release in TearDown.
  static void setColumn(platform::Dictionary*& table, const std::string& key, const std::string& column, const std::string& value) {
    if (table == nullptr) {
      table = platform::Dictionary::create();
      table->retain();
    }
    row(table, key)->setObject(platform::String::create(value), column);
  }
  static void setVipMedicine(int vip, int medicine) {
    // The keys and values are stored as text: setVipMedicine(2, 5) puts "5" into the medicine
    // column of row "2".
    setColumn(GlobalData::getInstance()->m_VipConfig, std::to_string(vip), "medicine", std::to_string(medicine));
  }
  static void setCodeText(int code, const std::string& text) { setColumn(GlobalData::MsgCodeConfig, std::to_string(code), "content", text); }

  // Dispatches a server message as the receive tick would.
  template <typename M>
  static void deliver(std::unique_ptr<M> message) {
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  static void deliverSuccess(int32_t tag) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = tag;
    deliver(std::move(message));
  }
  static void deliverCode(int32_t code) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = code;
    deliver(std::move(message));
  }

  // Every request of class M sent so far, decoded, in order.
  template <typename M>
  static std::vector<std::unique_ptr<M>> sent(testing_support::CapturedLink& link) {
    // Pending output is flushed first, otherwise a request just made could be missing from the
    // frames.
    link.flush();
    std::vector<std::unique_ptr<M>> requests;
    for (const auto& frame : link.peer().frames()) {
      if (frame.id != M::_ID) continue;
      ByteBuf buf;
      // A request without a body is still counted; it is decoded from an empty buffer.
      if (!frame.body.empty()) buf.writeDatas(frame.body.data(), static_cast<int32_t>(frame.body.size()));
      auto message = std::make_unique<M>();
      message->read_from(buf);
      requests.push_back(std::move(message));
    }
    return requests;
  }

  static bool tipShown(const std::string& text) {
    const auto tips = testing_support::UiHarness::tipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the fixture tables stay
  // on the search path for both.
  CharacterFixtureTables m_tables;
};

}  // namespace character_test
