#pragma once

#include <memory>

#include "protocol/ServerListMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

// The public notice the gateway sends at login: its title above a scrolling page of its text,
// from the popup's own copy of the record, and a button under the page that closes it. The page
// opens on the first line of the text. The opener shows it and may replace m_CloseCallback.
class PublicNoticeUI : public PopUI {
 public:
  static constexpr float WIDTH = 610.0f;
  static constexpr float HEIGHT = 890.0f;
  static constexpr float TEXT_WIDTH = 533.0f;
  static constexpr float PAGE_HEIGHT = 696.0f;
  static constexpr int CLOSE_TAG = 10;
  static constexpr const char* SHEET_PLIST = "Images/Images19.plist";
  static constexpr const char* SHEET_TEXTURE = "Images/Images19.pvr.ccz";

  // Keeps a copy of `notice`; null shows an empty notice.
  static PublicNoticeUI* create(NoticeInfo* notice);
  bool init(NoticeInfo* notice);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  const NoticeInfo& getNotice() const { return *m_Notice; }
  platform::Label* getTitleLabel() const { return m_TitleLabel; }
  platform::Label* getTextLabel() const { return m_TextLabel; }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }

  PublicNoticeUI() = default;

 protected:
  platform::Size getSize() override { return platform::Size(WIDTH, HEIGHT); }
  platform::Node* getBackground() override;

 private:
  std::unique_ptr<NoticeInfo> m_Notice;
  platform::Label* m_TitleLabel = nullptr;  // child
  platform::Label* m_TextLabel = nullptr;  // in the scroll view
  platform::ScrollView* m_ScrollView = nullptr;  // child
};
