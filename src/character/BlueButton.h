#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"

// The blue caption button the character screens share: "btnBackgroundBlue.png" stretched to
// `size`, a "fonts/SIMLI.TTF" caption outlined in (23, 57, 125) width 3, firing on
// touch-up-inside. Null when the picture is missing.
platform::ControlButton* createBlueButton(const std::string& caption, int fontSize, const platform::Size& size, int tag,
                                          platform::Ref* target, platform::Control::Handler handler);
