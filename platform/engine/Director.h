#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TransitionScene;

enum class ResolutionPolicy {
  // The whole design area is visible, scaled to fit; the visible size is the design size.
  SHOW_ALL,
  // The design width fills the frame; the visible height follows from the frame's aspect.
  FIXED_WIDTH,
};

// The loop owner: scene stack, transitions, frame timing, and the scheduler, action manager and
// event dispatcher every node uses. Main thread only, except that any thread may call
// getInstance()->getScheduler()->performOnMainThread(...).
class Director {
 public:
  // Created on first use (thread-safe).
  static Director* getInstance();
  // The instance if one exists, else null; never creates one.
  static Director* peekInstance();
  // Takes every scene down (exit and cleanup), releases everything and drains the autorelease pool.
  // The next getInstance() makes a fresh director. Main thread; no other thread may be using it.
  static void destroyInstance();
  // Any thread: hands `task` to the main-thread queue of the current director. Without one (never
  // made, or destroyed) the task is dropped and false returned; never makes a director.
  static bool postToMainThread(std::function<void()> task);

  Scheduler* getScheduler() const { return m_scheduler; }
  ActionManager* getActionManager() const { return m_actionManager; }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

  // ---- view
  // The drawing surface. Headless: a view is a flag and a title; the frame size stays as set.
  bool hasOpenGLView() const { return m_hasView; }
  void setOpenGLView(const std::string& title) {
    m_hasView = true;
    m_viewTitle = title;
  }
  const std::string& getViewTitle() const { return m_viewTitle; }

  // ---- resolution
  // The device frame in pixels (the host's window, a phone's screen).
  void setFrameSize(const Size& frameSize);
  const Size& getFrameSize() const { return m_frameSize; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  // The size scenes lay out against (the design size after the policy).
  const Size& getWinSize() const { return m_winSize; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Frame pixels per design unit.
  float getContentScaleX() const { return m_scaleX; }
  float getContentScaleY() const { return m_scaleY; }

  // ---- timing and stats
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_animationInterval; }
  void setDisplayStats(bool show) { m_displayStats = show; }
  bool isDisplayStats() const { return m_displayStats; }
  unsigned getTotalFrames() const { return m_totalFrames; }
  // The dt of the current (or last) frame.
  float getDeltaTime() const { return m_deltaTime; }

  // ---- scenes
  // Makes `scene` the running scene at once (it enters now); use replaceScene when one is running.
  void runWithScene(Scene* scene);
  // These take effect in the transition step of the next frame. A scene that leaves the stack
  // (replaced or popped) exits and is cleaned up; a scene pushed under another only exits and
  // comes back with its timers and actions. Replacing with the running scene does nothing, and a
  // push and a pop in one frame leave the running scene alone. A change that arrives while a
  // transition runs completes that transition at once (its outgoing scene exits, its incoming one
  // finishes entering, input comes back), then applies to the incoming scene; a transition
  // always fades out the scene that runs when it starts.
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  // Popping the last scene ends the loop.
  void popScene();
  void popToRootScene();
  Scene* getRunningScene() const { return m_runningScene; }
  Scene* getNextScene() const { return m_nextScene; }
  size_t getSceneCount() const { return m_scenes.size(); }
  // True once the last scene was popped or end() was called; mainLoop does nothing after that.
  bool isEnded() const { return m_ended; }
  void end();

  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }

  // One frame: the perform-on-main-thread queue, then timers, then actions, then the scene change
  // or transition step, then the autorelease pool.
  void mainLoop(float dt);

 private:
  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  void updateResolution();
  void setNextScene();
  void stepTransition(float dt);
  void finishTransition(TransitionScene* transition);
  bool isOnStack(const Scene* scene) const;
  void purge();

  static std::atomic<Director*> s_instance;

  Scheduler* m_scheduler = nullptr;
  ActionManager* m_actionManager = nullptr;
  EventDispatcher* m_eventDispatcher = nullptr;

  bool m_hasView = false;
  std::string m_viewTitle;
  Size m_frameSize{720.0f, 1280.0f};
  Size m_designSize{720.0f, 1280.0f};
  Size m_winSize{720.0f, 1280.0f};
  ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;

  double m_animationInterval = 1.0 / 60.0;
  bool m_displayStats = false;
  bool m_animating = true;
  unsigned m_totalFrames = 0;
  float m_deltaTime = 0.0f;

  std::vector<Scene*> m_scenes;  // retained
  Scene* m_runningScene = nullptr;  // retained
  Scene* m_nextScene = nullptr;  // retained
  bool m_purgeRequested = false;
  bool m_ended = false;
};

}  // namespace platform
