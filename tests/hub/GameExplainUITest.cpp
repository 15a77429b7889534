/*
 * Opens the game's explanation page and checks its text as laid out: which words are red, in what
 * order the sections follow, and which part is in view at first. The helpers collect the labels
 * from the page's scroll container, and the tests compare their colours, opening words and heights
 * on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/GameExplainUI.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ScrollView.h"
#include "support/UiHarness.h"

namespace {

using testing_support::UiHarness;

class GameExplainUITest : public testing_support::UiTest {
 protected:
  // The pieces of text on the page, bottom block first, as laid out.
  static std::vector<platform::Label*> pieces(GameExplainUI* popup) {
    std::vector<platform::Label*> found;
    // Text lies two levels down, labels inside blocks; children that are not labels are passed
    // over by the cast.
    for (platform::Node* block : popup->getScrollView()->getContainer()->getChildren()) {
      for (platform::Node* child : block->getChildren()) {
        if (auto* label = dynamic_cast<platform::Label*>(child)) found.push_back(label);
      }
    }
    return found;
  }
  // Matches by opening words, since a paragraph may be cut into several labels. Gives null when no
  // piece starts that way.
  static platform::Label* pieceStarting(GameExplainUI* popup, const std::string& start) {
    for (platform::Label* label : pieces(popup)) {
      if (label->getString().compare(0, start.size(), start) == 0) return label;
    }
    return nullptr;
  }
  // Pieces sit in different blocks, so their own positions cannot be compared; world heights can.
  static float worldY(platform::Node* node) { return node->convertToWorldSpace(platform::Vec2(0, 0)).y; }
};

TEST_F(GameExplainUITest, TheEmphasisedWordsAreRed) {
  GameExplainUI* popup = ui.open(GameExplainUI::create());
  ASSERT_NE(popup, nullptr);
  std::string red;
  for (platform::Label* label : pieces(popup)) {
    if (label->getTextColor() != platform::Color4B(201, 0, 0, 255)) continue;
    for (char c : label->getString()) {
      // Tabs are layout only. Dropping them byte by byte is harmless in UTF-8, where no multi-byte
      // character contains that byte.
      if (c != '\t') red += c;
    }
  }
  // Bottom up: the kung-fu paragraph, the equipment count, then the three automatic-play lines.
  EXPECT_EQ(red, "武学资质丹药令牌提炼武学资质丹药令牌提炼1010挑战关卡BOSS24小时自动");
}

TEST_F(GameExplainUITest, ThePageOpensOnTheAutomaticPlayAndReadsDownToThePublicationLines) {
  GameExplainUI* popup = ui.open(GameExplainUI::create());
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> order = {"    《青峰剑影录》里所有的升级打怪都是", "    离线挂机最长持续时间为",
                                          "    除了挂机外，您还可以选择",       "门派介绍",
                                          "    《青峰剑影录》里共有8个门派",     "装备系统介绍",
                                          "武功介绍",                         "组队介绍",
                                          "版权信息"};
  // Starts higher than any piece can stand, so the first comparison passes and each later piece
  // must lie strictly below the one before it.
  float above = 1e9f;
  for (const std::string& start : order) {
    platform::Label* piece = pieceStarting(popup, start);
    ASSERT_NE(piece, nullptr) << start;
    EXPECT_LT(worldY(piece), above) << start;
    above = worldY(piece);
  }
  EXPECT_TRUE(UiHarness::isSeen(pieceStarting(popup, order.front())));
  // The last heading exists but lies outside the view, which shows that the page opens at its top.
  EXPECT_FALSE(UiHarness::isSeen(pieceStarting(popup, "版权信息")));
  EXPECT_EQ(pieceStarting(popup, "门派介绍")->getTextColor(), platform::Color4B(0, 20, 215, 255));

  ASSERT_TRUE(ui.pressClose(popup));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<GameExplainUI>(), nullptr);
}

}  // namespace
