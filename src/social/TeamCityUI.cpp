#include "social/TeamCityUI.h"

TeamCityUI* TeamCityUI::create(int first, int second) { return platform::createWithInit<TeamCityUI>(first, second); }

bool TeamCityUI::init(int first, int second) {
  m_First = first;
  m_Second = second;
  return PopUI::init();
}
