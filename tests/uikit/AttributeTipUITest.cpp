/*
 * Checks which attribute changes become tips, and with what order, text, colour and hold time. The
 * fixture places a small table of names in GlobalData, the tests pass lists of id and amount pairs
 * to AttributeTipUI::show, and the tips are read back from the dialog scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"
#include "support/DialogHarness.h"
#include "uikit/AttributeTipUI.h"
#include "uikit/MessageTip.h"

namespace {

class AttributeTipUITest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    platform::Dictionary* names = platform::Dictionary::create();
    for (const auto& row : std::vector<std::pair<const char*, const char*>>{
             {"1", "经验"}, {"2", "战力"}, {"3", "银两"}, {"4", "元宝"}, {"13", "攻击"}}) {
      names->setObject(platform::String::create(row.second), row.first);
    }
    // The field holds a counted reference, so the new table is retained before it is stored and
    // the previous one released.
    names->retain();
    GlobalData* data = GlobalData::getInstance();
    if (data->m_AttributeConfig != nullptr) data->m_AttributeConfig->release();
    data->m_AttributeConfig = names;
  }
  void TearDown() override {
    GlobalData::destroyInstance();
    DialogTest::TearDown();
  }

  // Every tip, once the queue has shown them all.
  std::vector<const MessageTip*> shownTips() {
    engine.advance(1.0);
    return {dialogScene()->getShownTips().begin(), dialogScene()->getShownTips().end()};
  }
};

TEST_F(AttributeTipUITest, OnlyTippedAttributesShowAndExperienceNeverFalls) {
  // Id 1 is dropped because its amount is negative, and id 13 although it has a name and a gain,
  // which leaves id 2 alone.
  AttributeTipUI::show({{1, -100}, {13, 5}, {2, 20}});
  const auto tips = shownTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]->getText(), "战力   +20");
  EXPECT_EQ(tips[0]->getTextColor(), MessageTip::GAIN_COLOR);
  EXPECT_EQ(tips[0]->getHoldTime(), 2.0f);
}

TEST_F(AttributeTipUITest, GainsAndLossesInOrderWith64BitAmounts) {
  // Both large amounts lie beyond the 32-bit range, whose upper limit is 2147483647. The zero
  // entry gives no tip, so four entries make three.
  AttributeTipUI::show({{3, 5000000000LL}, {4, 0}, {4, -3000000000LL}, {1, 120}});
  const auto tips = shownTips();
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0]->getText(), "银两   +5000000000");
  EXPECT_EQ(tips[0]->getTextColor(), MessageTip::GAIN_COLOR);
  EXPECT_EQ(tips[1]->getText(), "元宝   -3000000000");
  EXPECT_EQ(tips[1]->getTextColor(), MessageTip::LOSS_COLOR);
  EXPECT_EQ(tips[1]->getHoldTime(), 2.0f);
  EXPECT_EQ(tips[2]->getText(), "经验   +120");
}

TEST_F(AttributeTipUITest, NothingForAnEmptyListAndEmptyNameForAMissingRow) {
  AttributeTipUI::show({});
  EXPECT_TRUE(tipTexts().empty());
  AttributeTipUI::show({{38, 7}});  // tipped, but the table has no row for it
  EXPECT_EQ(tipTexts(), std::vector<std::string>{"   +7"});
  // The lowest 64-bit value has no positive counterpart, so formatting it by negating first would
  // overflow.
  EXPECT_EQ(AttributeTipUI::tipText("银两", INT64_MIN), "银两   -9223372036854775808");
}

}  // namespace
