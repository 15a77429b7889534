#include "hub/GameBattleUI.h"

#include "protocol/ChatMessages.h"

namespace {
// Area tags, in BattleUIType order.
constexpr int kAreaTag = 100;
}  // namespace

bool GameBattleUI::init() {
  if (!platform::Layer::init()) return false;
  for (size_t i = 0; i < m_Areas.size(); ++i) {
    m_Areas[i] = platform::Layer::create();
    addChild(m_Areas[i], 0, kAreaTag + static_cast<int>(i));
  }
  return true;
}

void GameBattleUI::appendLine(int area, const std::vector<platform::RichElementText*>& pieces) {
  if (pieces.empty()) return;
  auto* line = platform::RichText::create();
  line->ignoreContentAdaptWithSize(true);
  for (auto* piece : pieces) {
    if (piece != nullptr) line->pushBackElement(piece);
  }
  m_Areas[static_cast<size_t>(area)]->addChild(line);
  m_Lines[static_cast<size_t>(area)].push_back(line);
}

void GameBattleUI::addBattleLog(const std::vector<platform::RichElementText*>& pieces) {
  appendLine(BATTLE_UI_LOG, pieces);
}

void GameBattleUI::addMsg(const std::vector<platform::RichElementText*>& pieces, BattleUIType channel) {
  int area = BATTLE_UI_GANG;
  if (channel == BATTLE_UI_PRIVATE || channel == BATTLE_UI_WORLD) area = channel;
  appendLine(area, pieces);
}

void GameBattleUI::ReciveChatMsg(ResMsgMessage* message) {
  // FIXME: the chat rules (channels, names, filters) come with the hub's chat panel.
  (void)message;
}

const std::vector<platform::RichText*>& GameBattleUI::getLines(BattleUIType area) const {
  size_t index = static_cast<size_t>(area);
  if (index >= m_Lines.size()) index = BATTLE_UI_LOG;
  return m_Lines[index];
}
