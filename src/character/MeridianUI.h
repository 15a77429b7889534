#pragma once

#include "uikit/TabLayer.h"

// The meridian page of the kung-fu scene.
//
// FIXME: a placeholder until its own page is built: an empty page the scene can show.
class MeridianUI : public TabLayer {
 public:
  static MeridianUI* create();
  bool init() override;
};
