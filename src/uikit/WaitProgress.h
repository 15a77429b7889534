#pragma once

#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"

// The modal spinner shown while a request is outstanding. One instance for the process, created
// on first use; it swallows every touch while on screen and gives up after 15 s, running the
// running scene's time-out hook (SceneBase::onWaitProgressTimeout) before it leaves.
class WaitProgress : public platform::Layer {
 public:
  enum State { WPNormal = 0, WPReadyShow = 1, WPShow = 2 };

  static constexpr int TAG = 8888888;
  static constexpr int SPINNER_TAG = 20;
  static constexpr float TIMEOUT_SECONDS = 15.0f;
  static constexpr float TURN_SECONDS = 0.2f;
  static constexpr float TURN_DEGREES = 45.0f;

  // Adds the spinner to the running scene unless it is already showing or waiting to show.
  static WaitProgress* Show();
  static void Close();

  // The instance, or null before the first Show.
  static WaitProgress* getInstance() { return instance; }
  // Releases the instance (application exit, and tests between cases).
  static void destroyInstance();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  State getState() const { return m_State; }

  WaitProgress() = default;

 private:
  void onTimeout();

  static WaitProgress* instance;

  State m_State = WPNormal;
  platform::EventListenerTouchOneByOne* m_TouchListener = nullptr;
};
