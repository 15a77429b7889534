#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"

// The captioned button the equipment screens share: `frame` stretched to `size`, a
// "fonts/SIMLI.TTF" caption in white with an outline of width 3, firing on touch-up-inside.
// Null when the picture is missing.
platform::ControlButton* createCaptionButton(const char* frame, const std::string& caption, int fontSize,
                                             const platform::Size& size, const platform::Color4B& outline, int tag,
                                             platform::Ref* target, platform::Control::Handler handler);

// The blue form: "btnBackgroundBlue.png" with an outline in (23, 57, 125).
platform::ControlButton* createBlueCaptionButton(const std::string& caption, int fontSize, const platform::Size& size,
                                                 int tag, platform::Ref* target, platform::Control::Handler handler);
