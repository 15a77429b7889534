/*
 * Handles the end of a Ref's life: deletion with the last reference, and a pool that gives up
 * handed-over references when drained.
 */
#include "platform/engine/Ref.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

Ref::~Ref() = default;

void Ref::releaseLast() {
  if (m_referenceCount == 0) {
    log("Ref::release on an object that has no reference left");
    return;
  }
  // Zeroed first, so a stray release from a destructor is logged instead of deleting twice.
  m_referenceCount = 0;
  delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
  std::vector<Ref*> due;
  // Destructors may autorelease more objects; those land in m_objects, leaving this loop's vector
  // intact.
  due.swap(m_objects);
  for (Ref* object : due) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace platform
