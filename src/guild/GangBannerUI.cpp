#include "guild/GangBannerUI.h"

GangBannerUI* GangBannerUI::create() { return platform::createWithInit<GangBannerUI>(); }

bool GangBannerUI::init() {
  return PopUI::init();
}
