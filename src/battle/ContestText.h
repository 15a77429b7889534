#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Control.h"

class Message;

namespace platform {
class ControlButton;
class Label;
class Ref;
}  // namespace platform

// Small pieces the contest pages share: their tip, their send, the held button, the head picture,
// the own-info board, the switch to the battle scene, and the rank rewards, opponent rows and
// bottom buttons of the solo and sect pages.
namespace contest {

// The pages' tip colour.
extern const platform::Color3B kTipColor;

// The contest tip, held one second.
// Whether a battle is in play or announced (the pages refuse a new one then).
// "1800<type>.png".
std::string headFrame(int actorType);
// A popup's board (the contest and price popups): a scale-9 of `frame` of that size at the window centre.
platform::Node* popupBoard(const char* frame, float width, float height);
// Replaces the running scene with the battle scene on its log tab through a 0.15 s cross-fade.
void playBattle();

// A system-font label under `parent`, named when `name` is given.
platform::Label* label(platform::Node* parent, const std::string& text, int size, const platform::Color4B& color,
                       const platform::Vec2& anchor, const platform::Vec2& at, const char* name = nullptr);
// Sets the text of the label child `name`, when there is one.
void setText(platform::Node* parent, const char* name, const std::string& text);
// Puts the head picture on a head button as its child "tou", replacing the one before.
void setHead(platform::ControlButton* button, int actorType, float scale);

// Sizes a contest page to the window below the title and tab bars and paints its dark ground;
// `scale` grows from 0 at a page height of `fixedHeight`.
void sizePage(platform::Node* page, float fixedHeight, float& height, float& scale);
// The own-info board along the top of the solo and team pages, with the player's head in its box.
platform::Node* myInfoBoard(platform::Node* page, float pageHeight);

// A band of a ladder's daily reward: the ranks down to `upTo` earn `silver` and `honour` (the
// sect's reputation).
struct RankReward {
  int upTo;
  int silver;
  int honour;
};
// Every rank past the named bands; a reward table ends with a band of it.
constexpr int kEveryRank = std::numeric_limits<int>::max();
// The first of `count` `bands` (ordered from the top) that holds `rank`; no reward for no rank (0
// or less) or a rank no band holds.
RankReward rewardByRank(int rank, const RankReward* bands, size_t count);

// An opponent row of the solo and sect pages, at its place in `panel` (index 0 on top) and hidden
// until filled: "Head", "Name", "Rank", "Fight", "Reward", "Honor" and "Challenge" children;
// `honourWord` names the second reward.
platform::Node* candidateRow(platform::Node* panel, int index, float scale, int headTag, int challengeTag,
                             const char* honourWord, platform::Ref* target, const platform::Control::Handler& handler);
// Fills a row made by candidateRow; the own row hides its challenge.
void fillCandidate(platform::Node* row, int actorType, float headScale, const std::string& name, int rank, int fightPower,
                   const std::string& silver, const std::string& honour, bool own);
// Whether `playerId` is the signed-in player's (false without one).
bool isOwnPlayer(int64_t playerId);
// Shows the first of the `rows` opponent rows under `panel` filled with `candidates` and hides the
// rest; `reward(candidate, silver, honour)` writes a candidate's reward texts.
template <typename Candidate, typename Reward>
void fillCandidates(platform::Node* panel, int rows, float headScale, const std::vector<std::unique_ptr<Candidate>>& candidates,
                    const Reward& reward) {
  if (panel == nullptr) return;
  for (int i = 0; i < rows; ++i) {
    platform::Node* row = panel->getChildByName("Candidate" + std::to_string(i));
    if (row == nullptr) continue;
    if (i >= static_cast<int>(candidates.size())) {
      row->setVisible(false);
      continue;
    }
    row->setVisible(true);
    const Candidate& candidate = *candidates[static_cast<size_t>(i)];
    std::string silver;
    std::string honour;
    reward(candidate, silver, honour);
    fillCandidate(row, candidate.actorType, headScale, candidate.name, candidate.rank, candidate.fightPower, silver, honour,
                  isOwnPlayer(candidate.playerId));
  }
}
// The opponent under a challenge button tagged `tagStep` * (index + 1), or -1 when none of `count`
// is; while a battle is busy it tips that and gives -1.
int challengedIndex(platform::Ref* sender, int tagStep, size_t count);
// The id of the opponent under a challenge button, as challengedIndex finds it; 0 when there is
// none to fight.
template <typename Candidate>
int64_t challengedPlayer(platform::Ref* sender, int tagStep, const std::vector<std::unique_ptr<Candidate>>& candidates) {
  const int found = challengedIndex(sender, tagStep, candidates.size());
  if (found < 0) return 0;
  const int64_t playerId = candidates[static_cast<size_t>(found)]->playerId;
  return playerId > 0 ? playerId : 0;
}
// The log, shuffle and buy buttons of the solo and sect pages at height `y`.
void ladderButtons(platform::Node* page, float y, int logTag, int shuffleTag, int buyTag, platform::Ref* target,
                   const platform::Control::Handler& handler);

}  // namespace contest
