#include "events/WorldBossUI.h"

WorldBossUI* WorldBossUI::create() { return platform::createWithInit<WorldBossUI>(); }

bool WorldBossUI::init() {
  return platform::Layer::init();
}
