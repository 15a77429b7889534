/*
 * Turns the pieces of a log line into rich text and hands them to the lower battle panel, creating
 * the widgets only when the line is due.
 */
#include "battle/BattleLogLine.h"

#include "battle/BattleViews.h"
#include "hub/GameBattleUI.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/RichText.h"

namespace {

// Looks the panel up again, since BattleViews may have changed while a delayed line was waiting.
void addNow(const std::vector<BattleLogPiece>& pieces) {
  GameBattleUI* panel = BattleViews::m_GameBattleUI;
  if (panel == nullptr || pieces.empty()) return;
  std::vector<platform::RichElementText*> elements;
  for (const BattleLogPiece& piece : pieces) {
    elements.push_back(platform::RichElementText::create(0, piece.color, 255, piece.text, BattleLogLine::FONT,
                                                         BattleLogLine::FONT_SIZE));
  }
  panel->addBattleLog(elements);
}

}  // namespace

namespace BattleLogLine {

void add(const std::vector<BattleLogPiece>& pieces, float delay) {
  GameBattleUI* panel = BattleViews::m_GameBattleUI;
  if (panel == nullptr || pieces.empty()) return;
  if (delay <= 0.0f) {
    addNow(pieces);
    return;
  }
  // The callback keeps its own copy of the pieces, as the caller's vector may be gone when the
  // delay ends.
  panel->runAction(platform::Sequence::create(platform::DelayTime::create(delay),
                                              platform::CallFunc::create([pieces] { addNow(pieces); })));
}

}  // namespace BattleLogLine
