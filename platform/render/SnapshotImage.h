#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace platform {

// A rendered picture of a design-space area: pixels top row first, each a native-endian 32-bit
// premultiplied ARGB word (cairo's image format), plus the design rectangle it shows so that
// callers can read a pixel at a design point (origin bottom-left, y up).
class SnapshotImage {
 public:
  SnapshotImage() = default;
  SnapshotImage(int width, int height, const Rect& designArea);

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_pixels.empty(); }
  const Rect& designArea() const { return m_designArea; }

  std::vector<uint32_t>& pixels() { return m_pixels; }
  const std::vector<uint32_t>& pixels() const { return m_pixels; }

  // Straight (not premultiplied) colour of an image pixel, (0, 0) top-left; transparent black
  // outside the image.
  Color4B pixel(int x, int y) const;
  // The pixel that shows a design point.
  Color4B pixelAt(const Vec2& designPoint) const;
  // Image pixel column and row of a design point (may lie outside the image).
  int columnOf(float designX) const;
  int rowOf(float designY) const;

  // Writes a PNG, through a temporary file renamed into place; false (logged) on failure.
  bool writePng(const std::string& path) const;

 private:
  int m_width = 0;
  int m_height = 0;
  Rect m_designArea;
  std::vector<uint32_t> m_pixels;
};

}  // namespace platform
