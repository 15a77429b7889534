#include "character/SelfKongfuCreate.h"

SelfKongfuCreate* SelfKongfuCreate::create() { return platform::createWithInit<SelfKongfuCreate>(); }

bool SelfKongfuCreate::init() { return PopUI::init(); }
