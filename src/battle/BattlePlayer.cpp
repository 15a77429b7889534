/*
 * Plays a recorded battle one action at a time. reset() takes over the data and indexes the
 * fighters, then each playFrame() call shows the action at the current position, waits, and moves
 * on to the next playable one. The callbacks go through the poster, except in suspend(). A false
 * result from playFrame() means there is nothing more to play; the data stays, so a further call
 * would start the battle over.
 */
#include "battle/BattlePlayer.h"

#include <utility>

#include "platform/base/Log.h"

namespace {

constexpr int kOpeningStepMs = 200;
constexpr int kActionMs = 1600;
constexpr int kRoundMs = 200;
constexpr int kWaveMs = 200;
constexpr int kEndMs = 500;

}  // namespace

std::unique_ptr<BattlePlayer> BattlePlayer::create(std::shared_ptr<BattleSleeper> sleeper,
                                                   MainThreadPoster post, Gate gate) {
  return std::make_unique<BattlePlayer>(std::move(sleeper), std::move(post), std::move(gate));
}

// A null sleeper is replaced by a default one. The token's value means nothing; its lifetime shows
// posted callbacks whether the player still exists.
BattlePlayer::BattlePlayer(std::shared_ptr<BattleSleeper> sleeper, MainThreadPoster post,
                           Gate gate)
    : m_sleeper(sleeper ? std::move(sleeper) : std::make_shared<BattleSleeper>()),
      m_post(std::move(post)),
      m_gate(std::move(gate)),
      m_token(std::make_shared<char>(0)) {}

BattlePlayer::~BattlePlayer() {
  showFightLog = nullptr;
  showBattleSceneName = nullptr;
  logBattleResult = nullptr;
  logBattleStart = nullptr;
  showBattleRound = nullptr;
}

// The fighter map holds bare pointers into the battle, so it is rebuilt with each new one. A
// fighter id found in several waves ends up pointing to its last entry. Null data leaves the
// player empty.
void BattlePlayer::reset(std::unique_ptr<BattleData> data) {
  platform::log("reset battlePalyer,data:%p", static_cast<void*>(data.get()));
  m_current = std::move(data);
  moveTo(Position());
  m_begun = false;
  fighterMap.clear();
  if (!m_current) return;
  for (const auto& wave : m_current->waves) {
    if (!wave) continue;
    for (const auto* side : {&wave->leftFighters, &wave->rightFighters}) {
      for (const auto& fighter : *side) {
        if (fighter) fighterMap[fighter->fighterId] = fighter.get();
      }
    }
  }
}

FigtSimpleInfo* BattlePlayer::getFighter(int64_t id) const {
  auto found = fighterMap.find(id);
  return found == fighterMap.end() ? nullptr : found->second;
}

// Searches from the given position, itself included, and skips null waves, rounds and actions.
// Starting at action 3 of a round with three actions, it goes on to action 0 of the next round.
// When nothing is left, found is unchanged.
bool BattlePlayer::findPlayable(Position from, Position& found) const {
  if (!m_current) return false;
  const auto& waves = m_current->waves;
  for (size_t w = from.wave; w < waves.size(); ++w) {
    if (!waves[w]) continue;
    const auto& rounds = waves[w]->turns;
    for (size_t r = (w == from.wave ? from.round : 0); r < rounds.size(); ++r) {
      if (!rounds[r]) continue;
      const auto& actions = rounds[r]->actions;
      const bool sameRound = w == from.wave && r == from.round;
      for (size_t a = sameRound ? from.action : 0; a < actions.size(); ++a) {
        if (!actions[a]) continue;
        found = Position{w, r, a};
        return true;
      }
    }
  }
  return false;
}

void BattlePlayer::moveTo(const Position& position) {
  waveIndex = static_cast<int32_t>(position.wave);
  roundIndex = static_cast<int32_t>(position.round);
  actionIndex = static_cast<int32_t>(position.action);
}

// Queues a callback with a share of the battle, so the bare record pointer stays valid even if
// reset() replaces the data before it runs.
template <class R>
void BattlePlayer::post(BattleCallback<R*> BattlePlayer::*slot, R* record) {
  if (!m_post) return;
  std::weak_ptr<char> token = m_token;
  std::shared_ptr<BattleData> keep = m_current;
  Gate gate = m_gate;
  m_post([this, token, keep, gate, slot, record] {
    // Tested when the callback runs, not when it is queued; the token comes first because the
    // player may be gone by then.
    if (token.expired() || (gate && !gate())) return;
    (this->*slot)(record);
  });
}

bool BattlePlayer::playFrame() {
  if (!m_current) return false;
  BattleData* battle = m_current.get();
  Position at{static_cast<size_t>(waveIndex.load()), static_cast<size_t>(roundIndex.load()),
              static_cast<size_t>(actionIndex.load())};

  // The opening shows the scene name, the wave and the round 200 ms apart. If a pause returns
  // false, the rest is skipped and the next call goes straight to the action.
  if (!m_begun) {
    if (!findPlayable(Position(), at)) {
      // Nothing to watch: the battle ends at once and only its result is shown.
      platform::log("battle %p has no action to play", static_cast<void*>(battle));
      moveTo(Position());
      post(&BattlePlayer::logBattleResult, battle);
      return false;
    }
    m_begun = true;
    moveTo(at);
    post(&BattlePlayer::showBattleSceneName, battle);
    if (!pause(kOpeningStepMs)) return true;
    post(&BattlePlayer::logBattleStart, battle->waves[at.wave].get());
    if (!pause(kOpeningStepMs)) return true;
    post(&BattlePlayer::showBattleRound, battle->waves[at.wave]->turns[at.round].get());
    if (!pause(kOpeningStepMs)) return true;
  } else if (!findPlayable(at, at)) {
    return finish(battle);
  }

  VsInfoLog* wave = battle->waves[at.wave].get();
  post(&BattlePlayer::showFightLog, wave->turns[at.round]->actions[at.action].get());
  // An interrupted wait leaves the position where it is.
  if (!pause(kActionMs)) return true;

  Position next;
  if (findPlayable(Position{at.wave, at.round, at.action + 1}, next)) {
    moveTo(next);
    // The wave is compared first, because a new wave can start at the same round index as the old
    // one.
    if (next.wave != at.wave) {
      // The first round of a new wave is not announced on its own.
      post(&BattlePlayer::logBattleStart, battle->waves[next.wave].get());
      pause(kWaveMs);
    } else if (next.round != at.round) {
      post(&BattlePlayer::showBattleRound, wave->turns[next.round].get());
      pause(kRoundMs);
    }
    return true;
  }

  return finish(battle);
}

// Rewinds before posting the result, so the player already stands at the start during the closing
// pause.
bool BattlePlayer::finish(BattleData* battle) {
  moveTo(Position());
  m_begun = false;
  post(&BattlePlayer::logBattleResult, battle);
  pause(kEndMs);
  return false;
}

std::shared_ptr<BattleData> BattlePlayer::endNow() {
  moveTo(Position());
  m_begun = false;
  return m_current;
}

// Calls the result callback directly, without the poster or the gate, so it has run by the time
// this returns. The local share keeps the battle alive during the call.
void BattlePlayer::suspend() {
  std::shared_ptr<BattleData> ended = endNow();
  if (ended) logBattleResult(ended.get());
}
