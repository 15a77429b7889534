/*
 * Moves a single spinner through three states: Show takes WPNormal to WPReadyShow, onEnter takes
 * that to WPShow, and onExit restores WPNormal however the spinner left. onEnter also starts the
 * turning and time-out timers and the touch listener, which onExit undoes. PendingRequest hears of
 * a time-out from onTimeout before the removal leads to onExit's own notice.
 */
#include "uikit/WaitProgress.h"

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/sprites/Sprite.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBase.h"

using namespace platform;

WaitProgress* WaitProgress::instance = nullptr;

namespace {
const char* const kTurnKey = "WaitProgress.turn";
const char* const kTimeoutKey = "WaitProgress.timeout";
}  // namespace

WaitProgress* WaitProgress::Show() {
  if (instance == nullptr) {
    instance = createWithInit<WaitProgress>();
    if (instance == nullptr) return nullptr;
    instance->retain();  // kept for the life of the process
  }
  if (instance->m_State == WPNormal) {
    // Set before addChild, because onEnter can run inside that call and moves to WPShow just from
    // WPReadyShow.
    instance->m_State = WPReadyShow;
    log("WaitUI readyshow");
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene != nullptr && scene->getChildByTag(TAG) == nullptr) {
      // Still attached to a scene that is no longer running: move it over.
      if (instance->getParent() != nullptr) instance->removeFromParentAndCleanup(true);
      // The tag doubles as the z-order, which puts the spinner above lower siblings and so ahead
      // of them for touches.
      scene->addChild(instance, TAG, TAG);
    }
  }
  return instance;
}

void WaitProgress::Close() {
  if (instance == nullptr) return;
  if (instance->m_State == WPShow) {
    // Reset before the removal, so a Close reached from onExit finds WPNormal and does nothing.
    instance->m_State = WPNormal;
    log("WaitUI WPNormal");
    instance->removeFromParentAndCleanup(true);
  } else if (instance->m_State == WPReadyShow) {
    instance->m_State = WPNormal;
    log("WaitUI WPNormal1");
  }
}

void WaitProgress::destroyInstance() {
  if (instance == nullptr) return;
  WaitProgress* gone = instance;
  // Cleared before the removal, so a Close reached from onExit returns at once; the release below
  // gives back the reference Show took.
  instance = nullptr;
  gone->removeFromParentAndCleanup(true);
  gone->release();
}

bool WaitProgress::init() {
  if (!Layer::init()) return false;
  setTag(TAG);
  return true;
}

void WaitProgress::onEnter() {
  Layer::onEnter();
  Node* spinner = getChildByTag(SPINNER_TAG);
  // The spinner stays a child when the layer leaves a scene, so later entries find it here.
  if (spinner == nullptr) {
    spinner = Sprite::createWithSpriteFrameName("imgWaitProgress.png");
    // Without the picture the spinner must still time out and give the screen back.
    if (spinner == nullptr) spinner = Node::create();
    spinner->setPosition(Vec2(static_cast<float>(GlobalData::ScreenWidth) / 2.0f,
                              static_cast<float>(GlobalData::ScreenHeight) / 2.0f));
    addChild(spinner, 0, SPINNER_TAG);
  }
  schedule(
      [this](float) {
        // At 45 degrees every 0.2 s, eight steps make a full turn in 1.6 s.
        if (Node* turning = getChildByTag(SPINNER_TAG)) turning->setRotation(turning->getRotation() + TURN_DEGREES);
      },
      TURN_SECONDS, kTurnKey);
  unschedule(kTimeoutKey);
  scheduleOnce([this](float) { onTimeout(); }, TIMEOUT_SECONDS, kTimeoutKey);

  if (m_TouchListener == nullptr) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_TouchListener = listener;
  }
  if (m_State == WPReadyShow) {
    m_State = WPShow;
    log("WaitUI WPShow");
  }
}

void WaitProgress::onExit() {
  unschedule(kTurnKey);
  unschedule(kTimeoutKey);
  if (m_TouchListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_TouchListener);
    m_TouchListener = nullptr;
  }
  // Also reached when the scene itself leaves; a stale WPShow would make the next Show skip
  // attaching the spinner.
  m_State = WPNormal;
  log("WaitUI WPNormal2");
  PendingRequest::onSpinnerGone();
  Layer::onExit();
}

void WaitProgress::onTimeout() {
  if (getChildByTag(SPINNER_TAG) == nullptr) return;
  // The scene's hook may call destroyInstance, which drops the reference from Show; this one keeps
  // the object alive through the last line.
  RefPtr<WaitProgress> hold(this);
  if (auto* scene = dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene())) {
    scene->onWaitProgressTimeout();
  }
  // The waits that showed it end with it, so their screens get their buttons back.
  PendingRequest::onSpinnerTimeout();
  removeFromParentAndCleanup(true);
}
