#include "inventory/GridTap.h"

#include <utility>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Node.h"

using namespace platform;

void GridTap::listen(Node* owner, Node* target, std::function<bool()> accepts, std::function<void(const Vec2&)> tap) {
  m_Listener = EventListenerTouchOneByOne::create();
  m_Listener->setSwallowTouches(false);
  m_Listener->onTouchBegan = [this, accepts = std::move(accepts)](Touch*, Event*) {
    m_Move = Vec2(0, 0);
    return accepts();
  };
  m_Listener->onTouchMoved = [this](Touch* touch, Event*) { m_Move = m_Move + touch->getDelta(); };
  m_Listener->onTouchEnded = [this, tap = std::move(tap)](Touch* touch, Event*) {
    if (m_Move.length() < SLOP) tap(touch->getLocation());
  };
  owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, target != nullptr ? target : owner);
}

void GridTap::stop(Node* owner) {
  if (m_Listener == nullptr) return;
  owner->getEventDispatcher()->removeEventListener(m_Listener);
  m_Listener = nullptr;
}
