#pragma once

#include <vector>

#include "platform/engine/Node.h"

namespace platform {

// A colour with float components in 0..1, as drawing calls take it.
struct Color4F {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Records drawing commands; the snapshot renderer draws them, tests read them. Dump: the number of
// segments and dots.
class DrawNode : public Node {
 public:
  struct Segment {
    Vec2 from;
    Vec2 to;
    float radius = 0.0f;
    Color4F color;
  };
  struct Dot {
    Vec2 center;
    float radius = 0.0f;
    Color4F color;
  };

  PLATFORM_CREATE_FUNC(DrawNode)

  // A line with round ends, `radius` thick on each side.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // A hairline.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }
  void drawDot(const Vec2& center, float radius, const Color4F& color);
  void clear();

  const std::vector<Segment>& getSegments() const { return m_segments; }
  const std::vector<Dot>& getDots() const { return m_dots; }

  void describe(NodeDescription& out) const override;

  DrawNode() = default;

 private:
  std::vector<Segment> m_segments;
  std::vector<Dot> m_dots;
};

}  // namespace platform
