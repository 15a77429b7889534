#pragma once

namespace platform {
class Node;
}  // namespace platform

// Sizes a smelting tab to the window between its bars and the bottom strip, on the "imgBg51.png"
// board under the "xiulianBg.png" top picture; returns the tab's height scale against the
// 1280-high design (1 when the design leaves no room).
float layoutSmeltPage(platform::Node* page);
