#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/TableView.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

struct ResOtherPlayerMessage;

// Builders shared by the friend, team and mail screens. Each adds what it builds to `parent`
// when that is not null and returns it (null when a picture is missing).
namespace social_ui {

// A button on a scale-9 `frame` with a white caption outlined in `outline`, centred at `position`.
platform::ControlButton* addCaptionButton(platform::Node* parent, const char* frame, const std::string& caption,
                                          int fontKind, int fontSize, const platform::Color4B& outline,
                                          int outlineWidth, const platform::Size& size,
                                          const platform::Vec2& position, int tag, platform::Ref* target,
                                          platform::Control::Handler handler);

// A head frame "imgTeamHeadBox.png" as a button of 116 x 115 with `picture` centred on it.
platform::ControlButton* addHeadButton(platform::Node* parent, const std::string& picture,
                                       const platform::Vec2& position, int tag, platform::Ref* target,
                                       platform::Control::Handler handler);

// A label whose text is data (a name, a server text): set as it is, never formatted.
platform::Label* addText(platform::Node* parent, int fontKind, const std::string& text,
                         const platform::Color4B& color, int size, const platform::Vec2& anchor,
                         const platform::Vec2& position);

// A table of `size` asking `source` for its rows, at `position` in `parent`, rows filled in `order`.
platform::TableView* addTable(platform::Node* parent, platform::TableViewDataSource* source, const platform::Size& size,
                              const platform::Vec2& position, platform::TableView::VerticalFillOrder order);

// A popup board of `frame` (cap insets 40, 45, 1, 1) centred on the screen.
platform::Node* centredBoard(const char* frame);

// The red dot "imgMainBoo.png" (tag 5) on a button, `inset` in from its top-right corner; shown
// once at most, removed when `shown` is false.
void setRedDot(platform::Node* button, bool shown, const platform::Vec2& inset);

// The tag of the pressed node after its click sound; NOT_A_NODE, silently, when `sender` is no
// node. The screens' tags are all positive, so it matches none of them.
constexpr int NOT_A_NODE = -1;
int pressedTag(platform::Ref* sender);

// Disables the button and enables it again `seconds` later; the timer runs on the button, so it
// goes with it.
void disableFor(platform::ControlButton* button, float seconds);

// Asks the server for another player's profile behind the spinner, which its answer or its
// refusal ends; nothing while an earlier profile is still awaited.
void requestProfile(int64_t playerId);

// The answer to requestProfile, for a popup or scene that opens the profile itself: when `onScreen`,
// the profile opens through the switchboard, its wait run on `owner` so that it goes with it.
void openProfileLater(platform::Node* owner, bool onScreen, const ResOtherPlayerMessage* message);

}  // namespace social_ui
