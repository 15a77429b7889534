/*
 * Plays a battle as timed steps shown on the main thread. `reset` installs the battle, then each
 * `playFrame` call posts one action, sleeps, and moves the indexes to the next action that exists,
 * announcing a new wave or round on the way. The mutex covers each check together with its post,
 * and the pauses run unlocked, so `reset` or `endNow` can step in during a pause. The frame
 * notices that at its next check and stops. Whoever first sets `endedInPlay` on a battle is the
 * one that delivers its result.
 */
#include "battle/model/BattlePlayer.h"

#include <utility>

#include "platform/base/Log.h"

namespace {

// The opening waits this long three times, so the first action shows about 600 ms after the scene
// name.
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

// `pause` calls the sleeper without a check, so a null one is replaced here. The token's value is
// not read; only its lifetime matters to the posted steps.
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

void BattlePlayer::reset(std::unique_ptr<BattleData> data) {
  platform::log("reset battlePalyer,data:%p", static_cast<void*>(data.get()));
  std::lock_guard<std::mutex> lock(m_mutex);
  // A frame still pausing on the previous battle finds that `m_current` is no longer its own and
  // returns false at its next check.
  m_current = std::move(data);
  moveTo(Position());
  m_begun = false;
  // The map holds bare pointers into the previous battle's waves, so it is emptied even when no
  // new battle comes.
  fighterMap.clear();
  if (!m_current) return;
  for (const auto& wave : m_current->waves) {
    if (!wave) continue;
    for (const auto* side : {&wave->leftFighters, &wave->rightFighters}) {
      for (const auto& fighter : *side) {
        // If an id occurs more than once, the later wave wins, and within a wave the right side
        // wins over the left.
        if (fighter) fighterMap[fighter->fighterId] = fighter.get();
      }
    }
  }
}

FigtSimpleInfo* BattlePlayer::getFighter(int64_t id) const {
  auto found = fighterMap.find(id);
  return found == fighterMap.end() ? nullptr : found->second;
}

// `from.round` counts only inside `from.wave`, and `from.action` only inside that same round;
// everything later is searched from 0. `from` may point past the end: {0, 1, 3} in a round of
// three actions goes on to {0, 2, 0}, or to {1, 0, 0} when wave 0 has no further round. `found` is
// left unchanged on false.
bool BattlePlayer::findPlayable(const BattleData& battle, Position from, Position& found) {
  const auto& waves = battle.waves;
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

BattlePlayer::Position BattlePlayer::position() const {
  return Position{static_cast<size_t>(waveIndex.load()), static_cast<size_t>(roundIndex.load()),
                  static_cast<size_t>(actionIndex.load())};
}

void BattlePlayer::moveTo(const Position& position) {
  waveIndex = static_cast<int32_t>(position.wave);
  roundIndex = static_cast<int32_t>(position.round);
  actionIndex = static_cast<int32_t>(position.action);
}

template <class R>
void BattlePlayer::post(const std::shared_ptr<BattleData>& keep, BattleCallback<R*> BattlePlayer::*slot,
                        R* record) {
  if (!m_post) return;
  std::weak_ptr<char> token = m_token;
  Gate gate = m_gate;
  // Capturing `keep` holds the battle, and with it the bare `record`, until the step has run. The
  // token is tested before `this` is touched, and an empty gate counts as open.
  m_post([this, token, keep, gate, slot, record] {
    if (token.expired() || (gate && !gate())) return;
    (this->*slot)(record);
  });
}

// Two things take a battle out of play: `reset` puts another in its place, or its end flag is set
// while it stays current.
bool BattlePlayer::inPlay(const std::shared_ptr<BattleData>& battle) const {
  return m_current == battle && !battle->endedInPlay;
}

template <class R>
bool BattlePlayer::postWhileInPlay(const std::shared_ptr<BattleData>& battle,
                                   BattleCallback<R*> BattlePlayer::*slot, R* record) {
  // Check and post share one lock, so an `endNow` cannot fall between them. A step queued before
  // the end is not withdrawn by it.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!inPlay(battle)) return false;
  post(battle, slot, record);
  return true;
}

void BattlePlayer::endInPlay(const std::shared_ptr<BattleData>& battle) {
  moveTo(Position());
  m_begun = false;
  // The exchange sets the flag and reads its old value in one go, so only the call that turns it
  // from false to true posts the result.
  if (battle->endedInPlay.exchange(true)) return;
  post(battle, &BattlePlayer::logBattleResult, battle.get());
}

// Each step is posted under the mutex, after checking that the battle is still in play, and every
// pause runs outside it: a higher battle may end this one during any pause.
bool BattlePlayer::playFrame() {
  std::shared_ptr<BattleData> battle;
  Position at;
  bool opening = false;
  bool ended = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An ended battle stays in `m_current`, so further calls stop here and do not post its result
    // again.
    if (!m_current || m_current->endedInPlay) return false;
    // This shared copy keeps the records alive through the unlocked pauses, even if `reset`
    // replaces the battle meanwhile.
    battle = m_current;
    at = position();
    if (!m_begun) {
      if (!findPlayable(*battle, Position(), at)) {
        // Nothing to watch: the battle ends at once and only its result is shown.
        platform::log("battle %p has no action to play", static_cast<void*>(battle.get()));
        endInPlay(battle);
        return false;
      }
      m_begun = true;
      opening = true;
      moveTo(at);
      post(battle, &BattlePlayer::showBattleSceneName, battle.get());
    } else if (!findPlayable(*battle, at, at)) {
      endInPlay(battle);
      ended = true;
    }
  }
  if (ended) {
    pause(kEndMs);
    return false;
  }

  VsInfoLog* wave = battle->waves[at.wave].get();
  if (opening) {
    // An interrupted pause answers true because the battle has not ended. `m_begun` is already
    // set, so another call would go straight to the action without the rest of the opening.
    if (!pause(kOpeningStepMs)) return true;
    if (!postWhileInPlay(battle, &BattlePlayer::logBattleStart, wave)) return false;
    if (!pause(kOpeningStepMs)) return true;
    if (!postWhileInPlay(battle, &BattlePlayer::showBattleRound, wave->turns[at.round].get())) return false;
    if (!pause(kOpeningStepMs)) return true;
  }
  if (!postWhileInPlay(battle, &BattlePlayer::showFightLog, wave->turns[at.round]->actions[at.action].get())) {
    return false;
  }
  // The indexes have not moved yet, so after an interruption they still name this action.
  if (!pause(kActionMs)) return true;

  int stepMs = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!inPlay(battle)) return false;
    Position next;
    // One past the current action may not exist; `findPlayable` then rolls over to the next round
    // or wave.
    if (!findPlayable(*battle, Position{at.wave, at.round, at.action + 1}, next)) {
      endInPlay(battle);
      ended = true;
      stepMs = kEndMs;
    } else {
      // Moved before the step is posted, so a callback reading the indexes does not find the old
      // position. When the next action is in the same round, `stepMs` stays 0 and nothing is
      // announced: actions then follow each other 1600 ms apart.
      moveTo(next);
      if (next.wave != at.wave) {
        // The first round of a new wave is not announced on its own.
        post(battle, &BattlePlayer::logBattleStart, battle->waves[next.wave].get());
        stepMs = kWaveMs;
      } else if (next.round != at.round) {
        post(battle, &BattlePlayer::showBattleRound, wave->turns[next.round].get());
        stepMs = kRoundMs;
      }
    }
  }
  // The result of this pause is not needed: the frame's work is done, and only `ended` decides the
  // answer.
  if (stepMs > 0) pause(stepMs);
  return !ended;
}

// The battle stays current, so `getCurrentBattleData` and `getFighter` still answer for it. The
// returned shared pointer keeps it alive for the caller even across a later `reset`.
std::shared_ptr<BattleData> BattlePlayer::endNow() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_current || m_current->endedInPlay.exchange(true)) return nullptr;
  moveTo(Position());
  m_begun = false;
  return m_current;
}

void BattlePlayer::suspend() {
  std::shared_ptr<BattleData> ended = endNow();
  // `endNow` has released the mutex by now, so the callback may call back into the player without
  // blocking on it.
  if (ended) logBattleResult(ended.get());
}
