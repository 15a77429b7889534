#pragma once

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Node.h"
#include "platform/sprites/Sprite.h"

namespace platform {

// Shows part of a sprite by a percentage (0 to 100, clamped): a radial sweep or a bar growing from
// the midpoint along the change rate's axes; reversed, it shows the other part. ProgressTo drives
// it. The sprite is held, not a child; the content size is the sprite's. Dump: percentage, type,
// midpoint, rate, reverse.
class ProgressTimer : public Node, public ProgressTarget {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return m_sprite.get(); }
  void setType(Type type) { m_type = type; }
  Type getType() const { return m_type; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return m_midpoint; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }
  void setReverseDirection(bool reverse) { m_reverse = reverse; }
  bool isReverseDirection() const { return m_reverse; }

  void setPercentage(float percentage) override;
  float getPercentage() const override { return m_percentage; }

  // For a bar: the part of the content box shown at the current percentage.
  Rect getShownRect() const;

  void describe(NodeDescription& out) const override;

  ProgressTimer() = default;

 private:
  RefPtr<Sprite> m_sprite;
  Type m_type = Type::RADIAL;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_barChangeRate{1.0f, 1.0f};
  bool m_reverse = false;
  float m_percentage = 0.0f;
};

}  // namespace platform
