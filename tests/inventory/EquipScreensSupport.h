/*
 * Lets a case play the server for the equipment screens: deliver() and its variants hand messages
 * straight to the message manager, and sent() decodes the requests that reached the captured link.
 * The static helpers act on global stores, which SetUp brings up and TearDown releases around each
 * case, while sent() and dropLink() work on the fixture's own link. Scenes and popups therefore
 * belong between the two, when the stores exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "InventoryTestSupport.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "character/model/TitleManager.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "inventory/model/TokenManager.h"
#include "net/MessageHandleManager.h"
#include "platform/data/Dictionary.h"
#include "platform/data/KeyValueStore.h"
#include "protocol/ByteBuf.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "support/ScopedFileRoots.h"
#include "support/UiHarness.h"
#include "uikit/WaitProgress.h"

namespace equip_screens_test {

// The equipment screens on placeholder art over the inventory fixture tables, with the player,
// equipment, props and token stores up, a link that captures requests, and every hook, badge and
// stored switch they touch put back after each case.
class EquipScreenTest : public testing_support::UiTest {
 protected:
  // The stores come up before Reset and setPlayer touch them. The level 20 player is a baseline; a
  // case that needs attributes calls setPlayer again before opening its scene.
  void SetUp() override {
    UiTest::SetUp();
    GlobalData::getInstance();
    PlayerManager::init();
    TitleManager::init();
    SkillManager::init();
    PropsManager::init();
    EquipManager::init();
    TokenManager::init();
    EquipManager::Reset();
    TokenManager::Reset();
    clearHooks();
    setPlayer(20);
    // After the kit's set-up, which starts every case without a link.
    m_link = std::make_unique<testing_support::CapturedLink>();
    ASSERT_TRUE(m_link->connected());
  }

  // The scene is switched and the engine stepped while the stores are still up, so exit code can
  // reach them. The releases then run in the reverse order of the inits, with GlobalData last as
  // it was first.
  void TearDown() override {
    switchScene();
    engine.advance(0.5);
    clearHooks();
    EquipManager::HintPosi.clear();
    EquipManager::HintNew = false;
    TokenManager::WeardToken.reset();
    platform::KeyValueStore::getInstance()->setBoolForKey("IsCheckBtn", false);
    platform::KeyValueStore::getInstance()->setBoolForKey("DisplaySpecial", false);
    TokenManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    SkillManager::Release();
    TitleManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    m_link.reset();
    testing_support::UiTest::TearDown();
  }

  static void clearHooks() {
    EquipManager::refreshTipBottom = nullptr;
    EquipManager::refreshTipEquip = nullptr;
    EquipManager::refreshTipBackEquip = nullptr;
    EquipManager::showSmeltGuideUI = nullptr;
  }

  // The message is applied to the PlayerManager directly, without passing through the message
  // manager. Each pair is an id and its value: {5, 120} becomes an attribute with attrId 5 and
  // value 120. With no pairs the message carries an empty attribute list.
  static void setPlayer(int level, std::vector<std::pair<int16_t, int64_t>> attributes = {}) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = 7001;
    message.player->level = level;
    message.player->name = "江小鱼";
    message.player->values = {1000, 500, 0, 0, 0, 1};
    message.player->stage = -1;
    for (const auto& [id, value] : attributes) {
      auto attribute = std::make_unique<PlayerAttbute>();
      attribute->attrId = id;
      attribute->value = value;
      message.attributes.push_back(std::move(attribute));
    }
    PlayerManager::updatePlayerData(&message);
  }

  // Sets one column of an equipment row for this case (the table is read again by the next init).
  static void setRow(int configId, const std::string& column, int value) {
    platform::Dictionary* row = EquipManager::getBaseData(configId);
    // A fatal assertion leaves only this helper; the calling test is marked failed but carries on.
    ASSERT_NE(row, nullptr) << configId;
    // The number goes in as text, so 7 is stored as "7".
    row->setObject(platform::String::create(std::to_string(value)), column);
  }

  // Takes ownership, so the caller's pointer is empty afterwards; read anything still needed from
  // the message first.
  template <typename M>
  static void deliver(std::unique_ptr<M> message) {
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  static void deliverSuccess(int32_t tag) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = tag;
    deliver(std::move(message));
  }
  static void deliverFailure(int32_t tag) {
    auto message = std::make_unique<ResFailureMessage>();
    message->tag = tag;
    deliver(std::move(message));
  }
  // All worn pieces travel in one message, unlike the backpack's, which arrive one by one.
  static void deliverWorn(std::vector<std::unique_ptr<EquipInfo>> pieces) {
    auto message = std::make_unique<ResPlayerWearEquipMessage>();
    message->equips = std::move(pieces);
    deliver(std::move(message));
  }
  // The capacity is set before the first piece arrives. Three pieces make three messages; an empty
  // list changes the capacity alone.
  static void deliverBackpack(std::vector<std::unique_ptr<EquipInfo>> pieces, int capacity) {
    EquipManager::setBagCount(capacity);
    for (auto& piece : pieces) {
      auto up = std::make_unique<ResUpEquiMessage>();
      up->op = 1;
      up->equip = std::move(piece);
      deliver(std::move(up));
    }
  }

  // Every request of class M sent so far, decoded, in order.
  template <typename M>
  std::vector<std::unique_ptr<M>> sent() {
    // Flushing first brings requests still queued into the frames. The frames are read from the
    // start on each call, so counts grow over a case and a loop has to compare with an earlier
    // count. The link must still be up: dropLink() leaves m_link null.
    m_link->flush();
    std::vector<std::unique_ptr<M>> requests;
    for (const auto& frame : m_link->peer().frames()) {
      if (frame.id != M::_ID) continue;
      ByteBuf buf;
      // A request without fields has an empty body, and is then read from an empty buffer.
      if (!frame.body.empty()) buf.writeDatas(frame.body.data(), static_cast<int32_t>(frame.body.size()));
      auto message = std::make_unique<M>();
      message->read_from(buf);
      requests.push_back(std::move(message));
    }
    return requests;
  }

  // The whole text must match; part of a tip is not enough.
  static bool tipShown(const std::string& text) {
    const auto tips = testing_support::UiHarness::tipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }

  // Takes the link down: every send after it is refused.
  void dropLink() { m_link.reset(); }

  testing_support::LogCapture log;

 private:
  std::unique_ptr<testing_support::CapturedLink> m_link;
  // As a member it is built before SetUp and destroyed after TearDown, so the fixture roots cover
  // both the loading and the release of the stores.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("inventory")}};
};

}  // namespace equip_screens_test
