/*
 * Builds the widgets the guild popups are made of and runs the checks around their requests,
 * keeping nothing between calls. The builders put a new widget under the given parent and hand
 * back null when it could not be made. On the way out, paidName puts a typed name through
 * nameRefusal and then the price check, and an empty result tells sendPaidName to send nothing. On
 * the way back, answerDeclared and leavesGuild pick out their message by its runtime type, so a
 * handler may pass them any message, null included.
 */
#include "guild/GangScreens.h"

#include <utility>

#include "character/model/PlayerManager.h"
#include "core/Tool.h"
#include "guild/model/GangManager.h"
#include "hub/model/BattleUIType.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/Message.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBase.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/TextInputUI.h"

namespace gang_screens {


void changeScene(platform::Scene* next) { SceneChange::crossFade().to(next, "guild"); }

platform::ControlButton* addButton(platform::Node* parent, const std::string& title, const char* frame,
                                   const platform::Size& size, const platform::Vec2& position, int tag, int fontSize,
                                   platform::Ref* target, platform::Control::Handler handler) {
  return addLabelButton(captionLabel(title, fontSize), frame, size, platform::Vec2(0.5f, 0.5f), position, parent, tag,
                        target, std::move(handler));
}

platform::ControlButton* addBlueButton(platform::Node* parent, const std::string& title, const platform::Size& size,
                                       const platform::Vec2& position, int tag, int fontSize, platform::Ref* target,
                                       platform::Control::Handler handler) {
  return addLabelButton(captionLabel(title, fontSize, platform::Color4B(23, 57, 125, 255), 3), "btnBackgroundBlue.png",
                        size, platform::Vec2(0.5f, 0.5f), position, parent, tag, target, std::move(handler));
}

// The centre lies 17 left of and 22 below the corner, so the 80 x 80 picture overhangs the board:
// on a 690 x 520 board it sits at (673, 498) and reaches 23 past the right edge and 18 past the
// top.
platform::ControlButton* addCornerCloseButton(platform::Node* content, const platform::Size& board, int tag,
                                              platform::Ref* target, platform::Control::Handler handler) {
  return addButton(content, "", "imgBtnClose1.png", platform::Size(80, 80), platform::Vec2(board.width - 17, board.height - 22), tag,
                   20, target, std::move(handler));
}

int pressedTag(platform::Ref* sender) {
  auto* button = dynamic_cast<platform::ControlButton*>(sender);
  // A null sender fails the cast as well and ends here, before the click sound.
  if (button == nullptr) return NOT_A_BUTTON;
  SoundHelper::playBtnEffect();
  return button->getTag();
}

platform::Label* addLabel(int fontKind, const std::string& text, const platform::Color4B& color, int size,
                          const platform::Vec2& anchor, const platform::Vec2& position, platform::Node* parent,
                          const platform::Color4B& outline, int outlineWidth) {
  platform::Label* label = NodeTool::addLabel(fontKind, text, color, size, anchor, position, parent);
  if (label != nullptr && outlineWidth > 0) label->enableOutline(outline, outlineWidth);
  return label;
}


platform::Node* addContent(PopUI* popup) { return popup != nullptr ? popup->addContentNode() : nullptr; }

void showCloseButton(PopUI* popup) {
  if (popup != nullptr) popup->showCloseButton();
}

platform::EditBox* addEditBox(platform::Node* parent, const platform::Size& size, const platform::Vec2& position,
                              const std::string& placeholder, const std::string& font, int placeholderSize, int textSize,
                              int maxLength) {
  platform::Scale9Sprite* frame = platform::Scale9Sprite::createWithSpriteFrameName("imgHookBox03.png", platform::Rect(25, 25, 1, 1));
  // The box is built on this frame, so without the picture there is no box and callers must be
  // ready for null.
  if (frame == nullptr) return nullptr;
  platform::EditBox* box = platform::EditBox::create(size, frame);
  if (box == nullptr) return nullptr;
  box->setMaxLength(maxLength);
  box->setPlaceHolder(placeholder);
  box->setPlaceholderFont(font, static_cast<float>(placeholderSize));
  box->setPlaceholderFontColor(platform::Color3B(97, 97, 97));
  box->setFont(font, static_cast<float>(textSize));
  box->setFontColor(platform::Color3B(255, 255, 255));
  box->setPosition(position);
  if (parent != nullptr) parent->addChild(box);
  return box;
}

platform::Node* addEntryPanel(platform::Node* content, float centreX) {
  platform::Node* panel = NodeTool::addScale9Sprite("imgBg31.png", platform::Rect(21, 24, 1, 1), platform::Size(620, 242),
                                                    platform::Vec2(0.5f, 0.0f), platform::Vec2(centreX, 160), content);
  if (panel == nullptr) return nullptr;
  // Centred on the outer panel, since (310, 121) is half of 620 x 242; this leaves a rim of 10 at
  // the sides and 16 above and below. The outer panel is what callers get, so they place their
  // children in its coordinates.
  NodeTool::addScale9Sprite("imgBg34.png", platform::Rect(20, 20, 1, 1), platform::Size(600, 210), platform::Vec2(0.5f, 0.5f),
                            platform::Vec2(310, 121), panel);
  return panel;
}

// True means the request went out, not that the battle began; the battle opens later, when the
// answer arrives.
bool sendBattle(PendingRequest& wait, std::unique_ptr<Message> request, int32_t answerId) {
  return wait.send(std::move(request), AwaitedAnswer().answer(answerId), {},
                   SceneBase::lastingOnScene([](SceneBase&, PendingRequest::Outcome outcome, Message*) {
                     // The callback also runs for outcomes other than an answer, and those must
                     // not open a battle.
                     if (outcome != PendingRequest::Outcome::Answered) return;
                     Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
                   }));
}

// Has side effects besides the test: a match shows the tip and asks for the list again, so call it
// once per message. False leaves the message to the caller's other checks.
bool answerDeclared(const Message* message, int code) {
  const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
  if (success == nullptr || success->tag != code) return false;
  MessageTip::ShowNotice("宣战成功!");
  PendingRequest::sendWithoutWait(std::make_unique<ReqEnterListMessage>());
  return true;
}

bool leavesGuild(const Message* message) {
  const auto* update = dynamic_cast<const ResAttbuteUpMessage*>(message);
  if (update == nullptr) return false;
  for (const auto& line : update->attributes) {
    // An update may carry several attributes, so the guild line can stand anywhere among them;
    // null entries are skipped. A guild id other than 0 does not count as leaving.
    if (line != nullptr && line->attrId == ATTR_GANG_ID && line->value == 0) return true;
  }
  return false;
}

// Type 3, for example, gives "18003.png".
std::string portraitFrame(int actorType) { return std::to_string(18000 + actorType) + ".png"; }

std::string nameRefusal(const std::string& name, const std::string& emptyText) {
  const Tool* tool = Tool::getInstance();
  // The name passes when the text isHeifa returns for it is found inside it, and is refused
  // otherwise. Without a Tool instance this check is skipped and only the length decides.
  if (tool != nullptr && name.find(tool->isHeifa(name)) == std::string::npos) return "输入的内容含有非法字符！";
  const size_t length = TextInputUI::utf16Length(name);
  if (length == 0) return emptyText;
  if (length == 1) return "帮派名太短";
  // Names of 2 to 5 units remain. Units are not always characters: one outside the basic plane
  // takes two, so three of them count as 6 and are too long.
  if (length >= 6) return "帮派名太长";
  return std::string();
}

// Callers read "" as "do not send", so emptyText must not be empty itself: an empty name would
// then count as not refused and end without its tip.
std::string paidName(const platform::EditBox* box, const std::string& emptyText, int64_t price) {
  const std::string name = box != nullptr ? box->getText() : std::string();
  const std::string refusal = nameRefusal(name, emptyText);
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return std::string();
  }
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // The ingots are compared only after the name has passed, so a player sees one tip at a time.
  // Holding exactly the price is enough, and nothing is deducted here.
  if (player == nullptr || player->values[1] < price) {
    MessageTip::ShowNotice("元宝不足");
    return std::string();
  }
  return name;
}

}  // namespace gang_screens
