#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "uikit/PopUI.h"

namespace platform {
class ScrollView;
}

// The convention's rules: the schedule, the rewards of each group, the server-wide rewards and
// those of right bets, as one fixed text that scrolls.
class MartialInfo : public PopUI {
 public:
  MartialInfo() = default;
  // Kinds of line, by font, size, colour and the gap after them.
  enum Kind { SECTION, HEADING, LINE, FOOTNOTE };
  struct Entry {
    Kind kind;
    const char* text;
  };
  // The texts, top to bottom.
  static const std::vector<Entry>& entries();
  static float gapAfter(const Entry& entry);

  static MartialInfo* create();
  bool init() override;

  platform::ScrollView* getScroll() const { return m_Scroll; }

 protected:
  platform::Size getSize() override { return platform::Size(668, 1000); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 public:
  // Adds a scale-9 frame placed from the board's bottom-left corner.
  platform::Node* sp9positionAddChild(const platform::Vec2& position, const platform::Vec2& anchor, const char* frame,
                                      const platform::Rect& insets, const platform::Size& size);

 private:
  platform::ScrollView* m_Scroll = nullptr;
};
