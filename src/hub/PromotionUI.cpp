/*
 * Puts one activity's picture in a popup and turns a touch on it into a jump to the activity
 * window. init keeps the activity id and lays a touch area over the board; onBtnTouch later reads
 * that id, opens the window and closes this popup.
 */
#include "hub/PromotionUI.h"

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/ActivitiesUI.h"
#include "platform/engine/Director.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/CustomButton.h"
#include "uikit/SoundHelper.h"

using namespace platform;

PromotionUI* PromotionUI::create(int activityId) { return createWithInit<PromotionUI>(activityId); }

Node* PromotionUI::getBackground() {
  Sprite* board = Sprite::createWithSpriteFrameName("promotionBg.png");
  if (board == nullptr) return nullptr;
  const Size window = Director::getInstance()->getWinSize();
  board->setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
  return board;
}

bool PromotionUI::init(int activityId) {
  m_ActivityId = activityId;
  // Frames are looked up by name in the cache, so the sheet is loaded before anything asks for
  // one.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET_PLIST, SHEET_TEXTURE);
  if (!PopUI::init()) return false;
  showCloseButton();

  // The picture is the board itself: an invisible button covers it below its top 60 points.
  m_PictureBtn = createControlButton(
      "noticeBtn.png", nullptr, nullptr, this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
      Size(m_Size.width, m_Size.height - 60.0f), true, PICTURE_TAG, 1.0f, 1.0f);
  if (m_PictureBtn != nullptr) {
    // Zero opacity hides the button but leaves it touchable. On the 600 by 500 board it spans y 0
    // to 440, leaving the strip above free.
    m_PictureBtn->setOpacity(0);
    m_PictureBtn->setAnchorPoint(Vec2(0.0f, 0.0f));
    m_PictureBtn->setPosition(Vec2(0.0f, 0.0f));
    addChild(m_PictureBtn, true);
  }
  return true;
}

void PromotionUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr || button->getTag() != PICTURE_TAG || m_ActivityId <= 0) return;
  const auto kind = static_cast<char>(PlayerManager::getAttribute(139));
  // The steps below run even when no activity window could be made, so the popup closes either
  // way.
  if (ActivitiesUI* activities = ActivitiesUI::create(kind, m_ActivityId)) activities->show();
  GlobalData::IsAutoShowActivityed = true;
  m_ClosedByAction = true;
  closeLayer();
}

void PromotionUI::onExit() {
  // PublicNoticeUI uses the same texture key and also drops it on exit.
  TextureCache::getInstance()->removeTextureForKey(SHEET_TEXTURE);
  PopUI::onExit();
}
