/*
 * Holds a percentage and the settings that say how a sprite is uncovered by it. The setters clamp
 * their input, and getShownRect() relies on that to keep a bar's rectangle inside the content box.
 */
#include "platform/nodes/ProgressTimer.h"

#include <algorithm>

#include "platform/engine/NodeDump.h"

namespace platform {

namespace {
// The argument order matters for NaN: max returns its first argument when the comparison fails, so
// NaN becomes 0.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createWithInit<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  m_sprite.reset(sprite);
  // The size is taken once, here; resizing the sprite later does not change this node's size until
  // setSprite() is called again.
  setContentSize(sprite != nullptr ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setPercentage(float percentage) {
  m_percentage = std::min(100.0f, std::max(0.0f, percentage));
}

Rect ProgressTimer::getShownRect() const {
  const Size size = getContentSize();
  const float alpha = m_percentage / 100.0f;
  // Along an axis with rate 1 the bar grows out of the midpoint; rate 0 shows the whole axis.
  // Reversed, it grows out of the mirrored midpoint.
  const Vec2 mid = m_reverse ? Vec2(1.0f - m_midpoint.x, 1.0f - m_midpoint.y) : m_midpoint;
  // With rate 1 at 25 percent, fx is 0.25. On a box 200 wide with midpoint 0.5 the bar is 50 wide
  // and starts at 0.5 * 0.75 * 200 = 75. A rate of 0.5 still shows half the axis at 0 percent.
  const float fx = 1.0f - m_barChangeRate.x * (1.0f - alpha);
  const float fy = 1.0f - m_barChangeRate.y * (1.0f - alpha);
  return Rect(mid.x * (1.0f - fx) * size.width, mid.y * (1.0f - fy) * size.height, fx * size.width,
              fy * size.height);
}

void ProgressTimer::describe(NodeDescription& out) const {
  out.add("percentage", formatDumpNumber(m_percentage));
  out.add("type", m_type == Type::BAR ? "bar" : "radial");
  if (m_type == Type::BAR) {
    out.add("midpoint", formatDumpNumber(m_midpoint.x) + "," + formatDumpNumber(m_midpoint.y));
    out.add("rate", formatDumpNumber(m_barChangeRate.x) + "," + formatDumpNumber(m_barChangeRate.y));
  }
  if (m_reverse) out.add("reverse", "1");
  if (m_sprite) out.add("frame", m_sprite->getFrameName());
}

}  // namespace platform
