#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "events/model/WulinStateInfo.h"
#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ArenaMessages.h"
#include "uikit/PendingRequest.h"

class PageHandlers;
struct ResOtherPlayerMessage;

namespace platform {
class Scale9Sprite;
class ScrollView;
}  // namespace platform

// The convention page of the two preselection days: the player's opponents, Tuesday's sixteen
// above Wednesday's, each with a look at the opponent, a challenge while that day is open, or the
// result and its replay once fought; and the ways to the points ranking and the bracket.
class MartialLayerPreselection : public platform::Layer {
 public:
  MartialLayerPreselection();
  static constexpr int ROWS = 34;
  static constexpr float ROW_HEIGHT = 66.0f;
  static constexpr int ENTRIES = 32;
  static constexpr int VIEW_TAG_BASE = 110;
  static constexpr int CHALLENGE_TAG_BASE = 120;
  static constexpr int RANK_TAG = 100;
  static constexpr int BRACKET_TAG = 101;
  static constexpr int NOT_STARTED = 83;

  // The opponent entry a list row shows (row 0 at the bottom), or -1 for the two closing rows.
  static int entryOfRow(int row);

  static MartialLayerPreselection* create(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup);
  bool init(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup);

  void refreshData();
  void refreshData1();
  void refreshData2();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onBtnPlayerInfoTouch(platform::Ref* sender, platform::Control::EventType event);
  void onBtnChallengeTouch(platform::Ref* sender, platform::Control::EventType event);
  void onBtnVideoTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;
  void onExit() override;

  // Asked of the scene: the bracket of this group.
  std::function<void(FINAL_TYPE)> m_Callback;

  platform::ScrollView* getList() const { return m_List; }
  const std::vector<std::unique_ptr<WulinFightLog1>>& getFights() const { return m_Fights; }

 protected:
  ~MartialLayerPreselection() override;

 private:
  void showNotice(const std::string& text, int fontKind, bool centred);
  const WulinFightLog1* entry(int index) const;
  void onProfile(const ResOtherPlayerMessage* message);

  WulinStateInfo m_State;
  std::vector<std::unique_ptr<WulinFightLog1>> m_Fights;
  bool m_AwaitingProfile = false;
  std::unique_ptr<PageHandlers> m_Handlers;
  platform::ScrollView* m_List = nullptr;
  PendingRequest m_FightsWait;
  PendingRequest m_ProfileWait;
};
