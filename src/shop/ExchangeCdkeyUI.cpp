/*
 * Shows a text box with a cancel and a confirm button, and sends the typed code to the server.
 * onBtnTouch gives each code its own PendingRequest in m_Codes, so several may wait at once, and
 * the callback of an answered one shows the success tip and closes the popup. Finished waits stay
 * in the list until the next code is sent, which is why getWaiting counts the pending ones and not
 * the list's size.
 */
#include "shop/ExchangeCdkeyUI.h"

#include <memory>

#include "net/SocketThread.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/ShopWidgets.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

ExchangeCdkeyUI* ExchangeCdkeyUI::create() { return createWithInit<ExchangeCdkeyUI>(); }

Node* ExchangeCdkeyUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

Node* ExchangeCdkeyUI::getTitle() { return Sprite::createWithSpriteFrameName("changeCdkTitle.png"); }

bool ExchangeCdkeyUI::init() {
  if (!PopUI::init()) return false;
  if (ControlButton* close = getCloseButton()) close->setTag(CLOSE_TAG);
  ShopWidgets::showCloseButton(getCloseButton(), 20, 20);
  // If a frame can't be made, init still succeeds and the popup opens without the box and the
  // buttons.
  Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(460, 294), Vec2(0.5f, 0),
                                                  Vec2(262.5f, 32), nullptr);
  if (outer == nullptr) return true;
  addChild(outer, true);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(434, 270), Vec2(0.5f, 0.5f),
                                                  Vec2(230, 147), outer);
  if (inner == nullptr) return true;
  if (Scale9Sprite* field = Scale9Sprite::createWithSpriteFrameName("imgBg8.png", Rect(10, 10, 1, 1))) {
    m_EditBox = EditBox::create(Size(374, 68), field);
    if (m_EditBox != nullptr) {
      m_EditBox->setMaxLength(MAX_LENGTH);
      m_EditBox->setPlaceHolder("请输入兑换码");
      m_EditBox->setFontSize(24);
      m_EditBox->setFontColor(Color3B(255, 255, 255));
      m_EditBox->setPlaceholderFontSize(24);
      m_EditBox->setPlaceholderFontColor(Color3B(255, 255, 255));
      m_EditBox->setPosition(Vec2(217, 140));
      inner->addChild(m_EditBox);
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B outline(23, 57, 125, 255);
  // The buttons sit 115 to either side of 217, the middle of the 434 wide inner frame.
  ShopWidgets::titledButton("btnBackgroundBlue.png", "取  消", 24, outline, 3, Size(124, 56), CANCEL_TAG, Vec2(217 - 115, 45), inner, handler);
  ShopWidgets::titledButton("btnBackgroundBlue.png", "确  定", 24, outline, 3, Size(124, 56), OK_TAG, Vec2(217 + 115, 45), inner, handler);
  return true;
}

void ExchangeCdkeyUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == CANCEL_TAG) {
    // Returns right after closing, so nothing more is done with the popup's members.
    closeLayer();
    return;
  }
  // m_EditBox stays null when its background or the box itself couldn't be made; confirming then
  // does nothing.
  if (button->getTag() != OK_TAG || m_EditBox == nullptr) return;
  const std::string code = m_EditBox->getText();
  if (code.empty()) {
    MessageTip::Show("请输入兑换码", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqCDKExchangeMessage>();
  request->code = code;
  // Finished waits are cleared here, on the next send, and not from inside their own callbacks. A
  // list leaves the remaining waits at their addresses while others are removed or added.
  m_Codes.remove_if([](const PendingRequest& wait) { return !wait.isPending(); });
  m_Codes.emplace_back(this, false);
  // Its success comes with no tag of its own: the oldest request waiting for one takes it.
  m_Codes.back().send(std::move(request), AwaitedAnswer().answer(ResSucceedMessage::_ID),
                      [this](PendingRequest::Outcome outcome, Message*) {
                        // With any other outcome the popup and the typed code stay as they are, so
                        // the player can correct it and send again.
                        if (outcome != PendingRequest::Outcome::Answered) return;
                        MessageTip::Show("兑换成功", MessageTip::NOTICE_COLOR, 1.0f);
                        // Set before closeLayer, so the flag already holds while the popup closes.
                        m_ClosedByAction = true;
                        closeLayer();
                      });
}

// After three codes of which one was refused, the list still has 3 entries but the result is 2.
int ExchangeCdkeyUI::getWaiting() const {
  int waiting = 0;
  for (const PendingRequest& wait : m_Codes) waiting += wait.isPending() ? 1 : 0;
  return waiting;
}
