/*
 * Drives one long-lived battle chat panel through scenes, button presses and a captured network
 * link, and checks both what the player sees and what the peer receives. The base fixture builds
 * the panel, publishes it through BattleViews and swaps its clock for a counter. Tests then enter
 * a battle, choose a channel, and either send typed text or feed received messages through
 * MessageHandleManager. The private target, the new-message badge and the settings record are
 * shared state in GlobalData, so tests set them before they act. Two derived fixtures reuse this
 * setup for the settings popup and the chat partner picker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "core/Tool.h"
#include "hub/GameBattleUI.h"
#include "hub/HookSetUI.h"
#include "hub/SelectChatPlayerUI.h"
#include "platform/labels/TextMetrics.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/CommandMessages.h"
#include "character/PersonViewUI.h"
#include "support/DialogHarness.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/WaitProgress.h"

namespace {

using hub_test::HubTest;
using hub_test::Player;
using testing_support::UiHarness;

// A font size whose one-line block is 25 high.
constexpr float kLine25 = 25.0f / 1.2f;

// Wraps the text as a one-element line, the form addMsg and addBattleLog take. The default size
// makes each text row 25 high, which the height sums below count on.
std::vector<platform::RichElementText*> line(const std::string& text, float size = kLine25) {
  return {platform::RichElementText::create(0, platform::Color3B(0, 0, 0), 255, text, "DroidSansFallback", size)};
}

// The frame index of the last request with `id` that reached the peer.
size_t lastIndexOf(testing_support::CapturedLink& link, int32_t id) {
  const auto frames = link.peer().frames();
  // Starting at the frame count makes an id that never arrived give an index one past the end. The
  // loop does not stop at a hit, so the latest frame with the id wins over earlier ones.
  size_t index = frames.size();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id == id) index = i;
  }
  return index;
}

// The four requests a typed line can turn into. Counting only these keeps the requests a scene
// sends by itself out of the totals.
const std::vector<int32_t> kChatIds = {ReqMsgWorkMessage::_ID, ReqMsgPlayerMessage::_ID, ReqGangMsgMessage::_ID,
                                      ReqGMCommMessage::_ID};

class GameBattleUITest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    Tool::Release();  // the word list of this test's files
    // The one panel of a login, as the shell builds it; GlobalData releases it at the end.
    panel = GameBattleUI::create();
    ASSERT_NE(panel, nullptr);
    panel->retain();
    // BattleScene::create is not handed the panel, so it has to be published here before a test
    // enters its first scene.
    BattleViews::m_GameBattleUI = panel;
    // The panel reads its seconds from `now`, so the ten-second rule can be tested without
    // waiting. The lambda holds `this`, which is why TearDown has to put the real clock back.
    GameBattleUI::clockSeconds = [this] { return now; };
    GlobalData::m_LastPrivateChatPlayerID = 0;
    GlobalData::m_LastPrivateChatRoleName.clear();
    GlobalData::getInstance()->m_NewbieTipCounts[5] = 1;  // the battle scene's boss guide would take the touches
  }
  void TearDown() override {
    // The test's clock reads a member of this fixture; left in place, it would read a destroyed
    // object once the test is over.
    GameBattleUI::clockSeconds = GameBattleUI::steadySeconds;
    GlobalData::m_LastPrivateChatPlayerID = 0;
    GlobalData::m_LastPrivateChatRoleName.clear();
    HubTest::TearDown();
    Tool::Release();
  }

  BattleScene* enterBattle() { return enter(BattleScene::create(0)); }

  // Replaces the whole settings record, so flags and threshold set earlier are lost. Flag 5 is the
  // chat switch, and 1 means closed.
  void setChatClosed(bool closed) {
    auto settings = std::make_unique<GuaJiSetBean>();
    settings->settings[5] = closed ? 1 : 0;
    GlobalData::getInstance()->m_GuaJiSetting = std::move(settings);
  }

  // Builds a received line with fixed head, power and level. In the tests below channel 1 is
  // private, 2 is world and 3 is guild; 9 belongs to none of them.
  static std::unique_ptr<ResMsgMessage> chat(int64_t sender, const std::string& name, int8_t channel,
                                             const std::string& text) {
    auto message = std::make_unique<ResMsgMessage>();
    message->senderId = sender;
    message->senderName = name;
    message->channel = channel;
    message->text = text;
    message->headId = 3;
    message->fightPower = 1200;
    message->level = 21;
    return message;
  }

  // Gives the plain text of an area's lines in list order, oldest first, without the lines that
  // have already scrolled out.
  std::vector<std::string> lineTexts(BattleUIType area) const {
    std::vector<std::string> out;
    for (platform::RichText* block : panel->getLines(area)) out.push_back(block->getString());
    return out;
  }

  GameBattleUI* panel = nullptr;
  // Seconds as the panel sees them. The start lies well above 0 because a stored talk time of 0
  // stands for never having spoken.
  int now = 1000;
};

TEST_F(GameBattleUITest, LinesStackFromTheTopAndScrollOutWhole) {
  // Guards the sums that follow: if the font metrics changed, this stops the test before the
  // positions fail in confusing ways.
  ASSERT_FLOAT_EQ(platform::lineHeightFor(kLine25), 25.0f);
  EXPECT_EQ(panel->getArea(BATTLE_UI_WORLD)->getContentSize().height, 214.0f);
  EXPECT_EQ(panel->getArea(BATTLE_UI_LOG)->getContentSize().height, 260.0f);

  // Each line takes 25 and every line after the first adds a gap of 5, so seven lines need 7 * 25
  // + 6 * 5 = 205 of the 214 available.
  const int expected[] = {25, 55, 85, 115, 145, 175, 205};
  for (int i = 0; i < 7; ++i) {
    panel->addMsg(line("line " + std::to_string(i)), BATTLE_UI_WORLD);
    EXPECT_EQ(panel->getUsedHeight(BATTLE_UI_WORLD), expected[i]);
    // Positions are bottom edges measured from the area's floor: the first line sits at 214 - 25 =
    // 189, the seventh at 214 - 205 = 9.
    EXPECT_FLOAT_EQ(panel->getLines(BATTLE_UI_WORLD).back()->getPositionY(), 214.0f - expected[i]);
  }
  // The eighth would end at 235: the oldest goes, the next oldest touches the top.
  panel->addMsg(line("line 7"), BATTLE_UI_WORLD);
  const auto& lines = panel->getLines(BATTLE_UI_WORLD);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.front()->getString(), "line 1");
  EXPECT_FLOAT_EQ(lines.front()->getPositionY() + 25.0f, 214.0f);
  EXPECT_FLOAT_EQ(lines.back()->getPositionY(), 9.0f);
  EXPECT_EQ(panel->getUsedHeight(BATTLE_UI_WORLD), 205);
  EXPECT_EQ(lines.front()->getParent(), panel->getArea(BATTLE_UI_WORLD));

  // Other areas and empty lists are untouched.
  panel->addMsg({}, BATTLE_UI_GANG);
  // The battle log has an entry point of its own, so the empty list is tried on both.
  panel->addBattleLog({});
  EXPECT_TRUE(panel->getLines(BATTLE_UI_GANG).empty());
  EXPECT_TRUE(panel->getLines(BATTLE_UI_LOG).empty());
}

TEST_F(GameBattleUITest, ALineTallerThanItsAreaIsDroppedAtOnce) {
  std::string tall = "a";
  // 275 is more than either area holds, 214 for a chat channel and 260 for the log, so the line
  // cannot fit even when it is alone.
  for (int i = 0; i < 10; ++i) tall += "\na";  // 11 lines of 25: 275
  const struct {
    BattleUIType area;
    bool log;
  } cases[] = {{BATTLE_UI_PRIVATE, false}, {BATTLE_UI_LOG, true}};
  for (const auto& c : cases) {
    if (c.log) {
      panel->addBattleLog(line(tall));
    } else {
      panel->addMsg(line(tall), c.area);
    }
    EXPECT_TRUE(panel->getLines(c.area).empty()) << c.area;
    EXPECT_EQ(panel->getUsedHeight(c.area), 0) << c.area;
    // The block must leave the node tree as well as the list, or it would still be drawn over the
    // lines that follow.
    EXPECT_EQ(panel->getArea(c.area)->getChildrenCount(), 0u) << c.area;
    // The next line starts at the top again.
    if (c.log) {
      panel->addBattleLog(line("after"));
    } else {
      panel->addMsg(line("after"), c.area);
    }
    EXPECT_EQ(panel->getUsedHeight(c.area), 25) << c.area;
  }
}

TEST_F(GameBattleUITest, TheButtonBarSwitchesBetweenBattleLogAndChannels) {
  Player p;
  // Set before the battle is entered; the guild button pressed further down is refused because of
  // it.
  p.inGuild = false;
  setPlayer(p);
  enterBattle();
  EXPECT_EQ(panel->getPositionY(), SceneBottomBar::HEIGHT);
  EXPECT_FALSE(panel->isChatMode());
  EXPECT_FALSE(UiHarness::isSeen(panel->getTalkRow()));
  // The bar's buttons change their meaning with the mode. In log mode the button with GANG_TAG
  // opens these settings, in chat mode it selects the guild channel.
  EXPECT_TRUE(UiHarness::showsText(panel->getButtonBar(), "挂机设置"));

  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::MODE_TAG));
  EXPECT_TRUE(panel->isChatMode());
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_WORLD);
  EXPECT_TRUE(UiHarness::isSeen(panel->getTalkRow()));
  EXPECT_EQ(panel->getInputBox()->getPlaceHolder(), "请输入世界聊天内容");
  EXPECT_TRUE(UiHarness::showsText(panel->getButtonBar(), "战斗日志"));
  EXPECT_EQ(panel->getArea(BATTLE_UI_WORLD)->getPositionX(), 0.0f);
  // Which area shows is read from the x positions: the chosen one stands at 0 and the log has
  // moved to 720.
  EXPECT_EQ(panel->getArea(BATTLE_UI_LOG)->getPositionX(), 720.0f);

  // No guild: the guild channel stays closed.
  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::GANG_TAG));
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_WORLD);
  EXPECT_EQ(UiHarness::tipTexts().back(), "请先加入帮派或创建一个新帮派");

  // Raised by hand so that the press has something to clear: choosing the private channel on a
  // battle screen counts as reading it.
  GlobalData::HintNewChatMsg = true;
  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::PRIVATE_TAG));
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_PRIVATE);
  EXPECT_FALSE(GlobalData::HintNewChatMsg);
  // Without a target the placeholder is the bare channel name; with one it names the partner, as
  // seen after the next scene change.
  EXPECT_EQ(panel->getInputBox()->getPlaceHolder(), "私聊");

  // Back on another battle screen the channel comes back with its placeholder.
  GlobalData::m_LastPrivateChatPlayerID = 42;
  GlobalData::m_LastPrivateChatRoleName = "林平之";
  switchScene();
  // Outside a battle the panel still exists but stands at x 2000, and entering a battle brings it
  // back to 0.
  EXPECT_EQ(panel->getPositionX(), 2000.0f);
  enterBattle();
  EXPECT_EQ(panel->getPositionX(), 0.0f);
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_PRIVATE);
  EXPECT_EQ(panel->getInputBox()->getPlaceHolder(), "和林平之私聊");

  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::MODE_TAG));
  EXPECT_FALSE(panel->isChatMode());
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_LOG);
  EXPECT_FALSE(UiHarness::isSeen(panel->getTalkRow()));
  EXPECT_TRUE(UiHarness::showsText(panel->getButtonBar(), "快速战斗"));
}

TEST_F(GameBattleUITest, ComingOnScreenShowsTheCurrentCopysMapName) {
  GlobalData* data = GlobalData::getInstance();
  // The dictionary is held through a plain pointer with manual counting: the old one gives up its
  // reference here, and the new one needs a retain to outlive this function.
  if (data->m_GameCopyConfig != nullptr) data->m_GameCopyConfig->release();
  data->m_GameCopyConfig = platform::Dictionary::create();
  data->m_GameCopyConfig->retain();
  platform::Dictionary* row = platform::Dictionary::create();
  row->setObject(platform::String::create("华山脚下"), "scean");
  // Rows are keyed by the stage number written as text, so \"1003\" has to match the player's
  // stage set below.
  data->m_GameCopyConfig->setObject(row, "1003");
  PlayerManager::getCurrentPlayer()->stage = 1003;

  enterBattle();
  EXPECT_EQ(panel->getMapNameLabel()->getString(), "华山脚下");
  // The override lasts only until the panel next enters a battle, which puts the name of the
  // current stage back.
  panel->setMapName("论剑台");  // a special battle's own name
  switchScene();
  enterBattle();
  EXPECT_EQ(panel->getMapNameLabel()->getString(), "华山脚下");
}

TEST_F(GameBattleUITest, TeamPlatesShowNamesAndCountsOrHide) {
  panel->refreshGangInfo(3, 0);
  // Visibility is checked on the parent, because the plate around the label is what gets hidden.
  EXPECT_FALSE(panel->getLeftTeamLabel()->getParent()->isVisible());  // no names yet
  panel->setGangName("青城派", "峨眉派");
  // The names are set first and the counts refreshed after them; the refresh fills in the texts. A
  // count of 0 is a real value and is shown.
  panel->refreshGangInfo(3, 0);
  EXPECT_EQ(panel->getLeftTeamLabel()->getString(), "青城派:3");
  EXPECT_EQ(panel->getRightTeamLabel()->getString(), "峨眉派:0");
  EXPECT_TRUE(panel->getRightTeamLabel()->getParent()->isVisible());
  // A negative count on one side hides both plates, although the other side still has 3.
  panel->refreshGangInfo(3, -1);
  EXPECT_FALSE(panel->getLeftTeamLabel()->getParent()->isVisible());
  EXPECT_FALSE(panel->getRightTeamLabel()->getParent()->isVisible());
}

// Each case starts on a battle screen with the channel chosen, sends `input` with the speak
// button, and names the one request that must go out (0: none).
TEST_F(GameBattleUITest, TheSpeakButtonFollowsTheSendRules) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  Player p;
  // Membership opens the guild channel, which many cases use because the ten-second rule is tested
  // on world chat.
  p.inGuild = true;
  setPlayer(p);
  enterBattle();
  const std::string astral = "𠀋";  // four bytes, two UTF-16 units
  // One row for each send rule. Length is counted in UTF-16 units: 19 letters plus the astral
  // character make 21, over the limit of 20, though a reader sees 20 characters. The gap rule
  // includes its limit, so 9 seconds is refused and 10 passes. The banned-word row shows that a
  // tip does not imply a refusal: the line goes out with the word starred.
  const struct {
    const char* name;
    BattleUIType channel;
    bool chatClosed;
    bool target;
    // The long GM row also uses 1 second on the world channel, so its success shows that such a
    // line skips the time gap as well as the length rule.
    int lastTalk;  // seconds before now; 0: never
    std::string input;
    int32_t request;
    // Compared only when `request` is not 0; for refused rows it stays empty and unused.
    std::string sent;
    std::string tip;
    // Refused lines are cleared from the box too. Only the private line without a target stays, so
    // the player can pick a partner and send it again.
    std::string inputAfter;
  } cases[] = {
      {"world line", BATTLE_UI_WORLD, false, false, 0, "大家好", ReqMsgWorkMessage::_ID, "大家好", "", ""},
      {"twenty units", BATTLE_UI_GANG, false, false, 0, std::string(20, 'x'), ReqGangMsgMessage::_ID,
       std::string(20, 'x'), "", ""},
      {"twenty-one units", BATTLE_UI_GANG, false, false, 0, std::string(21, 'x'), 0, "", "您的发言内容超过20个字", ""},
      {"astral counts two", BATTLE_UI_GANG, false, false, 0, std::string(19, 'x') + astral, 0, "",
       "您的发言内容超过20个字", ""},
      {"nine seconds", BATTLE_UI_WORLD, false, false, 9, "再说一句", 0, "", "两次发言需要间隔10秒", ""},
      {"ten seconds", BATTLE_UI_WORLD, false, false, 10, "再说一句", ReqMsgWorkMessage::_ID, "再说一句", "", ""},
      {"tabs become blanks", BATTLE_UI_GANG, false, false, 0, "a\tb\nc\rd", ReqGangMsgMessage::_ID, "a b c d", "", ""},
      {"banned word", BATTLE_UI_GANG, false, false, 0, "你是坏人", ReqGangMsgMessage::_ID, "你是**",
       "输入的内容含有非法字符！", ""},
      {"chat closed", BATTLE_UI_WORLD, true, false, 0, "你好", 0, "", "", ""},
      {"gm line with chat closed", BATTLE_UI_PRIVATE, true, false, 0, "#addgold 100", ReqGMCommMessage::_ID,
       "#addgold 100", "", ""},
      {"gm line skips the length rule", BATTLE_UI_WORLD, false, false, 1, "#" + std::string(30, 'g'),
       ReqGMCommMessage::_ID, "#" + std::string(30, 'g'), "", ""},
      {"private without target", BATTLE_UI_PRIVATE, false, false, 0, "在吗", 0, "", "请先选择私聊对象", "在吗"},
      {"private with target", BATTLE_UI_PRIVATE, false, true, 0, "在吗", ReqMsgPlayerMessage::_ID, "在吗", "", ""},
      {"empty line", BATTLE_UI_WORLD, false, false, 0, "", 0, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setChatClosed(c.chatClosed);
    GlobalData::m_LastPrivateChatPlayerID = c.target ? 88 : 0;
    GlobalData::m_LastPrivateChatRoleName = c.target ? "岳灵珊" : "";
    // Moving the clock for each case keeps a time stamped by one case from equalling the `now` of
    // a later one. In the fifth case `now` is 1500 and the stored time 1491, a gap of 9; in the
    // sixth they are 1600 and 1590.
    now += 100;
    PlayerManager::setLastTalkTime(c.lastTalk == 0 ? 0 : now - c.lastTalk);
    // Kept to show that a refused line leaves the stored time alone, so a failed try does not
    // lengthen the wait.
    const int talkBefore = PlayerManager::getLastTalkTime();
    panel->setLayType(c.channel);
    const size_t privateLines = panel->getLines(BATTLE_UI_PRIVATE).size();
    const size_t tipsBefore = UiHarness::tipTexts().size();
    // Lets frames still on their way from the scene or the previous case arrive first, so that
    // they are not counted as this case's request.
    link.flush();
    const size_t framesBefore = sentIds(link, kChatIds, 0).size();

    panel->getInputBox()->setText(c.input);
    ASSERT_TRUE(ui.pressButton(panel->getTalkRow(), GameBattleUI::SPEAK_TAG));

    link.flush();
    // The scene's own requests can satisfy a flush early: wait for the chat frame itself.
    const auto ids = sentIds(link, kChatIds, framesBefore + (c.request != 0 ? 1 : 0));
    const auto tips = UiHarness::tipTexts();
    // The count is compared before the text is read; otherwise a tip left over from an earlier
    // case would pass for a new one.
    EXPECT_EQ(tips.size() > tipsBefore ? tips.back() : std::string(), c.tip);
    EXPECT_EQ(panel->getInputBox()->getText(), c.inputAfter);
    if (c.request == 0) {
      // An exact count also catches a request that went out although the line was refused.
      EXPECT_EQ(ids.size(), framesBefore);
      EXPECT_EQ(PlayerManager::getLastTalkTime(), talkBefore);
      continue;
    }
    ASSERT_EQ(ids.size(), framesBefore + 1) << testing::PrintToString(ids);
    EXPECT_EQ(ids.back(), c.request);
    // request() takes a position among all captured frames, not just the chat ones, so the index
    // is looked up by id.
    const size_t index = lastIndexOf(link, c.request);
    std::string sent;
    if (c.request == ReqMsgWorkMessage::_ID) {
      sent = link.request<ReqMsgWorkMessage>(index)->text;
      // A world line stamps the time with the panel's clock, and the gap before the next one is
      // measured from there.
      EXPECT_EQ(PlayerManager::getLastTalkTime(), now);
    } else if (c.request == ReqGangMsgMessage::_ID) {
      sent = link.request<ReqGangMsgMessage>(index)->text;
    } else if (c.request == ReqGMCommMessage::_ID) {
      sent = link.request<ReqGMCommMessage>(index)->command;
    } else {
      auto request = link.request<ReqMsgPlayerMessage>(index);
      sent = request->text;
      EXPECT_EQ(request->playerId, 88);
      // No message is received in this test, so the extra line must have been written by the panel
      // itself when it sent the private text.
      ASSERT_EQ(panel->getLines(BATTLE_UI_PRIVATE).size(), privateLines + 1);
      EXPECT_EQ(panel->getLines(BATTLE_UI_PRIVATE).back()->getString(), "我 悄悄地对 岳灵珊 说：在吗");
    }
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(GameBattleUITest, ALineTheLinkRefusesKeepsTheInputAndTheTime) {
  // No link: every send is refused.
  enterBattle();
  // A target is needed for the private round; without one the line would stop at the target rule
  // and never reach the link.
  GlobalData::m_LastPrivateChatPlayerID = 88;
  GlobalData::m_LastPrivateChatRoleName = "岳灵珊";
  for (BattleUIType channel : {BATTLE_UI_WORLD, BATTLE_UI_PRIVATE}) {
    // Clears the gap rule, so that the missing link is the only thing left to refuse the line.
    PlayerManager::setLastTalkTime(0);
    panel->setLayType(channel);
    panel->getInputBox()->setText("还在吗");
    ASSERT_TRUE(ui.pressButton(panel->getTalkRow(), GameBattleUI::SPEAK_TAG));
    EXPECT_EQ(panel->getInputBox()->getText(), "还在吗");
    EXPECT_EQ(PlayerManager::getLastTalkTime(), 0);
    // A private line that was not sent must not be echoed as if it had been.
    EXPECT_TRUE(panel->getLines(BATTLE_UI_PRIVATE).empty());
    EXPECT_EQ(UiHarness::tipTexts().back(), "网络连接已断开，发送失败");
  }
}

TEST_F(GameBattleUITest, ReceivedLinesSetTheTargetAndTheBadgeAndListThePartners) {
  enterBattle();
  panel->setLayType(BATTLE_UI_WORLD);
  GlobalData::HintNewChatMsg = false;
  auto first = chat(501, "令狐冲", 1, "晚上比武");
  first->titleIds = {3};
  MessageHandleManager::getInstance()->recv(std::move(first));
  // The fixture starts with no target, so the first private sender becomes it, and the placeholder
  // follows without a channel change.
  EXPECT_EQ(GlobalData::m_LastPrivateChatPlayerID, 501);
  EXPECT_EQ(GlobalData::m_LastPrivateChatRoleName, "令狐冲");
  EXPECT_EQ(panel->getInputBox()->getPlaceHolder(), "和令狐冲私聊");
  EXPECT_TRUE(GlobalData::HintNewChatMsg);
  ASSERT_EQ(lineTexts(BATTLE_UI_PRIVATE).size(), 1u);
  // Nine bytes are the three characters of the name at three UTF-8 bytes each. The text starts
  // with the name even though the message carries a title.
  EXPECT_EQ(lineTexts(BATTLE_UI_PRIVATE).back().substr(0, 9), "令狐冲");
  EXPECT_NE(lineTexts(BATTLE_UI_PRIVATE).back().find("悄悄地对我说:晚上比武"), std::string::npos);

  // A second sender does not take the target; the private channel on screen keeps the badge off.
  panel->setLayType(BATTLE_UI_PRIVATE);
  GlobalData::HintNewChatMsg = false;
  MessageHandleManager::getInstance()->recv(chat(502, "任盈盈", 1, "你好"));
  EXPECT_EQ(GlobalData::m_LastPrivateChatRoleName, "令狐冲");
  EXPECT_FALSE(GlobalData::HintNewChatMsg);

  // World and guild senders are listed under their own channel, once each; my own line is shown
  // but not listed.
  MessageHandleManager::getInstance()->recv(chat(503, "田伯光", 2, "有人吗"));
  MessageHandleManager::getInstance()->recv(chat(503, "田伯光", 2, "有人吗"));
  MessageHandleManager::getInstance()->recv(chat(7001, "hubtester", 2, "我在"));
  MessageHandleManager::getInstance()->recv(chat(504, "岳不群", 3, "集合"));
  // A line on an unknown channel must not add its sender to any of the partner lists checked
  // below.
  MessageHandleManager::getInstance()->recv(chat(505, "无名", 9, "丢弃"));
  auto& partners = GlobalData::getInstance()->m_ChatCandidates;
  ASSERT_EQ(partners[BATTLE_UI_WORLD].size(), 1u);
  EXPECT_EQ(partners[BATTLE_UI_WORLD][0]->roleName, "田伯光");
  ASSERT_EQ(partners[BATTLE_UI_GANG].size(), 1u);
  ASSERT_EQ(partners[BATTLE_UI_PRIVATE].size(), 2u);
  // The partner entry carries the sender's fight power in value2; 1200 is what chat() puts into
  // each message.
  EXPECT_EQ(partners[BATTLE_UI_PRIVATE][0]->value2, 1200);
  // Repeats are dropped only from the partner list: the same sender's two equal lines both stay on
  // show.
  EXPECT_EQ(lineTexts(BATTLE_UI_WORLD),
            (std::vector<std::string>{"田伯光说：有人吗", "田伯光说：有人吗", "hubtester说：我在"}));
  EXPECT_EQ(lineTexts(BATTLE_UI_GANG), (std::vector<std::string>{"岳不群说：集合"}));

  // Anywhere but the battle screen's private channel the badge goes on, and the hub on screen shows it.
  MainScene* hub = enterHub();
  // The flag was off when the hub was entered, so the button starts plain and the badge seen below
  // must come from the message arriving while the hub is up.
  EXPECT_FALSE(hasBadge(hub->getChatButton()));
  MessageHandleManager::getInstance()->recv(chat(506, "仪琳", 1, "师兄"));
  EXPECT_TRUE(GlobalData::HintNewChatMsg);
  EXPECT_TRUE(hasBadge(hub->getChatButton()));
}

// The panel comes along to every scene and re-applies its channel there; only a battle screen
// shows it to the player.
TEST_F(GameBattleUITest, APrivateLineReceivedElsewhereStillLightsTheHubsChatButton) {
  skipEntryGuides();
  enterBattle();
  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::MODE_TAG));
  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::PRIVATE_TAG));
  // The battle is left with the private channel still chosen, the state in which a mere channel
  // check would take the next line for read.
  switchScene();
  MessageHandleManager::getInstance()->recv(chat(506, "仪琳", 1, "师兄"));
  ASSERT_TRUE(GlobalData::HintNewChatMsg);

  MainScene* hub = enterHub();
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_PRIVATE);
  // Entering the hub re-applies the private channel to the hidden panel, and that must not count
  // as reading the line.
  EXPECT_TRUE(GlobalData::HintNewChatMsg);
  EXPECT_TRUE(hasBadge(hub->getChatButton()));

  // Seen on the battle screen, the line is read.
  enterBattle();
  EXPECT_FALSE(GlobalData::HintNewChatMsg);
}

TEST_F(GameBattleUITest, LeavingTheGuildOnGuildChatFallsBackToWorldChatOnce) {
  Player p;
  p.inGuild = true;
  setPlayer(p);
  enterBattle();
  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::MODE_TAG));
  ASSERT_TRUE(ui.pressButton(panel->getButtonBar(), GameBattleUI::GANG_TAG));
  ASSERT_EQ(panel->getLayType(), BATTLE_UI_GANG);

  // Membership ends while the panel still holds the guild channel, so the next scene entry is what
  // has to notice it.
  p.inGuild = false;
  setPlayer(p);
  const std::string kNoGuild = "请先加入帮派或创建一个新帮派";
  enterBattle();
  const std::vector<std::string> tips = UiHarness::tipTexts();
  // Exactly one tip: the refusal must not be repeated while the fallback to world chat is applied.
  EXPECT_EQ(std::count(tips.begin(), tips.end(), kNoGuild), 1);
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_WORLD);
  EXPECT_EQ(panel->getArea(BATTLE_UI_WORLD)->getPositionX(), 0.0f);
  EXPECT_EQ(panel->getInputBox()->getPlaceHolder(), "请输入世界聊天内容");

  // Later scene changes stay silent because the fallback replaced the remembered channel; if guild
  // chat were still stored, each entry would refuse it and tip again.
  for (int i = 0; i < 2; ++i) {
    switchScene();
    EXPECT_TRUE(UiHarness::tipTexts().empty());
    enterBattle();
    EXPECT_TRUE(UiHarness::tipTexts().empty());
    EXPECT_EQ(panel->getLayType(), BATTLE_UI_WORLD);
  }
}

class HookSetUITest : public GameBattleUITest {
 protected:
  // Stands in for the record the server sends: nine flags by position, and the fight power
  // threshold for invites.
  void storeSettings(std::array<int8_t, 9> flags, int32_t threshold) {
    auto settings = std::make_unique<GuaJiSetBean>();
    settings->settings = flags;
    settings->inviteFightPower = threshold;
    GlobalData::getInstance()->m_GuaJiSetting = std::move(settings);
  }
  // Needs a battle on screen with the panel in log mode, since in chat mode the same button
  // selects the guild channel. Gives null when the press fails or no popup appears; the short
  // advance gives the popup time to open.
  HookSetUI* openFromPanel() {
    if (!ui.pressButton(panel->getButtonBar(), GameBattleUI::GANG_TAG)) return nullptr;
    engine.advance(0.15);
    return UiHarness::findPopup<HookSetUI>();
  }
};

TEST_F(HookSetUITest, SavingSendsOnlyAChangeAndTheChatLineFollowsTheSwitch) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  storeSettings({1, 0, 1, 0, 1, 0, 1, 1, 0}, 5000);
  enterBattle();

  HookSetUI* popup = openFromPanel();
  ASSERT_NE(popup, nullptr);
  // Flags 0 and 1 of the stored record are 1 and 0, and these two boxes show them in that order.
  EXPECT_TRUE(popup->isChecked(HookSetUI::WHITE_TAG));
  EXPECT_FALSE(popup->isChecked(HookSetUI::GREEN_TAG));
  // The shown text has a leading blank, which reading it back skips, so an untouched threshold
  // compares equal to the stored 5000.
  EXPECT_EQ(popup->getThresholdBox()->getText(), " 5000");
  // Nothing changed: no request, no line.
  ASSERT_TRUE(ui.pressButtonTitled(popup, "保  存"));
  ui.settle();
  link.flush();
  EXPECT_TRUE(sentIds(link, {ReqSaveGuaJiSetingMessage::_ID}, 0).empty());
  EXPECT_TRUE(panel->getLines(BATTLE_UI_PRIVATE).empty());

  // Only the chat box: one request with flag 6 set and the others carried, and the chat-off line
  // in the private, guild and world areas.
  popup = openFromPanel();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, HookSetUI::CHAT_TAG));
  ASSERT_TRUE(ui.pressButtonTitled(popup, "保  存"));
  ui.settle();
  EXPECT_EQ(sentIds(link, {ReqSaveGuaJiSetingMessage::_ID}, 1).size(), 1u);
  auto saved = link.request<ReqSaveGuaJiSetingMessage>(lastIndexOf(link, ReqSaveGuaJiSetingMessage::_ID));
  ASSERT_NE(saved, nullptr);
  // The whole record is sent, not just the change: only position 5 differs from the stored flags,
  // and the threshold goes along.
  EXPECT_EQ(saved->settings->settings, (std::array<int8_t, 9>{1, 0, 1, 0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(saved->settings->inviteFightPower, 5000);
  // The local record follows the save without waiting for an answer; no reply is fed in here.
  EXPECT_EQ(GlobalData::getInstance()->m_GuaJiSetting->settings[5], 1);
  for (BattleUIType area : {BATTLE_UI_PRIVATE, BATTLE_UI_GANG, BATTLE_UI_WORLD}) {
    EXPECT_EQ(lineTexts(area), (std::vector<std::string>{"聊天已关闭"})) << area;
  }

  // A threshold change sends but posts no chat line; cancel discards.
  popup = openFromPanel();
  ASSERT_NE(popup, nullptr);
  popup->getThresholdBox()->setText("12ab");
  ASSERT_TRUE(ui.pressButtonTitled(popup, "保  存"));
  ui.settle();
  // Captured requests add up over the life of the link, so the expected total goes from 1 to 2
  // here and stays at 2 after the cancel.
  ASSERT_EQ(sentIds(link, {ReqSaveGuaJiSetingMessage::_ID}, 2).size(), 2u);
  EXPECT_EQ(link.request<ReqSaveGuaJiSetingMessage>(lastIndexOf(link, ReqSaveGuaJiSetingMessage::_ID))->settings->inviteFightPower, 12);
  EXPECT_EQ(lineTexts(BATTLE_UI_PRIVATE).size(), 1u);

  popup = openFromPanel();
  ASSERT_NE(popup, nullptr);
  // Touching the box alone changes nothing in the record; without a save the chat flag stays at 1.
  ASSERT_TRUE(ui.pressButton(popup, HookSetUI::CHAT_TAG));
  ASSERT_TRUE(ui.pressButtonTitled(popup, "取  消"));
  ui.settle();
  link.flush();
  EXPECT_EQ(sentIds(link, {ReqSaveGuaJiSetingMessage::_ID}, 2).size(), 2u);
  EXPECT_EQ(GlobalData::getInstance()->m_GuaJiSetting->settings[5], 1);
}

TEST_F(HookSetUITest, MusicIsAppliedAtOnceWithoutARequestAndASaveBeforeAnyRecordSends) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  GlobalData::DisableMusic = false;
  enterBattle();
  HookSetUI* popup = openFromPanel();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getThresholdBox()->getText(), "");
  ASSERT_TRUE(ui.pressButton(popup, HookSetUI::MUSIC_TAG));
  // All flags and the threshold are zero, matching a popup opened without a record. Music is the
  // only box touched, so the missing request shows that this switch is not compared with the
  // server's record.
  storeSettings({}, 0);  // the server's record arrives while the popup is open
  ASSERT_TRUE(ui.pressButtonTitled(popup, "保  存"));
  ui.settle();
  EXPECT_TRUE(GlobalData::DisableMusic);
  // The switch is also written to the device's key-value store, where it can outlast the session.
  EXPECT_TRUE(platform::KeyValueStore::getInstance()->getBoolForKey("DisableMusic", false));
  link.flush();
  EXPECT_TRUE(sentIds(link, {ReqSaveGuaJiSetingMessage::_ID}, 0).empty());

  // Before any record the boxes of the device's own switches show what the device says, and a
  // save keeps it.
  GlobalData::getInstance()->m_GuaJiSetting.reset();
  GlobalData::DisableSound = true;
  popup = openFromPanel();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isChecked(HookSetUI::MUSIC_TAG));
  EXPECT_TRUE(popup->isChecked(HookSetUI::SOUND_TAG));
  EXPECT_FALSE(popup->isChecked(HookSetUI::CHAT_TAG));
  ASSERT_TRUE(ui.pressButtonTitled(popup, "保  存"));
  ui.settle();
  EXPECT_TRUE(GlobalData::DisableMusic);
  EXPECT_TRUE(GlobalData::DisableSound);
  // With no record to compare against, a save sends even though no box was touched, and it leaves
  // a local record behind.
  EXPECT_EQ(sentIds(link, {ReqSaveGuaJiSetingMessage::_ID}, 1).size(), 1u);
  ASSERT_NE(GlobalData::getInstance()->m_GuaJiSetting, nullptr);
  EXPECT_TRUE(panel->getLines(BATTLE_UI_PRIVATE).empty());  // the chat stayed open
  // These are statics that outlive the fixture, so they are put back for the tests that run later.
  GlobalData::DisableMusic = false;
  GlobalData::DisableSound = false;
}

TEST_F(HookSetUITest, TheThresholdReadsLeadingDigits) {
  // Leading blanks and zeros are skipped over and reading stops at the first character that is not
  // a digit. Text without leading digits gives 0, and so does \"-40\", so a typed minus cannot
  // produce a negative threshold.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"000123", 123}, {"12ab", 12}, {"", 0}, {" 5000", 5000}, {"-40", 0}, {"ab", 0}};
  for (const auto& c : cases) EXPECT_EQ(HookSetUI::readThreshold(c.text), c.value) << c.text;
}

// Adds nothing to the base fixture; the separate type only gives these tests a suite name of their
// own.
class SelectChatPlayerUITest : public GameBattleUITest {};

TEST_F(SelectChatPlayerUITest, TouchingAChatAreaListsThatChannelsPartnersInRowsOfFour) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  GlobalData* data = GlobalData::getInstance();
  // Five partners are one more than a row holds, so the last one has to wrap.
  for (int i = 0; i < 5; ++i) data->addChatPlayers(BATTLE_UI_WORLD, 600 + i, "侠客" + std::to_string(i), 2, 900 + i, 30);
  data->addChatPlayers(BATTLE_UI_GANG, 700, "帮众", 2, 100, 10);
  enterBattle();
  panel->setLayType(BATTLE_UI_WORLD);

  // Taps are given in world coordinates, so the point (360, 356) inside the panel is converted
  // first.
  const platform::Vec2 inArea = panel->convertToWorldSpace(platform::Vec2(360, 46 + 210 + 100));
  engine.tap(inArea);
  engine.advance(0.15);
  auto* picker = UiHarness::findPopup<SelectChatPlayerUI>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getName(), "SelectChatPlayerUI");
  EXPECT_FALSE(picker->getEmptyFrame()->isVisible());
  // Columns start at 30 and lie 160 apart, giving 30, 190, 350 and 510. The fifth card goes back
  // to 30 and one row of 220 down, from 535 to 315.
  const float expected[][2] = {{30, 535}, {190, 535}, {350, 535}, {510, 535}, {30, 315}};
  for (int i = 0; i < 5; ++i) {
    platform::Node* card = picker->getChildByTag(SelectChatPlayerUI::CARD_TAG + i);
    ASSERT_NE(card, nullptr) << i;
    // Taken relative to the popup's box, so the numbers do not depend on where the box stands on
    // the screen.
    const platform::Vec2 at = card->getPosition() - picker->getBoundBox().origin;
    EXPECT_FLOAT_EQ(at.x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(at.y, expected[i][1]) << i;
  }
  EXPECT_TRUE(UiHarness::showsText(picker, "侠客4"));
  EXPECT_FALSE(UiHarness::showsText(picker, "帮众"));

  // A partner dropped from the shared list can still be touched in the open picker.
  data->m_ChatCandidates[BATTLE_UI_WORLD].clear();
  // Card tags count up from CARD_TAG in list order, so the card at 4 belongs to player 600 + 4 =
  // 604.
  ASSERT_TRUE(ui.pressButton(picker, SelectChatPlayerUI::CARD_TAG + 4));
  EXPECT_EQ(sentIds(link, {ReqOtherInfoMessage::_ID}, 1).size(), 1u);
  EXPECT_EQ(link.request<ReqOtherInfoMessage>(lastIndexOf(link, ReqOtherInfoMessage::_ID))->playerId, 604);

  auto answer = std::make_unique<ResOtherPlayerMessage>();
  answer->player = std::make_unique<OtherPlayerInfo>();
  answer->player->playerId = 604;
  answer->player->name = "侠客4";
  MessageHandleManager::getInstance()->recv(std::move(answer));
  // The profile does not open inside the message handler; it takes some frames after the answer
  // before the popup can be found.
  EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);
  engine.advance(0.2);
  auto* profile = UiHarness::findPopup<PersonViewUI>();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->getInfo()->name, "侠客4");
  // The profile's private chat takes the partner and closes both popups.
  ASSERT_TRUE(ui.pressButton(profile, PersonViewUI::CHAT_TAG));
  ui.settle();
  EXPECT_EQ(GlobalData::m_LastPrivateChatPlayerID, 604);
  EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);
  EXPECT_EQ(UiHarness::findPopup<SelectChatPlayerUI>(), nullptr);
}

// Without a link a touched card shows no spinner; a refused profile ends it and the card asks again.
TEST_F(SelectChatPlayerUITest, ARefusedProfileEndsTheSpinnerAndTheCardAsksAgain) {
  GlobalData::getInstance()->addChatPlayers(BATTLE_UI_WORLD, 600, "侠客", 2, 900, 30);
  enterBattle();
  auto* picker = ui.open(SelectChatPlayerUI::create(BATTLE_UI_WORLD));
  ASSERT_NE(picker, nullptr);
  // The instance may not exist yet, so null counts as not spinning, as does the normal state.
  auto spinning = [] { return WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal; };
  ASSERT_TRUE(ui.pressButton(picker, SelectChatPlayerUI::CARD_TAG));
  EXPECT_FALSE(spinning());
  // Created only now, so that the first press above runs without a link and this one with it.
  testing_support::CapturedLink link;
  ASSERT_TRUE(ui.pressButton(picker, SelectChatPlayerUI::CARD_TAG));
  EXPECT_TRUE(spinning());
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_FALSE(spinning());
  ASSERT_TRUE(ui.pressButton(picker, SelectChatPlayerUI::CARD_TAG));
  // Two in total: one before the refusal and one after it. The press made without a link never
  // reached the peer.
  EXPECT_EQ(sentIds(link, {ReqOtherInfoMessage::_ID}, 2).size(), 2u);
}

TEST_F(SelectChatPlayerUITest, AChannelWithoutPartnersShowsTheEmptyText) {
  enterBattle();
  auto* picker = ui.open(SelectChatPlayerUI::create(BATTLE_UI_PRIVATE));
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(UiHarness::showsText(picker, "暂时没有找到聊天对象"));
  EXPECT_EQ(picker->getChildByTag(SelectChatPlayerUI::CARD_TAG), nullptr);
  // The picker opened by hand has to be gone before the tap below, or the search at the end would
  // find it.
  ASSERT_TRUE(ui.pressButton(picker, SelectChatPlayerUI::CLOSE_TAG));
  ui.settle();
  // In the battle log nothing opens on a touch.
  panel->setLayType(BATTLE_UI_LOG);
  // The same point opens the picker when world chat is shown, so the log is the only difference
  // that can keep it shut.
  engine.tap(panel->convertToWorldSpace(platform::Vec2(360, 46 + 210 + 100)));
  engine.advance(0.15);
  EXPECT_EQ(UiHarness::findPopup<SelectChatPlayerUI>(), nullptr);
}

}  // namespace
