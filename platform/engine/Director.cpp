#include "platform/engine/Director.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Transition.h"

namespace platform {

std::atomic<Director*> Director::s_instance{nullptr};

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

Director* Director::getInstance() {
  Director* director = s_instance.load(std::memory_order_acquire);
  if (director != nullptr) return director;
  std::lock_guard<std::mutex> lock(instanceMutex());
  director = s_instance.load(std::memory_order_relaxed);
  if (director == nullptr) {
    director = new Director();
    s_instance.store(director, std::memory_order_release);
  }
  return director;
}

Director* Director::peekInstance() { return s_instance.load(std::memory_order_acquire); }

bool Director::postToMainThread(std::function<void()> task) {
  // Under the lock that destroyInstance takes to forget the director, so that the scheduler
  // cannot go while the task is being queued.
  std::lock_guard<std::mutex> lock(instanceMutex());
  Director* director = s_instance.load(std::memory_order_acquire);
  if (director == nullptr) return false;
  director->m_scheduler->performOnMainThread(std::move(task));
  return true;
}

void Director::destroyInstance() {
  Director* director = s_instance.load(std::memory_order_acquire);
  if (director == nullptr) return;
  director->purge();
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    s_instance.store(nullptr, std::memory_order_release);
  }
  delete director;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()) {}

Director::~Director() {
  delete m_eventDispatcher;
  delete m_actionManager;
  delete m_scheduler;
}

void Director::purge() {
  // Scenes go first, while the managers still exist for their nodes' destructors.
  if (m_nextScene != nullptr) {
    m_nextScene->release();
    m_nextScene = nullptr;
  }
  if (m_runningScene != nullptr) {
    Scene* running = m_runningScene;
    m_runningScene = nullptr;
    if (running->isRunning()) {
      running->onExitTransitionDidStart();
      running->onExit();
    }
    running->cleanup();
    running->release();
  }
  for (Scene* scene : m_scenes) {
    scene->cleanup();
    scene->release();
  }
  m_scenes.clear();
  // Whatever the pool holds may own nodes with actions or timers; let it go before the managers.
  AutoreleasePool::getInstance().clear();
  m_actionManager->removeAllActions();
  m_eventDispatcher->removeAllEventListeners();
  m_scheduler->unscheduleAll();
  AutoreleasePool::getInstance().clear();
}

// ---- resolution

void Director::setFrameSize(const Size& frameSize) {
  m_frameSize = frameSize;
  updateResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0.0f || height <= 0.0f) {
    log("Director: design resolution %gx%g ignored", width, height);
    return;
  }
  m_designSize = Size(width, height);
  m_policy = policy;
  updateResolution();
}

void Director::updateResolution() {
  if (m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f) {
    m_winSize = m_designSize;
    m_scaleX = m_scaleY = 1.0f;
    return;
  }
  const float sx = m_frameSize.width / m_designSize.width;
  const float sy = m_frameSize.height / m_designSize.height;
  switch (m_policy) {
    case ResolutionPolicy::SHOW_ALL:
      m_scaleX = m_scaleY = std::min(sx, sy);
      m_winSize = m_designSize;
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      m_scaleX = m_scaleY = sx;
      m_winSize = Size(m_designSize.width, m_frameSize.height / sx);
      break;
  }
}

Size Director::getVisibleSize() const { return m_winSize; }

Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

void Director::setAnimationInterval(double seconds) {
  if (seconds <= 0.0) {
    log("Director: frame interval %g ignored", seconds);
    return;
  }
  m_animationInterval = seconds;
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
  if (scene == nullptr) {
    log("Director::runWithScene: null scene");
    return;
  }
  if (m_runningScene != nullptr || !m_scenes.empty()) {
    log("Director::runWithScene: a scene is running already; use replaceScene");
    return;
  }
  m_ended = false;
  scene->retain();
  m_scenes.push_back(scene);
  scene->retain();
  m_runningScene = scene;
  m_animating = true;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) {
    log("Director::replaceScene: null scene");
    return;
  }
  if (m_scenes.empty()) {
    runWithScene(scene);
    return;
  }
  if (scene == m_nextScene) return;
  scene->retain();
  m_scenes.back()->release();
  m_scenes.back() = scene;
  if (m_nextScene != nullptr) m_nextScene->release();
  scene->retain();
  m_nextScene = scene;
  m_sendCleanupToScene = true;
}

void Director::pushScene(Scene* scene) {
  if (scene == nullptr) {
    log("Director::pushScene: null scene");
    return;
  }
  if (m_scenes.empty()) {
    runWithScene(scene);
    return;
  }
  scene->retain();
  m_scenes.push_back(scene);
  if (m_nextScene != nullptr) m_nextScene->release();
  scene->retain();
  m_nextScene = scene;
  m_sendCleanupToScene = false;
}

void Director::popScene() {
  if (m_scenes.empty()) return;
  m_scenes.back()->release();
  m_scenes.pop_back();
  if (m_scenes.empty()) {
    end();
    return;
  }
  if (m_nextScene != nullptr) m_nextScene->release();
  m_nextScene = m_scenes.back();
  m_nextScene->retain();
  m_sendCleanupToScene = true;
}

void Director::popToRootScene() {
  while (m_scenes.size() > 1) {
    m_scenes.back()->release();
    m_scenes.pop_back();
  }
  if (m_scenes.empty()) return;
  if (m_scenes.back() == m_runningScene) return;
  if (m_nextScene != nullptr) m_nextScene->release();
  m_nextScene = m_scenes.back();
  m_nextScene->retain();
  m_sendCleanupToScene = true;
}

void Director::end() { m_purgeRequested = true; }

void Director::setNextScene() {
  Scene* next = m_nextScene;
  m_nextScene = nullptr;
  Scene* old = m_runningScene;
  const bool oldIsTransition = dynamic_cast<TransitionScene*>(old) != nullptr;
  const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;

  // A transition that starts takes the outgoing scene down itself when it ends.
  if (old != nullptr && !nextIsTransition) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (m_sendCleanupToScene) old->cleanup();
  }
  m_runningScene = next;  // takes over m_nextScene's reference
  if (!oldIsTransition) {
    next->onEnter();
    if (!nextIsTransition) next->onEnterTransitionDidFinish();
  }
  if (old != nullptr) old->release();
}

void Director::stepTransition(float dt) {
  auto* transition = dynamic_cast<TransitionScene*>(m_runningScene);
  if (transition == nullptr || m_nextScene != nullptr) return;
  if (!transition->step(dt)) return;
  // Over: the incoming scene takes the transition's place on the stack and becomes the running
  // scene in this same frame.
  Scene* in = transition->getInScene();
  for (Scene*& scene : m_scenes) {
    if (scene == transition) {
      in->retain();
      scene->release();
      scene = in;
    }
  }
  in->retain();
  m_nextScene = in;
  m_sendCleanupToScene = true;
  setNextScene();
}

void Director::mainLoop(float dt) {
  if (m_ended) return;
  if (m_purgeRequested) {
    m_purgeRequested = false;
    m_ended = true;
    purge();
    return;
  }
  if (!m_animating) {
    AutoreleasePool::getInstance().clear();
    return;
  }
  m_deltaTime = dt < 0.0f ? 0.0f : dt;
  ++m_totalFrames;

  m_scheduler->runMainThreadQueue();
  m_scheduler->update(m_deltaTime);
  m_actionManager->update(m_deltaTime * m_scheduler->getTimeScale());

  if (m_nextScene != nullptr) setNextScene();
  stepTransition(m_deltaTime);

  AutoreleasePool::getInstance().clear();
}

}  // namespace platform
