/*
 * Shows one of two popups, chosen by m_Kind, and carries its request through to the closing.
 * init() stores the kind and the player copies first, because the title and the layout read them.
 * The buttons carry tags that onButtonClick() turns into a cheer request, a bet request or a plain
 * close. A click on cheer or bet does not close the popup: the handler registered in onEnter()
 * waits for the success answer with the matching tag, shows a tip and closes it.
 */
#include "events/MartialAlert.h"

#include <string>

#include "character/model/PlayerManager.h"
#include "events/MartialCommon.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {
const Color4B kDark(37, 4, 4, 255);
const Color4B kBonus(220, 9, 11, 255);
}  // namespace

MartialAlert* MartialAlert::create(ALERTTYPE kind, const WulinPlayer* first, const WulinPlayer* second) {
  return createWithInit<MartialAlert>(kind, first, second);
}

Node* MartialAlert::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* MartialAlert::getTitle() {
  return Sprite::createWithSpriteFrameName(m_Kind == CHEER ? "DH_AlertTitle1.png" : "DH_AlertTitle2.png");
}

bool MartialAlert::init(ALERTTYPE kind, const WulinPlayer* first, const WulinPlayer* second) {
  m_Kind = kind;
  // A missing player becomes a default record, so both pointers are non-null from here on and the
  // builders and onButtonClick() dereference them without a check.
  m_First = first != nullptr ? first->clone() : std::make_unique<WulinPlayer>();
  m_Second = second != nullptr ? second->clone() : std::make_unique<WulinPlayer>();
  // getTitle() picks its sprite by m_Kind, so the kind has to be set before the base builds the
  // popup.
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  Node* content = NodeTool::addNode(m_Size, Vec2(0, 0), Vec2(0, 0), nullptr);
  // Without the content node the popup still counts as created, but has no text and no action
  // buttons.
  if (content == nullptr) return true;
  addChild(content, true);
  if (m_Kind == CHEER) {
    buildCheer(content);
  } else {
    buildGuess(content);
  }
  return true;
}

void MartialAlert::buildCheer(Node* content) {
  const Vec2 centre(m_Size.width / 2, m_Size.height / 2);
  NodeTool::addScale9Sprite("redTextBack.png", Rect::ZERO, Size(577, 321), Vec2(0.5f, 0.5f), centre, content);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, Size(546, 294), Vec2(0.5f, 0.5f), centre, content);
  if (inner != nullptr) {
    // The 200w in the text is 200 times 10,000, the same 2,000,000 as CHEER_COST. It is written
    // out by hand, so a new price has to be changed in both places.
    const std::string text = "该玩家已被鼓励" + std::to_string(m_First->cheers) + "次，获得气血增益" + std::to_string(m_First->cheerBonus) +
                             "%，" + "鼓励需花费银两200w（每人只能鼓励一次）";
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, text, kDark, 34, Vec2(0.5f, 0.5f), Vec2(273, 147), inner)) {
      // The fixed width of 526 leaves 10 units on each side of the 546 wide panel; the height of 0
      // lets the text wrap to as many lines as it needs.
      label->setDimensions(546 - 20, 0);
      label->setHorizontalAlignment(TextHAlignment::LEFT);
    }
  }
  // One handler serves both buttons, and the tag given to each tells onButtonClick() which was
  // touched.
  const auto handler = [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); };
  // The buttons sit on the content node, not on the inner panel, so their positions are in popup
  // coordinates: a width of 656 puts the centres at x 178 and 478.
  martial::button("btnBackgroundBlue.png", Size(189, 70), "鼓 励", NodeTool::kSystemFont, 32, Vec2(m_Size.width / 2 - 150, 80), CHEER_TAG,
                  content, handler);
  martial::button("btnBackgroundBlue.png", Size(189, 70), "取 消", NodeTool::kSystemFont, 32, Vec2(m_Size.width / 2 + 150, 80), CANCEL_TAG,
                  content, handler);
}

