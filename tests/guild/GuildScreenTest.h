#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Tool.h"
#include "guild/GangClock.h"
#include "guild/model/GangManager.h"
#include "hub/HubTestSupport.h"
#include "hub/SentRequests.h"
#include "net/MessageHandleManager.h"
#include "platform/device/MobClickCpp.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/NodeFinder.h"
#include "uikit/MessageUI.h"
#include "uikit/WaitProgress.h"

namespace guild_test {

constexpr int64_t kPlayer = 7001;
constexpr int kNoRecord = 0;  // the player has no member record in the guild

inline std::unique_ptr<MemberBean> member(int64_t id, int job, const std::string& name, int level = 20, int contribution = 0) {
  auto made = std::make_unique<MemberBean>();
  made->playerId = id;
  made->job = static_cast<int8_t>(job);
  made->name = name;
  made->level = static_cast<int8_t>(level);
  made->contribution = contribution;
  made->online = 1;
  return made;
}

// The hub's fixture with a player whose money and guild flag a test sets, the guild tables and
// banned words of the fixtures, a guild of the test's making, and a clock the test turns.
class GuildScreenTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    Tool::Release();  // re-read the fixtures' banned words
    platform::umeng::MobClickCpp::clearRecords();
    GangManager::m_recruitTime = 0;
    GangClock::source = [this] { return now; };
    logIn(true);
  }
  void TearDown() override {
    GangClock::source = nullptr;
    GangManager::m_recruitTime = 0;
    WaitProgress::Close();
    HubTest::TearDown();
    Tool::Release();
  }

  void logIn(bool inGuild, int32_t ingots = 1000, int32_t silver = 0, int level = 30) {
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->playerId = kPlayer;
    message.player->level = level;
    message.player->name = "guildtester";
    message.player->stage = -1;
    message.player->hasGang = inGuild ? 1 : 0;
    message.player->values[0] = silver;
    message.player->values[1] = ingots;
    PlayerManager::updatePlayerData(&message);
  }

  // Changes the logged-in player in place (a new login would send its own requests).
  static void setPlayer(bool inGuild, int32_t ingots = 1000, int32_t silver = 0, int level = 30) {
    PlayerInfo* player = PlayerManager::getCurrentPlayer();
    ASSERT_NE(player, nullptr);
    player->hasGang = inGuild ? 1 : 0;
    player->values[0] = silver;
    player->values[1] = ingots;
    player->level = level;
  }

  // The player (unless `ownJob` is kNoRecord), a deputy, an elder and a member; `extra` more.
  void makeGuild(int ownJob, int8_t level = 3, int32_t ownContribution = 0,
                 std::vector<std::unique_ptr<MemberBean>> extra = {}) {
    auto info = std::make_unique<ResGangInfoMessage>();
    info->gang = std::make_unique<GangBean>();
    info->gang->gangId = 90;
    info->gang->gangNo = 1090;
    info->gang->name = "华山派";
    info->gang->level = level;
    info->gang->fame = 10;
    info->gang->members.push_back(member(8001, 4, "掌门"));
    if (ownJob != kNoRecord) info->gang->members.push_back(member(kPlayer, ownJob, "guildtester", 30, ownContribution));
    info->gang->members.push_back(member(8003, 3, "副帮主"));
    info->gang->members.push_back(member(8004, 2, "长老", 10));
    info->gang->members.push_back(member(8005, 1, "帮众", 11));
    for (auto& more : extra) info->gang->members.push_back(std::move(more));
    if (ownJob == 4) info->gang->members.erase(info->gang->members.begin());  // one master
    receive(std::move(info));
  }

  static void receive(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(message.release()); }
  static void succeed(int code) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = code;
    receive(std::move(message));
  }
  // The result code a server answers a refused request with.
  static void refuse(int32_t code = 1002) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = code;
    receive(std::move(message));
  }
  static bool spinnerShown() {
    WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
  }
  static void leaveGuild(int64_t value = 0) {
    auto update = std::make_unique<ResAttbuteUpMessage>();
    auto line = std::make_unique<PlayerAttbute>();
    line->attrId = ATTR_GANG_ID;
    line->value = value;
    update->attributes.push_back(std::move(line));
    receive(std::move(update));
  }

  // Presses the first button of the topmost dialog (its confirm button).
  bool confirmDialog() {
    MessageUI* dialog = ui.findPopup<MessageUI>();
    return dialog != nullptr && ui.pressButton(dialog, MessageUI::OK_TAG);
  }
  bool type(platform::EditBox* box, const std::string& text) {
    if (box == nullptr) return false;
    box->setText("");
    return text.empty() || ui.widgets().typeInto(box, text);
  }
  // The newest tip on the running scene, "" when none.
  static std::string lastTip() {
    const std::vector<std::string> tips = testing_support::UiHarness::tipTexts();
    return tips.empty() ? std::string() : tips.back();
  }
  static size_t tipCount() { return testing_support::UiHarness::tipTexts().size(); }
  // Lets every tip run out.
  void dropTips() { engine.advance(3.0); }

  int64_t now = 1000;
};

}  // namespace guild_test
