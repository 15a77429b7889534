#pragma once

#include "protocol/BackpackMessages.h"

namespace platform {
class Node;
}

// Takes the artifact glow off `node` and puts on the one `piece` earns now, so that a screen
// redrawing a piece shows one glow, not one more per redraw. Nothing without a node.
void renewEquipGlow(platform::Node* node, EquipInfo* piece);
