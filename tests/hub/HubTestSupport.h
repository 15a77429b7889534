#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "hub/model/ActivityManager.h"
#include "hub/MainScene.h"
#include "net/MessageHandleManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Director.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ImageButton.h"
#include "protocol/ActivityMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "social/model/FriendsManager.h"
#include "social/model/MailManager.h"
#include "inventory/model/EquipManager.h"
#include "hub/model/TaskManager.h"
#include "support/DialogHarness.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"

namespace hub_test {

// The player the hub is built for.
struct Player {
  int level = 1;
  bool inGuild = false;
  std::vector<int16_t> levelGifts;
  int64_t playerId = 7001;
};

// The hub on placeholder art: the player, activity and guild stores, a feature table of the
// sample's open levels built in place, a settings store of its own and every switch at its start.
class HubTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::KeyValueStore::destroyInstance();
    PlayerManager::init();
    ActivityManager::init();
    GangManager::init();
    GlobalData* data = GlobalData::getInstance();
    GlobalData::UserName = "hubtester";
    GlobalData::IsAutoShowActivityed = true;  // no automatic activity list over the hub
    GlobalData::IsAutoShowPromotion = true;
    GlobalData::iosindex = 0xFF;
    GlobalData::Version_OpenTo = 111;
    data->m_ServerTime = 0;
    for (const auto& [feature, level] : kOpenLevels) setFeatureOpenLevel(feature, level);
    setPlayer(Player{});
  }

  void TearDown() override {
    SocketThread* link = SocketThread::getInstance();
    link->onConnectionClosed = nullptr;
    link->onReconnectFailed = nullptr;
    // Leave the tree before the stores go, so nothing on screen reads a released store.
    switchScene();
    EquipManager::refreshTipBottom = nullptr;
    EquipManager::showSmeltGuideUI = nullptr;
    TaskManager::refreshTip = nullptr;
    GlobalData::IsAutoShowActivityed = false;
    GlobalData::IsAutoShowPromotion = false;
    GlobalData::HintNewChatMsg = false;
    GlobalData::TeamNew = false;
    GlobalData::GangNew = false;
    GlobalData::iosindex = 0xFF;
    GlobalData::Version_OpenTo = 111;
    GlobalData::UserName.clear();
    MailManager::HintNew = false;
    FriendsManager::HasNewApply = false;
    GangManager::Reset();
    GangManager::Release();
    ActivityManager::Release();
    PlayerManager::Release();
    PlayerManager::Logined = false;
    GlobalData::destroyInstance();
    platform::KeyValueStore::destroyInstance();
    UiTest::TearDown();
  }

  // Marks the first-entry guides as seen: their masks would take every touch.
  static void skipEntryGuides() {
    for (int step : {1, 10, 12}) GlobalData::getInstance()->m_NewbieTipCounts[step] = 1;
  }

  void setPlayer(const Player& p) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = p.playerId;
    message.player->level = p.level;
    message.player->name = "hubtester";
    message.player->stage = -1;  // no battle loop in these tests
    message.player->hasGang = p.inGuild ? 1 : 0;
    message.player->levelGifts = p.levelGifts;
    PlayerManager::updatePlayerData(&message);
  }
  void setLevel(int level) {
    Player p;
    p.level = level;
    setPlayer(p);
  }

  static void setFeatureOpenLevel(const std::string& feature, int level) {
    testing_support::setFeatureOpenLevel(feature, level);
  }
  static void dropFeature(const std::string& feature) { GlobalData::getInstance()->m_FeatureConfig->removeObjectForKey(feature); }

  // The player's own guild, with the player at `job`, of level `level`.
  void joinGuild(int level, int job, int32_t challengeId = 0, int64_t playerId = 7001) {
    auto info = std::make_unique<ResGangInfoMessage>();
    info->gang = std::make_unique<GangBean>();
    info->gang->gangId = 90;
    info->gang->name = "华山派";
    info->gang->level = static_cast<int8_t>(level);
    info->gang->challengeId = challengeId;
    auto member = std::make_unique<MemberBean>();
    member->playerId = playerId;
    member->job = static_cast<int8_t>(job);
    info->gang->members.push_back(std::move(member));
    GangManager::ProcessMsgData(info.get());
  }

  // Adds a running activity to those already running.
  void runActivity(int id) {
    m_runningActivities.push_back(id);
    std::vector<std::unique_ptr<Activity>> held;
    std::vector<Activity*> list;
    for (int running : m_runningActivities) {
      held.push_back(std::make_unique<Activity>());
      held.back()->id = running;
      list.push_back(held.back().get());
    }
    ActivityManager::updateDatas(list, 1);  // the store keeps clones
  }

  // Replaces the running scene and lets it come on screen.
  template <typename S>
  S* enter(S* scene) {
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.05);
    return scene;
  }
  MainScene* enterHub(int step = 0) { return enter(MainScene::create(step)); }

  static platform::Scene* running() { return platform::Director::getInstance()->getRunningScene(); }
  template <typename S>
  static bool runningIs() {
    return dynamic_cast<S*>(running()) != nullptr;
  }
  static int counter(int id) { return GlobalData::getInstance()->m_NewbieTipCounts[id]; }
  static int storedCounter(int id) {
    return platform::KeyValueStore::getInstance()->getIntegerForKey(GlobalData::getInstance()->newbieTipKey(id), 0);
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
  static bool hasBadge(platform::Node* button) { return button != nullptr && button->getChildByTag(MainScene::BADGE_TAG) != nullptr; }

  bool press(platform::ControlButton* button) { return ui.widgets().press(button); }
  bool press(platform::ImageButton* button) { return ui.widgets().press(button); }

  static constexpr std::pair<const char*, int> kOpenLevels[] = {{"2", 3},  {"3", 8},   {"4", 10},  {"5", 12},  {"6", 15},
                                                                {"7", 11}, {"8", 18}, {"12", 28}, {"13", 30}, {"14", 35}};

 private:
  std::vector<int> m_runningActivities;
  testing_support::TempDir m_settings;
  testing_support::ScopedFileRoots m_roots{
      {testing_support::fixtureDir("hub"), testing_support::fixtureDir("guild"), testing_support::fixtureDir("app")},
      m_settings.path()};
};

}  // namespace hub_test
