/*
 * Opens the title popup in a UI harness and checks its tabs, rows and check boxes against the
 * titles the player owns. Opening sends a request for the timed titles and puts up a spinner that
 * swallows touches until an answer or a refusal arrives, so tests that tap tabs have to deliver
 * one first. Pressing a check box sends a request through the captured link, and the wearing state
 * is checked after the server's messages have been delivered. Ownership is set in TitleManager
 * before any popup is created.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterViewsSupport.h"
#include "character/PlayerTitleUI.h"
#include "net/MessageHandleManager.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/TitleMessages.h"
#include "support/NodeFinder.h"
#include "uikit/WaitProgress.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

// Only the id is filled in, which is enough to mark a title as owned.
std::vector<std::unique_ptr<TitleBean>> beans(const std::vector<int16_t>& ids) {
  std::vector<std::unique_ptr<TitleBean>> list;
  for (int16_t id : ids) {
    list.push_back(std::make_unique<TitleBean>());
    list.back()->titleId = id;
  }
  return list;
}

class PlayerTitleUITest : public CharacterViewTest {
 protected:
  void SetUp() override {
    CharacterViewTest::SetUp();
    ResTitlesMessage owned;
    // Ownership decides the labels: on the martial tab title 1 is owned and 5 is not. Title 30 is
    // left out because it is a timed one and comes with its own message.
    owned.titles = beans({1, 10, 20, 251});
    TitleManager::ProcessMsgData(&owned);
  }

  PlayerTitleUI* open() { return ui.open(PlayerTitleUI::create()); }
  // Opens the popup and answers its question for the timed titles, which takes the spinner off.
  PlayerTitleUI* openAnswered(int32_t timedId = 30, int32_t hours = 0) {
    PlayerTitleUI* popup = open();
    answerTimed(timedId, hours);
    return popup;
  }

  // Carries a single timed title. With 0 hours the answer still takes the spinner off, but the
  // title itself is not listed.
  static void answerTimed(int32_t id, int32_t hours) {
    auto answer = std::make_unique<ResActivityTitleMessage>();
    answer->timedTitles.push_back(std::make_unique<TitleByTimeBean>());
    answer->timedTitles.back()->titleId = id;
    answer->timedTitles.back()->hoursLeft = hours;
    deliver(std::move(answer));
  }
  // In these tests op 1 puts the title on and op 2 takes it off.
  static void wearUp(int8_t op, int16_t id) {
    auto message = std::make_unique<ResWearUpMessage>();
    message->op = op;
    message->title = std::make_unique<TitleBean>();
    message->title->titleId = id;
    deliver(std::move(message));
  }
  static std::vector<int> rowIds(PlayerTitleUI* popup) {
    std::vector<int> ids;
    for (const auto& row : popup->getRows()) ids.push_back(row.id);
    return ids;
  }
  // A box is found by its tag, the base plus the title id, so id 20 is looked up as CHECK_TAG_BASE
  // + 20. Null means that the row has no box, which some tests expect.
  static platform::ControlButton* checkBox(PlayerTitleUI* popup, int id) {
    for (platform::ControlButton* button : testing_support::findAllByType<platform::ControlButton>(popup->getTable())) {
      if (button->getTag() == PlayerTitleUI::CHECK_TAG_BASE + id) return button;
    }
    return nullptr;
  }
  // Also false when there is no box at all, so a false answer alone does not show that the row has
  // one.
  static bool ticked(PlayerTitleUI* popup, int id) {
    platform::ControlButton* box = checkBox(popup, id);
    platform::Node* tick = box != nullptr ? box->getChildByTag(1) : nullptr;
    return tick != nullptr && tick->isVisible();
  }
  // Taps the middle of a tab holder's picture, or drags across it.
  void tapTab(PlayerTitleUI* popup, int tab, float drag = 0.0f) {
    platform::Node* holder = popup->getTabHolder(tab);
    platform::Node* picture = holder->getChildByTag(1);
    const platform::Rect box = picture->getBoundingBox();
    // The picture's bounding box is in the coordinates of its parent, the holder, so the holder
    // has to do the conversion to world space.
    const platform::Vec2 centre = holder->convertToWorldSpace(platform::Vec2(box.getMidX(), box.getMidY()));
    if (drag == 0.0f) {
      engine.tap(centre);
    } else {
      engine.drag(centre, centre + platform::Vec2(drag, 0));
    }
  }
};

TEST_F(PlayerTitleUITest, OpeningAsksForTheTimedTitlesAndShowsTheMartialTab) {
  // Created before the popup so that the request sent on opening is captured.
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  PlayerTitleUI* popup = open();
  EXPECT_EQ(sent<ReqActivityTitleMessage>(link).size(), 1u);
  EXPECT_NE(WaitProgress::getInstance(), nullptr);
  EXPECT_EQ(popup->getTab(), 0);
  // Of these two rows only 1 is owned, which is why both the reached and the unreached label must
  // show.
  EXPECT_EQ(rowIds(popup), (std::vector<int>{5, 1}));
  EXPECT_TRUE(UiHarness::showsText(popup->getTable(), "已达成"));
  EXPECT_TRUE(UiHarness::showsText(popup->getTable(), "未达成"));
  // The spinner takes every touch until the answer comes.
  tapTab(popup, 1);
  EXPECT_EQ(popup->getTab(), 0);
  answerTimed(30, 5);
  tapTab(popup, 1);
  EXPECT_EQ(popup->getTab(), 1);
}

TEST_F(PlayerTitleUITest, ARefusedTimedTitlesRequestLetsTheTabsWork) {
  testing_support::CapturedLink link;
  PlayerTitleUI* popup = open();
  EXPECT_NE(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  // No answer with timed titles ever comes in this test, so the refusal alone has to bring the
  // spinner back to normal and free the tabs.
  auto refusal = std::make_unique<ResMsgCodeMessage>();
  refusal->code = 1002;
  MessageHandleManager::getInstance()->recv(std::move(refusal));
  EXPECT_EQ(WaitProgress::getInstance()->getState(), WaitProgress::WPNormal);
  tapTab(popup, 1);
  EXPECT_EQ(popup->getTab(), 1);
}

TEST_F(PlayerTitleUITest, SpecialHonoursAreListedBySwitchesTimeAndActorType) {
  const PlayerTitleUI::Row plain{20, 3, 0, "", "", ""};
  // The second field of a row picks the rule. With 6 the title needs hours left, so 0 drops it and
  // 1 keeps it; with 4 the third field must equal the actor type. Title 300 depends on switch bit
  // 0x20: 0xDF has every other bit and drops it, 0x20 alone keeps it. Titles 280 and 297 depend on
  // openTo: 280 is dropped at 110 and kept at 111, 297 is dropped at 11 and kept at 100.
  const struct {
    PlayerTitleUI::Row row;
    int hours;
    int actorType;
    uint8_t switches;
    int32_t openTo;
    bool kept;
  } cases[] = {
      {plain, 0, 1, 0xFF, 111, true},
      {{30, 6, 0, "", "", ""}, 0, 1, 0xFF, 111, false},
      {{30, 6, 0, "", "", ""}, 1, 1, 0xFF, 111, true},
      {{251, 4, 1, "", "", ""}, 0, 1, 0xFF, 111, true},
      {{256, 4, 2, "", "", ""}, 0, 1, 0xFF, 111, false},
      {{300, 3, 0, "", "", ""}, 0, 1, 0xDF, 111, false},
      {{300, 3, 0, "", "", ""}, 0, 1, 0x20, 111, true},
      {{280, 3, 0, "", "", ""}, 0, 1, 0xFF, 110, false},
      {{280, 3, 0, "", "", ""}, 0, 1, 0xFF, 111, true},
      {{297, 3, 0, "", "", ""}, 0, 1, 0xFF, 11, false},
      {{297, 3, 0, "", "", ""}, 0, 1, 0xFF, 100, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayerTitleUI::keepsSpecialRow(c.row, c.hours, c.actorType, c.switches, c.openTo), c.kept) << c.row.id;
  }
}

TEST_F(PlayerTitleUITest, ATimedTitleShowsItsHoursOnTheHonoursTab) {
  // Five hours left keep title 30 in the list; with the helper's default of 0 it would be missing.
  PlayerTitleUI* popup = openAnswered(30, 5);
  tapTab(popup, 2);
  ASSERT_EQ(popup->getTab(), 2);
  EXPECT_EQ(rowIds(popup), (std::vector<int>{251, 30, 20}));  // 256 is for another actor type
  EXPECT_TRUE(UiHarness::showsText(popup->getTable(), "剩余时间:5小时"));
}

TEST_F(PlayerTitleUITest, DraggingAcrossTheTabsDoesNotSwitchThem) {
  PlayerTitleUI* popup = openAnswered();
  // The touch starts on the tab but moves 40 units, so it must not count as a tap. The plain tap
  // that follows shows that the same tab does react.
  tapTab(popup, 1, 40.0f);
  EXPECT_EQ(popup->getTab(), 0);
  tapTab(popup, 1);
  EXPECT_EQ(popup->getTab(), 1);
  EXPECT_EQ(rowIds(popup), (std::vector<int>{10}));
  EXPECT_TRUE(UiHarness::showsText(popup->getTable(), "已达成"));
  // The martial and VIP tabs never carry check boxes.
  EXPECT_EQ(checkBox(popup, 10), nullptr);
}

TEST_F(PlayerTitleUITest, OnlyOneHonourIsWornAndTakingItOffLetsAnotherBeWorn) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  PlayerTitleUI* popup = openAnswered();
  // Switches the tab directly, as the touch path is covered by other tests.
  popup->selectTab(2);
  ASSERT_NE(checkBox(popup, 20), nullptr);
  ASSERT_TRUE(ui.widgets().press(checkBox(popup, 20)));
  auto wear = sent<ReqWearTitleMessage>(link);
  ASSERT_EQ(wear.size(), 1u);
  EXPECT_EQ(wear[0]->titleId, 20);

  // Two messages follow a wear request: the success code 38 and then the title itself. Taking a
  // title off works the same way with code 37 and op 2.
  deliverSuccess(38);
  wearUp(1, 20);
  EXPECT_TRUE(popup->isWearing());
  EXPECT_TRUE(ticked(popup, 20));
  EXPECT_FALSE(ticked(popup, 251));

  // While 20 is worn, pressing another box only shows the tip. The count of wear requests stays at
  // 1, so nothing was sent.
  ASSERT_TRUE(ui.widgets().press(checkBox(popup, 251)));
  EXPECT_TRUE(tipShown("只能穿戴一个称号"));
  EXPECT_EQ(sent<ReqWearTitleMessage>(link).size(), 1u);

  // The same box that sent the wear request now sends the discharge request, because its title is
  // the one being worn.
  ASSERT_TRUE(ui.widgets().press(checkBox(popup, 20)));
  auto off = sent<ReqDischargeTitleMessage>(link);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0]->titleId, 20);
  deliverSuccess(37);
  wearUp(2, 20);
  EXPECT_FALSE(popup->isWearing());
  EXPECT_FALSE(ticked(popup, 20));

  ASSERT_TRUE(ui.widgets().press(checkBox(popup, 251)));
  // The captured list holds both wear requests since the link was made, so the new one is at index
  // 1.
  wear = sent<ReqWearTitleMessage>(link);
  ASSERT_EQ(wear.size(), 2u);
  EXPECT_EQ(wear[1]->titleId, 251);
}

TEST_F(PlayerTitleUITest, AnswersAfterThePopupLeftChangeNothing) {
  // The reference keeps the popup alive after it has left the screen, so its state can still be
  // read at the end.
  platform::RefPtr<PlayerTitleUI> popup(open());
  popup->selectTab(2);
  popup->closeLayer();
  // Lets the closing finish, so the success code arrives when the popup is already gone from the
  // scene.
  ui.settle();
  deliverSuccess(38);
  EXPECT_FALSE(popup->isWearing());
}

}  // namespace
