/*
 * Small helpers that create or adjust widgets for the shop's popups and pages. They keep no state
 * of their own: what they make or change lives in the nodes passed in or returned.
 */
#include "shop/ShopWidgets.h"

#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"

using namespace platform;

ControlButton* ShopWidgets::titledButton(const char* frame, const std::string& title, int fontSize,
                                         const Color4B& outline, int outlineWidth, const Size& size, int tag,
                                         const Vec2& position, Node* parent, Control::Handler handler) {
  ControlButton* button =
      createCaptionButton(frame, title, fontSize, size, outline, tag, parent, std::move(handler), outlineWidth);
  if (button == nullptr) return nullptr;
  button->setTitleColorForState(Color3B(255, 255, 255), Control::State::NORMAL);
  button->setPosition(position);
  // With a null parent the button is returned unattached, and the caller has to add it.
  if (parent != nullptr) parent->addChild(button);
  return button;
}

std::string ShopWidgets::clockText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00". The
  // longest possible hour count still fits the 32 bytes.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void ShopWidgets::holdButton(ControlButton* button, float seconds) {
  if (button == nullptr) return;
  button->setEnabled(false);
  button->scheduleOnce([button](float) { button->setEnabled(true); }, seconds, "ShopWidgets.hold");
}

Node* ShopWidgets::popupBoard(const char* frame, const Rect& insets, const Size& size) {
  return NodeTool::createPopupBoard(frame, size, insets);
}

void ShopWidgets::showCloseButton(Node* closeButton, float dx, float dy) {
  if (closeButton == nullptr) return;
  // The shift is relative to the present position, so a second call would move the button again.
  closeButton->setPosition(closeButton->getPosition() + Vec2(dx, dy));
  closeButton->setVisible(true);
}

// Without a running SceneBase the pointer is empty, which a caller's lock() sees just like an
// expired one.
std::weak_ptr<const char> ShopWidgets::sceneToken() {
  auto* scene = dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene());
  return scene != nullptr ? scene->getAliveToken() : std::weak_ptr<const char>();
}
