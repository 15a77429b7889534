/*
 * Declares actions that do their work at a single point in time. Their parameters are fixed by
 * init() and kept for later runs, so one object can be started again inside a repeat.
 */
#pragma once

#include <functional>

#include "platform/base/Geometry.h"
#include "platform/engine/Action.h"

namespace platform {

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;

 private:
  // An absolute position passed to setPosition(), not an offset from where the target stands.
  Vec2 m_position;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;

 private:
  bool m_cleanup = true;
};

// Runs its function without looking at the target.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  bool init(std::function<void()> function);
  void update(float t) override;

 private:
  // Held as long as the action lives, so whatever the function captures by reference or pointer
  // must still exist when it runs.
  std::function<void()> m_function;
};

// Calls its function with the target.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  bool init(std::function<void(Node*)> function);
  void update(float t) override;

 private:
  std::function<void(Node*)> m_function;
};

}  // namespace platform