void MartialAlert::buildGuess(Node* content) {
  const Vec2 centre(m_Size.width / 2, m_Size.height / 2);
  NodeTool::addScale9Sprite("redTextBack.png", Rect::ZERO, Size(577, 400), Vec2(0.5f, 0.5f), centre, content);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, Size(546, 360), Vec2(0.5f, 0.5f), centre, content);
  if (inner == nullptr) return;
  // These repeat the panel size given above, since the positions below are in the panel's own
  // coordinates; change them together.
  const float w = 546;
  const float h = 360;
  NodeTool::addSprite("DH_zi3.png", Vec2(0.5f, 0.5f), Vec2(w / 2, h - 100), inner);
  const auto handler = [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); };
  const WulinPlayer* players[2] = {m_First.get(), m_Second.get()};
  for (int side = 0; side < 2; ++side) {
    const WulinPlayer& player = *players[side];
    // The columns lie 150 units either side of the middle: 273 - 150 = 123 for the first player
    // and 423 for the second. Going down, the name is at y 310, the level at 270, the power at
    // 220, the bonus at 160 and the button at 60.
    const float x = w / 2 + (side == 0 ? -150.0f : 150.0f);
    const float nameY = h - 50;
    const float levelY = nameY - 40;
    const float powerY = levelY - 50;
    NodeTool::addLabel(NodeTool::kSystemFont, player.name, kDark, 30, Vec2(0.5f, 0.5f), Vec2(x, nameY), inner);
    NodeTool::addLabel(NodeTool::kSystemFont, "LV" + std::to_string(player.level), kDark, 30, Vec2(0.5f, 0.5f), Vec2(x, levelY), inner);
    // Created without a parent so that it can be added with a z-order of 10; the bonus label below
    // is handled the same way.
    if (Sprite* icon = NodeTool::addSprite("gangForce.png", Vec2(0.5f, 0.5f), Vec2(x - 50, powerY), nullptr)) inner->addChild(icon, 10);
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(player.power), kDark, 24, Vec2(0, 0.5f), Vec2(x, powerY), inner);
    const std::string bonus = "已被鼓励" + std::to_string(player.cheers) + "次\n气血增益" + std::to_string(player.cheerBonus) + "%";
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, bonus, kBonus, 24, Vec2(0.5f, 0.5f), Vec2(x, powerY - 60), nullptr)) {
      label->setHorizontalAlignment(TextHAlignment::CENTER);
      inner->addChild(label, 10);
    }
    // The tag records the side, and onButtonClick() maps it back to m_First or m_Second, so the
    // order of the players array has to match the tags.
    martial::button("btnBackgroundBlue.png", Size(189, 70), "猜他赢", NodeTool::kSystemFont, 32, Vec2(x, 60),
                    side == 0 ? GUESS_FIRST_TAG : GUESS_SECOND_TAG, inner, handler);
  }
}

void MartialAlert::onButtonClick(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case CHEER_TAG: {
      const PlayerInfo* me = PlayerManager::getCurrentPlayer();
      // Checked before anything is sent: with 1,999,999 silver the player gets the tip and the
      // popup stays open, with 2,000,000 the request goes out.
      if (me == nullptr || !canPayCheer(me->values[0])) {
        MessageTip::ShowNotice("银两不够！");
        return;
      }
      auto request = std::make_unique<ReqWulinEncourageMessage>();
      request->playerId = m_First->playerId;
      m_Wait.send(std::move(request), AwaitedAnswer().success(CHEER_ACCEPTED));
      return;
    }
    case CANCEL_TAG: closeLayer(); return;
    case GUESS_FIRST_TAG:
    case GUESS_SECOND_TAG: {
      auto request = std::make_unique<ReqWulinGuessMessage>();
      // Both bet tags share this case, so the tag is read again to choose whose id is sent.
      request->playerId = button->getTag() == GUESS_FIRST_TAG ? m_First->playerId : m_Second->playerId;
      m_Wait.send(std::move(request), AwaitedAnswer().success(GUESS_ACCEPTED));
      return;
    }
    default: return;
  }
}

void MartialAlert::onEnter() {
  PopUI::onEnter();
  // Each popup answers only to the success of what it asked for.
  const int32_t accepted = m_Kind == CHEER ? CHEER_ACCEPTED : GUESS_ACCEPTED;
  const char* text = m_Kind == CHEER ? "鼓励成功！" : "操作成功！";
  // The key differs by kind, as the accepted tag and the tip do, so a cheer popup reacts to tag 84
  // and a bet popup to 86.
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID,
                                  [this, accepted, text](Message* message) {
                                    auto* answer = dynamic_cast<ResSucceedMessage*>(message);
                                    if (answer == nullptr) return;
                                    // m_Done lets only the first matching success through; a
                                    // second one arriving before the popup is gone would otherwise
                                    // show the tip and call closeLayer() again.
                                    if (answer->tag != accepted || m_Done) return;
                                    m_Done = true;
                                    MessageTip::ShowNotice(text);
                                    m_ClosedByAction = true;
                                    closeLayer();
                                  },
                                  uniqueKey(m_Kind == CHEER ? "GULIOK" : "CAIOK")));
}
