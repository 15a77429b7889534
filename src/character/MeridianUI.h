#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/widgets/ControlButton.h"
#include "uikit/TabLayer.h"

namespace platform {
class Label;
class Node;
}

// The meridian page of the kung-fu scene: the body picture with the four meridians and the
// dantian, the table of ranks and bonuses, and the doors to the injection, quench, rank-up and
// help popups. It keeps labels only; every number is read from the stores when it redraws.
class MeridianUI : public TabLayer {
 public:
  static constexpr int LEVEL_TAG = 10;  // + meridian type
  static constexpr int DANTIAN_TAG = 20;
  static constexpr int QUENCH_TAG = 30;
  static constexpr int RANK_UP_TAG = 40;
  static constexpr int HELP_TAG = 50;
  static constexpr int RANK_CELL_TAG = 110;     // + 10 x (type - 1)
  static constexpr int PERCENT_CELL_TAG = 150;  // + 10 x (type - 1)

  static MeridianUI* create();
  bool init() override;

  // The Chinese numeral of 1 to 9, "" otherwise; and of a rank, e.g. 11 reads 一十一.
  static std::string getStrnum(int n);
  static std::string getJieStr(int n);

  void refresh() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // Accessors for tests.
  // The title of a meridian's level button ("" before its record came).
  std::string getLevelText(int type) const;
  platform::Label* getRankLabel(int type) const;
  platform::Label* getAttributeLabel(int type) const;
  platform::Label* getPanelRankLabel(int type) const;
  platform::Label* getPercentLabel(int type) const;
  platform::Label* getQiLabel() const { return m_QiLabel; }
  platform::Label* getHintLabel() const { return m_HintLabel; }

 private:
  void showPopup(class PopUI* popup);

  std::shared_ptr<char> m_Alive = std::make_shared<char>();
  std::map<int, platform::ControlButton*> m_LevelButtons;
  std::map<int, platform::Label*> m_RankLabels;
  std::map<int, platform::Label*> m_AttributeLabels;
  std::map<int, platform::Label*> m_PanelRankLabels;
  std::map<int, platform::Label*> m_PercentLabels;
  platform::Label* m_QiLabel = nullptr;
  platform::Label* m_HintLabel = nullptr;
  platform::Node* m_Panel = nullptr;
};
