#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Color.h"

class Message;

namespace platform {
class Node;
class Ref;
}  // namespace platform

// Small pieces the contest pages share: their tip, their send, the held button, the head picture
// and the switch to the battle scene.
namespace contest {

// The pages' tip colour.
extern const platform::Color3B kTipColor;

// Sends or destroys; false (logged) when the link refused it.
bool send(std::unique_ptr<Message> request);
// The contest tip, held one second.
void tip(const std::string& text);
// Whether a battle is in play or announced (the pages refuse a new one then).
bool battleBusy();
// Disables the control button under the sender for `seconds`; the re-enable runs on `owner`, so
// it dies with it.
void holdButton(platform::Ref* sender, platform::Node* owner, float seconds);
// "1800<type>.png".
std::string headFrame(int actorType);
// A contest popup's board: a scale-9 of `frame` of that size at the window centre.
platform::Node* popupBoard(const char* frame, float width, float height);
// Replaces the running scene with the battle scene on its log tab through a 0.15 s cross-fade.
void playBattle();

}  // namespace contest
