#include "guild/GangUpgradeUI.h"

GangUpgradeUI* GangUpgradeUI::create() { return platform::createWithInit<GangUpgradeUI>(); }

bool GangUpgradeUI::init() {
  return PopUI::init();
}
