#pragma once

#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"

class Message;

// Small pieces the mine screens and the world-boss screens share. Main thread.
namespace mine {

// The notice tip of these screens, held one second.
// The tip shown while a fight started from a feature screen is still playing.
extern const char* const kBattleRunning;
// Replaces the running scene with a battle scene that plays the queued battle.
void playBattle();
// Greys (or restores) every background of a control button.
void setGrey(platform::ControlButton* button, bool grey);
// A 9-sliced button on `frame` whose title is `title` in the title font, outlined; its touch-up
// runs `handler`. Null when the picture is missing.
platform::ControlButton* titledButton(const std::string& title, const char* frame, const platform::Size& size, int fontSize,
                                      const platform::Color4B& outline, int outlineWidth, int tag,
                                      const platform::Control::Handler& handler);
// The popup board of these screens: scale-9 `frame` with insets (40, 45, 1, 1), centred.
platform::Node* board(const char* frame, float width, float height);

}  // namespace mine
