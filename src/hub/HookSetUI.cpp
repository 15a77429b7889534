#include "hub/HookSetUI.h"

HookSetUI* HookSetUI::create() { return platform::createWithInit<HookSetUI>(); }

bool HookSetUI::init() { return PopUI::init(); }
