#include "guild/GangDonateMaterialUI.h"

GangDonateMaterialUI* GangDonateMaterialUI::create(int mode) { return platform::createWithInit<GangDonateMaterialUI>(mode); }

bool GangDonateMaterialUI::init(int mode) {
  if (!PopUI::init()) return false;
  m_Mode = mode;
  return true;
}
