/*
 * Builds a pop-up that explains one of two cards, with m_Kind choosing both the title picture and
 * the text. init does the whole layout once: two concentric plates, the text over them and a
 * confirm button whose handler closes the layer. Nothing is sent or stored, so the pop-up holds no
 * state beyond the kind.
 */
#include "shop/MarketVipInfoAlert.h"

#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "shop/ShopWidgets.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

MarketVipInfoAlert* MarketVipInfoAlert::create(int kind) { return createWithInit<MarketVipInfoAlert>(kind); }

Node* MarketVipInfoAlert::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

Node* MarketVipInfoAlert::getTitle() {
  return Sprite::createWithSpriteFrameName(m_Kind == 1 ? "monthinfo_title.png" : "yearinfo_title.png");
}

bool MarketVipInfoAlert::init(int kind) {
  // Stored ahead of PopUI::init because getTitle reads it; a title asked for during the base
  // set-up then already matches the kind.
  m_Kind = kind;
  if (!PopUI::init()) return false;
  ShopWidgets::showCloseButton(getCloseButton(), 0, 0);
  const Size size = getSize();
  const Vec2 middle(size.width / 2.0f, size.height / 2.0f);
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(577, 321), Vec2(0.5f, 0.5f),
                                                      middle, nullptr)) {
    addChild(frame, true);
  }
  if (Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(546, 294), Vec2(0.5f, 0.5f),
                                                      middle, nullptr)) {
    addChild(inner, true);
  }
  const char* text = m_Kind == 1 ? "购买之后立即获得300元宝，次日起每天可领取100元宝，持续30天。\n奖励发放时间为24:00点。"
                                 : "购买之后立即获得3000元宝，次日起每天可领取100元宝，持续1年。\n奖励发放时间为24:00点。";
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, text, Color4B(0, 0, 0, 255), 30, Vec2(0.5f, 0.5f), middle,
                                        nullptr)) {
    // The text box is the inner plate less 25 units on each side, 496 by 244, so long lines wrap
    // inside the plate.
    label->setDimensions(546 - 50, 294 - 50);
    addChild(label, true);
  }
  // The button's centre sits at 15% of the height, 88.5 of 590, below both plates.
  ControlButton* ok = ShopWidgets::titledButton("btnBackgroundBlue.png", "知道了", 32, Color4B(0, 0, 0, 0), 0, Size(188, 70),
                                                OK_TAG, Vec2(size.width / 2.0f, size.height * 0.15f), nullptr,
                                                [this](Ref*, Control::EventType) {
                                                  SoundHelper::playBtnEffect();
                                                  closeLayer();
                                                });
  if (ok != nullptr) addChild(ok, true);
  return true;
}
