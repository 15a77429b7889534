#pragma once

#include <array>
#include <vector>

#include "platform/engine/Layer.h"
#include "platform/labels/RichText.h"

struct ResMsgMessage;

// The lower panel's layout kind; also keys GlobalData's recent chat partners.
enum BattleUIType {
  BATTLE_UI_LOG = 0,
  BATTLE_UI_WORLD = 1,
  BATTLE_UI_GANG = 2,
  BATTLE_UI_PRIVATE = 3,
};

// The lower battle panel: battle log and chat channels. GlobalData keeps one for a whole login and
// the scenes move it between them.
//
// FIXME: only the line areas are here so far; buttons, input row, map plate, guild plates and the
// boss panel come with the hub's panel.
class GameBattleUI : public platform::Layer {
 public:
  PLATFORM_CREATE_FUNC(GameBattleUI)
  bool init() override;

  // One line in the battle-log area; an empty list does nothing.
  void addBattleLog(const std::vector<platform::RichElementText*>& pieces);
  // One line in a chat area: 3 private, 1 world, anything else the guild area. Empty lists do
  // nothing.
  void addMsg(const std::vector<platform::RichElementText*>& pieces, BattleUIType channel);
  // A chat line from the server; the message stays the caller's.
  void ReciveChatMsg(ResMsgMessage* message);

  // The lines an area shows now, oldest first.
  const std::vector<platform::RichText*>& getLines(BattleUIType area) const;

 private:
  void appendLine(int area, const std::vector<platform::RichElementText*>& pieces);

  std::array<platform::Layer*, 4> m_Areas{};
  std::array<std::vector<platform::RichText*>, 4> m_Lines;
};
