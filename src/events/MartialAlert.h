#pragma once

#include <cstdint>
#include <memory>

#include "platform/widgets/ControlButton.h"
#include "protocol/CommonRecords.h"
#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

// The bracket's popup for taking part without fighting: cheering a first-stage player (for
// 2,000,000 silver, a health bonus for that player) or betting on one of a match's two players.
// It keeps its own copies of the players it shows.
class MartialAlert : public PopUI {
 public:
  MartialAlert() = default;
  enum ALERTTYPE { CHEER = 0, GUESS = 1 };
  static constexpr int CHEER_TAG = 1;
  static constexpr int CANCEL_TAG = 2;
  static constexpr int GUESS_FIRST_TAG = 3;
  static constexpr int GUESS_SECOND_TAG = 4;
  static constexpr int CHEER_ACCEPTED = 84;
  static constexpr int GUESS_ACCEPTED = 86;
  static constexpr int64_t CHEER_COST = 2000000;

  // Whether the player's silver pays for a cheer.
  static bool canPayCheer(int64_t silver) { return silver >= CHEER_COST; }

  // `second` is not used for a cheer.
  static MartialAlert* create(ALERTTYPE kind, const WulinPlayer* first, const WulinPlayer* second);
  bool init(ALERTTYPE kind, const WulinPlayer* first, const WulinPlayer* second);

  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  ALERTTYPE getKind() const { return m_Kind; }

 protected:
  platform::Size getSize() override { return platform::Size(656, 616); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void buildCheer(platform::Node* content);
  void buildGuess(platform::Node* content);

  ALERTTYPE m_Kind = CHEER;
  bool m_Done = false;  // closing after a success
  std::unique_ptr<WulinPlayer> m_First;
  std::unique_ptr<WulinPlayer> m_Second;
  PendingRequest m_Wait{this};
};
