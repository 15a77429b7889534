/*
 * Defines the engine's event names and the position tracking of a touch.
 */
#include "platform/engine/Event.h"

namespace platform {

const char* const EVENT_RENDERER_RECREATED = "event_renderer_recreated";
const char* const EVENT_COME_TO_BACKGROUND = "event_come_to_background";
const char* const EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

Touch::Touch(int id, const Vec2& location)
    : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

// The order matters: from 10 to 14 to 20, the previous location is 14 and the delta 6.
void Touch::moveTo(const Vec2& location) {
  m_previousLocation = m_location;
  m_location = location;
}

}  // namespace platform
