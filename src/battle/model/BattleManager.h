#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>

#include "battle/model/BattleCallback.h"
#include "battle/model/BattleData.h"
#include "battle/model/BattlePlayer.h"
#include "battle/model/BattleServices.h"
#include "battle/model/BattleState.h"
#include "battle/model/WfirstRWLock.h"

class Message;

// The background battle loop: asks the server for a fight, counts down a search, plays the
// battle that arrived and starts over; battles the server pushes join the same queue, and one of
// higher fight type interrupts an ordinary one after a 4-second announcement. No battle is
// dropped: one that cannot play now waits, the higher fight type first and in arrival order
// within a type, and no fight request goes out while one waits. Runs on a thread of its own and
// reaches the screen only through steps posted to the main thread, which call the callbacks
// outside the lock.
//
// Threads: the battle thread runs `step` in a loop; everything else is main-thread only. The
// state, the queue and the counters are guarded by a writer-first lock, which the battle thread
// holds only while it reads or changes them, never while it waits: the main thread's steps take
// it without waiting out a pause. The flags that other screens read are atomics and need no lock.
class BattleManager {
 public:
  // The process-wide model, created on first call with the process's own services.
  static BattleManager* getInstance();
  // The process-wide model or null; creates nothing.
  static BattleManager* peekInstance();
  // Whether a screen must refuse to start a battle: the process-wide model's battle in play or
  // announced is of fight type 2 or more. False while there is no model.
  static bool isBusy();
  // Makes the process-wide model with these services in place of the process's own (a test's
  // hand-stepped loop); null when one exists already. Its destructor forgets it as usual.
  static BattleManager* createInstance(BattleServices services);

  explicit BattleManager(BattleServices services);
  // Stops and joins the battle thread, drops the queue, clears the callbacks and the player,
  // and forgets the instance when it is the process-wide one.
  ~BattleManager();
  BattleManager(const BattleManager&) = delete;
  BattleManager& operator=(const BattleManager&) = delete;

  // Slots 0 to 3, run on the main thread: the seconds left in the search, a search started, a
  // search ended with nothing to play, a special battle announced.
  BattleCallback<int32_t> showBattleCountdown;
  BattleCallback<> logSearchOpponent;
  BattleCallback<> logOpponentNotFound;
  BattleCallback<> showReadySpecialBattle;

  // The fight type of the battle in play or waiting; screens refuse a new battle at 2 or more.
  std::atomic<int32_t> battleLevel{1};
  // Set while the application is in the background: the loop only idles.
  std::atomic<bool> isPaused{false};

  // Builds a BattleData from each battle result and fight log and queues it.
  void ProcessMsgData(Message* message);

  // Starts the battle thread once the current player has a stage; later calls do nothing.
  void startBattle();
  // Ends the loop after its current step, which no longer waits.
  void stop();
  // Queues a battle through a step posted to the main thread.
  void addCurrentBattleResult(std::unique_ptr<BattleData> data);
  void setIsMatching(bool matching) { isMatching = matching; }
  bool getIsMatching() const { return isMatching; }
  // Lock-free, so a callback that runs under the write lock may read it.
  int32_t getState() const { return state; }
  // Sends a fight request when the player is logged in.
  void sendBattleRequest();

  // One step of the battle thread's loop; tests call it on their own thread.
  void step();

  BattlePlayer* getBattlePlayer() const { return m_player.get(); }
  bool isThreadStarted() const { return m_life->threadStarted; }
  int32_t getSearchCountdown() const { return searchCountdown; }
  int32_t getFailedSearches() const { return failedSearches; }
  int32_t getReportedStatus() const { return reportedStatus; }
  bool isStatusReportAllowed() const { return statusReportAllowed; }
  // Main thread, outside the lock: the battles waiting to be played.
  size_t getQueuedCount() const;
  // Main thread: the first waiting battle or null; valid until the next step runs.
  const BattleData* getFirstQueued() const;

 private:
  // Shared with the steps this model posts; a step that finds it gone is dropped.
  struct Life {
    std::atomic<bool> threadStarted{false};
  };
  using Step = void (BattleManager::*)();

  void tick();
  void postStep(Step step);
  void changeState(int32_t from, int32_t to);
  void sendStatus(int8_t status);

  // Steps posted to the main thread.
  void searchStartedStep();
  void countdownStep();
  void announcementStep();
  void countdownEndStep();
  void queueStep(std::unique_ptr<BattleData> data);

  BattleServices m_services;
  std::unique_ptr<BattlePlayer> m_player;
  std::shared_ptr<Life> m_life;

  std::atomic<bool> isMatching{false};
  std::deque<std::unique_ptr<BattleData>> m_BattleResults;
  std::atomic<bool> running{false};
  std::atomic<bool> statusReportAllowed{true};
  std::atomic<int32_t> reportedStatus{0};
  std::atomic<int32_t> state{BATTLE_IDLE};
  mutable WfirstRWLock m_lock;
  std::thread m_thread;
  std::atomic<int32_t> searchCountdown{0};
  std::atomic<int32_t> failedSearches{0};
};
