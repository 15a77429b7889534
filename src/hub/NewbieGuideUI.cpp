#include "hub/NewbieGuideUI.h"

#include <algorithm>

#include "uikit/PopUI.h"

NewbieGuideUI* NewbieGuideUI::create(platform::Node* parent, int step, platform::Node* target) {
  return platform::createWithInit<NewbieGuideUI>(parent, step, target);
}

bool NewbieGuideUI::init(platform::Node* parent, int step, platform::Node* target) {
  if (parent == nullptr || !platform::Layer::init()) return false;
  m_Step = step;
  m_Target = target;
  setName(NAME);
  // The pointer; a guide with children counts as active.
  addChild(platform::Node::create());
  int top = PopUI::Z_BASE;
  for (platform::Node* child : parent->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr) top = std::max(top, child->getTag());
  }
  parent->addChild(this, top + PopUI::Z_STEP, top + PopUI::Z_STEP);
  return true;
}
