#pragma once

#include <string>

#include "uikit/PopUI.h"

namespace platform {
class Label;
}
class Message;

// The team copies. Mode 0 lists the fifteen copies (locked below their entry level), the
// challenges left today, the purchase of one more and the suit gallery; an open copy opens a
// second instance in mode 1, where the player picks one of five difficulties, reads its rewards
// and starts the fight. A battle result of a team copy then switches to the battle scene.
class TeamCityUI : public PopUI {
 public:
  static constexpr int LIST = 0;
  static constexpr int DIFFICULTY = 1;
  static constexpr int CLOSE_TAG = 5;
  static constexpr int BUY_TAG = 10;
  static constexpr int FIGHT_TAG = 15;
  static constexpr int CANCEL_TAG = 20;
  static constexpr int SUITS_TAG = 25;
  static constexpr int COPY_TAG_BASE = 2000;
  static constexpr int COPIES = 15;
  static constexpr int LEVEL_TAG_BASE = 300;
  static constexpr int GLOW_TAG = 120;
  static constexpr int DAILY_CHALLENGES = 4;
  static constexpr int MOST_PURCHASES = 3;

  TeamCityUI() = default;
  static TeamCityUI* create(int mode, int copy);
  bool init(int mode, int copy);

  void refreshData();
  void refreshMapBtns();
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  // Challenges left today: 4 - attribute 90 while that is positive, else 0.
  static int remainingChallenges();
  // The game copy id of a copy box tag (2000 to 2014) at a difficulty (1 to 5).
  static int gameCopyId(int copyTag, int difficulty) { return copyTag * 100 + difficulty; }

  int getFirst() const { return m_Mode; }
  int getSecond() const { return m_Copy; }
  int getDifficulty() const { return m_Difficulty; }
  platform::Label* getRemainingLabel() const { return m_Remaining; }
  platform::Label* getDescription() const { return m_Description; }
  platform::Node* getCopyList() const { return m_CopyList; }

 protected:
  ~TeamCityUI() override = default;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 1000.0f); }

 private:
  void buildList(platform::Node* board);
  void buildDifficulty(platform::Node* board);
  platform::Node* addCityBox(const platform::Vec2& position, const std::string& picture, const std::string& name,
                             int entryLevel, int shownLevel, int tag, bool doubled);
  void onBattleResult(Message* message);

  int m_Mode = LIST;
  int m_Copy = 0;
  int m_Difficulty = 1;
  platform::Node* m_Board = nullptr;         // child
  platform::Node* m_CopyList = nullptr;      // mode 0: the scroll view
  platform::Label* m_Remaining = nullptr;    // mode 0 only
  platform::Label* m_Description = nullptr;  // mode 1 only
};
