#pragma once

#include "platform/base/Color.h"
#include "platform/engine/Node.h"

namespace platform {
class DrawNode;
}

// 0 draws a solid line; any other value a dashed one.
using LineType = int;
constexpr LineType LINE_SOLID = 0;
constexpr LineType LINE_DASHED = 1;

// A horizontal line of `length` by `thickness`, anchored at its centre for positioning.
class Line : public platform::Node {
 public:
  // Dashed: from x = 0, `dash` drawn then `gap` skipped while the covered length is below
  // `length` (the last dash may run past it).
  static Line* create(platform::Color4B colour, int length, int thickness, LineType type, int dash, int gap);
  bool init(platform::Color4B colour, int length, int thickness, LineType type, int dash, int gap);

  platform::DrawNode* getDrawNode() const { return m_Draw; }

  Line() = default;

 private:
  platform::DrawNode* m_Draw = nullptr;  // child
};
