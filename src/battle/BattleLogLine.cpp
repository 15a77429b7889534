#include "battle/BattleLogLine.h"

#include "core/GlobalData.h"
#include "hub/GameBattleUI.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/RichText.h"

namespace {

void addNow(const std::vector<BattleLogPiece>& pieces) {
  GlobalData* data = GlobalData::getInstance();
  if (data->m_GameBattleUI == nullptr || pieces.empty()) return;
  std::vector<platform::RichElementText*> elements;
  for (const BattleLogPiece& piece : pieces) {
    elements.push_back(platform::RichElementText::create(0, piece.color, 255, piece.text, BattleLogLine::FONT,
                                                         BattleLogLine::FONT_SIZE));
  }
  data->m_GameBattleUI->addBattleLog(elements);
}

}  // namespace

namespace BattleLogLine {

void add(const std::vector<BattleLogPiece>& pieces, float delay) {
  GameBattleUI* panel = GlobalData::getInstance()->m_GameBattleUI;
  if (panel == nullptr || pieces.empty()) return;
  if (delay <= 0.0f) {
    addNow(pieces);
    return;
  }
  panel->runAction(platform::Sequence::create(platform::DelayTime::create(delay),
                                              platform::CallFunc::create([pieces] { addNow(pieces); })));
}

}  // namespace BattleLogLine
