/*
 * Draws a horizontal line into a child DrawNode, once, while the node is initialised. The content
 * size is set from length and thickness, so the centre anchor positions the whole line.
 */
#include "uikit/Line.h"

#include <cstdint>
#include <new>

#include "platform/base/Log.h"
#include "platform/nodes/DrawNode.h"

using namespace platform;

Line* Line::create(Color4B colour, int length, int thickness, LineType type, int dash, int gap) {
  auto* line = new (std::nothrow) Line();
  if (line != nullptr && line->init(colour, length, thickness, type, dash, gap)) {
    line->autorelease();
    return line;
  }
  // Reached when init failed: releases the reference from `new`.
  if (line != nullptr) line->release();
  return nullptr;
}

bool Line::init(Color4B colour, int length, int thickness, LineType type, int dash, int gap) {
  if (!Node::init()) return false;
  setContentSize(Size(static_cast<float>(length), static_cast<float>(thickness)));
  setAnchorPoint(Vec2(0.5f, 0.5f));
  m_Draw = DrawNode::create();
  if (m_Draw == nullptr) return false;
  addChild(m_Draw);

  const Color4F colour4f(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
  const float radius = static_cast<float>(thickness);
  if (type == LINE_SOLID) {
    m_Draw->drawSegment(Vec2(0.0f, 0.0f), Vec2(static_cast<float>(length), 0.0f), radius, colour4f);
    return true;
  }
  if (dash <= 0 || gap < 0) {
    // A step that covers nothing would never reach the end, and a negative gap would lay the
    // dashes over each other, one per point.
    log("Line: dash %d with gap %d draws nothing", dash, gap);
    return true;
  }
  // Length 9, dash 4 and gap 2 draw 0 to 4 and 6 to 10, then stop at x 12. The 64-bit step keeps a
  // large dash plus gap from overflowing int.
  for (int64_t x = 0; x < length; x += static_cast<int64_t>(dash) + gap) {
    m_Draw->drawSegment(Vec2(static_cast<float>(x), 0.0f), Vec2(static_cast<float>(x + dash), 0.0f), radius,
                        colour4f);
  }
  return true;
}
