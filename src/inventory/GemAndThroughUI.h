#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Dictionary.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

namespace platform {
class Label;
}

// The gem-resonance (kind 1) and meridian-through (kind 2) bonus popup over a set of equipment:
// the current level's bonus and condition, the next level's, and for the player's own gear what
// keeps the next resonance level out of reach. It keeps its own copies of the pieces it is given.
class GemAndThroughUI : public PopUI {
 public:
  static constexpr int GEM_KIND = 1;
  static constexpr int THROUGH_KIND = 2;
  static constexpr int CLOSE_TAG = 5;
  static constexpr int RAISE_TAG = 10;
  static constexpr int ENTRY_TAG_BASE = 700;  // + 0 to 2
  static constexpr int MAX_ENTRIES = 3;
  static constexpr int FULL_HOLES = 4;
  static constexpr int POSITIONS = 9;
  static constexpr int THROUGH_ROW_BASE = 100;
  static constexpr float BUTTON_PAUSE = 0.5f;

  // One entry of what holds the next level back: a worn piece, or a position with nothing worn.
  struct Holdback {
    int64_t pieceId = 0;  // 0 for an empty position
    int position = 0;
  };
  // At `level` (of `maxLevel`), the entries for the worn pieces given, at most three.
  static std::vector<Holdback> holdbacks(int level, int maxLevel, const std::vector<EquipInfo*>& worn);
  static std::string positionCaption(int position);

  static GemAndThroughUI* create(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value);
  bool init(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value);

  // Kind 2 only: the four texts of the meridians' level again.
  void refresh();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  int getKind() const { return m_Kind; }
  int getValue() const { return m_Value; }
  int getLevel() const { return m_Level; }
  const std::vector<std::unique_ptr<EquipInfo>>& getEquips() const { return m_Equips; }
  const std::vector<Holdback>& getHoldbacks() const { return m_Holdbacks; }

 protected:
  platform::Size getSize() override;
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;

 private:
  void buildGems();
  void buildThrough();
  platform::Node* addPanel(const platform::Size& outer, const platform::Size& inner);

  int m_Kind = 0;
  int m_Value = 0;
  int m_Level = 0;
  bool m_OtherPlayer = false;
  std::vector<std::unique_ptr<EquipInfo>> m_Equips;
  std::vector<Holdback> m_Holdbacks;
  platform::RefPtr<platform::Dictionary> m_LsData;
  platform::Label* m_Texts[4] = {};  // kind 2: bonus, condition, next bonus, next condition
};
