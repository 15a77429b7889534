#pragma once

#include "uikit/TabLayer.h"

// The heart-method page of the kung-fu scene.
//
// FIXME: a placeholder until its own page is built: an empty page the scene can show.
class HeartMethodUI : public TabLayer {
 public:
  static HeartMethodUI* create();
  bool init() override;
};
