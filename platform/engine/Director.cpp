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
  if (auto* transition = dynamic_cast<TransitionScene*>(m_runningScene)) finishTransition(transition);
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
  if (scene == m_runningScene && m_nextScene == nullptr) {
    log("Director::replaceScene: the scene is running already");
    return;
  }
  scene->retain();
  m_scenes.back()->release();
  m_scenes.back() = scene;
  if (m_nextScene != nullptr) m_nextScene->release();
  scene->retain();
  m_nextScene = scene;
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
}

void Director::end() { m_purgeRequested = true; }

bool Director::isOnStack(const Scene* scene) const {
  return std::find(m_scenes.begin(), m_scenes.end(), scene) != m_scenes.end();
}

void Director::finishTransition(TransitionScene* transition) {
  RefPtr<TransitionScene> hold(transition);
  RefPtr<Scene> in(transition->getInScene());
  RefPtr<Scene> out(transition->getOutScene());
  // The incoming scene takes the transition's place on the stack and as the running scene.
  for (Scene*& scene : m_scenes) {
    if (scene == transition) {
      in->retain();
      scene->release();
      scene = in.get();
    }
  }
  in->retain();
  m_runningScene = in.get();
  // Turns input back on, exits the outgoing scene and finishes the incoming one's entrance.
  transition->onExitTransitionDidStart();
  transition->onExit();
  transition->cleanup();
  // A scene pushed under the new one keeps its timers and actions for when it comes back.
  if (out && out.get() != in.get() && !isOnStack(out.get())) out->cleanup();
  transition->release();  // the running scene's reference
}

void Director::setNextScene() {
  RefPtr<Scene> next(m_nextScene);
  m_nextScene->release();
  m_nextScene = nullptr;
  // A change that arrives mid-transition: the transition completes at once, then the change
  // applies to its incoming scene.
  if (auto* running = dynamic_cast<TransitionScene*>(m_runningScene)) {
    if (running != next.get()) finishTransition(running);
  }
  // A push and a pop in one frame, or a replace with the running scene: nothing changes.
  if (next.get() == m_runningScene) return;

  Scene* old = m_runningScene;
  auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
  // A transition fades out whatever runs when it starts; it exits that scene when it ends.
  if (nextTransition != nullptr) nextTransition->setOutScene(old);
  if (old != nullptr && nextTransition == nullptr) {
    old->onExitTransitionDidStart();
    old->onExit();
    // Popped or replaced: gone for good. Still on the stack (pushed under): kept as it is.
    if (!isOnStack(old)) old->cleanup();
  }
  next->retain();
  m_runningScene = next.get();
  next->onEnter();
  if (nextTransition == nullptr) next->onEnterTransitionDidFinish();
  if (old != nullptr) old->release();
}

void Director::stepTransition(float dt) {
  auto* transition = dynamic_cast<TransitionScene*>(m_runningScene);
  if (transition == nullptr || m_nextScene != nullptr) return;
  if (!transition->step(dt)) return;
  finishTransition(transition);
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
