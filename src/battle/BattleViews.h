#pragma once

#include <cstdint>

class BattleData;
class BattleManager;
class BattleSceneHeaderUI;
class GameBattleUI;
struct FigtLog;
struct Huihe;
struct VsInfoLog;

namespace platform {
class Node;
}  // namespace platform

// The two battle views that live for a whole login, the lower panel (chat, battle log, copy map)
// and the battle header, with what hangs on them: the battle model's nine log callbacks, which
// draw on them, and the node under the panel that carries the cultivation-buff countdown.
// GlobalData starts and ends a login without knowing them: the shell links its initData to build
// and its deleteObjects to release. Main thread.
class BattleViews {
 public:
  static GameBattleUI* m_GameBattleUI;           // retained; null outside a login
  static BattleSceneHeaderUI* m_BattleHeaderUI;  // retained; null outside a login
  static platform::Node* buffTimeNode;           // child of the panel; null whenever there is no panel

  // Both views (those of an earlier build go first, so a second build never leaks the first),
  // the log callbacks of the battle model, and the buff timer node under the panel.
  static void build();
  // Both views taken off their parents, released and cleared; the timer node goes with the panel.
  static void release();
  // The nine callbacks into the battle model's slots, replacing what is there; nothing when the
  // model has no battle player.
  static void installLogCallbacks(BattleManager& battle);

  // The one-second countdown of GlobalData::tickBuffTime on buffTimeNode (so it pauses while the
  // panel is off screen); nothing without the node.
  static void startBuffCountdown();
  static void stopBuffCountdown();

  // The log callbacks: the running battle log on the panel and the fight on the header; each does
  // without a view that is not there.
  static void showBattleCountdown(int32_t seconds);
  static void logSearchOpponent();
  static void logOpponentNotFound();
  static void showReadySpecialBattle();
  static void showFightLog(FigtLog* action);
  static void showBattleSceneName(BattleData* battle);
  static void logBattleResult(BattleData* battle);
  static void logBattleStart(VsInfoLog* wave);
  static void showBattleRound(Huihe* round);

  BattleViews() = delete;
};
