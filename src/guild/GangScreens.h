#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/widgets/Control.h"
#include "uikit/PendingRequest.h"

namespace platform {
class ControlButton;
class EditBox;
class Label;
class Node;
class Scene;
}  // namespace platform

class Message;
class PendingRequest;
class PopUI;
struct ResAttbuteUpMessage;

// Small pieces the guild screens share: their tip, their send, their buttons and the checks that
// several of them make the same way.
namespace gang_screens {

// A refusal or notice in (230,205,153), held 1 s.
// Replaces the running scene through a 0.15 s cross-fade; nothing for a null scene.
void changeScene(platform::Scene* next);

// A scale-9 button with a title in "fonts/SIMLI.TTF", centred at `position` under `parent`,
// firing `handler` on touch-up-inside. Null when the picture is missing.
platform::ControlButton* addButton(platform::Node* parent, const std::string& title, const char* frame,
                                   const platform::Size& size, const platform::Vec2& position, int tag, int fontSize,
                                   platform::Ref* target, platform::Control::Handler handler);
// addButton on "btnBackgroundBlue.png", its title outlined in (23,57,125) 3 px: the guild's usual
// action button.
platform::ControlButton* addBlueButton(platform::Node* parent, const std::string& title, const platform::Size& size,
                                       const platform::Vec2& position, int tag, int fontSize, platform::Ref* target,
                                       platform::Control::Handler handler);
// The tag of the pressed button after its click sound; NOT_A_BUTTON, silently, when `sender` is no
// button, so a screen's switch on it simply matches nothing.
constexpr int NOT_A_BUTTON = -1;
int pressedTag(platform::Ref* sender);
// A close button of the popup's own, routed to `handler` with `tag`: "imgBtnClose1.png" 80 x 80,
// centred just inside the top-right corner of a board of `board` size.
platform::ControlButton* addCornerCloseButton(platform::Node* content, const platform::Size& board, int tag,
                                              platform::Ref* target, platform::Control::Handler handler);
// A label with an outline (width 0: none).
platform::Label* addLabel(int fontKind, const std::string& text, const platform::Color4B& color, int size,
                          const platform::Vec2& anchor, const platform::Vec2& position, platform::Node* parent,
                          const platform::Color4B& outline = platform::Color4B(0, 0, 0, 0), int outlineWidth = 0);

// A node of the board's size added to `popup` at the board's bottom-left corner: the popup's
// content goes under it in board coordinates.
platform::Node* addContent(PopUI* popup);
// Shows the popup's own close button in the board's top-right corner.
void showCloseButton(PopUI* popup);

// An edit box on "imgHookBox03.png", centred at `position`: placeholder in (97,97,97), white
// text, at most `maxLength` UTF-16 units.
platform::EditBox* addEditBox(platform::Node* parent, const platform::Size& size, const platform::Vec2& position,
                              const std::string& placeholder, const std::string& font, int placeholderSize, int textSize,
                              int maxLength);

// The framed panel that founding and search type into: 620 x 242, its bottom centre at
// (`centreX`, 160) in `content`, with its inner frame on it. Null when the picture is missing.
platform::Node* addEntryPanel(platform::Node* content, float centreX);

// Sends a request that starts a battle, answered by `answerId`; the switch to the battle lives on
// the scene, so it runs even when the asking popup closed before the answer. False when the link
// refused it or `wait` still waits.
bool sendBattle(PendingRequest& wait, std::unique_ptr<Message> request, int32_t answerId);

// Whether `message` is the success with `code` of a famous-sect declaration; if so, after its tip
// and the request for the refreshed sect list.
bool answerDeclared(const Message* message, int code);
// Whether the update carries a line that sets the guild attribute to 0 (the player left).
bool leavesGuild(const Message* message);
// The portrait frame of an actor type: 18000 + type, then ".png".
std::string portraitFrame(int actorType);

// The refusal of a guild name (founding or renaming), or "" when it may be sent: a banned word
// first, then the length in UTF-16 units (0 gives `emptyText`, 1 too short, 6 or more too long).
std::string nameRefusal(const std::string& name, const std::string& emptyText);
// The name typed into `box` when it may be sent and the player holds `price` gold ingots; else ""
// after the tip that says why (the name's refusal, or "元宝不足").
std::string paidName(const platform::EditBox* box, const std::string& emptyText, int64_t price);
// Sends a `Request` carrying the paidName of `box`; the name that went to the queue, or "" when
// none did (the tip has said why when the name or the ingots were refused).
template <class Request>
std::string sendPaidName(const platform::EditBox* box, const std::string& emptyText, int64_t price) {
  const std::string name = paidName(box, emptyText, price);
  if (name.empty()) return name;
  auto request = std::make_unique<Request>();
  request->name = name;
  return PendingRequest::sendWithoutWait(std::move(request)) ? name : std::string();
}

}  // namespace gang_screens
