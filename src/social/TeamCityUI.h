#pragma once

#include "uikit/PopUI.h"

// The team-copy city popup (the hub passes 0, 0).
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class TeamCityUI : public PopUI {
 public:
  static TeamCityUI* create(int first, int second);
  bool init(int first, int second);
  int getFirst() const { return m_First; }
  int getSecond() const { return m_Second; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  int m_First = 0;
  int m_Second = 0;
};
