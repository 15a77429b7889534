#pragma once

#include <cstddef>

#include "platform/base/Geometry.h"

namespace platform {
class Node;
}  // namespace platform

// Sizes a smelting tab to the window between its bars and the bottom strip, on the "imgBg51.png"
// board under the "xiulianBg.png" top picture; returns the tab's height scale against the
// 1280-high design (1 when the design leaves no room).
float layoutSmeltPage(platform::Node* page);

// The smelting tabs' grids of goods share one layout: four columns 170 wide, rows 150 high.

// The height the rows of `cells` cells take.
float smeltGridRowsHeight(size_t cells);
// The centre of cell `index` in a grid container `gridHeight` high.
platform::Vec2 smeltGridCellPosition(size_t index, float gridHeight);
