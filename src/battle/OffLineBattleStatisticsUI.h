#pragma once

#include <string>

#include "uikit/PopUI.h"

struct ResOffLineResultMessage;

// The offline battle report: "quiteFightReport.png" as its title when the result's value1 is not
// 0, "littleFightReport.png" otherwise. It reads the result only while it is built.
//
// FIXME: a placeholder until the report is built: the board and its title only.
class OffLineBattleStatisticsUI : public PopUI {
 public:
  // Null without a result.
  static OffLineBattleStatisticsUI* create(ResOffLineResultMessage* result);
  bool init(ResOffLineResultMessage* result);

  const std::string& getTitleFrame() const { return m_TitleFrame; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 800.0f); }
  platform::Node* getTitle() override;

 private:
  std::string m_TitleFrame;
};
