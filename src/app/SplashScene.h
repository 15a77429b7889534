#pragma once

#include "platform/engine/Scene.h"

// The first scene: the splash picture for two seconds, then a 0.3 s cross-fade to the loading
// scene. Its sheet's texture goes with it.
class SplashScene : public platform::Scene {
 public:
  static constexpr float SHOW_SECONDS = 2.0f;
  static constexpr float FADE_SECONDS = 0.3f;

  static SplashScene* create();
  bool init() override;
  void onEnter() override;

  // Replaces the running scene by the first-launch loading scene.
  void tickState(float dt);

  SplashScene();

 protected:
  ~SplashScene() override;
};
