/*
 * Tests the window that shows one self-created kung-fu, either for reading or for forgetting its
 * top level. Static helpers turn the effect strings of a record into lines of text, and the window
 * lays those lines out for ten levels. In forget mode a press checks the silver, sends the request
 * and waits; record updates then move the window to the level below or close it. The window works
 * on a copy of the record, because the store may replace its own at any time.
 */
#include <gtest/gtest.h>

#include "SelfKungfuSupport.h"
#include "character/SelfKongfuCreateInfo.h"
#include "character/SelfKongfuInfoOrDown.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "support/NodeFinder.h"

namespace {

using character_test::SelfKungfuTest;
using testing_support::UiHarness;

class SelfKongfuInfoOrDownTest : public SelfKungfuTest {
 protected:
  SelfKongfuInfoOrDown* open(const SelfKungfuInfo* info, SelfKongfuInfoOrDown::OPENTYPE type) {
    SelfKongfuInfoOrDown* popup = ui.open(SelfKongfuInfoOrDown::create(info, type));
    if (popup != nullptr) popup->m_CloseCallback = [this](bool changed) { closes.push_back(changed); };
    return popup;
  }
  // The labels of the effect page whose text begins with `prefix`.
  static std::vector<platform::Label*> lines(SelfKongfuInfoOrDown* popup, const std::string& prefix) {
    std::vector<platform::Label*> found;
    for (platform::Label* label : testing_support::findAllByType<platform::Label>(popup->getScrollView())) {
      // The prefix is matched at position 0 and includes the 重, so "第1重：" does not also find the
      // line of level 10.
      if (label->getString().rfind(prefix, 0) == 0) found.push_back(label);
    }
    return found;
  }

  std::vector<bool> closes;
};

TEST_F(SelfKongfuInfoOrDownTest, CombinationTemplatesTakeTheirValueBetweenTheFirstTwoPieces) {
  // The pattern is cut at each "%s", empty pieces are dropped, and the value goes between the
  // first two that remain. "连击%s次，吸血%s" gives 连击 and 次，吸血, so 2 lands between them and the second
  // "%s" just vanishes. With fewer than two pieces the value has no place to go.
  const struct {
    const char* pattern;
    const char* value;
    const char* shown;
  } cases[] = {
      {"攻击提高%s点", "30", "攻击提高30点"},
      {"暴击", "5", "暴击"},               // no "%s": the value is dropped
      {"%s点闪避", "8", "点闪避"},          // one piece only
      {"闪避%s", "8", "闪避"},
      {"连击%s次，吸血%s", "2", "连击2次，吸血"},
      {"%s", "9", ""},
      {"", "9", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SelfKongfuInfoOrDown::combinationText(c.pattern, c.value), c.shown) << c.pattern;
  // Effect id 7 stands for the pattern 攻击提高%s点 in the table the tests use.
  EXPECT_EQ(SelfKongfuInfoOrDown::combinationTextOf(7, "30"), "攻击提高30点");
  EXPECT_EQ(SelfKongfuInfoOrDown::combinationTextOf(4040, "30"), "");  // no row
}

TEST_F(SelfKongfuInfoOrDownTest, LevelLinesReadThePerLevelList) {
  // Semicolons separate the levels. Within one, the coefficient stands before "=", followed by
  // pairs of effect id and value: "0.2=7,10,10,2" is 0.2, effect 7 with 10 and effect 10 with 2.
  const std::vector<std::string> entries = SelfKongfuInfoOrDown::levelEntries("0.3=7,30;0.2=7,10,10,2;0.1=7");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(SelfKongfuInfoOrDown::levelLine(1, entries), "第1重：伤害系数增加0.3,攻击提高30点");
  EXPECT_EQ(SelfKongfuInfoOrDown::levelLine(2, entries), "第2重：伤害系数增加0.2,攻击提高10点,连击2次，吸血");
  EXPECT_EQ(SelfKongfuInfoOrDown::levelLine(3, entries), "第3重：伤害系数增加0.1");  // an id without its value
  // Levels count from 1 and entries from 0, so level 4 lies past the three entries and keeps its
  // heading only.
  EXPECT_EQ(SelfKongfuInfoOrDown::levelLine(4, entries), "第4重：");
  EXPECT_TRUE(SelfKongfuInfoOrDown::levelEntries("").empty());
  // The trailing semicolon does not add an empty second level.
  EXPECT_EQ(SelfKongfuInfoOrDown::levelEntries("0.3;").size(), 1u);
}

TEST_F(SelfKongfuInfoOrDownTest, TheDetailShowsTitleDescriptionAndOneRedLinePerComprehendedLevel) {
  auto info = record(131000, "青锋剑诀");
  info->kungfuKind = 1;
  // Of the three entries "0" has 1 byte and "7=1" has 3, so both drop out; "7=150" has 5 and
  // becomes 攻击提高150点.
  info->ownEffects = "0,7=150,7=1";  // entries of 4 bytes or fewer are skipped
  info->tierEffects = "0.3=7,30";
  SelfKongfuInfoOrDown* popup = open(info.get(), SelfKongfuInfoOrDown::DETAIL);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup, "青锋剑诀第1重"));
  EXPECT_TRUE(UiHarness::showsText(popup, "[徒手] 以意驭剑，伤害系数1.5,武功效果为所有领悟效果累加。\n自身领悟：攻击提高150点"));
  EXPECT_TRUE(UiHarness::showsText(popup, "150/100"));
  // All ten levels get a line, though tierEffects describes just the first. Record 131000 is level
  // 1, so one line is red.
  for (int n = 1; n <= 10; ++n) {
    const auto found = lines(popup, "第" + std::to_string(n) + "重：");
    ASSERT_EQ(found.size(), 1u) << n;
    const bool red = found[0]->getTextColor() == platform::Color4B(200, 18, 18, 255);
    EXPECT_EQ(red, n == 1) << n;
  }
  // Level 1 is read first: it stands above level 10.
  EXPECT_GT(lines(popup, "第1重：")[0]->getPositionY(), lines(popup, "第10重：")[0]->getPositionY());
  // The detail variant has no forget button, not even a hidden one.
  EXPECT_EQ(popup->getChildByTag(SelfKongfuInfoOrDown::FORGET_TAG), nullptr);
}

