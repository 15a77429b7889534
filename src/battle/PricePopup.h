#pragma once

#include "platform/widgets/Control.h"

class PopUI;

namespace platform {
class Node;
}  // namespace platform

// Pieces the two ingot-price popups (quick battle, bought challenges) share.
namespace pricepopup {

// The red text frame at (width / 2, 290) with its inner board; returns the board to write on
// (the frame when the board is missing), or null when the frame is missing.
platform::Node* textHolder(PopUI* popup, float width);
// The blue cancel and confirm buttons at y 100; a null `titleFont` keeps the default font.
void choiceButtons(PopUI* popup, float width, int cancelTag, int confirmTag, const char* titleFont, int outline,
                   const platform::Control::Handler& handler);
// The red "了解VIP特权" button at (525, 470); a null `titleFont` keeps the default font.
void vipButton(PopUI* popup, int tag, const char* titleFont, const platform::Control::Handler& handler);

}  // namespace pricepopup
