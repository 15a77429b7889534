/*
 * Replaces the running scene by a cut, a fade or a cross-fade, and tells the caller whether there
 * was a scene to change to.
 */
#include "uikit/SceneChange.h"

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Transition.h"

bool SceneChange::to(platform::Scene* next, const char* who) const {
  // Tested before a transition is built around it, so the current scene stays.
  if (next == nullptr) {
    platform::log("%s: no scene to change to", who);
    return false;
  }
  platform::Director* director = platform::Director::getInstance();
  switch (kind) {
    case Kind::Cut:
      director->replaceScene(next);
      break;
    case Kind::Fade:
      director->replaceScene(platform::TransitionFade::create(seconds, next));
      break;
    case Kind::CrossFade:
      director->replaceScene(platform::TransitionCrossFade::create(seconds, next));
      break;
  }
  return true;
}
