/*
 * Pins the sizes, line breaks and positions that labels, character map labels and rich text work
 * out from text, font size and box. The expected numbers rest on a metric simple enough to check
 * by hand: an ASCII character is half the font size wide, a Chinese one the full size, and a line
 * is 1.2 times the size high. The tests build a widget and read its layout back through getters or
 * the text dump; several then change a setting and read again, to see that the layout follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/labels/Label.h"
#include "platform/labels/LabelAtlas.h"
#include "platform/labels/RichText.h"
#include "platform/labels/TextMetrics.h"
#include "support/NodeFinder.h"
#include "support/SceneDump.h"
#include "support/WidgetHarness.h"

namespace {

using namespace platform;

class LabelMetricsTest : public testing_support::WidgetTest {};

struct SizeCase {
  const char* what;
  std::string text;
  float fontSize;
  float width;  // dimensions width, 0 = unbounded
  Size expected;
  // A trailing line break opens an empty line that counts too, so "ab\r\n" has 2.
  int lines;
};

TEST_F(LabelMetricsTest, SizesFollowTheMetric) {
  const std::vector<SizeCase> cases = {
      {"ascii", "Hello", 20, 0, Size(50, 24), 1},
      {"chinese", "确认取消", 20, 0, Size(80, 24), 1},
      {"mixed", "Lv.10 侠客", 20, 0, Size(100, 24), 1},  // 6 ASCII x 10 + 2 x 20
      {"empty", "", 20, 0, Size(0, 24), 1},
      {"line break", "ab\n确认确认", 10, 0, Size(40, 24), 2},
      {"tab to the next stop", "保\t存", 30, 0, Size(90, 36), 1},
      {"carriage return takes no room", "ab\r\n", 10, 0, Size(10, 24), 2},
      // Wrapping: the box width is the content width, lines stack by 1.2 x size.
      {"chinese wraps anywhere", "一二三四五六七八九十", 20, 100, Size(100, 48), 2},
      {"ascii wraps at spaces", "aaaa bbbb cccc", 10, 40, Size(40, 36), 3},
      {"a word that fits stays on the line", "aaaa bbbb cccc", 10, 50, Size(50, 24), 2},
      {"long ascii word breaks inside", "abcdefghijkl", 10, 30, Size(30, 24), 2},
      {"mixed wraps", "攻击+120 防御+80", 20, 100, Size(100, 48), 2},
  };
  // The box height of 0 leaves the height to the lines. "aaaa bbbb cccc" at size 10 has words of
  // 20 and spaces of 5, so two words need 45: too much for a box of 40 (three lines), but fine in
  // 50 (two lines).
  for (const SizeCase& c : cases) {
    Label* label = Label::createWithSystemFont(c.text, "DroidSansFallback", c.fontSize, Size(c.width, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->getContentSize().equals(c.expected))
        << c.what << ": " << label->getContentSize().width << "x" << label->getContentSize().height;
    EXPECT_EQ(label->getStringNumLines(), c.lines) << c.what;
  }
}

TEST_F(LabelMetricsTest, WrappedLinesKeepWordsAndDropBreakSpaces) {
  Label* label = Label::createWithTTF("aaaa bbbb cccc", "fonts/SIMLI.TTF", 10, Size(40, 0));
  ASSERT_EQ(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getLines()[0].text, "aaaa");
  EXPECT_EQ(label->getLines()[1].text, "bbbb");
  // Four characters of 5; the space at the break adds nothing.
  EXPECT_EQ(label->getLines()[2].width, 20.0f);
  // 616 wide at 44: 27 CJK characters make two lines, the second of 13.
  Label* tip = Label::createWithTTF("", "fonts/SIMLI.TTF", 44, Size(616, 0));
  std::string chinese;
  for (int i = 0; i < 27; ++i) chinese += "字";
  tip->setString(chinese);
  // 616 / 44 = 14 characters fill the first line, which leaves 13.
  ASSERT_EQ(tip->getStringNumLines(), 2);
  EXPECT_EQ(tip->getLines()[1].width, 13 * 44.0f);
  EXPECT_EQ(tip->getStringLength(), 27u);
}

TEST_F(LabelMetricsTest, FixedHeightAndAlignmentPlaceLines) {
  Label* label = Label::createWithSystemFont("ab", "DroidSansFallback", 10, Size(100, 60),
                                             TextHAlignment::CENTER, TextVAlignment::CENTER);
  EXPECT_EQ(label->getContentSize(), Size(100, 60));
  EXPECT_EQ(label->getTextSize(), Size(10, 12));
  // The origin is measured from the bottom left of the box: x = (100 - 10) / 2 = 45, y = 60 - (60
  // - 12) / 2 = 36.
  const Vec2 origin = label->getLineOrigin(0);
  EXPECT_FLOAT_EQ(origin.x, 45.0f);
  EXPECT_FLOAT_EQ(origin.y, 36.0f);  // top of the centred line
  // Realigning moves the same line: right gives 100 - 10 = 90, bottom puts the line's top 12 above
  // the floor.
  label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
  EXPECT_FLOAT_EQ(label->getLineOrigin(0).x, 90.0f);
  EXPECT_FLOAT_EQ(label->getLineOrigin(0).y, 12.0f);
  // Height only: the width is the text's own.
  label->setDimensions(0, 60);
  EXPECT_EQ(label->getContentSize(), Size(10, 60));
}

TEST_F(LabelMetricsTest, DumpShowsTextFontAndEffects) {
  Label* label = Label::createWithTTF("确  认", "fonts/SIMLI.TTF", 32);
  label->setTextColor(Color4B(252, 206, 152, 255));
  label->enableOutline(Color4B(23, 57, 125, 255), 3);
  label->enableGlow(Color4B(255, 255, 0, 255));
  const std::string line = testing_support::dumpTree(label);
  // Both spaces of the text must survive, and the attributes are matched as one run, so their
  // order counts as well as their values.
  EXPECT_NE(line.find("text=\"确  认\" font=\"fonts/SIMLI.TTF\" fontSize=\"32\""), std::string::npos) << line;
  EXPECT_NE(line.find("textColor=\"252,206,152,255\" outline=\"23,57,125,255/3\" glow=\"255,255,0,255\""),
            std::string::npos)
      << line;
  EXPECT_TRUE(label->isTTF());
}

TEST_F(LabelMetricsTest, Utf8IsDecodedByCharacterAndBadBytesCountOnce) {
  EXPECT_EQ(utf8Length("a确b"), 3u);
  EXPECT_EQ(utf8Prefix("a确b", 2), "a确");
  // A cut-off Chinese character is one wide unknown character per byte, never an overrun.
  const std::string cut = std::string("确").substr(0, 2);
  // The character takes three bytes and two are left; each counts as one full-width character, 2 x
  // 10 = 20.
  EXPECT_EQ(decodeUtf8(cut).size(), 2u);
  EXPECT_EQ(measureLineWidth(cut, 10), 20.0f);
  EXPECT_EQ(utf8Prefix("ab" + cut, 3), "ab" + cut.substr(0, 1));
}

TEST_F(LabelMetricsTest, CharMapLabelMeasuresGlyphsFromTheFirstCharacter) {
  LabelAtlas* atlas = LabelAtlas::create("1234", "fonts/num.png", 18, 24, '0');
  ASSERT_NE(atlas, nullptr);
  // The width is the glyph count times 18, and a glyph's index is its distance from the start
  // character '0'.
  EXPECT_EQ(atlas->getContentSize(), Size(72, 24));
  EXPECT_EQ(atlas->glyphIndexOf('3'), 3);
  atlas->setString("10");
  EXPECT_EQ(atlas->getContentSize(), Size(36, 24));
  EXPECT_NE(testing_support::dumpTree(atlas).find("text=\"10\" charMap=\"fonts/num.png\""), std::string::npos);
  // A glyph width of 0 is refused with null.
  EXPECT_EQ(LabelAtlas::create("1", "fonts/num.png", 0, 24, '0'), nullptr);
}

RichElementText* run(int tag, const Color3B& color, const std::string& text, float size) {
  return RichElementText::create(tag, color, 255, text, "DroidSansFallback", size);
}

TEST_F(LabelMetricsTest, RichTextFlowsRunsAndWrapsAtItsWidth) {
  RichText* rich = RichText::create();
  rich->setContentSize(Size(100, 200));
  rich->pushBackElement(run(1, Color3B(255, 34, 34), "熔炼", 20));        // 40 wide
  rich->pushBackElement(run(2, Color3B::WHITE, "可把不需要的", 20));       // 120: 60 fit, rest wraps
  rich->pushBackElement(run(3, Color3B(255, 34, 34), "ab", 40));          // taller run on line 2
  EXPECT_EQ(rich->getLineCount(), 2);
  EXPECT_TRUE(rich->getTextSize().equals(Size(100, 24 + 48))) << rich->getTextSize().width << "x"
                                                               << rich->getTextSize().height;
  EXPECT_EQ(rich->getContentSize(), Size(100, 200));  // fixed size stays

  // Pieces: line 1 "熔炼" + "可把不", line 2 "需要的" + "ab", hanging from the top.
  std::vector<Label*> pieces = testing_support::findAllByType<Label>(rich);
  // Three runs give four labels, because the one that wraps is split in two. Asserted because the
  // checks below index into the list.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[1]->getString(), "可把不");
  // x is the width already used on the line and y is the line's bottom: 200 - 24 = 176, and 200 -
  // 24 - 48 = 128 for the last piece.
  EXPECT_EQ(pieces[1]->getPosition(), Vec2(40, 176));
  EXPECT_EQ(pieces[1]->getTag(), 2);
  EXPECT_EQ(pieces[2]->getString(), "需要的");
  EXPECT_EQ(pieces[3]->getPosition(), Vec2(60, 128));
  EXPECT_EQ(pieces[3]->getTextColor(), Color4B(255, 34, 34, 255));

  // Adapting to the content drops the wrap width, so the runs are laid out again as one line, as
  // high as the size 40 run.
  rich->ignoreContentAdaptWithSize(true);
  EXPECT_EQ(rich->getLineCount(), 1);
  EXPECT_EQ(rich->getContentSize(), Size(40 + 120 + 40, 48));
  EXPECT_NE(testing_support::dumpTree(rich).find("text=\"熔炼可把不需要的ab\""), std::string::npos);
}

}  // namespace
