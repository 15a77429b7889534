#pragma once

#include <cstdint>
#include <string>

#include "uikit/PopUI.h"

struct ResShaoDangCustomsMessage;

namespace platform {
class Label;
}

// The rewards of one sweep or chest opening of the bright summit, copied from the server's
// answer when the popup is built.
class BrightSummitSweepUI : public PopUI {
 public:
  static constexpr int SWEEP_KIND = 1;
  static constexpr int CHEST_KIND = 2;

  BrightSummitSweepUI() = default;
  // `kind` 1 a sweep, anything else a chest. Null without a message.
  static BrightSummitSweepUI* create(ResShaoDangCustomsMessage* message, int kind);
  bool init(ResShaoDangCustomsMessage* message, int kind);

  const std::string& getRewardText() const { return m_RewardText; }
  int getKind() const { return m_Kind; }

 protected:
  platform::Size getSize() override { return platform::Size(676, 400); }
  platform::Node* getBackground() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  int m_Kind = 0;
  int32_t m_Exp = 0;
  int32_t m_Silver = 0;
  int32_t m_Zhenqi = 0;
  int32_t m_Gold = 0;
  std::string m_RewardText;
};
