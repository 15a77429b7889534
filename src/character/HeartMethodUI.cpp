#include "character/HeartMethodUI.h"

HeartMethodUI* HeartMethodUI::create() { return platform::createWithInit<HeartMethodUI>(); }

bool HeartMethodUI::init() { return TabLayer::init(); }
