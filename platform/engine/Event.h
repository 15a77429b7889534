#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/engine/Ref.h"

namespace platform {

class Node;

// One finger. Locations are in design units (world space, y up).
class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location);

  int getId() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previousLocation; }
  Vec2 getStartLocation() const { return m_startLocation; }
  // Movement since the previous event of this touch.
  Vec2 getDelta() const { return m_location - m_previousLocation; }
  void moveTo(const Vec2& location);

 private:
  int m_id;
  Vec2 m_location;
  Vec2 m_previousLocation;
  Vec2 m_startLocation;
};

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };

  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;

  Type getType() const { return m_type; }
  // Listeners after the current one do not receive this event.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  // The node of the listener being called (null for fixed-priority listeners).
  Node* getCurrentTarget() const { return m_currentTarget; }
  void setCurrentTarget(Node* target) { m_currentTarget = target; }

 private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::TOUCH), m_code(code), m_touches(std::move(touches)) {}
  EventCode getEventCode() const { return m_code; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }

 private:
  EventCode m_code;
  std::vector<Touch*> m_touches;
};

// Key codes the game reads. The Android back key arrives as KEY_BACK.
enum class KeyCode : int {
  KEY_NONE = 0,
  KEY_ESCAPE = 6,
  KEY_BACK = 6,
  KEY_BACKSPACE = 7,
  KEY_MENU = 15,
  KEY_ENTER = 35,
  KEY_SPACE = 59,
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_code(code), m_pressed(pressed) {}
  KeyCode getKeyCode() const { return m_code; }
  bool isPressed() const { return m_pressed; }

 private:
  KeyCode m_code;
  bool m_pressed;
};

// The engine's own custom event names.
extern const char* const EVENT_RENDERER_RECREATED;
extern const char* const EVENT_COME_TO_BACKGROUND;
extern const char* const EVENT_COME_TO_FOREGROUND;

class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name) : Event(Type::CUSTOM), m_name(std::move(name)) {}
  const std::string& getEventName() const { return m_name; }
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }

 private:
  std::string m_name;
  void* m_userData = nullptr;
};

}  // namespace platform
