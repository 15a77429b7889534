#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"

class Message;
class PopUI;
struct GMDFightGoods;

namespace platform {
class Dictionary;
class Node;
}  // namespace platform

// Small pieces the bright-summit screens share: the level table, the flame tokens, the reward
// line, the effect-text filling, the send-or-log of a request and the popups' title, close and
// blue buttons. Main thread.
namespace summit {

// The prop the challenges and sweeps cost.
constexpr int kFlameTokenProp = 21142;
// Game-copy "type" of a summit level.
constexpr int kNormalLevel = 3;
constexpr int kBossLevel = 4;
constexpr int kChestLevel = 5;

// The game-copy row of a level id, or null.
platform::Dictionary* levelRow(int32_t levelId);
// Its "type", 0 without a row.
int levelType(int32_t levelId);
// The count of the first held flame-token stack, 0 when none is held.
int64_t flameTokens();

// "经验×", "真气x", "元宝×", "银两×" pieces (each only above 0), then "name" + "x" + count of each
// goods entry named by the prop table, else the equipment table (others left out), joined by
// "，".
std::string rewardText(int32_t exp, int32_t zhenqi, int32_t gold, int32_t silver,
                       const std::vector<std::unique_ptr<GMDFightGoods>>& goods);

// One argument of an effect text: a text for "%s", a number for "%d".
struct EffectArg {
  bool isNumber = false;
  std::string text;
  int64_t number = 0;
};
// Fills a table text: "%s" takes the next text argument and "%d" the next number argument (a
// token without one stays as it stands), "%%" becomes "%", and any other "%" sequence is copied
// as it is. The text is never handed to a printf-style formatter.
std::string fillEffectText(const std::string& pattern, const std::vector<EffectArg>& args);

// A popup board: scale-9 `frame` with insets (40, 45, 1, 1), `size`, centred on the screen.
platform::Node* popupBoard(const char* frame, float width, float height);

// The title plate along the top of a summit popup's board, carrying the picture `picture` raised
// `rise` over its middle.
void addPictureTitle(PopUI* popup, const char* picture, float rise);
// The same plate carrying `title` in the summit's outlined yellow heading.
void addTextTitle(PopUI* popup, const std::string& title);
// The close button in the top-right corner of a summit popup's board, acting through `handler`.
platform::ControlButton* addCloseButton(PopUI* popup, int tag, const platform::Control::Handler& handler);
// A blue button on a summit popup's board, captioned in the summit's outlined title face.
platform::ControlButton* addBlueButton(PopUI* popup, const char* caption, int tag, const platform::Size& size,
                                       const platform::Vec2& anchor, const platform::Vec2& position,
                                       const platform::Control::Handler& handler);

// The summit tip colour, held one second.
// How long a pressed summit button stays disabled.
constexpr float kHoldSeconds = 0.5f;

}  // namespace summit
