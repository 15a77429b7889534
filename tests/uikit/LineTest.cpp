/*
 * Checks how Line turns a length into draw-node segments, for dashed and solid styles and for dash
 * settings that must draw nothing. The lines are never put on a scene; the stored segments are
 * read straight after creation.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/nodes/DrawNode.h"
#include "support/UiHarness.h"
#include "uikit/Line.h"

using namespace platform;
using testing_support::UiTest;

namespace {

class LineTest : public UiTest {};

TEST_F(LineTest, DashesCoverTheLengthTheLastMayRunPast) {
  struct Case {
    int length;
    int dash;
    int gap;
    size_t dashes;
  };
  // A dash starts at every multiple of 20 below the length. 81 gives starts at 0, 20, 40, 60 and
  // 80, the last running on to 90, while 80 gives four because a start must be less than the
  // length.
  const Case cases[] = {{100, 10, 10, 5}, {95, 10, 10, 5}, {81, 10, 10, 5}, {80, 10, 10, 4}, {5, 10, 10, 1},
                        {0, 10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Line* line = Line::create(Color4B(255, 0, 0, 255), c.length, 2, LINE_DASHED, c.dash, c.gap);
    ASSERT_NE(line, nullptr);
    const auto& segments = line->getDrawNode()->getSegments();
    ASSERT_EQ(segments.size(), c.dashes);
    // The zero-length case has no segments, and calling back() on an empty vector is undefined.
    if (!segments.empty()) {
      EXPECT_EQ(segments.back().from.x, 20.0f * static_cast<float>(c.dashes - 1));
      EXPECT_EQ(segments.back().to.x, 20.0f * static_cast<float>(c.dashes - 1) + 10.0f);
    }
  }
}

TEST_F(LineTest, ASolidLineIsOneSegmentAndIgnoresTheDashes) {
  Line* line = Line::create(Color4B(255, 0, 0, 255), 300, 3, LINE_SOLID, 10, 10);
  EXPECT_EQ(line->getContentSize(), Size(300, 3));
  EXPECT_EQ(line->getAnchorPoint(), Vec2(0.5f, 0.5f));
  const auto& segments = line->getDrawNode()->getSegments();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].from, Vec2(0, 0));
  EXPECT_EQ(segments[0].to, Vec2(300, 0));
  EXPECT_EQ(segments[0].radius, 3.0f);
  EXPECT_EQ(segments[0].color, Color4F(1, 0, 0, 1));
}

// A step that covers nothing would loop forever; a negative gap would lay a dash on every point.
TEST_F(LineTest, NoDashOrANegativeGapDrawsNothing) {
  const struct {
    int dash;
    int gap;
  } cases[] = {{0, 0}, {5, -5}, {5, -4}, {10, -1}, {-3, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dash) + "/" + std::to_string(c.gap));
    EXPECT_TRUE(Line::create(Color4B(), 100, 1, LINE_DASHED, c.dash, c.gap)->getDrawNode()->getSegments().empty());
  }
  // No gap at all is a run of dashes end to end.
  EXPECT_EQ(Line::create(Color4B(), 100, 1, LINE_DASHED, 10, 0)->getDrawNode()->getSegments().size(), 10u);
}

}  // namespace
