#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "protocol/ArenaMessages.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

class Message;
class PageHandlers;

namespace platform {
class Label;
}  // namespace platform

// The sect contest page of the contest scene: the player's rank in the sect ladder, the sect's
// top three with their titles, three opponents, the challenge count with its purchase, and the
// challenge log. The page keeps its own copies of the opponents; the top three are read from the
// sect store whenever they are drawn or tapped.
class MartialContestLayer : public TabLayer {
 public:
  static constexpr int RANK_TAG = 10;
  static constexpr int TOP_TAG_STEP = 10;        // top-three entry i: 10 * (i + 1)
  static constexpr int HEAD_TAG_BASE = 40;       // opponent i's head: 40 + 10 * i
  static constexpr int CHALLENGE_TAG_STEP = 100;  // opponent i's challenge: 100 * (i + 1)
  static constexpr int SHUFFLE_TAG = 400;
  static constexpr int LOG_TAG = 401;
  static constexpr int BUY_TAG = 500;
  static constexpr int CANDIDATES = 3;
  static constexpr float HOLD_SECONDS = 0.8f;
  static constexpr float TOP_HEIGHT = 400.0f;

  static MartialContestLayer* create();
  bool init() override;

  // The daily reward of a sect rank, as two decimal texts.
  static void calculateAwardAndHonorByRank(int rank, std::string& silver, std::string& reputation);

  void refresh(bool mine, bool firstOnly);
  void refreshMyInfo();
  void refreshFirstInfo();
  void refreshCandidatesInfo();
  void refreshLastTimes();

  void onChallenge(platform::Ref* sender);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;
  void onExit() override;

  const std::vector<std::unique_ptr<MenPaiBean>>& getCandidates() const { return m_Candidates; }
  platform::Node* getTopNode() const { return m_TopNode; }
  platform::Node* getOtherLayer() const { return m_OtherLayer; }
  platform::Label* getLastTimes() const { return m_LastTimes; }

  MartialContestLayer();

 protected:
  ~MartialContestLayer() override;

 private:
  void addOtherLayer();
  platform::Node* getOneCandidate(int index);
  void addBottomRow();
  void addTop3Player(const MenPaiBean& entry, int index);
  void askProfile(int64_t playerId);
  void onBattleResult(Message* message);

  float m_Height = 0;
  float m_Scale = 1;
  platform::Node* m_TopNode = nullptr;     // child
  platform::Node* m_OtherLayer = nullptr;  // child
  platform::Label* m_LastTimes = nullptr;  // child
  std::vector<std::unique_ptr<MenPaiBean>> m_Candidates;
  std::unique_ptr<PageHandlers> m_Handlers;
  PendingRequest m_ProfileAsk;
  PendingRequest m_ChallengeAsk;
};
