/*
 * Tests the team screens: the team scene, the matching, notice and request dialogs, and the team
 * copy dialog with its purchases and fights. Team data enters as server messages through the
 * dispatcher, so the team store and any open screen both react to it, and the tests then read
 * texts, buttons and popups back from the node tree. Requests are read from a captured link, which
 * has to exist before the action that sends them. The player store comes from the shared fixture,
 * with the own player logged in at level 40; player attributes are set directly to stand for used
 * challenges and purchases. The team copy tests add a generated table of copies and difficulties.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialTestSupport.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/PurchaseTimesUI.h"
#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/TeamMessages.h"
#include "social/FriendBattleUI.h"
#include "social/RequestTeamUI.h"
#include "social/TeamCityUI.h"
#include "social/model/TeamManager.h"
#include "social/TeamMatchingUI.h"
#include "social/TeamNoticeUI.h"
#include "social/TeamScene.h"

namespace {

using social_test::has;
using social_test::rows;
using social_test::sentOf;
using testing_support::CapturedLink;
using testing_support::UiHarness;

// The fixed values show up in row texts: level 33 and online 1 give "33级 队员(在线)". The message is
// the member's line on the board, empty unless given.
std::unique_ptr<TeamPlayer> member(int64_t id, const std::string& name, int power, const std::string& message = "") {
  auto p = std::make_unique<TeamPlayer>();
  p->playerId = id;
  p->headId = 18001;
  p->name = name;
  p->level = 33;
  p->fightPower = power;
  p->boardMessage = message;
  p->online = 1;
  return p;
}

class TeamScreensTest : public social_test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    TeamManager::init();
  }
  void TearDown() override {
    // The base closes the open popups first; only then is the team store released, so that no
    // dialog outlives the data it shows.
    SocialTest::TearDown();
    TeamManager::Release();
    GlobalData::destroyInstance();
  }

  // Sends team data as the server does. The day travels in teamLevel, and the default of 3725
  // seconds is 1 hour, 2 minutes and 5 seconds.
  void team(int64_t captain, std::vector<std::unique_ptr<TeamPlayer>> members, int day = 2, int seconds = 3725) {
    auto info = std::make_unique<ResTeamInfoMessage>();
    // Without members the id becomes 0, which stands for no team. This has to be read before the
    // list is moved into the message below.
    info->teamId = members.empty() ? 0 : 66;
    info->captainId = captain;
    info->teamLevel = static_cast<int8_t>(day);
    info->secondsToLevelUp = seconds;
    info->members = std::move(members);
    serverSends(std::move(info));
  }
  TeamScene* enterTeam() {
    TeamScene* scene = TeamScene::create();
    platform::Director::getInstance()->replaceScene(scene);
    // The director gets a moment to make the new scene the running one before the test uses it.
    engine.advance(0.05);
    return scene;
  }
  static std::string text(platform::Node* root, const std::string& name) {
    auto* label = dynamic_cast<platform::Label*>(root != nullptr ? root->getChildByName(name) : nullptr);
    return label != nullptr ? label->getString() : "<none>";
  }
  // May return null when the scene has no team panel; text accepts that.
  static platform::Node* header(TeamScene* scene) {
    return scene->getTeamPanel() != nullptr ? scene->getTeamPanel()->getChildByName("spTop") : nullptr;
  }
};

TEST_F(TeamScreensTest, WithoutATeamTheSceneOffersMatchingAndClosesItWhenATeamComes) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  TeamScene* scene = enterTeam();
  EXPECT_EQ(sentOf<ReqOpenTeamMessage>(link).size(), 1u);
  EXPECT_TRUE(UiHarness::isSeen(scene->getMatchingPanel()));
  // These four buttons only make sense with a team and stay hidden until there is one.
  for (int tag : {TeamScene::PARTNERS_TAG, TeamScene::BOARD_TAG, TeamScene::RULES_TAG, TeamScene::REQUESTS_TAG}) {
    EXPECT_FALSE(scene->getButton(tag)->isVisible()) << tag;
  }
  ASSERT_TRUE(pressTitled(scene, "开始匹配"));
  settle();
  ASSERT_NE(topPopup<TeamMatchingUI>(), nullptr);

  std::vector<std::unique_ptr<TeamPlayer>> members;
  members.push_back(member(kOwnId, "本人", 900));
  members.push_back(member(8001, "队长", 1200));
  // The team arrives while the matching dialog is open, which must close it. Day 7 is sent to show
  // that the displayed level stops at 5.
  team(8001, std::move(members), 7);
  settle();
  EXPECT_EQ(topPopup<TeamMatchingUI>(), nullptr);
  EXPECT_FALSE(UiHarness::isSeen(scene->getMatchingPanel()));
  EXPECT_EQ(text(header(scene), "labTxt01"), "当前队伍等级为5级");
  EXPECT_EQ(text(header(scene), "labTxt03"), "战力最高者：队长");
  engine.advance(1.0);
  // One second after the start value of 3725, the line shows 3724 seconds, that is 01:02:04.
  EXPECT_EQ(text(header(scene), "daojishi"), "（升级倒计时 01:02:04）");
}

TEST_F(TeamScreensTest, CountdownTextsAndTheStrongestMember) {
  EXPECT_EQ(TeamScene::countdownText(0), "（升级倒计时 00:00:00）");
  EXPECT_EQ(TeamScene::countdownText(3725), "（升级倒计时 01:02:05）");
  // A time below zero is shown as zero, not with a minus sign.
  EXPECT_EQ(TeamScene::countdownText(-4), "（升级倒计时 00:00:00）");
  EXPECT_EQ(TeamScene::shownTeamLevel(3), 3);
  EXPECT_EQ(TeamScene::shownTeamLevel(7), 5);

  std::vector<std::unique_ptr<TeamPlayer>> held;
  held.push_back(member(1, "甲", 0));
  held.push_back(member(2, "乙", 0));
  std::vector<TeamPlayer*> members{held[0].get(), held[1].get()};
  // A member with power 0 never counts as strongest, so a team of such members has none.
  EXPECT_EQ(TeamScene::strongest(members), nullptr);
  held[0]->fightPower = 50;
  held[1]->fightPower = 50;
  // On equal power the first in list order wins.
  EXPECT_EQ(TeamScene::strongest(members), held[0].get());
}

TEST_F(TeamScreensTest, TheCaptainKicksFromOtherRowsAndMatchesIntoEmptyOnes) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  std::vector<std::unique_ptr<TeamPlayer>> members;
  members.push_back(member(kOwnId, "本人", 900));
  members.push_back(member(8002, "队员", 700));
  // The team is in the store before the scene is created, so the scene has to build its rows from
  // the store and not from a message.
  team(kOwnId, std::move(members));
  TeamScene* scene = enterTeam();
  const auto shown = testing_support::UiHarness::texts(scene->getTeamPanel());
  EXPECT_TRUE(has(shown, "33级 队员(在线)"));
  EXPECT_TRUE(has(shown, "(未上阵)"));
  // The team has free places, and each empty row offers matching in its stead. The captain gets no
  // leave button on the own row.
  EXPECT_TRUE(has(shown, "系统匹配"));
  EXPECT_FALSE(has(shown, "离 队"));
  // Member 8002 is the only other one in the team, so the kick must name that id.
  ASSERT_TRUE(pressTitled(scene->getTeamPanel(), "移 除"));
  const auto kicks = sentOf<ReqKickTeamMessage>(link);
  ASSERT_EQ(kicks.size(), 1u);
  EXPECT_EQ(kicks[0]->playerId, 8002);
  // The kick waits for the server's answer: the row stays until then.
  EXPECT_TRUE(has(testing_support::UiHarness::texts(scene->getTeamPanel()), "33级 队员(在线)"));
}

TEST_F(TeamScreensTest, AMemberLeavesAtOnceAndOnlyTheFirstCaptainRowHasTheBadge) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  std::vector<std::unique_ptr<TeamPlayer>> members;
  members.push_back(member(8001, "队长", 1200));
  // A second member with the captain's id checks that the badge goes by the first match and is not
  // drawn twice.
  members.push_back(member(8001, "影子", 1100));
  members.push_back(member(kOwnId, "本人", 900));
  team(8001, std::move(members));
  TeamScene* scene = enterTeam();
  const auto badges = testing_support::findAllByType<platform::Sprite>(scene->getTeamPanel());
  size_t captains = 0;
  // The comparison adds 1 for each sprite that shows the badge picture.
  for (auto* sprite : badges) captains += sprite->getFrameName() == "imgTeamCaptain.png";
  EXPECT_EQ(captains, 1u);
  const auto shown = testing_support::UiHarness::texts(scene->getTeamPanel());
  EXPECT_FALSE(has(shown, "移 除"));
  ASSERT_TRUE(pressTitled(scene->getTeamPanel(), "离 队"));
  EXPECT_EQ(sentOf<ReqQuitTeamMessage>(link).size(), 1u);
  // Unlike a kick, leaving does not wait for an answer: the request goes out and the store drops
  // the team in the same step, which brings the matching panel back.
  EXPECT_EQ(TeamManager::getTeamID(), 0);
  EXPECT_TRUE(UiHarness::isSeen(scene->getMatchingPanel()));
}

TEST_F(TeamScreensTest, TheBoardDotClearsWhenTheBoardOpensAndTheBoardTellsTheServer) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  std::vector<std::unique_ptr<TeamPlayer>> members;
  // The captain's line on the board is what makes the dot appear; the own player has none.
  members.push_back(member(8001, "队长", 1200, "今晚八点打副本"));
  members.push_back(member(kOwnId, "本人", 900));
  team(8001, std::move(members));
  TeamScene* scene = enterTeam();
  platform::ControlButton* board = scene->getButton(TeamScene::BOARD_TAG);
  // The dot is a child of the board button, found by its tag, so its absence later means that it
  // was removed.
  EXPECT_NE(board->getChildByTag(TeamScene::DOT_TAG), nullptr);
  ASSERT_TRUE(press(scene, TeamScene::BOARD_TAG));
  settle();
  engine.advance(0.5);
  EXPECT_EQ(board->getChildByTag(TeamScene::DOT_TAG), nullptr);
  // Opening the board sets attribute 67 to 1 locally, and one request, checked below, tells the
  // server.
  EXPECT_EQ(PlayerManager::getAttribute(67), 1);
  // The notice is looked up by name on the running scene, so the name is part of what has to stay
  // stable.
  auto* notice = dynamic_cast<TeamNoticeUI*>(platform::Director::getInstance()->getRunningScene()->getChildByName(TeamNoticeUI::NAME));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(sentOf<ReqTongYongMessage>(link).size(), 1u);
  // Two members, two rows; the own row carries the names the text input looks for.
  platform::Node* panel = notice->getChildByName(TeamNoticeUI::PANEL_NAME);
  ASSERT_NE(panel, nullptr);
  const auto texts = testing_support::UiHarness::texts(panel);
  EXPECT_TRUE(has(texts, "今晚八点打副本"));
  // The own row shows level 40 from the login and not the 33 of the team record.
  EXPECT_TRUE(has(texts, "40级 本人"));
  platform::Node* own = panel->getChildByTag(TeamNoticeUI::OWN_ROW_TAG);
  ASSERT_NE(own, nullptr);
  auto* line = dynamic_cast<platform::Label*>(own->getChildByTag(TeamNoticeUI::OWN_MESSAGE_TAG));
  ASSERT_NE(line, nullptr);
  // The own label exists even when there is no message yet, so that a text typed later has a place
  // to go.
  EXPECT_EQ(line->getString(), "");
}

TEST_F(TeamScreensTest, TheRulesAreTheSameFixedTextsWithOrWithoutATeam) {
  const std::vector<std::string> fixed = {
      "组队挂机规则：",
      "1.随着队伍成员的增多，出战的怪物也会相应的增多。\n2.怪物数量越多，战斗所获得的经验和金钱奖励也越多。",
      "队伍等级规则：",
      "1.队伍等级每24小时升一级，最高队伍等级为5级。\n"
      "2.组队挂机会掉落残章，且队伍等级越高，残章掉率越大，所在副本与所通关的最远副本等级差越大，掉率越低。",
      "队员收益规则:",
      "1.队伍中战力最高成员额外获得经验和金钱奖励，残章掉率也会相应较高。"};
  // The round without a team has to come first, because the team sent in the second round stays in
  // the store.
  for (bool inTeam : {false, true}) {
    SCOPED_TRACE(inTeam);
    if (inTeam) {
      std::vector<std::unique_ptr<TeamPlayer>> members;
      members.push_back(member(kOwnId, "本人", 900));
      team(kOwnId, std::move(members));
    }
    TeamNoticeUI* rules = TeamNoticeUI::create(TeamNoticeUI::RULES);
    rules->show();
    settle();
    // Compares the complete list in order, so an added, missing or moved text fails too.
    EXPECT_EQ(testing_support::UiHarness::texts(rules->getPanel()), fixed);
    rules->closeLayer();
    settle();
  }
}

TEST_F(TeamScreensTest, MatchingShowsAtMostNineBoxesThreeToARow) {
  TeamMatchingUI* matching = TeamMatchingUI::create(PlayerManager::getCurrentPlayer(), 2);
  matching->show();
  settle();
  // Until a list arrives the dialog shows its empty panel.
  EXPECT_TRUE(matching->getEmptyPanel()->isVisible());
  auto list = std::make_unique<ResMatchingPlayerMessage>();
  // Twelve candidates are three more than the dialog shows; boxes 9 to 11 must not exist.
  for (int i = 0; i < 12; ++i) list->players.push_back(member(100 + i, "候选" + std::to_string(i), 100 * i));
  serverSends(std::move(list));
  EXPECT_FALSE(matching->getEmptyPanel()->isVisible());
  for (int i = 0; i < 12; ++i) {
    platform::Node* box = matching->getBoard()->getChildByTag(TeamMatchingUI::BOX_TAG_BASE + i);
    if (i >= 9) {
      EXPECT_EQ(box, nullptr) << i;
      continue;
    }
    ASSERT_NE(box, nullptr) << i;
    const platform::Vec2 at = box->getPosition();
    // Boxes fill rows of three from the top. Box 4 is in column 1 of row 1: x is 200 + 53 = 253
    // and y is 580 - 220 = 360.
    EXPECT_FLOAT_EQ(at.x, static_cast<float>((i % 3) * 200 + 53)) << i;
    EXPECT_FLOAT_EQ(at.y, static_cast<float>(580 - (i / 3) * 220)) << i;
  }
  // An empty list takes the old boxes away and brings the empty panel back.
  serverSends(std::make_unique<ResMatchingPlayerMessage>());
  EXPECT_TRUE(matching->getEmptyPanel()->isVisible());
  EXPECT_EQ(matching->getBoard()->getChildByTag(TeamMatchingUI::BOX_TAG_BASE), nullptr);
}

TEST_F(TeamScreensTest, RequestsAreSortedByPowerAndATeamCannotPublish) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  RequestTeamUI* requests = RequestTeamUI::create();
  requests->show();
  settle();
  auto list = std::make_unique<ResInviteTeamInfoMessage>();
  // The powers come unsorted and double as player ids, so the ids alone show the order.
  for (int power : {10, 30, 20}) {
    auto seeker = std::make_unique<InviteTeamInfoBean>();
    seeker->playerId = power;
    seeker->name = "求组" + std::to_string(power);
    seeker->level = 20;
    seeker->fightPower = power;
    list->requests.push_back(std::move(seeker));
  }
  serverSends(std::move(list));
  EXPECT_EQ(requests->getShownIds(), (std::vector<int64_t>{30, 20, 10}));
  // This table counts its rows from the bottom, so the greatest power, first in the ids, sits in
  // the row with the highest index.
  const auto shown = rows(requests->getTable(), true);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(has(shown[0], "战斗力：30"));
  EXPECT_TRUE(has(shown[1], "战斗力：20"));
  EXPECT_TRUE(has(shown[2], "战斗力：10"));

  // Refreshing twice within a second sends once.
  ASSERT_TRUE(press(requests, RequestTeamUI::REFRESH_TAG));
  // The second press follows without a pause and must be refused. The two requests counted next
  // are the one sent on opening and the one from the first press.
  EXPECT_FALSE(press(requests, RequestTeamUI::REFRESH_TAG));
  EXPECT_EQ(sentOf<ReqInviteTeamInfoMessage>(link).size(), 2u);

  std::vector<std::unique_ptr<TeamPlayer>> members;
  members.push_back(member(kOwnId, "本人", 900));
  team(kOwnId, std::move(members));
  // The button can still be pressed with a team; the refusal comes as a tip and no request is
  // sent.
  ASSERT_TRUE(press(requests, RequestTeamUI::PUBLISH_TAG));
  EXPECT_TRUE(has(tipTexts(), "已有队伍，无法再发布求组信息"));
  EXPECT_TRUE(sentOf<ReqReleaseInviteMessage>(link).empty());
}

// Replaces the global copy table with a generated one, so that levels and texts can be worked out
// from the copy and difficulty numbers.
class TeamCityTest : public TeamScreensTest {
 protected:
  void SetUp() override {
    TeamScreensTest::SetUp();
    GlobalData* data = GlobalData::getInstance();
    // The table is held by a plain pointer with one reference, so the old one is released before
    // it is replaced and the new one is retained to outlive the current frame.
    if (data->m_GameCopyConfig != nullptr) data->m_GameCopyConfig->release();
    data->m_GameCopyConfig = platform::Dictionary::create();
    data->m_GameCopyConfig->retain();
    for (int k = 0; k < TeamCityUI::COPIES; ++k) {
      // Difficulties count from 1 and copies from 0. Copy 1 at difficulty 4 has the key 200104,
      // the entry level 35 and the description "奖励1-4".
      for (int d = 1; d <= 5; ++d) {
        platform::Dictionary* row = platform::Dictionary::create();
        // A lookup needs the exact key text, so the odd spellings in the rows below must be kept.
        row->setObject(platform::String::create("副本" + std::to_string(k)), "scean");
        row->setObject(platform::String::create(std::to_string(30 + 5 * k)), "lvdi");
        row->setObject(platform::String::create(std::to_string(35 + 5 * k)), "lvgao");
        row->setObject(platform::String::create("9001"), "resources");
        row->setObject(platform::String::create("奖励" + std::to_string(k) + "-" + std::to_string(d)), "describtion");
        data->m_GameCopyConfig->setObject(row, std::to_string(200000 + 100 * k + d));
      }
    }
  }
  // Opens the list of copies; the choice of difficulty is a second dialog of the same class,
  // opened from it.
  TeamCityUI* openList() {
    TeamCityUI* city = TeamCityUI::create(0, 0);
    city->show();
    settle();
    return city;
  }
  std::string remaining(TeamCityUI* city) { return city->getRemainingLabel()->getString(); }
};

TEST_F(TeamCityTest, TheRemainingCountFollowsTheChallengesUsed) {
  const struct {
    int used;
    const char* shown;
  } cases[] = {{0, "剩余次数4次"}, {1, "剩余次数3次"}, {4, "剩余次数0次"}, {6, "剩余次数0次"}};
  for (const auto& c : cases) {
    // Attribute 90 holds the challenges used. Four are allowed, and with 6 used the count stops at
    // 0 instead of going below.
    PlayerManager::setAttribute(90, c.used);
    TeamCityUI* city = openList();
    EXPECT_EQ(remaining(city), c.shown);
    city->closeLayer();
    settle();
  }
  PlayerManager::setAttribute(90, 4);
  TeamCityUI* city = openList();
  // With all four used, a press gives only the tip, and the single open dialog shows that no
  // difficulty choice was opened.
  ASSERT_TRUE(press(city->getCopyList(), TeamCityUI::COPY_TAG_BASE));
  EXPECT_TRUE(has(tipTexts(), "挑战次数不足"));
  EXPECT_EQ(popups<TeamCityUI>().size(), 1u);
}

TEST_F(TeamCityTest, PurchasesStopAtThreeADay) {
  // Attribute 91 counts the purchases made; at 3 the button answers with a tip instead of the
  // purchase dialog.
  PlayerManager::setAttribute(91, 3);
  TeamCityUI* city = openList();
  ASSERT_TRUE(press(city, TeamCityUI::BUY_TAG));
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"每天最多购买3次"}));
  EXPECT_TRUE(popups<PurchaseTimesUI>().empty());
  PlayerManager::setAttribute(91, 2);
  ASSERT_TRUE(press(city, TeamCityUI::BUY_TAG));
  // The earlier tip is still the only one, which shows that the second press added none.
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"每天最多购买3次"}));
  // Below the limit the team-copy purchase opens; a purchase made redraws the count.
  ASSERT_EQ(popups<PurchaseTimesUI>().size(), 1u);
  PurchaseTimesUI* purchase = popups<PurchaseTimesUI>().front();
  EXPECT_EQ(purchase->getType(), PurchaseTimesUI::TEAM_COPY);
  PlayerManager::setAttribute(90, 1);
  // The callback is called by hand. False means that nothing was bought, so the label keeps the
  // old count although attribute 90 has changed; true makes it read the attribute again and show 4
  // - 1 = 3.
  purchase->m_CloseCallback(false);
  EXPECT_EQ(remaining(city), "剩余次数4次");
  purchase->m_CloseCallback(true);
  EXPECT_EQ(remaining(city), "剩余次数3次");
}

TEST_F(TeamCityTest, CopiesAboveThePlayersLevelAreLockedAndAFightNamesCopyAndDifficulty) {
  // Level 39 lies between the entry levels of copy 1, which is 35, and copy 2, which is 40.
  login(39);
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  TeamCityUI* city = openList();
  // Entry levels 30 and 35 are open at 39, 40 and above locked.
  for (int k = 0; k < TeamCityUI::COPIES; ++k) {
    platform::Node* box = testing_support::findByTag(city->getCopyList(), TeamCityUI::COPY_TAG_BASE + k);
    ASSERT_NE(box, nullptr) << k;
    // The box and the button inside it share one tag, so the box is found first and its own child
    // after that; a single search by tag would stop at the box.
    auto* button = dynamic_cast<platform::ControlButton*>(box->getChildByTag(TeamCityUI::COPY_TAG_BASE + k));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isEnabled(), k < 2) << k;
  }
  ASSERT_TRUE(press(city->getCopyList(), TeamCityUI::COPY_TAG_BASE + 1));
  settle();
  TeamCityUI* levels = topPopup<TeamCityUI>();
  ASSERT_NE(levels, city);
  EXPECT_EQ(levels->getFirst(), TeamCityUI::DIFFICULTY);
  // The difficulty dialog starts at difficulty 1 of the chosen copy.
  EXPECT_EQ(levels->getDescription()->getString(), "奖励1-1");
  // The tag offset is the difficulty itself, counted from 1, so 4 selects the row 200104.
  ASSERT_TRUE(press(levels, TeamCityUI::LEVEL_TAG_BASE + 4));
  EXPECT_EQ(levels->getDescription()->getString(), "奖励1-4");

  // While battleLevel is 2 the fight is refused with a tip and nothing is sent; with 1 the same
  // press sends the request.
  BattleManager::getInstance()->battleLevel = 2;
  ASSERT_TRUE(press(levels, TeamCityUI::FIGHT_TAG));
  EXPECT_TRUE(has(tipTexts(), "请等待当前战斗结束"));
  EXPECT_TRUE(sentOf<ReqTeamFightMessage>(link).empty());
  BattleManager::getInstance()->battleLevel = 1;
  ASSERT_TRUE(press(levels, TeamCityUI::FIGHT_TAG));
  const auto fights = sentOf<ReqTeamFightMessage>(link);
  ASSERT_EQ(fights.size(), 1u);
  // 200000 plus 100 for copy 1 plus 4 for the difficulty.
  EXPECT_EQ(fights[0]->copyId, 200104);
}

TEST_F(TeamCityTest, OnlyATeamCopyResultSwitchesToTheBattle) {
  // Copy 3 opens at level 45, so the default login of 40 would leave it locked.
  login(50);
  TeamCityUI* city = openList();
  ASSERT_TRUE(press(city->getCopyList(), TeamCityUI::COPY_TAG_BASE + 3));
  settle();
  // The id that switches comes last, because the battle scene would stay the running one for any
  // case after it. The other two lie below and above the range of the team copies.
  for (int copy : {100101, 300001, 200304}) {
    auto result = std::make_unique<ResResultMessage>();
    result->copyId = copy;
    serverSends(std::move(result));
    // The scene change needs some time before the running scene can be checked.
    engine.advance(0.3);
    EXPECT_EQ(dynamic_cast<BattleScene*>(platform::Director::getInstance()->getRunningScene()) != nullptr, copy == 200304)
        << copy;
  }
}

}  // namespace
