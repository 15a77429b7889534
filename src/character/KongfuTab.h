#pragma once

namespace platform {
class Node;
}  // namespace platform

// Sizes a kung-fu scene tab to the window between its bars and the 110-high bottom strip, and
// sets it on that strip; returns the tab's height scale against the 1170-high design.
float layoutKongfuTab(platform::Node* tab);
