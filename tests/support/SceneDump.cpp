/*
 * Looks up the Director's running scene and turns its node tree into text.
 */
#include "support/SceneDump.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace testing_support {

std::string dumpRunningScene() {
  return platform::dumpNodeTree(platform::Director::getInstance()->getRunningScene());
}

}  // namespace testing_support
