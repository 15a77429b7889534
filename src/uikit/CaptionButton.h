#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

// The captioned buttons every screen builds. Two shapes exist and draw differently, so both stay:
// a caption set as the button's title (createCaptionButton) and a caption label handed to the
// button (addLabelButton).

// `frame` stretched to `size`, a "fonts/SIMLI.TTF" caption in white with an outline of width 3
// (none when `outlineWidth` is 0), zooming on touch, firing on touch-up-inside. Null when the
// picture is missing.
platform::ControlButton* createCaptionButton(const char* frame, const std::string& caption, int fontSize,
                                             const platform::Size& size, const platform::Color4B& outline, int tag,
                                             platform::Ref* target, platform::Control::Handler handler,
                                             int outlineWidth = 3);

// The blue form: "btnBackgroundBlue.png" with an outline in (23, 57, 125).
platform::ControlButton* createBlueCaptionButton(const std::string& caption, int fontSize, const platform::Size& size,
                                                 int tag, platform::Ref* target, platform::Control::Handler handler);

// A "fonts/SIMLI.TTF" caption of `fontSize`, outlined when `outlineWidth` is above 0.
platform::Label* captionLabel(const std::string& text, int fontSize, const platform::Color4B& outline = platform::Color4B(),
                              int outlineWidth = 0);

// A button over the scale-9 `frame` holding `caption` (null for none), of `size`, placed at
// `position` with `anchor` under `parent` (when given), tagged, firing `handler` on
// touch-up-inside. Null when the picture is missing.
platform::ControlButton* addLabelButton(platform::Label* caption, const char* frame, const platform::Size& size,
                                        const platform::Vec2& anchor, const platform::Vec2& position,
                                        platform::Node* parent, int tag, platform::Ref* target,
                                        platform::Control::Handler handler);
