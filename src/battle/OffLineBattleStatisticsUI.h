#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

struct ResOffLineResultMessage;

namespace platform {
class Label;
}

// The report of what the battles fought while the player was away brought: duration, map, fights
// won and lost, experience, silver, true qi, equipment by quality, manual fragments and silver
// from equipment sold. Titled "quiteFightReport.png" for a quick battle (the result's value1 not
// 0), "littleFightReport.png" otherwise. It reads the result only while it is built.
class OffLineBattleStatisticsUI : public PopUI {
 public:
  static constexpr int FRAGMENT = 21104;

  struct Duration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
  };
  static Duration split(int32_t seconds);

  // Null without a result.
  static OffLineBattleStatisticsUI* create(ResOffLineResultMessage* result);
  bool init(ResOffLineResultMessage* result);

  const std::string& getTitleFrame() const { return m_TitleFrame; }
  // The count labels of the qualities 1 (white) to 5 (orange), then the fragments'.
  platform::Label* getCountLabel(size_t index) const { return index < m_Counts.size() ? m_Counts[index] : nullptr; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 980.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void build(const ResOffLineResultMessage& result, platform::Node* inner);

  std::string m_TitleFrame;
  std::array<platform::Label*, 6> m_Counts{};  // children of the inner frame
};
