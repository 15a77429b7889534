#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/engine/Action.h"

namespace platform {

// Runs its actions one after another; actions of zero duration complete in the step that reaches
// them.
class Sequence : public ActionInterval {
 public:
  // Null arguments at the end are ignored (a terminator); a null in between fails the create.
  template <typename... Actions>
  static Sequence* create(Actions... actions) {
    return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* createWithVector(std::vector<FiniteTimeAction*> actions);
  bool init(std::vector<FiniteTimeAction*> actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  ~Sequence() override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<double> m_starts;
  size_t m_current = 0;
  bool m_currentStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  template <typename... Actions>
  static Spawn* create(Actions... actions) {
    return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* createWithVector(std::vector<FiniteTimeAction*> actions);
  bool init(std::vector<FiniteTimeAction*> actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  ~Spawn() override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<bool> m_finished;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
};

// Runs its action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool isDone() const override;

 protected:
  ~Repeat() override;

 private:
  FiniteTimeAction* m_inner = nullptr;  // retained
  unsigned m_times = 0;
  unsigned m_completed = 0;
  bool m_innerRunning = false;
};

// Restarts its action whenever it ends; never done. A zero-length action runs once per frame.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 protected:
  ~RepeatForever() override;

 private:
  ActionInterval* m_inner = nullptr;  // retained
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 m_start;
  Vec2 m_end;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 m_start;
  Vec2 m_delta;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_startX = 1.0f, m_startY = 1.0f;
  float m_endX = 1.0f, m_endY = 1.0f;
};

// Degrees, clockwise.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaAngle);
  bool init(float duration, float deltaAngle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_start = 0.0f;
  float m_delta = 0.0f;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t m_from = 255;
  uint8_t m_to = 255;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint1;
  Vec2 controlPoint2;
};

// A cubic Bezier path from the current position through the two control points to the end.
class BezierTo : public ActionInterval {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 m_start;
  BezierConfig m_config;
};

// Anything with a settable percentage (a progress bar) can be the target of ProgressTo.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual float getPercentage() const = 0;
  virtual void setPercentage(float percentage) = 0;
};

// Moves the target's percentage from its current value to `percentage`. A target that is not a
// ProgressTarget is left alone.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ProgressTarget* m_progress = nullptr;
  float m_from = 0.0f;
  float m_to = 0.0f;
};

}  // namespace platform