TEST_F(SelfKongfuInfoOrDownTest, ForgettingCostsExactlyFiveHundredThousandSilver) {
  ownKungfu({});
  std::vector<std::unique_ptr<SelfKungfuInfo>> held;
  held.push_back(record(131002));
  ownKungfu(std::move(held));
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  // The list was moved into the store, so the record to open is fetched from there.
  SelfKongfuInfoOrDown* popup = open(SkillManager::getSelfKungFuInfos(nullptr).back(), SelfKongfuInfoOrDown::FORGET);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(UiHarness::showsText(popup, "X500000"));

  // One silver short is refused without a request; exactly 500000 is enough.
  setMoney(499999, 0);
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuInfoOrDown::FORGET_TAG));
  EXPECT_EQ(lastTip(), "银两不足");
  EXPECT_TRUE(sent<ReqForgetSelfKungfuMessage>(link).empty());

  setMoney(500000, 0);
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuInfoOrDown::FORGET_TAG));
  const auto requests = sent<ReqForgetSelfKungfuMessage>(link);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->kungfuId, 131002);
  EXPECT_TRUE(spinnerShown());
  // A refusal ends the wait at once; the next press sends again.
  deliverCode(1007);
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuInfoOrDown::FORGET_TAG));
  EXPECT_EQ(sent<ReqForgetSelfKungfuMessage>(link).size(), 2u);
  EXPECT_TRUE(spinnerShown());

  // The server takes the top level off: the popup stays, on the newest record.
  updateOwn(1, record(131001, "无名剑法"));
  // Two updates make up the answer: the first brings in 131001, this one takes 131002 out. Since a
  // record is left, the window changes over to it and shows level 2.
  updateOwn(3, record(131002));
  EXPECT_FALSE(spinnerShown());
  EXPECT_TRUE(closes.empty());
  EXPECT_EQ(popup->getInfo()->kungfuId, 131001);
  EXPECT_TRUE(UiHarness::showsText(popup, "无名剑法第2重"));
}

TEST_F(SelfKongfuInfoOrDownTest, ForgettingTheFirstLevelClosesItWithItsChangedFlag) {
  std::vector<std::unique_ptr<SelfKungfuInfo>> held;
  held.push_back(record(131000));
  ownKungfu(std::move(held));
  setMoney(600000, 0);
  SelfKongfuInfoOrDown* popup = open(SkillManager::getSelfKungFuInfos(nullptr).back(), SelfKongfuInfoOrDown::FORGET);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.pressButton(popup, SelfKongfuInfoOrDown::EXPLAIN_TAG));
  auto* rules = UiHarness::findPopup<SelfKongfuCreateInfo>();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getInfoType(), SelfKongfuCreateInfo::FORGET);
  rules->closeLayer();
  ui.settle();

  // The removal comes without a lower record before it, so nothing is left to show and the window
  // closes with true.
  updateOwn(3, record(131000));
  ui.settle();
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_EQ(UiHarness::findPopup<SelfKongfuInfoOrDown>(), nullptr);
  // Its handler went with it.
  updateOwn(1, record(131000));
  // The list is compared again after a later record; a handler still registered could have added a
  // second entry.
  EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(SelfKongfuInfoOrDownTest, ItShowsItsOwnCopyWhenTheStoreReplacesItsRecords) {
  std::vector<std::unique_ptr<SelfKungfuInfo>> held;
  held.push_back(record(131003, "旧名"));
  ownKungfu(std::move(held));
  SelfKongfuInfoOrDown* popup = open(SkillManager::getSelfKungFuInfos(nullptr).back(), SelfKongfuInfoOrDown::DETAIL);
  ASSERT_NE(popup, nullptr);
  ownKungfu({});  // the store's record is gone
  // A window that had kept the store's pointer would read a destroyed record here. Its own copy
  // still gives the name and level 4 for id 131003.
  popup->refreshdata();
  EXPECT_TRUE(UiHarness::showsText(popup, "旧名第4重"));
}

}  // namespace
