#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"

class Message;

namespace platform {
class Label;
class Node;
}  // namespace platform

// Small pieces the martial-convention pages and popups share. Main thread.
namespace martial {

// The layout scale of the convention's full-screen pages: the lowest 110 units are the bottom bar.
float layoutScale();
// A tip in the convention's colour, held one second.
// The battle store's battle level (1 without a store), for the log; whether a battle may start is
// BattleManager::isBusy().
int32_t battleLevel();
// Replaces the running scene by a battle scene that plays what the battle store queued.
void playQueuedBattle();

// A button on a scale-9 `frame` of `size`, centred at `position`, titled `title` in the given
// font kind (NodeTool's) and size, acting on touch-up-inside.
platform::ControlButton* button(const char* frame, const platform::Size& size, const std::string& title, int fontKind,
                                int fontSize, const platform::Vec2& position, int tag, platform::Node* parent,
                                platform::Control::Handler handler);

}  // namespace martial
