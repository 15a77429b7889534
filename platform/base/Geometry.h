/*
 * Supplies the 2D value types for points, sizes, rectangles and affine transforms. Rect is built
 * from Vec2 and Size and derives its far edges on demand, while AffineTransform maps points and
 * rectangles between coordinate spaces. The == operators compare floats exactly; the equals()
 * methods allow a tolerance for computed values.
 */
#pragma once

#include <cmath>

namespace platform {

// A point or a vector in design units (origin bottom-left, y up).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // The tolerance applies to each axis separately, so two points can be equal while their distance
  // is slightly more than epsilon.
  bool equals(const Vec2& o, float epsilon = 1e-4f) const {
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
  }

  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
};
using Point = Vec2;

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  Size operator*(float s) const { return {width * s, height * s}; }
  Size operator/(float s) const { return {width / s, height / s}; }
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  bool equals(const Size& o, float epsilon = 1e-4f) const {
    return std::fabs(width - o.width) <= epsilon && std::fabs(height - o.height) <= epsilon;
  }

  static const Size ZERO;
};

// Stores the lower-left corner and a size. Nothing normalises a negative size: getMaxX() then lies
// left of getMinX(), and containsPoint() finds no point inside.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  float getMaxY() const { return origin.y + size.height; }

  // Edges count as inside, so a tap on a button's border still hits it.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Looks for a gap on either axis and negates the result. The comparisons are strict, so touching
  // edges intersect: x ranges 0 to 10 and 10 to 15 overlap at 10.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
  // Compares origin and size, not the far edges, which may therefore differ by up to about twice
  // epsilon.
  bool equals(const Rect& o, float epsilon = 1e-4f) const {
    return origin.equals(o.origin, epsilon) && size.equals(o.size, epsilon);
  }

  static const Rect ZERO;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity, so a new transform leaves points where they are.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The transform that applies `inner` first, then this.
  AffineTransform concat(const AffineTransform& inner) const;
  AffineTransform inverse() const;
  // Returns the axis-aligned box around the transformed corners. Under rotation it can be larger
  // than the shape itself, so applying the inverse to the result need not give the first rectangle
  // back.
  Rect applyToRect(const Rect& r) const;

  static const AffineTransform IDENTITY;
};

}  // namespace platform
