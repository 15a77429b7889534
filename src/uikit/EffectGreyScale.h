#pragma once

#include "uikit/ShaderEffect.h"

// The grey shader of locked skills and disabled pictures.
class EffectGreyScale : public ShaderEffect {
 public:
  static constexpr const char* SHADER_FILE = "Shader/gray.fsh";

  // The updater's copy under the writable path's "download/" wins; when that copy cannot be
  // used the packaged shader is taken instead. Null when neither works.
  static EffectGreyScale* create();

  EffectGreyScale() = default;
};
