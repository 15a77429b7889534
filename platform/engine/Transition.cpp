/*
 * Runs the change between two scenes as a scene of its own. Initialising takes a reference on the
 * incoming scene and on the one then running, and each step adds frame time until the duration is
 * used up. Entering and exiting pass lifecycle calls on to the two scenes, with events switched
 * off in between.
 */
#include "platform/engine/Transition.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/base/Log.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace platform {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
  if (inScene == nullptr) {
    log("TransitionScene: no incoming scene");
    return false;
  }
  // Failing up to here leaves both scene pointers null, so the destructor has nothing to release.
  if (!Scene::init()) return false;
  m_duration = std::max(0.0f, duration);
  m_inScene = inScene;
  m_inScene->retain();
  m_outScene = Director::getInstance()->getRunningScene();
  // One scene cannot be both sides: it would get the exit calls as well as the enter calls.
  if (m_outScene == inScene) {
    log("TransitionScene: the incoming scene is already running");
    m_outScene = nullptr;
  }
  if (m_outScene != nullptr) m_outScene->retain();
  return true;
}

TransitionScene::~TransitionScene() {
  if (m_inScene != nullptr) m_inScene->release();
  if (m_outScene != nullptr) m_outScene->release();
}

float TransitionScene::getProgress() const {
  if (m_duration <= 0.0f) return m_finished ? 1.0f : 0.0f;
  return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

bool TransitionScene::step(float dt) {
  if (m_finished) return true;
  m_elapsed += dt;
  // The flag is set before the progress is read, so a zero duration, which getProgress cannot
  // divide by, reports 1 on its first step.
  if (m_elapsed + kActionTimeEpsilon >= m_duration) m_finished = true;
  updateProgress(getProgress());
  return m_finished;
}

void TransitionScene::updateProgress(float) {}

void TransitionScene::onEnter() {
  Scene::onEnter();
  getEventDispatcher()->setEnabled(false);
  if (m_outScene != nullptr) m_outScene->onExitTransitionDidStart();
  m_inScene->onEnter();
}

void TransitionScene::onExit() {
  Scene::onExit();
  getEventDispatcher()->setEnabled(true);
  if (m_outScene != nullptr) m_outScene->onExit();
  m_inScene->onEnterTransitionDidFinish();
}

void TransitionScene::setOutScene(Scene* scene) {
  if (scene == m_inScene) scene = nullptr;
  // Retaining before releasing keeps the scene alive when it is the one already held.
  if (scene != nullptr) scene->retain();
  if (m_outScene != nullptr) m_outScene->release();
  m_outScene = scene;
}

void TransitionScene::describe(NodeDescription& out) const {
  char progress[32];
  std::snprintf(progress, sizeof progress, "%.2f", getProgress());
  out.add("progress", progress);
}

template <typename T>
static T* createTransition(float duration, Scene* scene) {
  T* transition = new (std::nothrow) T();
  if (transition != nullptr && transition->initWithDuration(duration, scene)) {
    transition->autorelease();
    return transition;
  }
  // Releasing runs the destructor, which drops any scene references that init took.
  if (transition != nullptr) transition->release();
  return nullptr;
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
  return createTransition<TransitionCrossFade>(duration, scene);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return createTransition<TransitionFade>(duration, scene);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  TransitionFade* transition = create(duration, scene);
  if (transition != nullptr) transition->m_fadeColor = color;
  return transition;
}

}  // namespace platform
