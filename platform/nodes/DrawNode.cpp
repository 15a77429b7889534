/*
 * Appends segments and dots to two lists in call order; they stay until clear() empties both.
 */
#include "platform/nodes/DrawNode.h"

namespace platform {

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  m_segments.push_back({from, to, radius, color});
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
  m_dots.push_back({center, radius, color});
}

void DrawNode::clear() {
  m_segments.clear();
  m_dots.clear();
}

void DrawNode::describe(NodeDescription& out) const {
  out.add("segments", std::to_string(m_segments.size()));
  // Dots are reported only when there are some, segments even at 0.
  if (!m_dots.empty()) out.add("dots", std::to_string(m_dots.size()));
}

}  // namespace platform
