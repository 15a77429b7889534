#include "character/SelfKongfuUp.h"

SelfKongfuUp* SelfKongfuUp::create() { return platform::createWithInit<SelfKongfuUp>(); }

bool SelfKongfuUp::init() { return PopUI::init(); }
