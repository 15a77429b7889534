#pragma once

#include "platform/engine/Ref.h"

namespace platform {

class Node;

// An action changes its target over time. The action manager starts it with its target, steps it
// every frame while the target is not paused and drops it once it is done. Main thread only.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual void startWithTarget(Node* target);
  // Called when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  // Advances by `dt` seconds.
  virtual void step(float dt);
  // Applies progress `t`, 0 at the start and 1 at the end.
  virtual void update(float t);
  virtual bool isDone() const;

  Node* getTarget() const { return m_target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Action() = default;
  ~Action() override = default;

  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;

 private:
  int m_tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration < 0.0f ? 0.0f : duration; }

 protected:
  float m_duration = 0.0f;
};

// Completes in the step it first runs.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return m_done; }

 protected:
  bool m_done = false;
};

// Runs over a duration; a zero duration completes in its first step.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return m_elapsed; }

 protected:
  double m_elapsed = 0.0;
};

// Time comparisons allow for float frame steps: 18 steps of 1/60 s make 0.3 s.
constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace platform
