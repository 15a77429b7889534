#include "guild/GangCopyListUI.h"

GangCopyListUI* GangCopyListUI::create() { return platform::createWithInit<GangCopyListUI>(); }

bool GangCopyListUI::init() {
  return PopUI::init();
}
