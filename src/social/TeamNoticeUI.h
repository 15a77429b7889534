#pragma once

#include <string>

#include "uikit/PopUI.h"

struct TeamPlayer;

// The team board (mode 1): one message line per member, the player's own replaced through the
// text input; and the team rules (mode 2), fixed texts only. Opening either tells the server the
// board has been read once attribute 67 is set.
//
// The board reads the members from the team store when it is built and keeps nothing of them.
// The text input finds the own row by the names and tags below and updates it in place.
class TeamNoticeUI : public PopUI {
 public:
  static constexpr int BOARD = 1;
  static constexpr int RULES = 2;
  static constexpr int CLOSE_TAG = 5;
  static constexpr int UPDATE_TAG = 50;
  static constexpr int OWN_ROW_TAG = 150;
  static constexpr int OWN_MESSAGE_TAG = 50;
  static constexpr const char* NAME = "noticeUi";
  static constexpr const char* PANEL_NAME = "messageBg";

  TeamNoticeUI() = default;
  static TeamNoticeUI* create(int mode);
  bool init(int mode);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  // One board row of a member, 532 x 172.
  platform::Node* getOneRule(const TeamPlayer* member);

  int getMode() const { return m_Mode; }
  platform::Node* getPanel() const { return m_Panel; }

 protected:
  ~TeamNoticeUI() override = default;

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override;

 private:
  void buildBoard(platform::Node* board);
  void buildRules(platform::Node* board);

  int m_Mode = BOARD;
  platform::Node* m_Panel = nullptr;  // child
};
