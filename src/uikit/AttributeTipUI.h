#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/AttributeId.h"
#include "platform/engine/Layer.h"

// Turns attribute changes into floating tips: gains green, losses red, each held 2 seconds.
class AttributeTipUI : public platform::Layer {
 public:
  // One tip per entry worth showing, in order: skipped when the change is 0, when the id is not
  // one of GlobalData's tipped attributes, or for a loss of experience (id 1).
  static void show(std::vector<AttributeUpgrade> changes);

  // The tip's text: the display name, three spaces and the signed amount ("+" for a gain).
  static std::string tipText(const std::string& name, int64_t change);

  AttributeTipUI() = delete;
};
