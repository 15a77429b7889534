#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uikit/PopUI.h"

class Message;
struct PlayerInfo;
struct TeamPlayer;

// The matching popup of a player without a full team: up to nine players the server offers,
// three to a row, each head opening the player's profile (the team scene handles the answer);
// buttons ask for a new list, open the team-seeking list and the battle partners. It owns copies
// of the last list.
class TeamMatchingUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int REQUESTS_TAG = 10;
  static constexpr int AGAIN_TAG = 20;
  static constexpr int PARTNERS_TAG = 30;
  static constexpr int BOX_TAG_BASE = 1000;
  static constexpr int MAX_BOXES = 9;
  static constexpr float PARTNERS_REENABLE_SECONDS = 2.0f;

  TeamMatchingUI() = default;
  static TeamMatchingUI* create(PlayerInfo* player, int kind);
  bool init(PlayerInfo* player, int kind);

  void refreshData();
  platform::Node* getOnePlayBox(int index);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // Where box i goes, from the board's bottom-left corner.
  static platform::Vec2 boxPosition(int index);

  size_t getCandidateCount() const { return m_Candidates.size(); }
  platform::Node* getEmptyPanel() const { return m_EmptyPanel; }
  platform::Node* getBoard() const { return m_Board; }

 protected:
  ~TeamMatchingUI() override = default;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 980.0f); }

 private:
  void onCandidates(Message* message);
  void ask();

  int m_Kind = 0;
  platform::Node* m_Board = nullptr;       // child
  platform::Node* m_EmptyPanel = nullptr;  // child of the board
  std::vector<std::unique_ptr<TeamPlayer>> m_Candidates;
};
