#include "battle/OffLineBattleStatisticsUI.h"

#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"

OffLineBattleStatisticsUI* OffLineBattleStatisticsUI::create(ResOffLineResultMessage* result) {
  return platform::createWithInit<OffLineBattleStatisticsUI>(result);
}

bool OffLineBattleStatisticsUI::init(ResOffLineResultMessage* result) {
  if (result == nullptr) return false;
  m_TitleFrame = result->value1 != 0 ? "quiteFightReport.png" : "littleFightReport.png";
  return PopUI::init();
}

platform::Node* OffLineBattleStatisticsUI::getTitle() { return platform::Sprite::createWithSpriteFrameName(m_TitleFrame); }
