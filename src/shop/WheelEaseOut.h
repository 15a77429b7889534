#pragma once

#include "platform/engine/ActionEase.h"

// Quadratic ease-out, 1 − (1 − t)²: the lucky wheel's pointer slowing down onto its sector.
class WheelEaseOut : public platform::ActionEase {
 public:
  static WheelEaseOut* create(platform::ActionInterval* inner);
  static float curve(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

 protected:
  float ease(float t) const override { return curve(t); }
};
