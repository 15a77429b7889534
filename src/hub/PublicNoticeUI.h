#pragma once

#include <memory>

#include "protocol/ServerListMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// The public notice the gateway sends at login: its title and its text, from the popup's own
// copy of the record. The opener shows it and may replace m_CloseCallback.
//
// FIXME: the least popup the login needs; the notice's own board, scrolling page and button come
// with the hub's popups.
class PublicNoticeUI : public PopUI {
 public:
  static constexpr float WIDTH = 610.0f;
  static constexpr float HEIGHT = 890.0f;
  static constexpr float TEXT_WIDTH = 533.0f;

  // Null `notice` shows an empty notice.
  static PublicNoticeUI* create(NoticeInfo* notice);
  bool init(NoticeInfo* notice);

  const NoticeInfo& getNotice() const { return *m_Notice; }
  platform::Label* getTitleLabel() const { return m_TitleLabel; }
  platform::Label* getTextLabel() const { return m_TextLabel; }

 protected:
  platform::Size getSize() override { return platform::Size(WIDTH, HEIGHT); }

 private:
  std::unique_ptr<NoticeInfo> m_Notice;
  platform::Label* m_TitleLabel = nullptr;
  platform::Label* m_TextLabel = nullptr;
};
