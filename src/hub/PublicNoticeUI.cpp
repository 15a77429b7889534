/*
 * Shows a title and a long text on a stretched board, with the text in a vertical scroll view.
 * init copies the notice and builds every part from that copy, so the caller's record is not
 * needed afterwards. onEnter then sets the scroll position from the finished label's height.
 */
#include "hub/PublicNoticeUI.h"

#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "uikit/CustomButton.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {
const char* const kFont = "fonts/SIMLI.TTF";
}

PublicNoticeUI* PublicNoticeUI::create(NoticeInfo* notice) { return createWithInit<PublicNoticeUI>(notice); }

Node* PublicNoticeUI::getBackground() {
  // The rectangle marks the stretchable middle of the frame: it starts at (51, 94) and is 54 by
  // 97, so the corners around it keep their shape at any board size.
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("noticeBg.png", Rect(51, 94, 54, 97));
  if (board == nullptr) return nullptr;
  const Size window = Director::getInstance()->getWinSize();
  board->setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
  return board;
}

bool PublicNoticeUI::init(NoticeInfo* notice) {
  // Filled before the first return, because getNotice dereferences it without a check.
  m_Notice = notice != nullptr ? notice->clone() : std::make_unique<NoticeInfo>();
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET_PLIST, SHEET_TEXTURE);
  if (!PopUI::init()) return false;

  ControlButton* close = createControlButton(
      "noticeBtn.png", nullptr, nullptr, this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
      Size(164, 60), true, CLOSE_TAG, 1.0f, 1.0f);
  if (close != nullptr) {
    close->setPosition(Vec2(305, 50));
    addChild(close, true);
  }

  m_TitleLabel = Label::createWithTTF(m_Notice->title, kFont, 61.0f);
  m_TitleLabel->setTextColor(Color4B(255, 255, 255, 255));
  m_TitleLabel->enableOutline(Color4B(104, 27, 23, 255), 3);
  m_TitleLabel->setPosition(Vec2(305, 850));
  addChild(m_TitleLabel, true);

  // A height of 0 lets the label wrap at TEXT_WIDTH and grow as tall as the text needs; that
  // height becomes the container size below.
  m_TextLabel = Label::createWithTTF(m_Notice->content, kFont, 26.0f, Size(TEXT_WIDTH, 0.0f));
  m_TextLabel->setTextColor(Color4B(255, 211, 94, 255));
  m_TextLabel->setAnchorPoint(Vec2(0.0f, 0.0f));
  m_TextLabel->setPosition(Vec2(0.0f, 0.0f));
  m_ScrollView = ScrollView::create(Size(TEXT_WIDTH, PAGE_HEIGHT), nullptr);
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->addChild(m_TextLabel);
  m_ScrollView->setContainerSize(m_TextLabel->getContentSize());
  // The page covers y 95 to 791, between the close button, whose top edge is at 80, and the title
  // centred at 850.
  m_ScrollView->setPosition(Vec2(33, 95));
  addChild(m_ScrollView, true);
  return true;
}

void PublicNoticeUI::onEnter() {
  PopUI::onEnter();
  // Open on the text's first line; a short text hangs from the top of the page.
  if (m_ScrollView != nullptr && m_TextLabel != nullptr) {
    // The offset places the text's bottom edge relative to the page. A text 1000 high gives 696 -
    // 1000 = -304, which puts its top at the page's top; one 200 high gives 496, with the same
    // result.
    m_ScrollView->setContentOffset(Vec2(0.0f, PAGE_HEIGHT - m_TextLabel->getContentSize().height));
  }
}

void PublicNoticeUI::onExit() {
  TextureCache::getInstance()->removeTextureForKey(SHEET_TEXTURE);
  PopUI::onExit();
}

void PublicNoticeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  auto* button = dynamic_cast<Node*>(sender);
  if (button != nullptr && button->getTag() == CLOSE_TAG) closeLayer();
}
