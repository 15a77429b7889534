#include "hub/ActivitiesUI.h"

#include "platform/sprites/Sprite.h"

ActivitiesUI* ActivitiesUI::create(char kind, int activityId) {
  return platform::createWithInit<ActivitiesUI>(kind, activityId);
}

bool ActivitiesUI::init(char kind, int activityId) {
  m_Kind = kind;
  m_ActivityId = activityId;
  return PopUI::init();
}

platform::Node* ActivitiesUI::getTitle() { return platform::Sprite::createWithSpriteFrameName(getTitleFrame()); }
