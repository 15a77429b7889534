/*
 * Sets up a screen's root node, reading the window size once, at init time.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace platform {

Scene* Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace platform
