/*
 * Separates taps from drags on a scrolling grid and finds the cell under a tap. listen adds up the
 * finger's movement in m_Move, which starts from zero at each touch, and calls tap only when the
 * total stays short. The tap's world position is what cellAt expects, and pulse then marks the
 * chosen cell.
 */
#include "inventory/GridTap.h"

#include <utility>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Node.h"
#include "platform/widgets/ScrollView.h"

using namespace platform;

// The listener's callbacks capture this, so the GridTap must stay alive until stop has removed
// them.
void GridTap::listen(Node* owner, Node* target, std::function<bool()> accepts, std::function<void(const Vec2&)> tap) {
  m_Listener = EventListenerTouchOneByOne::create();
  m_Listener->setSwallowTouches(false);
  m_Listener->onTouchBegan = [this, accepts = std::move(accepts)](Touch*, Event*) {
    m_Move = Vec2(0, 0);
    return accepts();
  };
  // The deltas add up as vectors: moves of (6,0) and (0,7) give about 9.2, still a tap under SLOP,
  // while (8,0) and (0,8) give about 11.3, a drag.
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

Node* GridTap::cellAt(ScrollView* scroll, Node* container, const std::vector<Node*>& cells, const Vec2& world,
                      const std::function<bool(Node*)>& hittable) {
  if (scroll == nullptr || container == nullptr) return nullptr;
  const Vec2 inView = scroll->convertToNodeSpace(world);
  const Size view = scroll->getViewSize();
  if (!Rect(0, 0, view.width, view.height).containsPoint(inView)) return nullptr;
  const Vec2 inContainer = container->convertToNodeSpace(world);
  for (Node* cell : cells) {
    if ((!hittable || hittable(cell)) && cell->getBoundingBox().containsPoint(inContainer)) return cell;
  }
  return nullptr;
}

void GridTap::pulse(Node* cell) {
  // A second tap may land in mid-swell; without the stop and the reset to 1.0 two scale actions
  // would run together.
  cell->stopAllActions();
  cell->setScale(1.0f);
  cell->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f), nullptr));
}
