#pragma once

#include <functional>
#include <vector>

namespace platform {
class Node;
}  // namespace platform

// The views a login keeps and the scene base carries from scene to scene (the battle header and
// the lower battle panel). They belong to a feature above the UI kit: the shell fills these links
// at launch. Empty links: nothing is carried, nothing reset. Main thread.
struct CarriedViews {
  // The views in the order a new scene takes them; null for one that is not there.
  static std::function<std::vector<platform::Node*>()> views;
  // Empties them for the next login.
  static std::function<void()> reset;

  CarriedViews() = delete;
};
