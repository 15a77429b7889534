/*
 * Drives the text input popup through its five modes: guild notice, team message, player message,
 * guild mail and reply. The fixture sets up the managers and a logged-in player; a test then opens
 * a popup, types and presses save, and reads the outgoing requests from a CapturedLink. Server
 * answers are handed to the scene by tag, after which the tests look at the model, the labels, the
 * tips and whether the popup has closed. A link has to exist before a save that is meant to
 * succeed, since without one the request is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "character/model/PlayerManager.h"
#include "guild/model/GangManager.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/TeamMessages.h"
#include "social/model/TeamManager.h"
#include "support/DialogHarness.h"
#include "support/Fixtures.h"
#include "support/NodeFinder.h"
#include "support/ScopedFileRoots.h"
#include "uikit/MessageUI.h"
#include "uikit/TextInputUI.h"

namespace {

using platform::Size;
using platform::Vec2;
using testing_support::CapturedLink;

// The login, the guild member and the middle team member share this id, which is how the managers'
// data lead back to the player's own entry.
constexpr int64_t kPlayer = 7001;

// Counts pieces, not bytes or units: 26 emoji are 26 characters but 52 UTF-16 units. A count of 0
// gives an empty string.
std::string repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// One UTF-16 unit, though three bytes in UTF-8, so a limit counted in bytes would show up as a
// failure.
const std::string kHan = "字";
const std::string kEmoji = "\xF0\x9F\x98\x80";  // two UTF-16 units, one character

class TextInputUITest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    GangManager::init();
    // Each test starts without a guild; those that need one call joinGuild.
    GangManager::Reset();
    TeamManager::init();
    PlayerManager::init();
    ResPlayerInfoMessage login;
    login.player = std::make_unique<PlayerInfo>();
    login.player->playerId = kPlayer;
    PlayerManager::updatePlayerData(&login);
  }
  void TearDown() override {
    // The managers are released before the base class takes down what its own SetUp built.
    PlayerManager::Release();
    TeamManager::Release();
    GangManager::Release();
    GlobalData::destroyInstance();
    DialogTest::TearDown();
  }

  // Puts the player into guild 90 as its only member, by way of the message handler and not by
  // writing to the manager directly.
  static void joinGuild(const std::string& notice) {
    ResGangInfoMessage info;
    info.gang = std::make_unique<GangBean>();
    info.gang->gangId = 90;
    info.gang->notice = notice;
    auto self = std::make_unique<MemberBean>();
    self->playerId = kPlayer;
    self->job = 4;
    info.gang->members.push_back(std::move(self));
    GangManager::ProcessMsgData(&info);
  }

  // Goes through the pointer overload, which takes modes 1 to 4. The result may be null, and after
  // settle the popup may already have closed itself, as mode 1 does without a guild.
  TextInputUI* open(int mode, void* target = nullptr) {
    TextInputUI* popup = TextInputUI::create(mode, target);
    if (popup != nullptr) popup->show();
    settle();
    return popup;
  }
  TextInputUI* openReply(long long targetId) {
    // The integer argument selects the overload that takes an id, the one that accepts mode 5.
    TextInputUI* popup = TextInputUI::create(5, targetId);
    if (popup != nullptr) popup->show();
    settle();
    return popup;
  }
  bool save(TextInputUI* popup, const std::string& text) {
    // If typing fails, the button is not pressed. A true result says only that the press took
    // place, not that a request was sent.
    return retype(popup->getEditBox(), text) && pressButton(popup, TextInputUI::CONFIRM_TAG);
  }
  // The refusal dialog's body, or "" when none is open; the dialog is closed.
  std::string takeRefusal() {
    MessageUI* dialog = topPopup<MessageUI>();
    if (dialog == nullptr) return "";
    std::string body;
    for (const std::string& text : labelTexts(dialog)) {
      // The button's caption is skipped; of the other labels that hold text, the last one wins.
      if (!text.empty() && text != "确认") body = text;
    }
    pressButton(dialog, MessageUI::OK_TAG);
    // Gives the dialog time to close, so that a later search for popups does not find it again.
    engine.advance(0.2);
    return body;
  }
  void deliverSucceed(int32_t tag) {
    ResSucceedMessage answer;
    // The tag names the operation that succeeded. In these tests 17 answers a guild notice, 35 a
    // team message, 44 a player message and 58 a guild mail.
    answer.tag = tag;
    dialogScene()->deliver(answer);
    engine.frame();
  }
  bool gone() {
    // Lets a closing popup finish first, so asking also moves time on by 0.2 s. The check covers
    // all text input popups, not one in particular.
    engine.advance(0.2);
    return popups<TextInputUI>().empty();
  }

 private:
  // As a member, this is in place before SetUp runs and is undone only after TearDown.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("guild")}};
};

TEST_F(TextInputUITest, EachModeBuildsItsBoard) {
  joinGuild("今晚帮战");
  OtherPlayerInfo profile;
  profile.playerId = 9001;
  struct Case {
    int mode;
    const char* title;
    float height;
    const char* caption;
    const char* placeholder;
    int maxLength;
    Size box;
    const char* cost;  // "" without a cost line
  };
  const Case cases[] = {
      {1, "gangNoticeTitle.png", 540, "保\t存", "请编辑帮派公告", 300, Size(530, 135), ""},
      {2, "teamMessageTitle.png", 540, "保\t存", "请编辑组队留言", 30, Size(530, 135), ""},
      {3, "oneMessageTitle.png", 540, "保\t存", "请编辑留言", 50, Size(555, 148), "×3w，内容不能超过50字!"},
      {4, "gangEmailTitle.png", 560, "一键发送", "请编辑邮件", 50, Size(555, 150), "×15w，内容不能超过50字!"},
      {5, "oneMessageTitle.png", 540, "保\t存", "请编辑留言", 50, Size(555, 148), "×3w，内容不能超过50字!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Only mode 3 gets a profile to write to; mode 5 gets a bare id through the other overload.
    TextInputUI* popup = c.mode == 5 ? openReply(9002) : open(c.mode, c.mode == 3 ? &profile : nullptr);
    ASSERT_NE(popup, nullptr);
    // Positions below are taken relative to the board's corner, so they hold wherever the popup
    // stands on the screen.
    const Vec2 origin = popup->getBoundBox().origin;
    EXPECT_EQ(popup->getBoundBox().size, Size(690.0f, c.height));
    EXPECT_EQ(dynamic_cast<platform::Scale9Sprite*>(popup->getBackgroundNode())->getFrameName(), "imgPopupBoard1.png");
    EXPECT_EQ(dynamic_cast<platform::Sprite*>(popup->getTitleNode())->getFrameName(), c.title);

    platform::ControlButton* close = button(popup, TextInputUI::CLOSE_TAG);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getContentSize(), Size(80.0f, 80.0f));
    // The button's position is 17 in from the right edge and 19 down from the top: (673, 521) on a
    // 540 high board, (673, 541) on the 560 high one.
    EXPECT_EQ(close->getPosition() - origin, Vec2(690.0f - 17.0f, c.height - 19.0f));
    platform::ControlButton* confirm = button(popup, TextInputUI::CONFIRM_TAG);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getCurrentTitle(), c.caption);
    EXPECT_EQ(confirm->getContentSize(), Size(189.0f, 70.0f));
    EXPECT_EQ(confirm->getPosition() - origin, Vec2(345.0f, 82.0f));

    platform::EditBox* box = popup->getEditBox();
    EXPECT_EQ(box->getPlaceHolder(), c.placeholder);
    EXPECT_EQ(box->getMaxLength(), c.maxLength);
    EXPECT_EQ(box->getContentSize(), c.box);
    EXPECT_EQ(box->getFontSize(), 30.0f);
    EXPECT_EQ(box->getPlaceholderFontColor(), platform::Color4B(97, 97, 97, 255));
    // The guild notice is edited from its present text; the other modes start empty.
    EXPECT_EQ(box->getText(), c.mode == 1 ? "今晚帮战" : "");

    const std::vector<std::string> texts = labelTexts(popup);
    const bool hasCost = std::string(c.cost).empty() == false;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "留言将花费"), hasCost ? 1 : 0);
    if (hasCost) {
      EXPECT_EQ(std::count(texts.begin(), texts.end(), c.cost), 1);
    }
    // Closed and given time to leave, so the next case starts without this popup.
    popup->closeLayer();
    engine.advance(0.2);
  }
}

TEST_F(TextInputUITest, CreateRefusesModesOutsideItsOverload) {
  EXPECT_EQ(TextInputUI::create(0, nullptr), nullptr);
  EXPECT_EQ(TextInputUI::create(6, nullptr), nullptr);
  EXPECT_EQ(TextInputUI::create(5, nullptr), nullptr);
  // The LL suffix picks the id overload, which turns down mode 1 just as the pointer overload
  // above turns down mode 5.
  EXPECT_EQ(TextInputUI::create(1, 9002LL), nullptr);
}

TEST_F(TextInputUITest, LengthIsCountedInUtf16Units) {
  struct Case {
    std::string text;
    size_t units;
  };
  // The mixed text counts 1 + 2 + 1 = 4. Broken UTF-8 counts one unit for each stray byte: 1 for a
  // lone FF, 2 for the first two bytes of a three-byte character.
  for (const Case& c : {Case{"", 0}, Case{"abc", 3}, Case{"帮派公告", 4}, Case{kEmoji, 2}, Case{"a" + kEmoji + "字", 4},
                        Case{"\xFF", 1}, Case{"\xE5\xB8", 2}, Case{"   ", 3}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextInputUI::utf16Length(c.text), c.units);
  }
}

// Each mode sends its request with a text at its limit and refuses one past it or an empty one,
// keeping the popup open; the limit counts UTF-16 units, so 26 emoji are 52. The box counts the
// same units: typing stops where its own limit is full (whole emoji only), so a text past the
// screen's limit reaches the save button only as a text handed to the box.
TEST_F(TextInputUITest, EachModeSendsAtItsLimitAndRefusesPastIt) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  joinGuild("");
  OtherPlayerInfo profile;
  profile.playerId = 9001;
  struct Case {
    int mode;
    std::string atLimit;
    std::string pastLimit;
    const char* empty;
    const char* tooLong;
    std::string typedKeeps;  // what the box keeps of `pastLimit` typed
  };
  // In mode 2, 16 emoji are 32 units, past the limit of 30, and typing keeps 15 of them. In mode 1
  // the box itself holds 300, so all 131 characters stay and the screen's own limit of 130 has to
  // catch them.
  const Case cases[] = {
      {1, repeat(kHan, 130), repeat(kHan, 131), "公告内容不能为空!", "公告内容不能超过130字!", repeat(kHan, 131)},
      {2, repeat(kHan, 29) + "a", repeat(kEmoji, 16), "留言内容不能为空!", "内容不能超过30字!", repeat(kEmoji, 15)},
      {3, repeat(kHan, 50), repeat(kEmoji, 26), "留言内容不能为空!", "留言内容不能超过50个字符!", repeat(kEmoji, 25)},
      {4, repeat(kEmoji, 25), repeat(kEmoji, 26), "邮件内容不能为空!", "邮件内容不能超过50个字符!", repeat(kEmoji, 25)},
      {5, repeat("a", 50), repeat(kEmoji, 26), "留言内容不能为空!", "留言内容不能超过50个字符!", repeat(kEmoji, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TextInputUI* popup = c.mode == 5 ? openReply(9002) : open(c.mode, c.mode == 3 ? &profile : nullptr);
    ASSERT_NE(popup, nullptr);
    // The empty text, the long one and the fitting one go through the same popup, which shows that
    // a refusal leaves it usable.
    ASSERT_TRUE(save(popup, ""));
    EXPECT_EQ(takeRefusal(), c.empty);
    ASSERT_TRUE(retype(popup->getEditBox(), c.pastLimit));
    EXPECT_EQ(popup->getEditBox()->getText(), c.typedKeeps);
    popup->getEditBox()->setText(c.pastLimit);  // setText takes it all
    ASSERT_TRUE(pressButton(popup, TextInputUI::CONFIRM_TAG));
    EXPECT_EQ(takeRefusal(), c.tooLong);
    EXPECT_FALSE(popup->isWaitingForAnswer());
    ASSERT_TRUE(save(popup, c.atLimit));
    EXPECT_EQ(takeRefusal(), "");
    EXPECT_TRUE(popup->isWaitingForAnswer());
    EXPECT_EQ(popups<TextInputUI>().size(), 1u);  // open until the server answers
    // No answer comes in this test; the close button works while the popup is still waiting.
    ASSERT_TRUE(pressButton(popup, TextInputUI::CLOSE_TAG));
    EXPECT_TRUE(gone());
  }
  // One request for each mode, in the order of the table, so a request's position is also its row
  // in cases. The refused texts have left no trace here.
  EXPECT_EQ(link.flush(), (std::vector<int32_t>{ReqSetNoticeMessage::_ID, ReqSetMsgMessage::_ID,
                                                ReqMailPlayerMessage::_ID, ReqSendGangMailMessage::_ID,
                                                ReqMailPlayerMessage::_ID}));
  EXPECT_EQ(link.request<ReqSetNoticeMessage>(0)->notice, cases[0].atLimit);
  EXPECT_EQ(link.request<ReqSetMsgMessage>(1)->message, cases[1].atLimit);
  auto toProfile = link.request<ReqMailPlayerMessage>(2);
  // Modes 3 and 5 send the same message class and differ in where the addressee comes from: the
  // profile's 9001 here, the id 9002 for the reply.
  EXPECT_EQ(toProfile->playerId, 9001);
  EXPECT_EQ(toProfile->text, cases[2].atLimit);
  EXPECT_EQ(link.request<ReqSendGangMailMessage>(3)->text, cases[3].atLimit);
  auto reply = link.request<ReqMailPlayerMessage>(4);
  EXPECT_EQ(reply->playerId, 9002);
  EXPECT_EQ(reply->text, cases[4].atLimit);
  EXPECT_TRUE(link.peer().problems().empty());
}

TEST_F(TextInputUITest, GuildNoticeChangesOnlyWhenTheServerAccepts) {
  CapturedLink link;
  joinGuild("旧公告");
  platform::Label* shown = platform::Label::createWithSystemFont("旧公告", "DroidSansFallback", 22.0f);
  // A label of this name on the scene is what the popup is expected to update along with the
  // model.
  dialogScene()->addChild(shown, 1, "m_pEditBox");

  TextInputUI* popup = open(1);
  ASSERT_TRUE(save(popup, "新公告"));
  EXPECT_EQ(link.flush(), std::vector<int32_t>{ReqSetNoticeMessage::_ID});
  // Sending changes neither the model nor the label; both wait for tag 17.
  EXPECT_EQ(GangManager::getMyGang()->notice, "旧公告");
  EXPECT_EQ(shown->getString(), "旧公告");

  deliverSucceed(2);  // another screen's operation
  deliverSucceed(44);
  EXPECT_FALSE(gone());
  deliverSucceed(17);
  EXPECT_EQ(GangManager::getMyGang()->notice, "新公告");
  EXPECT_EQ(shown->getString(), "新公告");
  EXPECT_TRUE(gone());
  EXPECT_TRUE(tipTexts().empty());
}

TEST_F(TextInputUITest, GuildNoticeWithoutGuildClosesSilently) {
  CapturedLink link;
  // No guild at all: the popup goes at once.
  TextInputUI* popup = open(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(gone());

  // The guild goes while the popup is open: saving closes it and sends nothing.
  joinGuild("旧公告");
  popup = open(1);
  ASSERT_FALSE(gone());
  // The popup was opened with a guild, so the lack of one is noticed only when saving.
  GangManager::Reset();
  ASSERT_TRUE(save(popup, "新公告"));
  EXPECT_TRUE(gone());
  // Neither a refusal dialog nor a tip explains the closing.
  EXPECT_EQ(topPopup<MessageUI>(), nullptr);
  EXPECT_TRUE(tipTexts().empty());
  EXPECT_TRUE(link.flush().empty());
}

// Adds a team of three with the player in the middle, so a change that landed on the first member
// instead would be noticed.
class TeamMessageTest : public TextInputUITest {
 protected:
  void SetUp() override {
    TextInputUITest::SetUp();
    std::vector<std::unique_ptr<TeamPlayer>> members;
    // The braces give all three elements the type int64_t; a list of mixed types could not be
    // deduced here.
    for (int64_t id : {int64_t{8001}, kPlayer, int64_t{8003}}) {
      members.push_back(std::make_unique<TeamPlayer>());
      members.back()->playerId = id;
      members.back()->boardMessage = "old";
    }
    TeamManager::setTeam(55, 8001, 1, 0, members);
  }
  static std::string ownMessage() { return TeamManager::getPlayer(kPlayer)->boardMessage; }
};

TEST_F(TeamMessageTest, SpacesAreSentAndTheAnswerUpdatesTheBoard) {
  CapturedLink link;
  // The team notice popup's board-message label: noticeUi / messageBg / 150 / 50.
  platform::Node* noticeUi = platform::Node::create();
  dialogScene()->addChild(noticeUi, 1, "noticeUi");
  platform::Node* messageBg = platform::Node::create();
  noticeUi->addChild(messageBg, 0, "messageBg");
  platform::Node* row = platform::Node::create();
  messageBg->addChild(row, 0, 150);
  platform::Label* board = platform::Label::createWithSystemFont("old", "DroidSansFallback", 20.0f);
  row->addChild(board, 0, 50);

  TextInputUI* popup = open(2);
  bool closedByAction = false;
  // The callback writes to closedByAction through a reference, so the flag has to live until the
  // popup has closed.
  popup->m_CloseCallback = [&closedByAction](bool byAction) { closedByAction = byAction; };
  ASSERT_TRUE(save(popup, "   "));
  EXPECT_EQ(takeRefusal(), "");
  EXPECT_EQ(link.request<ReqSetMsgMessage>(0)->message, "   ");
  // Unlike the guild notice, the model takes the new text as soon as the request is sent; only the
  // label waits for tag 35.
  EXPECT_EQ(ownMessage(), "   ");
  EXPECT_EQ(TeamManager::getPlayer(8001)->boardMessage, "old");

  deliverSucceed(35);
  EXPECT_EQ(board->getString(), "   ");
  EXPECT_TRUE(closedByAction);
  EXPECT_TRUE(gone());
}

TEST_F(TeamMessageTest, RefusedRequestChangesNothing) {
  // No link: the request is refused and destroyed.
  TextInputUI* popup = open(2);
  // The press itself works, hence true, but the request fails, and the model and the waiting flag
  // stay as they were.
  ASSERT_TRUE(save(popup, "集合"));
  EXPECT_EQ(ownMessage(), "old");
  EXPECT_FALSE(popup->isWaitingForAnswer());
  deliverSucceed(35);  // not an answer to anything this popup sent
  EXPECT_FALSE(gone());
}

TEST_F(TextInputUITest, PlayerMessageAnswers) {
  CapturedLink link;
  OtherPlayerInfo profile;
  profile.playerId = 9001;
  TextInputUI* popup = open(3, &profile);
  EXPECT_EQ(popup->getTargetId(), 9001);
  deliverSucceed(44);  // nothing sent yet: not this popup's answer
  EXPECT_FALSE(gone());

  ASSERT_TRUE(save(popup, "你好"));
  ASSERT_EQ(link.flush().size(), 1u);
  ResFailureMessage failure;
  failure.tag = 44;
  dialogScene()->deliver(failure);
  engine.advance(0.3);
  EXPECT_EQ(tipTexts(), std::vector<std::string>{"留言失败"});
  // A failure leaves the popup open, so the same text can be sent again.
  EXPECT_FALSE(gone());

  ASSERT_TRUE(save(popup, "你好"));
  // The captured list grows over the whole test: 2 is the first attempt plus this one.
  ASSERT_EQ(link.flush().size(), 2u);
  deliverSucceed(44);
  EXPECT_TRUE(gone());
  engine.advance(0.3);
  EXPECT_EQ(tipTexts().back(), "留言成功");

  // Its handlers left with it.
  engine.advance(3.0);
  ASSERT_TRUE(tipTexts().empty());
  deliverSucceed(44);
  dialogScene()->deliver(failure);
  engine.advance(0.3);
  EXPECT_TRUE(tipTexts().empty());
}

TEST_F(TextInputUITest, MessageWithoutAddresseeIsRefused) {
  CapturedLink link;
  TextInputUI* toNobody = open(3, nullptr);
  ASSERT_TRUE(save(toNobody, "你好"));
  EXPECT_EQ(takeRefusal(), "留言对象不存在");
  ASSERT_TRUE(pressButton(toNobody, TextInputUI::CLOSE_TAG));
  ASSERT_TRUE(gone());

  // An id of 0 counts as no addressee, just like the null profile above.
  TextInputUI* reply = openReply(0);
  ASSERT_TRUE(save(reply, "你好"));
  EXPECT_EQ(takeRefusal(), "留言对象不存在");
  EXPECT_FALSE(reply->isWaitingForAnswer());
  EXPECT_TRUE(link.flush().empty());
}

TEST_F(TextInputUITest, GuildMailWaitsForItsOwnTag) {
  CapturedLink link;
  joinGuild("");
  TextInputUI* popup = open(4);
  ASSERT_TRUE(save(popup, "今晚八点帮战"));
  ASSERT_EQ(link.flush(), std::vector<int32_t>{ReqSendGangMailMessage::_ID});
  // The popup is waiting by now, yet only tag 58 ends the wait; the answers to other operations
  // pass it by.
  deliverSucceed(44);  // a player message's answer
  deliverSucceed(17);
  EXPECT_FALSE(gone());
  EXPECT_TRUE(tipTexts().empty());
  deliverSucceed(58);
  EXPECT_TRUE(gone());
  engine.advance(0.3);
  EXPECT_EQ(tipTexts(), std::vector<std::string>{"邮件发送成功"});
}

}  // namespace
