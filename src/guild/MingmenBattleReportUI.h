#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uikit/PopUI.h"

namespace platform {
class ScrollView;
}

struct FightMMLog;

// The guild's famous-sect battles, latest first, each with its boss, time, result and a replay.
// The rows keep the reports' ids.
class MingmenBattleReportUI : public PopUI {
 public:
  static constexpr int REPLAY_TAG = 100;  // + row
  static constexpr float ROW_HEIGHT = 94.0f;

  static MingmenBattleReportUI* create();
  bool init() override;
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The reports ordered by their time text, the greatest first.
  static std::vector<const FightMMLog*> ordered(const std::vector<FightMMLog*>& logs);

  const std::vector<int64_t>& rowIds() const { return m_Ids; }
  platform::ScrollView* scrollView() const { return m_View; }

 protected:
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(693.0f, 1021.0f); }

 private:
  platform::ScrollView* m_View = nullptr;  // child
  std::vector<int64_t> m_Ids;
  platform::Node* m_Content = nullptr;  // child
};
