#include "guild/GangDepot.h"

GangDepot* GangDepot::create() { return platform::createWithInit<GangDepot>(); }

bool GangDepot::init() {
  return PopUI::init();
}
