#include "guild/GangListUI.h"

GangListUI* GangListUI::create() { return platform::createWithInit<GangListUI>(); }

bool GangListUI::init() {
  return PopUI::init();
}
