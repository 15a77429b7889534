#pragma once

#include <string>

#include "uikit/PopUI.h"

// The activity popup: kind 1 the activity list ("activityTitle.png"), any other kind the rebate
// list ("rebateTitle.png"); `activityId` picks the activity shown first (0: none).
//
// FIXME: a placeholder until the activities are built: the board and its title only.
class ActivitiesUI : public PopUI {
 public:
  static ActivitiesUI* create(char kind, int activityId);
  bool init(char kind, int activityId);

  char getKind() const { return m_Kind; }
  int getActivityId() const { return m_ActivityId; }
  std::string getTitleFrame() const { return m_Kind == 1 ? "activityTitle.png" : "rebateTitle.png"; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
  platform::Node* getTitle() override;

 private:
  char m_Kind = 1;
  int m_ActivityId = 0;
};
