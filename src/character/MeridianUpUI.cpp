#include "character/MeridianUpUI.h"

MeridianUpUI* MeridianUpUI::create() { return platform::createWithInit<MeridianUpUI>(); }

bool MeridianUpUI::init() { return PopUI::init(); }
