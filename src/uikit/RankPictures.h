#pragma once

#include <string>
#include <vector>

namespace platform {
class Node;
}  // namespace platform

// The rank pictures that the ranking rows of several features draw.
struct RankPictures {
  // Left to right: one picture up to 9, one digit picture per digit from 10 up, nothing for a
  // rank below 1.
  static std::vector<std::string> of(int rank);
  // Draws them on a ranking row, centred on (70, 55): 50 apart, 40 apart for three.
  static void addTo(platform::Node* row, int rank);
};
