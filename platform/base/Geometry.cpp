/*
 * Implements the matrix work behind AffineTransform: composing two transforms, undoing one, and
 * finding the box around a transformed rectangle.
 */
#include "platform/base/Geometry.h"

#include <algorithm>

namespace platform {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
const AffineTransform AffineTransform::IDENTITY{};

// Order matters: the inner translation goes through this matrix before tx and ty are added. With
// scale 2 outside and a shift of 5 inside, x = 1 becomes 12, not 7.
AffineTransform AffineTransform::concat(const AffineTransform& in) const {
  AffineTransform r;
  r.a = a * in.a + c * in.b;
  r.b = b * in.a + d * in.b;
  r.c = a * in.c + c * in.d;
  r.d = b * in.c + d * in.d;
  r.tx = a * in.tx + c * in.ty + tx;
  r.ty = b * in.tx + d * in.ty + ty;
  return r;
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0.0f) {
    // A zero scale collapses the node; nothing maps back, so keep points where they are.
    return IDENTITY;
  }
  float inv = 1.0f / det;
  AffineTransform r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The shift is undone in the unscaled space: scale 2 with tx 10 inverts to scale 0.5 with tx -5,
  // so 14 maps back to 2.
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 p1 = apply({r.getMinX(), r.getMinY()});
  Vec2 p2 = apply({r.getMaxX(), r.getMinY()});
  Vec2 p3 = apply({r.getMinX(), r.getMaxY()});
  Vec2 p4 = apply({r.getMaxX(), r.getMaxY()});
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  float minX = std::min({p1.x, p2.x, p3.x, p4.x});
  float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
  float minY = std::min({p1.y, p2.y, p3.y, p4.y});
  float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace platform
