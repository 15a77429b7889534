#pragma once

#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/Control.h"

namespace platform {
class ControlButton;
class Node;
}  // namespace platform

// Builders shared by the shop screens.
class ShopWidgets {
 public:
  // A scale-9 button of `frame` sized `size`, with `title` in the title font at `fontSize`, white,
  // outlined by `outline` of `outlineWidth` (no outline at width 0), at `position` under
  // `parent`. Null (nothing added) when the picture is missing.
  static platform::ControlButton* titledButton(const char* frame, const std::string& title, int fontSize,
                                               const platform::Color4B& outline, int outlineWidth,
                                               const platform::Size& size, int tag, const platform::Vec2& position,
                                               platform::Node* parent, platform::Control::Handler handler);
  // "%02d:%02d:%02d" of the hours, minutes and seconds of `seconds` (0 below 0).
  static std::string clockText(int64_t seconds);
  // Disables the button and gives it back `seconds` later (on the button, so it dies with it).
  static void holdButton(platform::ControlButton* button, float seconds);

  // A popup board: scale-9 `frame` with `insets`, sized `size`, centred on the window.
  static platform::Node* popupBoard(const char* frame, const platform::Rect& insets, const platform::Size& size);
  // Shows a popup's own close button, `dx` right and `dy` up of where the popup put it.
  static void showCloseButton(platform::Node* closeButton, float dx, float dy);

  // Expires with the scene on screen now (empty when it is no scene base): a popup's close
  // callback that reaches back into a page of that scene checks it first.
  static std::weak_ptr<const char> sceneToken();

  ShopWidgets() = delete;
};
