/*
 * Slots add themselves to one shared registry as they are constructed and leave it on destruction,
 * so Switchboard::slots() lists them in construction order.
 */
#include "uikit/Switchboard.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace {

std::vector<const SwitchboardSlotBase*>& registry() {
  // Being local to the function, the list exists before the first slot's constructor pushes to it,
  // whatever the start-up order.
  static std::vector<const SwitchboardSlotBase*> slots;
  return slots;
}

}  // namespace

SwitchboardSlotBase::SwitchboardSlotBase(const char* name) : m_name(name) { registry().push_back(this); }

SwitchboardSlotBase::~SwitchboardSlotBase() {
  auto& slots = registry();
  slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

void SwitchboardSlotBase::logEmpty() const { platform::log("switchboard: nothing fills %s", m_name); }

Switchboard& Switchboard::get() {
  // Never destroyed, so that a slot outlives every screen that calls it at exit.
  static Switchboard* board = new Switchboard();
  return *board;
}

const std::vector<const SwitchboardSlotBase*>& Switchboard::slots() const { return registry(); }
