#include "inventory/SuitShowUI.h"

SuitShowUI* SuitShowUI::create() { return platform::createWithInit<SuitShowUI>(); }

bool SuitShowUI::init() { return PopUI::init(); }
