#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"

// One line of the running battle log, kept as plain pieces until it reaches the lower panel, so a
// line that waits for its delay holds no widget.
struct BattleLogPiece {
  platform::Color3B color;
  std::string text;
};

namespace BattleLogLine {

constexpr const char* FONT = "DroidSansFallback";
constexpr float FONT_SIZE = 17.0f;

// Hands the line to the lower panel of BattleViews, at once or after `delay` seconds run by the panel
// itself (so the wait dies with it). Nothing without a panel or with no pieces.
void add(const std::vector<BattleLogPiece>& pieces, float delay = 0.0f);

}  // namespace BattleLogLine
