#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/BattleManager.h"
#include "battle/model/ExchangeManager.h"
#include "battle/model/MartialManager.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "protocol/PlayerMessages.h"
#include "social/model/TeamManager.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "support/UiHarness.h"
#include "uikit/WaitProgress.h"

namespace contest_test {

constexpr int64_t kOwnId = 7001;

inline bool has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Every request of class M that reached the peer so far, in order, decoded.
template <typename M>
std::vector<std::unique_ptr<M>> sentOf(testing_support::CapturedLink& link) {
  link.flush();
  std::vector<std::unique_ptr<M>> out;
  const auto frames = link.peer().frames();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != M::_ID) continue;
    if (auto message = link.request<M>(i)) out.push_back(std::move(message));
  }
  return out;
}

// The text of the label named `name` right under `root`, "<none>" without one.
inline std::string text(platform::Node* root, const std::string& name) {
  auto* label = dynamic_cast<platform::Label*>(root != nullptr ? root->getChildByName(name) : nullptr);
  return label != nullptr ? label->getString() : "<none>";
}

// The contest screens on placeholder art, with the stores they read, a logged-in player of
// actor type 2 and no battle in play; messages go through the dispatcher as the server's would.
class ContestTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PlayerManager::init();
    PropsManager::init();
    EquipManager::init();
    TeamManager::init();
    GangManager::init();
    MartialManager::init();
    ExchangeManager::init();
    ExchangeManager::showMessageBox = nullptr;
    GlobalData::getInstance();
    login();
  }

  void TearDown() override {
    // Leave the tree before the stores go, so nothing on screen reads a released store.
    switchScene();
    engine.advance(0.3);
    if (BattleManager* battles = BattleManager::peekInstance()) battles->battleLevel = 1;
    GlobalData::myFightLog.clear();
    ExchangeManager::Release();
    MartialManager::Release();
    GangManager::Release();
    TeamManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    UiTest::TearDown();
  }

  // Solo, team and sect challenges left, given as the attribute messages keep them.
  static void login(int solo = 5, int team = 5, int sect = 5) {
    ResPlayerInfoMessage info;
    info.player = std::make_unique<PlayerInfo>();
    info.player->playerId = kOwnId;
    info.player->level = 40;
    info.player->name = "本人";
    info.player->values[5] = 2;
    info.player->stage = -1;  // no battle loop in these tests
    info.player->counters[3] = static_cast<int8_t>(team);
    info.player->counters[4] = static_cast<int8_t>(solo);
    info.player->counters[11] = 10;
    PlayerManager::updatePlayerData(&info);
    PlayerManager::setAttribute(97, sect);
  }

  void serverSends(std::unique_ptr<Message> message) {
    MessageHandleManager::getInstance()->recv(std::move(message));
    engine.frame();
  }
  template <typename S>
  S* enter(S* scene) {
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.05);
    return scene;
  }
  bool press(platform::Node* root, int tag) {
    if (!ui.pressButton(root, tag)) return false;
    engine.frame();
    return true;
  }
  static bool spinning() { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; }
  static void setBattleLevel(int level) { BattleManager::getInstance()->battleLevel = level; }
};

}  // namespace contest_test
