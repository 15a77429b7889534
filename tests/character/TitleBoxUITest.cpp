/*
 * Opens the title box over a prepared player and checks its lines, its buttons and the popups they
 * lead to. The switch bits in GlobalData decide which parts a box gets, so tests that depend on
 * them set them before opening it. The bonus note takes a round trip instead: opening the box
 * sends a request, and the delivered answer fills the label while the box is on screen.
 */
#include <gtest/gtest.h>

#include "CharacterViewsSupport.h"
#include "character/PlayerTitleUI.h"
#include "character/TitleBoxUI.h"
#include "hub/GameExplainUI.h"
#include "hub/PublicNoticeUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ServerListMessages.h"
#include "shop/ExchangeCdkeyUI.h"

namespace {

using character_test::CharacterViewTest;
using character_test::Player;
using testing_support::UiHarness;

class TitleBoxUITest : public CharacterViewTest {
 protected:
  TitleBoxUI* open() { return ui.open(TitleBoxUI::create()); }
};

TEST_F(TitleBoxUITest, TheCardLinesAndTheGiftButtonFollowTheSwitches) {
  Player p;
  // Pairs of attribute id and value: 2 feeds the fighting power line, 125 and 126 the days left on
  // the two cards.
  p.attributes = {{2, 8800}, {125, 12}, {126, 3}};
  setPlayer(p);
  const struct {
    uint8_t switches;
    bool cards;
    bool gift;
  } cases[] = {{0xFF, true, true}, {0x01, true, false}, {0x02, false, true}, {0x00, false, false}};
  for (const auto& c : cases) {
    GlobalData::iosindex = c.switches;
    TitleBoxUI* box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(UiHarness::showsText(box, "当前战力：8800"));
    EXPECT_TRUE(UiHarness::showsText(box, "角色名称：江小鱼"));
    EXPECT_EQ(UiHarness::showsText(box, "金卡剩余时间：12天"), c.cards) << int(c.switches);
    EXPECT_EQ(UiHarness::showsText(box, "至尊卡剩余时间：3天"), c.cards) << int(c.switches);
    EXPECT_EQ(box->getChildByTag(TitleBoxUI::GIFT_TAG) != nullptr, c.gift) << int(c.switches);
    EXPECT_NE(box->getChildByTag(TitleBoxUI::SETTINGS_TAG), nullptr);
    // Each case needs a box of its own, so this one is closed and settled before the next is
    // opened.
    box->closeLayer();
    ui.settle();
  }
}

TEST_F(TitleBoxUITest, TheBonusNoteComesFromTheAnswerOnlyWhileTheBoxIsOnScreen) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // The counted reference keeps the box alive after closeLayer(), so its label can still be read
  // at the end.
  platform::RefPtr<TitleBoxUI> box(open());
  EXPECT_EQ(sent<ReqPlayerBuffMessage>(link).size(), 1u);

  auto answer = std::make_unique<ResPlayerBuffsMessage>();
  answer->levelGap = 12;
  answer->expBonus = 30;
  deliver(std::move(answer));
  EXPECT_EQ(box->getBonusLabel()->getString(), "由于你的等级低于最高玩家12级，你将获得额外30%的经验加成。");

  box->closeLayer();
  ui.settle();
  auto late = std::make_unique<ResPlayerBuffsMessage>();
  // Values other than the first answer's: had the closed box taken them, the text would show 1 and
  // 1% in place of 12 and 30%.
  late->levelGap = 1;
  late->expBonus = 1;
  deliver(std::move(late));
  EXPECT_EQ(box->getBonusLabel()->getString(), "由于你的等级低于最高玩家12级，你将获得额外30%的经验加成。");
}

TEST_F(TitleBoxUITest, TheNoticeButtonTipsWithoutANoticeAndOpensItWithOne) {
  TitleBoxUI* box = open();
  ASSERT_TRUE(ui.pressButton(box, TitleBoxUI::NOTICE_TAG));
  EXPECT_TRUE(tipShown("暂时没有公告"));
  EXPECT_EQ(UiHarness::findPopup<PublicNoticeUI>(), nullptr);

  GlobalData::getInstance()->m_Notice = std::make_unique<NoticeInfo>();
  // The same box is pressed again, so the notice has to be looked up at the press and not when the
  // box is built.
  ASSERT_TRUE(ui.pressButton(box, TitleBoxUI::NOTICE_TAG));
  EXPECT_NE(UiHarness::findPopup<PublicNoticeUI>(), nullptr);
}

TEST_F(TitleBoxUITest, TheTitlesButtonOpensTheTitlesPopup) {
  TitleBoxUI* box = open();
  ASSERT_TRUE(ui.pressButton(box, TitleBoxUI::TITLES_TAG));
  // The popup is looked for after a short stretch of engine time, not right after the press.
  engine.advance(0.15);
  EXPECT_NE(UiHarness::findPopup<PlayerTitleUI>(), nullptr);
}

TEST_F(TitleBoxUITest, TheExplanationButtonOpensTheGameExplanation) {
  TitleBoxUI* box = open();
  ASSERT_TRUE(ui.pressButton(box, TitleBoxUI::EXPLAIN_TAG));
  engine.advance(0.15);
  EXPECT_NE(UiHarness::findPopup<GameExplainUI>(), nullptr);
}

TEST_F(TitleBoxUITest, TheGiftButtonOpensTheGiftCodes) {
  // The gift button exists only with bit 0x02 set; without it there would be nothing to press.
  GlobalData::iosindex = 0x02;
  TitleBoxUI* box = open();
  ASSERT_TRUE(ui.pressButton(box, TitleBoxUI::GIFT_TAG));
  engine.advance(0.15);
  EXPECT_NE(UiHarness::findPopup<ExchangeCdkeyUI>(), nullptr);
}

}  // namespace
