/*
 * Builds a notice from strings that Show stores on the object before init runs, because init reads
 * the icon frame and the text while laying out the board. The layout is nested: an outer panel, an
 * inner panel in it, and the picture and text in the inner one. The confirm button reports to
 * onBtnTouch, which closes the notice.
 */
#include "uikit/ImageTextMessageUI.h"

#include <utility>

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

ImageTextMessageUI* ImageTextMessageUI::Show(std::string title, std::string iconFrame, std::string text) {
  auto* notice = new (std::nothrow) ImageTextMessageUI();
  if (notice == nullptr) return nullptr;
  notice->m_TitleText = std::move(title);
  notice->m_IconFrame = std::move(iconFrame);
  notice->m_Text = std::move(text);
  // A failed init may leave a half-built notice; release() drops the reference that came from
  // `new`.
  if (!notice->init()) {
    platform::log("ImageTextMessageUI::Show: the notice could not be built");
    notice->release();
    return nullptr;
  }
  notice->autorelease();
  notice->show();
  return notice;
}

platform::Node* ImageTextMessageUI::getBackground() {
  return NodeTool::createCentredPopupBoard("imgPopupBoard2.png");
}

platform::Node* ImageTextMessageUI::getTitle() {
  return platform::Sprite::createWithSpriteFrameName("imgTishiTitlte.png");
}

bool ImageTextMessageUI::init() {
  if (!PopUI::init()) return false;
  setPressBlankClose(false);
  const float w = m_Size.width;

  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);

  // The null parent makes addScale9Sprite just place the panel; the addChild call below attaches
  // it.
  platform::Scale9Sprite* panel = NodeTool::addScale9Sprite(
      "redTextBack.png", platform::Rect(47, 49, 1, 1), platform::Size(w - 80.0f, 306.0f), platform::Vec2(0.5f, 0.0f),
      platform::Vec2(w / 2.0f, 170.0f), nullptr);
  if (panel == nullptr) return false;
  addChild(panel, true);
  const platform::Size panelSize = panel->getContentSize();

  platform::Scale9Sprite* inner = NodeTool::addScale9Sprite(
      "imgBg34.png", platform::Rect(43, 40, 1, 1),
      platform::Size(panelSize.width - 30.0f, panelSize.height - 40.0f), platform::Vec2(0.5f, 0.5f),
      platform::Vec2(panelSize.width / 2.0f, panelSize.height / 2.0f), panel);
  if (inner == nullptr) return false;
  // The picture, its backing and the text share this middle line. A board 658 wide gives a panel
  // of 578 by 306 and an inner panel of 548 by 266, so the line is at y 133.
  const float innerMidY = inner->getContentSize().height / 2.0f;

  // A missing frame here or for the icon leaves a gap in the notice, while a missing panel or
  // confirm button makes init fail.
  NodeTool::addScale9Sprite("imgEquipBg4.png", platform::Rect::ZERO, platform::Size(112.0f, 113.0f),
                            platform::Vec2(0.5f, 0.5f), platform::Vec2(75.0f, innerMidY), inner);
  if (platform::Scale9Sprite* icon =
          NodeTool::addScale9Sprite(m_IconFrame, platform::Rect::ZERO, platform::Size(92.0f, 92.0f),
                                    platform::Vec2(0.5f, 0.5f), platform::Vec2(75.0f, innerMidY), inner)) {
    // 92 scaled by 0.8 is about 74, which leaves a margin inside the 112 by 113 backing.
    icon->setScale(0.8f);
    icon->setName(ICON_NAME);
  }

  platform::Label* text = platform::Label::createWithSystemFont(
      m_Text, "DroidSansFallback", 28.0f, platform::Size(380.0f, 420.0f), platform::TextHAlignment::LEFT,
      platform::TextVAlignment::CENTER);
  text->setTextColor(platform::Color4B(140, 85, 50, 255));
  // Anchored at the middle of its left edge, so the 380 wide text box runs from x 165 to 545 in
  // the inner panel, clear of the picture.
  text->setAnchorPoint(platform::Vec2(0.0f, 0.5f));
  text->setPosition(platform::Vec2(165.0f, innerMidY));
  inner->addChild(text);

  platform::Label* caption = platform::Label::createWithTTF("确  认", "fonts/SIMLI.TTF", 32.0f);
  caption->enableOutline(platform::Color4B(23, 57, 125, 255), 3);
  platform::ControlButton* confirm =
      NodeTool::addBtn(caption, "btnBackgroundBlue.png", platform::Size(190.0f, 70.0f), platform::Vec2(0.5f, 0.5f),
                       platform::Vec2(w / 2.0f, 90.0f), nullptr);
  if (confirm == nullptr) return false;
  confirm->setTag(CONFIRM_TAG);
  confirm->addTargetWithActionForControlEvents(
      this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
      platform::Control::EventType::TOUCH_UP_INSIDE);
  addChild(confirm, true);
  return true;
}

// Senders that are not nodes tagged CONFIRM_TAG are ignored before the sound is played.
void ImageTextMessageUI::onBtnTouch(platform::Ref* sender, platform::Control::EventType) {
  auto* node = dynamic_cast<platform::Node*>(sender);
  if (node == nullptr || node->getTag() != CONFIRM_TAG) return;
  SoundHelper::playBtnEffect();
  closeLayer();
}
