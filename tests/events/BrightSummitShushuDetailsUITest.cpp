/*
 * Tests the details popup of one art: how its lines are filled from a ZhenFaInfo record and the
 * config tables, and how its forget button ends in a delete request. The first test runs the token
 * filler alone, while the others open the popup through the UI harness. Given a full record the
 * popup shows it at once; given a ZhenFaSimple it asks the server and fills itself from the
 * answer. The fixture writes the tables before a popup is opened, and the ids in record() point
 * into those tables. Tests that read requests call link() before they open the popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SummitTestSupport.h"
#include "events/BrightSummitShushuDetailsUI.h"
#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "uikit/MessageUI.h"

namespace {

using summit::EffectArg;
using summit_test::sentOf;
using summit_test::SummitTest;
using testing_support::UiHarness;

EffectArg text(const std::string& t) {
  EffectArg a;
  a.text = t;
  return a;
}
EffectArg number(int64_t n) {
  EffectArg a;
  a.isNumber = true;
  a.number = n;
  return a;
}

// Arguments are matched to tokens by kind, so "%d" with a text and the number 5 gives "5". Only
// "%s", "%d" and "%%" are changed. With "速度" and -3, "%s%d%x%p%n" becomes "速度-3%x%p%n", which
// shows that the pattern is not run as a printf format.
TEST(BrightSummitEffectTextTest, OnlyTextAndNumberTokensAreFilledAndTheRestStands) {
  const struct {
    std::string pattern;
    std::vector<EffectArg> args;
    std::string filled;
  } cases[] = {
      {"%s+%d", {text("攻击"), number(120)}, "攻击+120"},
      {"%s提升%d%%", {text("气血"), number(8)}, "气血提升8%"},
      {"%n%s", {text("防御")}, "%n防御"},                          // a stray "%n" is printed as it stands
      {"%s%d%x%p%n", {text("速度"), number(-3)}, "速度-3%x%p%n"},
      {"%d", {text("攻击"), number(5)}, "5"},                      // the number goes to "%d" alone
      {"%s%s", {text("力量")}, "力量%s"},                          // a missing argument leaves its token
      {"%d", {}, "%d"},
      {"100%", {}, "100%"},
      {"无", {text("x"), number(1)}, "无"},
  };
  for (const auto& c : cases) EXPECT_EQ(summit::fillEffectText(c.pattern, c.args), c.filled) << c.pattern;
}

// The lists use the fields differently. The main list passes 0 for stage and partner and takes
// property from PropertyConfig.xml (13, 14), while the stage and aid lists take it from
// ShushuPropertyConfig.xml (501 to 503) and pass 0 as value.
std::unique_ptr<ZhenFaPropertyInfo> entry(int32_t stage, int32_t partner, int8_t active, int32_t property, int32_t value) {
  auto made = std::make_unique<ZhenFaPropertyInfo>();
  made->value1 = stage;
  made->value2 = partner;
  made->flag = active;
  made->propertyId = property;
  made->value = value;
  return made;
}

class BrightSummitShushuDetailsUITest : public SummitTest {
 protected:
  void SetUp() override {
    SummitTest::SetUp();
    writeConfig("PropertyConfig.xml", summit_test::plist({{"13", {{"name", "攻击"}}}, {"14", {{"name", "防御"}}}}));
    writeConfig("ShushuPropertyConfig.xml",
                summit_test::plist({{"501", {{"describe", "攻击+5%"}}}, {"502", {{"describe", "防御+5%"}}}, {"503", {{"describe", "暴击+3%"}}}}));
    writeConfig("ShushuUpgradExpConfig.xml", summit_test::plist({{"35", {{"exp", "3600"}}}}));
    // The bars split the text into one format per main property, so the two entries of record()
    // use the first two and the third stays spare. Row 40201 is the name looked up for aid partner
    // 2.
    setArtTable({{101, "天罡阵"}, {205, "八卦阵"}, {40201, "七星阵"}}, "%s+%d|%n%s增加%d点|%s+%d%%");
  }

  static std::unique_ptr<ZhenFaInfo> record() {
    auto info = std::make_unique<ZhenFaInfo>();
    info->sid = 501;
    info->artId = 101;
    info->level = 35;
    info->quality = 4;
    // Larger than 32 bits can hold, so a narrowing on the way to the level label would show.
    info->exp = 1234567890123LL;
    info->properties1.push_back(entry(0, 0, 1, 13, 120));
    info->properties1.push_back(entry(0, 0, 1, 14, 80));
    // Out of order on purpose: the popup has to put stage 10 in row 0, 30 in row 2 and 50 in row
    // 4, whatever the order of the list.
    for (int32_t stage : {50, 10, 30}) info->properties2.push_back(entry(stage, 0, 0, 501, 0));
    info->properties3.push_back(entry(20, 2, 1, 503, 0));
    info->properties3.push_back(entry(40, 9, 0, 502, 0));  // no art of row 40901
    return info;
  }
  // A lit line differs from an unlit one by its text colour alone, so a change of kActive carries
  // through to these checks.
  static bool active(platform::Label* label) { return label->getTextColor() == BrightSummitShushuDetailsUI::kActive; }
};

TEST_F(BrightSummitShushuDetailsUITest, TheMainLinesAreFilledAsDataAndAStrayTokenIsPrintedLiterally) {
  auto* popup = ui.open(BrightSummitShushuDetailsUI::create(record()));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getMainLabel()->getString(), "攻击+120%n防御增加80点");
  EXPECT_EQ(popup->getQualityLabel()->getString(), "品质[4]");
  // The 3600 is the exp of row 35, the record's level, in ShushuUpgradExpConfig.xml. The learned
  // amount is printed in full even when it exceeds that number.
  EXPECT_EQ(popup->getLevelLabel()->getString(), "等级[35重]  熟练度：1234567890123/3600");

  // One format for two entries gives one line.
  setArtTable({{101, "天罡阵"}}, "%s+%d");
  // With null as the third argument no name is found and "%s" becomes empty, so the first entry
  // gives "+120". The second entry, 80, has no format left and adds nothing.
  EXPECT_EQ(BrightSummitShushuDetailsUI::mainAttributeText("%s+%d", record()->properties1, nullptr), "+120");
}

// Row r stands for stage 10r + 10, and the record's level is 35. A reached stage without an entry
// reads "无" (row 1, stage 20), and one not reached reads "?" (row 3, stage 40). Row 4 has an entry
// for stage 50, so its text is shown but stays unlit.
TEST_F(BrightSummitShushuDetailsUITest, StagesLightUpToTheArtsLevel) {
  auto* popup = ui.open(BrightSummitShushuDetailsUI::create(record()));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getStageValue(0)->getString(), "攻击+5%");
  EXPECT_TRUE(active(popup->getStageValue(0)));
  EXPECT_TRUE(active(popup->getStageValue(2)));
  EXPECT_EQ(popup->getStageValue(4)->getString(), "攻击+5%");
  EXPECT_FALSE(active(popup->getStageValue(4)));
  EXPECT_EQ(popup->getStageValue(1)->getString(), "无");  // level 35 is past 20, no entry
  EXPECT_FALSE(active(popup->getStageValue(1)));
  EXPECT_EQ(popup->getStageValue(3)->getString(), "?");
  for (int r = 5; r < 10; ++r) EXPECT_EQ(popup->getStageValue(r)->getString(), "?") << r;
  EXPECT_EQ(popup->getStageLabel(9)->getString(), "100重");

  EXPECT_EQ(popup->getAidLabel(0)->getString(), "+七星阵(20重及以上) = 暴击+3%");
  EXPECT_TRUE(active(popup->getAidLabel(0)));
  // Partner 9 has no name in the art table, so the whole line is left empty instead of showing a
  // nameless bonus.
  EXPECT_EQ(popup->getAidLabel(1)->getString(), "");
}

// The list runs downwards, so taking its first ten would keep 120 and drop 10. The rows must hold
// 10 to 100, and level 200 puts every stage within reach.
TEST_F(BrightSummitShushuDetailsUITest, TwelveStagesShowTheTenSmallest) {
  auto info = record();
  info->level = 200;
  info->properties2.clear();
  for (int32_t stage : {120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}) info->properties2.push_back(entry(stage, 0, 0, 502, 0));
  auto* popup = ui.open(BrightSummitShushuDetailsUI::create(std::move(info)));
  ASSERT_NE(popup, nullptr);
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(popup->getStageValue(r)->getString(), "防御+5%") << r;
    EXPECT_EQ(popup->getStageLabel(r)->getString(), std::to_string(10 * r + 10) + "重") << r;
  }
}

TEST_F(BrightSummitShushuDetailsUITest, ALearnedArtAsksForItsRecordAndForgetsByItsSid) {
  auto& peer = link();
  ZhenFaSimple learned;
  learned.sid = 501;
  learned.artId = 101;
  auto* popup = ui.open(BrightSummitShushuDetailsUI::create(&learned));
  ASSERT_NE(popup, nullptr);
  const auto asked = sentOf<ReqZhenFaInfoMessage>(peer);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->artSid, 501);
  // Until the answer arrives there is no record, so even the lowest stage reads "?".
  EXPECT_EQ(popup->getStageValue(0)->getString(), "?");

  // Another art's details are not this popup's answer.
  auto other = std::make_unique<ResZhenFaInfoMessage>();
  other->art = record();
  other->art->sid = 777;
  deliver(std::move(other));
  EXPECT_EQ(popup->getInfo(), nullptr);
  auto answer = std::make_unique<ResZhenFaInfoMessage>();
  answer->art = record();
  deliver(std::move(answer));
  engine.frame();
  ASSERT_NE(popup->getInfo(), nullptr);
  EXPECT_EQ(popup->getQualityLabel()->getString(), "品质[4]");

  ASSERT_TRUE(ui.pressButton(popup, BrightSummitShushuDetailsUI::FORGET_TAG));
  // Gives the confirmation box time to come up before its button is pressed; the delete request is
  // sent from that box.
  engine.advance(0.2);
  auto* ask = UiHarness::findPopup<MessageUI>();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(UiHarness::showsText(ask, "遗忘后秘籍消失。确定遗忘吗？"));
  ASSERT_TRUE(ui.pressButton(ask, MessageUI::OK_TAG));
  const auto forgets = sentOf<ReqDeleteZhenFaMessage>(peer);
  ASSERT_EQ(forgets.size(), 1u);
  EXPECT_EQ(forgets[0]->artSid, 501);

  auto deleted = std::make_unique<ResDeleteZhenFaMessage>();
  // The answer carries a list of sids, and the popup closes because its own, 501, is in it.
  deleted->artSids = {501};
  deliver(std::move(deleted));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<BrightSummitShushuDetailsUI>(), nullptr);
  EXPECT_TRUE(contains(UiHarness::tipTexts(), "遗忘成功"));
}

// Here the sid comes from the record itself, so opening the popup sends no info request and the
// delete still names 501.
TEST_F(BrightSummitShushuDetailsUITest, TheBackpacksRecordForgetsByTheRecordsSid) {
  auto& peer = link();
  auto* popup = ui.open(BrightSummitShushuDetailsUI::create(record()));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(sentOf<ReqZhenFaInfoMessage>(peer).empty());
  ASSERT_TRUE(ui.pressButton(popup, BrightSummitShushuDetailsUI::FORGET_TAG));
  engine.advance(0.2);
  ASSERT_TRUE(ui.pressButton(UiHarness::findPopup<MessageUI>(), MessageUI::OK_TAG));
  const auto forgets = sentOf<ReqDeleteZhenFaMessage>(peer);
  ASSERT_EQ(forgets.size(), 1u);
  EXPECT_EQ(forgets[0]->artSid, 501);
}

}  // namespace
