#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/data/KeyValueStore.h"
#include "platform/device/JniHelper.h"
#include "platform/device/MobClickCpp.h"
#include "platform/device/RecordingJavaSide.h"
#include "platform/engine/Director.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "app/PayOrder.h"
#include "shop/ChargeUI.h"
#include "shop/model/MarketManger.h"
#include "shop/ShopClock.h"
#include "support/DialogHarness.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"
#include "uikit/WaitProgress.h"

namespace shop_test {

// The player the shop screens are built for.
struct Player {
  int32_t gold = 0;
  int32_t silver = 0;
  int8_t vip = 0;
  int32_t totalRecharge = 0;
  int level = 30;
  std::vector<std::pair<int32_t, int8_t>> firstCharges;
  std::vector<std::pair<int32_t, int8_t>> itemUses;
};

// Rows of a table built in place: each row a key and its columns.
using Rows = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

inline platform::Dictionary* makeTable(const Rows& rows) {
  platform::Dictionary* table = platform::Dictionary::create();
  for (const auto& [key, columns] : rows) {
    platform::Dictionary* row = platform::Dictionary::create();
    for (const auto& [column, value] : columns) row->setObject(platform::String::create(value), column);
    table->setObject(row, key);
  }
  return table;
}

// The shop screens on placeholder art: the player, market, props, equipment and activity stores,
// the shop fixtures' tables, a Java side that records its calls, and a test clock for throttles.
class ShopTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::KeyValueStore::destroyInstance();
    PlayerManager::init();
    MarketManger::init();
    PropsManager::init();
    EquipManager::init();
    ActivityManager::init();
    MarketManger::Reset();
    GlobalData::getInstance();  // made first: making it resets the server fields
    GlobalData::iosindex = 0xFF;
    GlobalData::serverID = 3;
    GlobalData::serverName = "青峰一区";
    m_side = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_side);
    umeng::MobClickCpp::clearRecords();
    ShopClock::source = [this] { return m_nowMs; };
    PayOrder::clearPurchasePending();
    ChargeUI::forgetReportedPayments();
    setPlayer(Player{});
  }

  void TearDown() override {
    // Leave the tree before the stores go, so nothing on screen reads a released store.
    switchScene();
    ShopClock::source = nullptr;
    PayOrder::clearPurchasePending();
    ChargeUI::forgetReportedPayments();
    MessageHandleManager::getInstance()->removeGlobalMsgHandle(ResPlayMoneyMessage::_ID);
    platform::JniHelper::setJavaSide(nullptr);
    GlobalData::iosindex = 0xFF;
    GlobalData::serverID = -1;
    GlobalData::serverName.clear();
    ActivityManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    MarketManger::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    platform::KeyValueStore::destroyInstance();
    UiTest::TearDown();
  }

  // Logs the player in afresh. The login sends its own requests (ReqOpenBackpackMessage among
  // them, the captured link's marker): with a captured link, change the current record instead.
  void setPlayer(const Player& p) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = 7001;
    message.player->name = "张三";
    message.player->level = p.level;
    message.player->stage = -1;
    message.player->values[0] = p.silver;
    message.player->values[1] = p.gold;
    message.player->vipLevel = p.vip;
    message.player->vipExp = p.totalRecharge;
    for (const auto& [id, used] : p.firstCharges) {
      auto record = std::make_unique<FirstPlay>();
      record->chargeId = id;
      record->used = used;
      message.player->firstCharges.push_back(std::move(record));
    }
    for (const auto& [id, count] : p.itemUses) {
      auto record = std::make_unique<PropUseNum>();
      record->itemId = id;
      record->useCount = count;
      message.player->itemUses.push_back(std::move(record));
    }
    PlayerManager::updatePlayerData(&message);
    PlayerManager::setAttribute(58, p.vip);
  }

  // Replaces a GlobalData table.
  static void setTable(platform::Dictionary* GlobalData::*member, platform::Dictionary* table) {
    GlobalData* data = GlobalData::getInstance();
    if (data->*member != nullptr) (data->*member)->release();
    data->*member = table;
    if (table != nullptr) table->retain();
  }

  void runActivity(int id) {
    Activity activity;
    activity.id = id;
    ActivityManager::updateDatas({&activity}, 1);
  }

  template <typename S>
  S* enter(S* scene) {
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.05);
    return scene;
  }

  // Hands a response to the dispatcher, as the link does.
  template <typename M>
  static void deliver(std::unique_ptr<M> message) {
    MessageHandleManager::getInstance()->recv(std::move(message));
  }

  // The ids among `wanted` of the requests that reached the peer, in order, once there are
  // `count` of them (or after a second).
  static std::vector<int32_t> sentIds(testing_support::CapturedLink& link, const std::vector<int32_t>& wanted, size_t count) {
    std::vector<int32_t> ids;
    for (int attempt = 0; attempt < 50; ++attempt) {
      ids.clear();
      for (const auto& frame : link.peer().frames()) {
        if (std::find(wanted.begin(), wanted.end(), frame.id) != wanted.end()) ids.push_back(frame.id);
      }
      if (ids.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ids;
  }
  // The index (over every frame) of the last request with id `id`, once one has come (or after a
  // second: then an index past the frames, which no request matches).
  static size_t lastIndexOf(testing_support::CapturedLink& link, int32_t id) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      const auto frames = link.peer().frames();
      for (size_t i = frames.size(); i > 0; --i) {
        if (frames[i - 1].id == id) return i - 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return link.peer().frames().size() + 1000;
  }

  // The n-th (from 1) request of type M, once it has come (null after a second without it).
  template <typename M>
  static std::unique_ptr<M> nthRequest(testing_support::CapturedLink& link, size_t n) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      const auto frames = link.peer().frames();
      size_t seen = 0;
      for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].id == M::_ID && ++seen == n) return link.request<M>(i);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
  }

  std::vector<std::vector<std::string>> payCalls() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : m_side->callsTo("Pay")) {
      std::vector<std::string> args;
      for (const auto& arg : call.args) args.push_back(arg.text);
      out.push_back(args);
    }
    return out;
  }

  void passMillis(int64_t ms) { m_nowMs += ms; }
  static bool spinnerShown() {
    WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
  }
  // The server refusing the request that waits.
  static void deliverCode(int32_t code) {
    auto refusal = std::make_unique<ResMsgCodeMessage>();
    refusal->code = code;
    MessageHandleManager::getInstance()->recv(std::move(refusal));
  }
  // The newest tip of the running scene, "" when none is up.
  static std::string lastTip() {
    const std::vector<std::string> tips = testing_support::UiHarness::tipTexts();
    return tips.empty() ? std::string() : tips.back();
  }

  std::shared_ptr<platform::RecordingJavaSide> m_side;
  int64_t m_nowMs = 1000000;

 private:
  testing_support::TempDir m_settings;
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("shop")}, m_settings.path()};
};

}  // namespace shop_test
