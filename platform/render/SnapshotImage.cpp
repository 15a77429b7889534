/*
 * Holds rendered pixels and answers colour queries by pixel or by design point. A design point is
 * turned into a column and a row, then read through pixel(), which does the bounds check for all
 * lookups. writePng() hands the same memory to cairo without copying it.
 */
#include "platform/render/SnapshotImage.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/base/Log.h"

namespace platform {

// A negative size becomes 0 and gives an empty image. The pixel count uses the members already
// clamped, so they must stay declared before m_pixels; widening before the product avoids int
// overflow.
SnapshotImage::SnapshotImage(int width, int height, const Rect& designArea)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_designArea(designArea),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u) {}

Color4B SnapshotImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  const uint32_t word = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
  const uint32_t a = word >> 24;
  if (a == 0) return Color4B(0, 0, 0, 0);
  auto straight = [a](uint32_t premultiplied) {
    // Undoes the premultiplication, rounding to nearest: a channel of 64 at alpha 128 gives (16320
    // + 64) / 128 = 128. The cap covers a channel larger than its alpha.
    return static_cast<uint8_t>(std::min<uint32_t>(255u, (premultiplied * 255u + a / 2) / a));
  };
  return Color4B(straight((word >> 16) & 0xff), straight((word >> 8) & 0xff), straight(word & 0xff),
                 static_cast<uint8_t>(a));
}

int SnapshotImage::columnOf(float designX) const {
  if (m_designArea.size.width <= 0.0f) return -1;
  const float scale = static_cast<float>(m_width) / m_designArea.size.width;
  // Floor, not a plain cast: -0.5 must become column -1, outside the image, while a cast would
  // give 0.
  return static_cast<int>(std::floor((designX - m_designArea.origin.x) * scale));
}

int SnapshotImage::rowOf(float designY) const {
  if (m_designArea.size.height <= 0.0f) return -1;
  const float scale = static_cast<float>(m_height) / m_designArea.size.height;
  // Rows count down from the top edge: in an area 1280 high at scale 1 from y 0, y 1279.5 is row
  // 0, and y 0 is row 1280, just past the last.
  return static_cast<int>(std::floor((m_designArea.getMaxY() - designY) * scale));
}

Color4B SnapshotImage::pixelAt(const Vec2& designPoint) const {
  return pixel(columnOf(designPoint.x), rowOf(designPoint.y));
}

bool SnapshotImage::writePng(const std::string& path) const {
  if (empty()) {
    log("SnapshotImage: nothing to write to %s", path.c_str());
    return false;
  }
  const int stride = m_width * 4;
  // cairo only reads the pixels here; the surface never outlives this call.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(m_pixels.data())), CAIRO_FORMAT_ARGB32,
      m_width, m_height, stride);
  const std::string temporary = path + ".tmp";
  const cairo_status_t status = cairo_surface_write_to_png(surface, temporary.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    log("SnapshotImage: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The error text is taken before the temporary file is removed, as that call may change errno.
    log("SnapshotImage: cannot write %s: %s", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
