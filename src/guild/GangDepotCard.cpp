/*
 * Assembles a depot card from sprites and labels and returns it for the page to place and tag. The
 * frame and the button are plain tagged sprites, not controls: GangDepotPage::onTap finds them by
 * tag and tests the touch against their boxes.
 */
#include "guild/GangDepotCard.h"

#include "core/ConfigTable.h"
#include "guild/GangDepotPage.h"
#include "inventory/model/PropsManager.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace gang_depot {

Node* makeCard(int propId, const std::string& nameLine, const std::string& priceLine, bool withButton) {
  const Size size(GangDepotPage::CARD_WIDTH, GangDepotPage::CARD_HEIGHT);
  Scale9Sprite* card = Scale9Sprite::createWithSpriteFrameName("imgBg45.png", Rect(20, 20, 1, 1));
  if (card == nullptr) return nullptr;
  card->setContentSize(size);
  // 88 is half the card's width of 176, so the frame, both lines and the button share one centre
  // line.
  if (Sprite* frame = NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(88, 140), card)) {
    frame->setTag(GangDepotPage::FRAME_TAG);
    const Size box = frame->getContentSize();
    // As a child of the frame, the icon is centred by half the frame's size and grows with it when
    // the frame pulses.
    NodeTool::addSprite(configText(PropsManager::getBaseData(propId), "icon") + ".png", Vec2(0.5f, 0.5f),
                        Vec2(box.width / 2.0f, box.height / 2.0f), frame);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, nameLine, Color4B(68, 31, 14, 255), 22, Vec2(0.5f, 0.5f), Vec2(88, 220), card);
  NodeTool::addLabel(NodeTool::kSystemFont, priceLine, Color4B(215, 46, 13, 255), 22, Vec2(0.5f, 0.5f), Vec2(88, 75), card);
  // Without this child onTap finds nothing under BUTTON_TAG, and the card answers on its frame
  // alone.
  if (withButton) {
    if (Scale9Sprite* button = NodeTool::addScale9Sprite("btnBackgroundBlue.png", Rect(20, 20, 1, 1), Size(118, 50),
                                                         Vec2(0.5f, 0.5f), Vec2(88, 32), card)) {
      button->setTag(GangDepotPage::BUTTON_TAG);
      if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "兑 换", Color4B(255, 255, 255, 255), 24, Vec2(0.5f, 0.5f),
                                            Vec2(59, 25), button)) {
        title->enableOutline(Color4B(23, 57, 125, 255), 3);
      }
    }
  }
  return card;
}

}  // namespace gang_depot
