#pragma once

#include <string>

namespace platform {
class Node;
}

namespace gang_depot {

// One card of the depot: the prop's icon on its frame, the name line above it, the price line
// below and, unless `withButton` is false, the "兑 换" button. Null when the board is missing.
platform::Node* makeCard(int propId, const std::string& nameLine, const std::string& priceLine, bool withButton);

}  // namespace gang_depot
