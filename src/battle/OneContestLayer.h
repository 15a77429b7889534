#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "protocol/ArenaMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

class PageHandlers;

namespace platform {
class Label;
}  // namespace platform

// The solo contest page of the contest scene: the player's rank, fight power and the reward of
// that rank, the first-placed player, three candidates to challenge, the challenge count with
// its purchase, and the challenge log.
//
// The page keeps its own copies of the candidates, taken whenever the scene hands it a new list,
// so a list the dispatcher replaced never shows through.
class OneContestLayer : public TabLayer {
 public:
  static constexpr int FIRST_HEAD_TAG = 50;
  static constexpr int HEAD_TAG_STEP = 10;        // candidate i's head: 10 * (i + 1)
  static constexpr int CHALLENGE_TAG_STEP = 100;  // candidate i's challenge: 100 * (i + 1)
  static constexpr int SHUFFLE_TAG = 400;
  static constexpr int LOG_TAG = 401;
  static constexpr int BUY_TAG = 500;
  static constexpr int CANDIDATES = 3;
  static constexpr float HOLD_SECONDS = 0.8f;
  static constexpr int64_t LAST_MADE_UP_ID = 9999;

  // Null when building fails.
  static OneContestLayer* create();
  bool init() override;

  // The daily reward of a solo rank, as two decimal texts.
  static void calculateAwardAndHonorByRank(int rank, int actorType, std::string& silver, std::string& honour);

  // false: the candidates; true, false: the own info then the first place; true, true: the first
  // place only.
  void refresh(bool mine, bool firstOnly);
  void refreshMyInfo();
  void refreshFirstInfo();
  void refreshCandidatesInfo();
  void refreshRemaining();
  // Takes copies of the dispatcher's candidate list.
  void setCandidates(const std::vector<std::unique_ptr<AreaBean>>& candidates);

  void onChallenge(platform::Ref* sender);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onExit() override;

  const std::vector<std::unique_ptr<AreaBean>>& getCandidates() const { return m_Candidates; }
  platform::Node* getMyInfo() const { return m_MyInfo; }
  platform::Node* getFirstInfo() const { return m_FirstInfo; }
  platform::Node* getOtherLayer() const { return m_OtherLayer; }
  platform::Label* getRemaining() const { return m_Remaining; }

  OneContestLayer();

 protected:
  ~OneContestLayer() override;

 private:
  void addMyInfo();
  void addFirstInfo();
  void addOtherLayer();
  void addBottomRow();
  platform::Node* getOneCandidate(int index);
  void onProfileButton(int tag);
  void onBuy();
  void onBattleResult(Message* message);

  float m_Height = 0;
  float m_Scale = 1;
  platform::Node* m_MyInfo = nullptr;      // child
  platform::Node* m_FirstInfo = nullptr;   // child
  platform::Node* m_OtherLayer = nullptr;  // child
  platform::Label* m_Remaining = nullptr;  // child
  std::vector<std::unique_ptr<AreaBean>> m_Candidates;
  std::unique_ptr<PageHandlers> m_Handlers;
  PendingRequest m_ProfileAsk;
  PendingRequest m_ChallengeAsk;
};
