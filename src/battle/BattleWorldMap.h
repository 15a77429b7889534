#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "uikit/PopUI.h"

class BattleWorldMapAlert;

namespace platform {
class ScrollView;
class Sprite;
}  // namespace platform

// The chapter world map: three pages side by side in a horizontal scroll view with 55 cards,
// maps 1001 to 1055. A card opens once the player's copy progress and level allow it; a locked
// card is greyed with a padlock and the card being fought carries crossed swords. A card's press
// opens BattleWorldMapAlert, whose enter hands the card, tagged with the map's copy id, to the
// opener's handler with code 1002.
class BattleWorldMap : public PopUI {
 public:
  static constexpr int FIRST_MAP = 1001;
  static constexpr int LAST_MAP = 1055;
  static constexpr int ENTER_CODE = 1002;
  static constexpr int MAX_CLOUDS = 50;
  static constexpr int LEFT_TAG = 1;
  static constexpr int RIGHT_TAG = 2;

  static BattleWorldMap* create(int page);
  bool init(int page);

  // Locks, greys and the fighting sign from the player's progress, level and stage.
  void refreshData();
  void changeMap();
  int getPage() const { return m_Page; }
  void setPage(int page) { m_Page = page < 1 ? 1 : page > 3 ? 3 : page; }

  // The page (1 to 3) of a map number and the map numbers of a page.
  static int pageOfMap(int mapNumber);
  static int firstMapOf(int page);
  static int cardCountOf(int page);
  // Whether a map is open for a progress and a level.
  static bool isOpen(int mapNumber, int32_t progress, int level);

  // The card of a map number, or null.
  platform::ControlButton* getCard(int mapNumber) const;
  bool isLocked(int mapNumber) const;
  int getCurrentMap() const { return m_CurrentMap; }
  BattleWorldMapAlert* getAlert() const { return m_Alert; }
  int getCloudCount(int page) const { return m_Clouds[static_cast<size_t>(page - 1)]; }

  // Called with the pressed card and the event code.
  std::function<void(platform::Node* card, int code)> m_EnterHandler;

  void onExit() override;

 protected:
  platform::Size getSize() override;
  platform::Node* getBackground() override { return nullptr; }
  platform::Node* getTitleBg() override { return nullptr; }

 private:
  struct Card {
    int mapNumber = 0;
    platform::ControlButton* button = nullptr;  // child of its page picture
    platform::Node* lock = nullptr;             // grey copy and padlock, child of the page
    bool open = false;
  };

  void buildPages();
  void onCard(int mapNumber);
  void addClouds();
  void scrollToCurrentCard();

  int m_Page = 0;
  int m_Shown = 0;  // the page on display; 0 before the first changeMap
  platform::ScrollView* m_View = nullptr;
  std::array<platform::Sprite*, 3> m_Pages{};
  std::vector<Card> m_Cards;
  std::array<int, 3> m_Clouds{};
  int m_CurrentMap = 0;
  platform::Node* m_Sign = nullptr;
  platform::ControlButton* m_Left = nullptr;
  platform::ControlButton* m_Right = nullptr;
  BattleWorldMapAlert* m_Alert = nullptr;  // on the scene while open
  std::mt19937 m_Random;
};
