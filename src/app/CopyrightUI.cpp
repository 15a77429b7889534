/*
 * Builds a popup that shows one picture on a stretched board, with a title above it and a close
 * button below. A missing button or picture frame is logged and left out while the popup still
 * opens. The close button reaches onBtnTouch, which closes the layer, and onExit drops the sheet's
 * texture.
 */
#include "app/CopyrightUI.h"

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/SoundHelper.h"

using namespace platform;

CopyrightUI* CopyrightUI::create() { return createWithInit<CopyrightUI>(); }

Node* CopyrightUI::getBackground() {
  // The Rect marks the part of the frame that stretches, so the border keeps its shape at the
  // popup's size.
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("noticeBg.png", Rect(51, 94, 54, 97));
  if (board == nullptr) return nullptr;
  board->setPosition(
      Vec2(static_cast<float>(GlobalData::ScreenWidth / 2), static_cast<float>(GlobalData::ScreenHeight / 2)));
  return board;
}

bool CopyrightUI::init() {
  // The sheet is loaded before PopUI::init so that its frames can be found by name from then on.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET_PLIST, SHEET_TEXTURE);
  if (!PopUI::init()) return false;
  // m_Size is read only once PopUI::init has succeeded.
  const float w = m_Size.width;
  const float h = m_Size.height;

  if (Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("noticeBtn.png")) {
    ControlButton* close = ControlButton::create(frame);
    close->setPreferredSize(Size(164.0f, 60.0f));
    close->setPosition(Vec2(w * 0.5f, 50.0f));
    close->setTag(CLOSE_TAG);
    close->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
        Control::EventType::TOUCH_UP_INSIDE);
    close->setLocalZOrder(1);
    addChild(close, true);
  } else {
    log("CopyrightUI: no frame noticeBtn.png");
  }

  Label* title = Label::createWithTTF("版权信息", "fonts/SIMLI.TTF", 50.0f);
  title->setTextColor(Color4B(163, 46, 0, 255));
  title->enableOutline(Color4B(255, 255, 255, 255), 2);
  title->setPosition(Vec2(w * 0.5f, h - 40.0f));
  title->setLocalZOrder(1);
  addChild(title, true);

  if (Sprite* picture = Sprite::createWithSpriteFrameName("copyRight.png")) {
    picture->setAnchorPoint(Vec2(0.0f, 0.0f));
    picture->setPosition(Vec2(33.0f, 94.0f));
    picture->setLocalZOrder(1);
    addChild(picture, true);
  } else {
    log("CopyrightUI: no frame copyRight.png");
  }
  return true;
}

void CopyrightUI::onExit() {
  TextureCache::getInstance()->removeTextureForKey(SHEET_TEXTURE);
  PopUI::onExit();
}

void CopyrightUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  // A sender that is not a ControlButton is ignored, without the button sound.
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == CLOSE_TAG) closeLayer();
}
