/*
 * Checks the popup that shows another player's profile. The tests build the server answers by
 * hand: the profile creates the popup, while equipment, token and kung-fu answers reach it later
 * through the dispatcher. The popup keeps copies of what it receives, and hands further copies to
 * the detail popups it opens, so several tests compare pointers as well as ids. Button tests read
 * the requests captured on the link and the tips shown. The fixture's stores must exist before a
 * popup opens and outlast it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterViewsSupport.h"
#include "battle/BattleScene.h"
#include "battle/BattleViews.h"
#include "character/PersonViewUI.h"
#include "character/model/SkillManager.h"
#include "character/TokenInfoUI.h"
#include "hub/GameBattleUI.h"
#include "inventory/model/EquipManager.h"
#include "inventory/EquipmentDetailsUI.h"
#include "inventory/GemAndThroughUI.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ArenaMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/TeamMessages.h"
#include "support/NodeFinder.h"
#include "uikit/WaitProgress.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

// Differs from 7001, the id that the popup treats as the player's own.
constexpr int64_t kOtherId = 9100;

// A recorded profile answer: level 35 "西门吹雪", actor type 1, titles 20 and 999, a few attributes.
std::unique_ptr<ResOtherPlayerMessage> recorded(int8_t viewMode = 0, int64_t playerId = kOtherId, int level = 35,
                                                std::vector<int32_t> titles = {20, 999}) {
  auto message = std::make_unique<ResOtherPlayerMessage>();
  message->player = std::make_unique<OtherPlayerInfo>();
  message->player->playerId = playerId;
  message->player->level = level;
  message->player->name = "西门吹雪";
  message->player->actorType = 1;
  message->gemBonusLevel = 2;
  message->viewMode = viewMode;
  message->titleIds = std::move(titles);
  // Id 2 appears twice on purpose: looking a value up finds the first record, 56789, while the
  // labels are written record by record and end with the last, 1.
  for (auto [id, value] : std::vector<std::pair<int16_t, int64_t>>{{2, 56789}, {5, 120}, {9, 4800}, {11, 900}, {18, 33}, {2, 1}}) {
    message->attributes.push_back(std::make_unique<PlayerAttbute>());
    message->attributes.back()->attrId = id;
    message->attributes.back()->value = value;
  }
  return message;
}

// The configuration id decides which slot a piece goes to; the object id only serves to recognise
// it in the checks.
std::unique_ptr<EquipInfo> piece(int64_t id, int32_t configId, int32_t suitId = 0) {
  auto equip = std::make_unique<EquipInfo>();
  equip->id = id;
  equip->configId = configId;
  equip->suitId = suitId;
  return equip;
}

class PersonViewUITest : public CharacterViewTest {
 protected:
  void SetUp() override {
    CharacterViewTest::SetUp();
    EquipManager::init();
    PropsManager::init();
    SkillManager::init();
  }
  void TearDown() override {
    // The scene goes first, so that popups still open are gone before the stores they read from
    // are released, in the reverse order of their creation.
    switchScene();
    SkillManager::Release();
    PropsManager::Release();
    EquipManager::Release();
    CharacterViewTest::TearDown();
  }

  // Creation takes a bare pointer and leaves ownership here. Freeing the message before any check
  // runs makes each later read depend on the popup's own copy.
  PersonViewUI* open(std::unique_ptr<ResOtherPlayerMessage> message) {
    PersonViewUI* popup = ui.open(PersonViewUI::create(message.get()));
    // The popup keeps its own copy: the answer goes with the dispatch that brought it.
    message.reset();
    return popup;
  }
  static std::string labelIn(platform::Node* root, int tag) {
    auto* label = dynamic_cast<platform::Label*>(testing_support::findByTag(root, tag));
    return label != nullptr ? label->getString() : "<none>";
  }
  // The picture lies in the slot's button under tag 77. Null means an empty slot, but also a
  // button that was not found, so a null check alone does not prove that the slot exists.
  static platform::Node* face(PersonViewUI* popup, int position) {
    platform::Node* button = testing_support::findByTag(popup->getEquipView(), PersonViewUI::SLOT_BUTTON_BASE + position);
    return button != nullptr ? button->getChildByTag(77) : nullptr;
  }
};

TEST_F(PersonViewUITest, ThePlateJoinsTitlesAndTheSheetShowsTheRecordedAttributes) {
  PersonViewUI* popup = open(recorded());
  ASSERT_NE(popup, nullptr);
  // Each title is bracketed and joined in the order sent. 999 comes out as its number between
  // dashes in place of a name.
  EXPECT_EQ(popup->getTitleLine()->getString(), "[英雄][-999-]");
  EXPECT_EQ(popup->getNameLine()->getString(), "35级   西门吹雪");
  EXPECT_EQ(popup->getAttributeValue(2), 56789);  // the first record of an id
  EXPECT_EQ(popup->getAttributeValue(77), 0);
  auto* force = dynamic_cast<platform::Label*>(testing_support::findByName(popup->getEquipView(), "force"));
  ASSERT_NE(force, nullptr);
  EXPECT_EQ(force->getString(), "战斗力：1");  // every record is written in turn
  // Value labels on the sheet are tagged 1000 plus the attribute id, so 1005 shows attribute 5.
  EXPECT_EQ(labelIn(popup->getSheet(), 1005), "120");
  EXPECT_EQ(labelIn(popup->getSheet(), 1018), "33");
  const auto sheetTexts = UiHarness::texts(popup->getSheet());
  // Attributes 9 and 11 are written as current and maximum, with the one recorded value used for
  // both.
  EXPECT_NE(std::find(sheetTexts.begin(), sheetTexts.end(), "4800/4800"), sheetTexts.end());
  EXPECT_NE(std::find(sheetTexts.begin(), sheetTexts.end(), "900/900"), sheetTexts.end());

  // Without titles the name line moves down and grows.
  popup->closeLayer();
  ui.settle();
  PersonViewUI* plain = open(recorded(0, kOtherId, 35, {}));
  EXPECT_EQ(plain->getTitleLine()->getString(), "");
  EXPECT_FLOAT_EQ(plain->getNameLine()->getPosition().y, 42.0f);
  EXPECT_FLOAT_EQ(plain->getNameLine()->getFontSize(), 26.0f);
}

TEST_F(PersonViewUITest, ALongAttributeListShowsTheLastValueOfEachAttribute) {
  auto message = recorded();
  // Ids run from 1 to 40 in turn and each value is its own index, so the last value of an id can
  // be computed. Id 2 comes at i % 40 == 1, last at 9961; id 5 last at 9964; id 9 last at 9968.
  for (int i = 0; i < 10000; ++i) {
    auto attribute = std::make_unique<PlayerAttbute>();
    attribute->attrId = static_cast<int16_t>(1 + i % 40);
    attribute->value = i;
    message->attributes.push_back(std::move(attribute));
  }
  PersonViewUI* popup = open(std::move(message));
  ASSERT_NE(popup, nullptr);
  auto* force = dynamic_cast<platform::Label*>(testing_support::findByName(popup->getEquipView(), "force"));
  ASSERT_NE(force, nullptr);
  EXPECT_EQ(force->getString(), "战斗力：9961");  // the last record of id 2
  EXPECT_EQ(labelIn(popup->getSheet(), 1005), "9964");
  const auto sheetTexts = UiHarness::texts(popup->getSheet());
  EXPECT_NE(std::find(sheetTexts.begin(), sheetTexts.end(), "9968/9968"), sheetTexts.end());
}

TEST_F(PersonViewUITest, TheSheetFoldsOutAndAnyTouchFoldsItAwayWithoutReachingWhatLiesBelow) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  PersonViewUI* popup = open(recorded());
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::SHEET_TAG));
  // Gives the sheet time to fold out before it is checked and touched.
  engine.advance(0.35);
  EXPECT_TRUE(popup->isSheetShown());
  EXPECT_TRUE(UiHarness::isSeen(popup->getSheet()));
  // The press counts as delivered although the open sheet takes it: the sheet folds away and no
  // friend request goes out. Only the second press reaches the button.
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::FRIEND_TAG));  // taken by the sheet
  EXPECT_FALSE(popup->isSheetShown());
  EXPECT_TRUE(sent<ReqApplyFriendMessage>(link).empty());
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::FRIEND_TAG));
  const auto requests = sent<ReqApplyFriendMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->playerId, kOtherId);
  // Off for two seconds.
  EXPECT_FALSE(ui.pressButton(popup, PersonViewUI::FRIEND_TAG));
  engine.advance(2.1);
  EXPECT_TRUE(ui.pressButton(popup, PersonViewUI::FRIEND_TAG));
}

TEST_F(PersonViewUITest, EquipmentFillsItsSlotsFromCopiesAndOpensDetailsOfTheCopy) {
  PersonViewUI* popup = open(recorded());
  {
    auto equips = std::make_unique<ResOtherEquipMessage>();
    // The three pieces belong to positions 1, 4 and 12. The last has no slot on the popup and must
    // be passed over without disturbing the others.
    equips->equips.push_back(piece(1, 3001));
    equips->equips.push_back(piece(2, 3004, 7));
    equips->equips.push_back(piece(3, 3099));  // position 12 has no slot
    deliver(std::move(equips));
  }
  ASSERT_NE(popup->getEquipAt(1), nullptr);
  EXPECT_EQ(popup->getEquipAt(1)->id, 1);
  EXPECT_EQ(popup->getEquipAt(4)->id, 2);
  EXPECT_EQ(popup->getEquipAt(12), nullptr);
  ASSERT_NE(face(popup, 1), nullptr);
  EXPECT_EQ(UiHarness::texts(face(popup, 1)), std::vector<std::string>{"40级"});
  EXPECT_EQ(face(popup, 2), nullptr);

  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::SLOT_BUTTON_BASE + 4));
  auto* details = UiHarness::findPopup<EquipmentDetailsUI>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getSlot(), 4);
  // The details popup must hold an object of its own, so a later answer that replaces the slots
  // cannot pull the piece from under it.
  EXPECT_NE(details->getPiece(), popup->getEquipAt(4));
  EXPECT_EQ(details->getPiece()->id, 2);
  details->closeLayer();
  ui.settle();

  // A second answer replaces the slots; the gem list keeps every piece sent.
  auto again = std::make_unique<ResOtherEquipMessage>();
  // The new answer holds only position 1, so slot 4 has to lose both its piece and its picture,
  // not keep them from before.
  again->equips.push_back(piece(9, 3001));
  deliver(std::move(again));
  EXPECT_EQ(popup->getEquipAt(4), nullptr);
  EXPECT_EQ(face(popup, 4), nullptr);
  EXPECT_EQ(popup->getEquipAt(1)->id, 9);
  EXPECT_NE(face(popup, 1), nullptr);
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::GEM_TAG));
  auto* gems = UiHarness::findPopup<GemAndThroughUI>();
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->getKind(), 1);
  // Three pieces from the first answer and one from the second, including the one without a slot.
  EXPECT_EQ(gems->getEquips().size(), 4u);
}

TEST_F(PersonViewUITest, AnEmptyTokenOpensNothingAndAWornOneOpensItsOwnCopy) {
  PersonViewUI* popup = open(recorded());
  auto empty = std::make_unique<ResOtherWearTokenMessage>();
  // A token left at its default values stands for nothing worn. The slot can still be pressed, but
  // no popup opens.
  empty->token = std::make_unique<TokenInfo>();
  deliver(std::move(empty));
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::SLOT_BUTTON_BASE + PersonViewUI::TOKEN_POSITION));
  EXPECT_EQ(UiHarness::findPopup<TokenInfoUI>(), nullptr);

  auto worn = std::make_unique<ResOtherWearTokenMessage>();
  worn->token = std::make_unique<TokenInfo>();
  worn->token->id = 555;
  worn->token->configId = 21138;
  deliver(std::move(worn));
  EXPECT_NE(face(popup, PersonViewUI::TOKEN_POSITION), nullptr);
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::SLOT_BUTTON_BASE + PersonViewUI::TOKEN_POSITION));
  auto* token = UiHarness::findPopup<TokenInfoUI>();
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->getToken()->id, 555);
  // As with equipment, the token popup gets its own copy, separate from the one this popup keeps.
  EXPECT_NE(token->getToken(), popup->getToken());
}

TEST_F(PersonViewUITest, KungFuFillsOnlyTheSlotsWithARowAndSelfCreatedOnesAreNamedByLevel) {
  // Self-created kung-fu takes the name given by the player, with a level from the last digit of
  // the id plus one: 131005 is level 6 and 131019 is level 10. Other ids use the name passed from
  // the table unchanged.
  EXPECT_EQ(PersonViewUI::kungfuLabel(131005, "", "X"), "X6级");
  EXPECT_EQ(PersonViewUI::kungfuLabel(131019, "", "剑意"), "剑意10级");
  EXPECT_EQ(PersonViewUI::kungfuLabel(101102, "罗汉拳3级", "X"), "罗汉拳3级");

  PersonViewUI* popup = open(recorded());
  auto kungfu = std::make_unique<ResOtherKungfuMessage>();
  // A position in the list is a slot, and 0 leaves that slot empty, so the one id here lands in
  // the middle.
  kungfu->kungfuIds = {0, 101102, 0};
  kungfu->selfKungfuName = "X";
  deliver(std::move(kungfu));
  EXPECT_EQ(labelIn(popup->getKungfuView(), PersonViewUI::KUNGFU_LABEL_BASE + 0), "");
  EXPECT_EQ(labelIn(popup->getKungfuView(), PersonViewUI::KUNGFU_LABEL_BASE + 1), "罗汉拳3级");
  EXPECT_EQ(labelIn(popup->getKungfuView(), PersonViewUI::KUNGFU_LABEL_BASE + 2), "");

  // A missing frame gives 99, which no check expects, so it cannot be mistaken for a frame with no
  // icon.
  auto icons = [popup](int slot) {
    platform::Node* frame = testing_support::findByTag(popup->getKungfuView(), PersonViewUI::KUNGFU_FRAME_BASE + slot);
    return frame != nullptr ? frame->getChildrenCount() : 99u;
  };
  EXPECT_EQ(icons(0), 0u);
  EXPECT_EQ(icons(1), 1u);

  // A second list replaces the first: one icon per filled slot, the emptied one cleared.
  for (int i = 0; i < 2; ++i) {
    // Sending the same list twice would leave two icons in slot 0 if the old one were not removed
    // first.
    auto again = std::make_unique<ResOtherKungfuMessage>();
    again->kungfuIds = {101102, 0};
    deliver(std::move(again));
  }
  EXPECT_EQ(icons(0), 1u);
  EXPECT_EQ(icons(1), 0u);
  EXPECT_EQ(labelIn(popup->getKungfuView(), PersonViewUI::KUNGFU_LABEL_BASE + 0), "罗汉拳3级");
  EXPECT_EQ(labelIn(popup->getKungfuView(), PersonViewUI::KUNGFU_LABEL_BASE + 1), "");

  // The kung-fu answer has filled this view while it was still hidden; the switch only changes
  // which of the two views is seen.
  EXPECT_FALSE(UiHarness::isSeen(popup->getKungfuView()));
  ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::SWITCH_TAG));
  EXPECT_TRUE(UiHarness::isSeen(popup->getKungfuView()));
  EXPECT_FALSE(UiHarness::isSeen(popup->getEquipView()));
  EXPECT_TRUE(UiHarness::showsText(popup, "查看装备"));
}

TEST_F(PersonViewUITest, AViewOnlyProfileHasOnlyTheViewSwitch) {
  // A full profile has the switch, the sheet button and five action buttons, which makes 7. Either
  // view-only mode keeps 2.
  const struct {
    int8_t viewMode;
    size_t buttons;
  } cases[] = {{0, 7}, {1, 2}, {2, 2}};
  for (const auto& c : cases) {
    PersonViewUI* popup = open(recorded(c.viewMode));
    size_t count = 0;
    for (auto* button : testing_support::findAllByType<platform::ControlButton>(popup)) {
      const int tag = button->getTag();
      // The action buttons are tagged 20, 30, 40, 50 and 60. The filter leaves out slot buttons
      // and any other control that would upset the count.
      if (tag == PersonViewUI::SWITCH_TAG || tag == PersonViewUI::SHEET_TAG || (tag >= 20 && tag <= 60 && tag % 10 == 0)) ++count;
    }
    EXPECT_EQ(count, c.buttons) << int(c.viewMode);
    popup->closeLayer();
    ui.settle();
  }
}

TEST_F(PersonViewUITest, SparAndChatAreRefusedOnTheOwnProfileAndTeamNeedsLevelEleven) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  PersonViewUI* own = open(recorded(0, 7001));
  ASSERT_TRUE(ui.pressButton(own, PersonViewUI::SPAR_TAG));
  EXPECT_TRUE(tipShown("不能和自己切磋"));
  ASSERT_TRUE(ui.pressButton(own, PersonViewUI::CHAT_TAG));
  EXPECT_TRUE(tipShown("不能和自己私聊"));
  // One check after both refusals covers them together; neither may have sent the spar request.
  EXPECT_TRUE(sent<ReqPlayerPersonageMessage>(link).empty());
  own->closeLayer();
  ui.settle();

  PersonViewUI* other = open(recorded());
  ASSERT_TRUE(ui.pressButton(other, PersonViewUI::SPAR_TAG));
  const auto spar = sent<ReqPlayerPersonageMessage>(link);
  ASSERT_EQ(spar.size(), 1u);
  EXPECT_EQ(spar[0]->playerId, kOtherId);
  // A refusal takes the spinner away at once; the next press sends again.
  deliverCode(1007);
  // Passes when there is no spinner or when it is back to normal. If it were still up, the press
  // that follows might be blocked.
  EXPECT_FALSE(WaitProgress::getInstance() != nullptr && WaitProgress::getInstance()->getState() != WaitProgress::WPNormal);
  ASSERT_TRUE(ui.pressButton(other, PersonViewUI::SPAR_TAG));
  EXPECT_EQ(sent<ReqPlayerPersonageMessage>(link).size(), 2u);
  // The second request gets no answer here, so its spinner is taken down by hand.
  WaitProgress::Close();
  other->closeLayer();
  ui.settle();

  // Level 11 is needed on both sides and is itself enough: 10 fails for the viewed player, then
  // for the own one, and 35 with 11 passes.
  const struct {
    int viewed;
    int own;
    const char* tipText;
  } teams[] = {{10, 20, "该角色未达到11级"}, {35, 10, "您的等级未达到11级"}, {35, 11, nullptr}};
  // The link is shared by the rows, so the requests are counted as a total at the end. Only the
  // last row adds one, and a refused row that sent anything would break the count.
  size_t invitations = 0;
  for (const auto& c : teams) {
    PlayerManager::getCurrentPlayer()->level = c.own;  // setting a whole player would send requests
    PersonViewUI* popup = open(recorded(0, kOtherId, c.viewed));
    ASSERT_TRUE(ui.pressButton(popup, PersonViewUI::TEAM_TAG));
    if (c.tipText != nullptr) {
      EXPECT_TRUE(tipShown(c.tipText));
    } else {
      ++invitations;
    }
    ui.settle();
    EXPECT_EQ(UiHarness::findPopup<PersonViewUI>(), nullptr);  // closes in every case
  }
  EXPECT_EQ(sent<ReqJoinTeamMessage>(link).size(), invitations);
}

TEST_F(PersonViewUITest, PrivateChatOpensTheBattleScenesPanelOnThePrivateChannel) {
  GameBattleUI* panel = GameBattleUI::create();
  ASSERT_NE(panel, nullptr);
  // The panel has no parent here, so the test holds its own reference until the release at the
  // end.
  panel->retain();
  BattleViews::m_GameBattleUI = panel;
  // Starts on another channel, so the private one seen later must have been set by the chat
  // button.
  panel->setLayType(BATTLE_UI_LOG);

  PersonViewUI* other = open(recorded());
  ASSERT_TRUE(ui.pressButton(other, PersonViewUI::CHAT_TAG));
  // The chat button leads to the battle scene, and the switch needs some time before the running
  // scene can be checked.
  engine.advance(0.5);
  EXPECT_NE(dynamic_cast<BattleScene*>(platform::Director::getInstance()->getRunningScene()), nullptr);
  EXPECT_EQ(panel->getLayType(), BATTLE_UI_PRIVATE);
  EXPECT_EQ(GlobalData::m_LastPrivateChatPlayerID, kOtherId);

  // The static pointer is cleared before the release, so nothing can reach the panel through it
  // once it is gone.
  BattleViews::m_GameBattleUI = nullptr;
  panel->release();
}

}  // namespace
