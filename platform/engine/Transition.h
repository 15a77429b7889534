#pragma once

#include "platform/base/Color.h"
#include "platform/engine/Scene.h"

namespace platform {

// A scene that stands in for the running scene while it changes to `inScene` over `duration`
// seconds. The incoming scene enters when the transition starts and finishes its enter transition
// when the transition ends; the outgoing scene exits then (the director cleans it up when it left
// the stack). Touches and keys are off meanwhile.
class TransitionScene : public Scene {
 public:
  bool initWithDuration(float duration, Scene* inScene);

  Scene* getInScene() const { return m_inScene; }
  Scene* getOutScene() const { return m_outScene; }
  float getDuration() const { return m_duration; }
  // 0 at the start, 1 at the end.
  float getProgress() const;
  bool isFinished() const { return m_finished; }

  // Called by the director once a frame; returns true once the transition is over.
  bool step(float dt);

  void onEnter() override;
  void onExit() override;
  void describe(NodeDescription& out) const override;

 protected:
  ~TransitionScene() override;
  // How the two scenes show at `progress` (0..1). Headless, nothing is drawn; the snapshot
  // renderer reads the progress.
  virtual void updateProgress(float progress);

 private:
  friend class Director;
  // The director sets the outgoing scene when the transition starts.
  void setOutScene(Scene* scene);

  Scene* m_inScene = nullptr;   // retained
  Scene* m_outScene = nullptr;  // retained
  float m_duration = 0.0f;
  double m_elapsed = 0.0;
  bool m_finished = false;
};

// The outgoing scene fades out while the incoming one fades in.
class TransitionCrossFade : public TransitionScene {
 public:
  static TransitionCrossFade* create(float duration, Scene* scene);
};

// The outgoing scene fades to a colour (black by default), then the incoming one fades in from it.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  const Color3B& getFadeColor() const { return m_fadeColor; }

 private:
  Color3B m_fadeColor = Color3B::BLACK;
};

}  // namespace platform
