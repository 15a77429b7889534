#include "hub/PublicNoticeUI.h"

#include "platform/labels/Label.h"

namespace {
const char* const kFont = "fonts/SIMLI.TTF";
}

PublicNoticeUI* PublicNoticeUI::create(NoticeInfo* notice) { return platform::createWithInit<PublicNoticeUI>(notice); }

bool PublicNoticeUI::init(NoticeInfo* notice) {
  m_Notice = notice != nullptr ? notice->clone() : std::make_unique<NoticeInfo>();
  if (!PopUI::init()) return false;

  m_TitleLabel = platform::Label::createWithTTF(m_Notice->title, kFont, 61.0f);
  m_TitleLabel->setTextColor(platform::Color4B(255, 255, 255, 255));
  m_TitleLabel->enableOutline(platform::Color4B(104, 27, 23, 255), 3);
  m_TitleLabel->setPosition(platform::Vec2(WIDTH / 2.0f, 850.0f));
  addChild(m_TitleLabel, true);

  // The text hangs from the top of the page below the title.
  m_TextLabel = platform::Label::createWithTTF(m_Notice->content, kFont, 26.0f, platform::Size(TEXT_WIDTH, 0.0f));
  m_TextLabel->setTextColor(platform::Color4B(255, 211, 94, 255));
  m_TextLabel->setAnchorPoint(platform::Vec2(0.0f, 1.0f));
  m_TextLabel->setPosition(platform::Vec2(33.0f, 95.0f + 696.0f));
  addChild(m_TextLabel, true);
  return true;
}
