#pragma once

// The battle views on the hub's test ground: the lower panel and the battle header kept by
// GlobalData as the shell keeps them, a battle model stepped by hand whose callbacks are the
// shell's, small kung-fu, equipment and props tables, a copy table built in place, and skeleton
// files written for the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleRig.h"
#include "battle/BattleActor.h"
#include "battle/model/BattleManager.h"
#include "battle/BattleSceneHeaderUI.h"
#include "character/model/SkillManager.h"
#include "hub/GameBattleUI.h"
#include "hub/HubTestSupport.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Color.h"
#include "platform/labels/Label.h"
#include "platform/labels/RichText.h"
#include "social/model/TeamManager.h"
#include "support/DialogHarness.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "uikit/SkeletonDataCache.h"

namespace battle_view_test {

constexpr int64_t kOwnId = 7001;

std::unique_ptr<FigtSimpleInfo> fighter(int64_t id, const std::string& name, int head = 1, int level = 20,
                                        int hp = 1000, int spirit = 100);
std::unique_ptr<FightBuff> buff(int type, int style, int value);
std::unique_ptr<JoinWar> target(int64_t id, std::vector<std::unique_ptr<FightBuff>> buffs, int hp = 500,
                                int spirit = 50, int8_t dies = 0);
std::unique_ptr<FigtLog> action(int64_t actorId, int32_t skillId, std::vector<std::unique_ptr<JoinWar>> targets,
                                std::vector<std::unique_ptr<JoinWar>> sideTargets = {});

// A run of a log line: its text and colour.
struct LogRun {
  std::string text;
  platform::Color3B color;
  bool operator==(const LogRun& other) const {
    return text == other.text && color.r == other.color.r && color.g == other.color.g && color.b == other.color.b;
  }
};
std::ostream& operator<<(std::ostream& out, const LogRun& run);

class BattleViewTest : public hub_test::HubTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The shell's callbacks on the hand-stepped model.
  void installCallbacks();
  // A skeleton with these animations (1 s each) at actions/<folder>/<name>.json and its atlas.
  void writeSkeleton(const std::string& folder, const std::string& name, const std::vector<std::string>& animations);
  // Adds a copy row.
  void addCopy(int32_t id, const std::vector<std::pair<std::string, std::string>>& columns);
  void setStage(int32_t stage, int32_t progress = 0);

  // The battle-log lines as text, oldest first, and the runs of one line.
  std::vector<std::string> logLines() const;
  std::vector<LogRun> runsOf(size_t line) const;

  // The ids of the requests sent since the last call (the link lists every request it saw).
  std::vector<int32_t> newRequests(testing_support::CapturedLink& link);

  // Plays the queued battle to its end: steps the model, runs its posted steps and the frames.
  void playToEnd(int maxSteps = 400);

  GameBattleUI* panel = nullptr;
  BattleSceneHeaderUI* header = nullptr;
  battle_test::StepRig rig;
  std::unique_ptr<BattleManager> manager;
  testing_support::TempDir files;

 private:
  std::unique_ptr<testing_support::ScopedFileRoots> m_roots;
  size_t m_seenRequests = 0;
};

}  // namespace battle_view_test
