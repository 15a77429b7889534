/*
 * Declares the easing wrappers. The base class handles the inner action's lifetime and control,
 * and a concrete class adds only a create() and its curve in ease(). Since a wrapper is itself an
 * ActionInterval, it can be put in a Sequence or wrapped again.
 */
#pragma once

#include "platform/engine/ActionInterval.h"

namespace platform {

// Runs an inner action with its progress reshaped by an easing curve.
class ActionEase : public ActionInterval {
 public:
  // Returns false on null; otherwise it must have succeeded before start, stop or update, which
  // use the inner action unchecked.
  bool init(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return m_inner; }

 protected:
  ~ActionEase() override;
  // Maps linear progress to eased progress; update() calls it only for t below 1.
  virtual float ease(float t) const = 0;

  ActionInterval* m_inner = nullptr;  // retained
};

// The rate is an exponent: 1 leaves the progress linear in the three curves below, and larger
// values bend it more.
class EaseRateAction : public ActionEase {
 public:
  bool init(ActionInterval* inner, float rate);
  float getRate() const { return m_rate; }

 protected:
  float m_rate = 2.0f;
};

class EaseIn : public EaseRateAction {
 public:
  static EaseIn* create(ActionInterval* inner, float rate);

 protected:
  float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
 public:
  static EaseOut* create(ActionInterval* inner, float rate);

 protected:
  float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
 public:
  static EaseInOut* create(ActionInterval* inner, float rate);

 protected:
  float ease(float t) const override;
};

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* inner);

 protected:
  float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* inner);

 protected:
  float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* inner);

 protected:
  float ease(float t) const override;
};

}  // namespace platform
