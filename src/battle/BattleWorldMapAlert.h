#pragma once

#include <functional>

#include "uikit/PopUI.h"

// The card's popup on the world map: enter the map, or why it is locked.
class BattleWorldMapAlert : public PopUI {
 public:
  enum ALERTTYPE { ENTER = 1, LOCKED = 2 };
  static constexpr int BUTTON_TAG = 10;

  static BattleWorldMapAlert* create(int type, int mapNumber);
  bool init(int type, int mapNumber);

  int getType() const { return m_Type; }
  int getMapNumber() const { return m_MapNumber; }
  // The opener's enter action (type 1 only, when no contest battle is on).
  std::function<void()> m_EnterCallback;

  // The level the map before `mapNumber` asks for (of map 1001 itself for the first).
  static int requiredLevel(int mapNumber);

 protected:
  platform::Size getSize() override;
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void onButton();

  int m_Type = ENTER;
  int m_MapNumber = 0;
};
