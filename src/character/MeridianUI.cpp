#include "character/MeridianUI.h"

MeridianUI* MeridianUI::create() { return platform::createWithInit<MeridianUI>(); }

bool MeridianUI::init() { return TabLayer::init(); }
