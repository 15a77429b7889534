#include "character/ActorLevelBar.h"

ActorLevelBar* ActorLevelBar::create() { return platform::createWithInit<ActorLevelBar>(); }

bool ActorLevelBar::init() {
  return platform::Layer::init();
}
