/*
 * Builds small battle records by hand and runs the battle views against a model that is stepped on
 * the test's own thread. SetUp creates the managers, panel, header and model and ties them
 * together through the log callbacks; TearDown takes them apart with the model first and the
 * shared data last. Tests then drive the model, with playToEnd keeping the engine's clock level
 * with the model's virtual one, and read back the panel's log lines and the requests sent.
 */
#include "BattleViewRig.h"

#include <algorithm>
#include <ostream>

#include "battle/BattleViews.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "platform/data/Dictionary.h"
#include "platform/files/FileUtils.h"
#include "uikit/SkeletonDataCache.h"

namespace battle_view_test {

std::unique_ptr<FigtSimpleInfo> fighter(int64_t id, const std::string& name, int head, int level, int hp, int spirit) {
  auto info = std::make_unique<FigtSimpleInfo>();
  info->fighterId = id;
  info->name = name;
  // Level comes before head here, the reverse of the parameters, and hp and spirit go in twice:
  // head 3, level 7, hp 100, spirit 50 gives {7, 3, 100, 50, 100, 50}.
  info->stats = {level, head, hp, spirit, hp, spirit};
  return info;
}

std::unique_ptr<FightBuff> buff(int type, int style, int value) {
  auto effect = std::make_unique<FightBuff>();
  // Type and style are narrowed to 8 bits, so keep both within -128 to 127.
  effect->type = static_cast<int8_t>(type);
  effect->subType = static_cast<int8_t>(style);
  effect->value = value;
  return effect;
}

std::unique_ptr<JoinWar> target(int64_t id, std::vector<std::unique_ptr<FightBuff>> buffs, int hp, int spirit, int8_t dies) {
  auto hit = std::make_unique<JoinWar>();
  hit->fighterId = id;
  hit->value1 = dies;
  hit->buffs = std::move(buffs);
  hit->hp = hp;
  hit->spirit = spirit;
  return hit;
}

std::unique_ptr<FigtLog> action(int64_t actorId, int32_t skillId, std::vector<std::unique_ptr<JoinWar>> targets,
                                std::vector<std::unique_ptr<JoinWar>> sideTargets) {
  auto log = std::make_unique<FigtLog>();
  log->actor = std::make_unique<Oneself>();
  log->actor->fighterId = actorId;
  log->actor->skillId = skillId;
  // The actor's own hp and spirit are fixed; a test that needs other values must change them on
  // the returned log.
  log->actor->hp = 1000;
  log->actor->spirit = 100;
  log->targets = std::move(targets);
  log->targets2 = std::move(sideTargets);
  return log;
}

std::ostream& operator<<(std::ostream& out, const LogRun& run) {
  // The casts make the colour channels print as numbers; byte-sized values would come out as
  // characters.
  return out << '"' << run.text << "\" (" << int(run.color.r) << ',' << int(run.color.g) << ',' << int(run.color.b) << ')';
}

void BattleViewTest::SetUp() {
  HubTest::SetUp();
  // Fixtures come first, then files the test writes, then the usual paths, so a fixture wins over
  // a real asset of the same name and other assets are still found.
  std::vector<std::string> paths = {testing_support::fixtureDir("battle/view"), files.path()};
  for (const std::string& path : platform::FileUtils::getInstance()->getSearchPaths()) paths.push_back(path);
  m_roots = std::make_unique<testing_support::ScopedFileRoots>(paths);
  SkillManager::init();
  EquipManager::init();
  PropsManager::init();
  TeamManager::init();

  GlobalData* data = GlobalData::getInstance();
  for (int counter : {1, 5, 10, 11, 12, 13}) data->m_NewbieTipCounts[counter] = 1;
  data->m_GameCopyConfig = platform::Dictionary::create();
  data->m_GameCopyConfig->retain();
  panel = GameBattleUI::create();
  panel->retain();
  BattleViews::m_GameBattleUI = panel;
  header = BattleSceneHeaderUI::create();
  header->retain();
  BattleViews::m_BattleHeaderUI = header;
  // No heartbeat unless a test asks for one.
  GlobalData::EnableHeart = false;

  rig.player.stage = 100101;
  // The process-wide model, so that the shell's callbacks see the loop's own state.
  manager.reset(BattleManager::createInstance(rig.services()));
  ASSERT_NE(manager, nullptr) << "a battle model was left from before";
  // Callbacks go in before the loop starts, so that its first step already reports to the views.
  installCallbacks();
  manager->startBattle();
  // Dropped so that skeleton files written by this test are read afresh, not taken from an earlier
  // test's cache.
  SkeletonDataCache::removeAllSkeletonData();
}

void BattleViewTest::TearDown() {
  manager.reset();
  GlobalData::EnableHeart = false;
  HubTest::TearDown();
  // Every actor is gone with the scene and the header; only now may the data go.
  SkeletonDataCache::removeAllSkeletonData();
  // Released in the reverse order of their init in SetUp.
  TeamManager::Release();
  PropsManager::Release();
  EquipManager::Release();
  SkillManager::Release();
  m_roots.reset();
}

void BattleViewTest::installCallbacks() { BattleViews::installLogCallbacks(*manager); }

void BattleViewTest::writeSkeleton(const std::string& folder, const std::string& name,
                                   const std::vector<std::string>& animations) {
  std::string json = "{\"skeleton\": {\"width\": 120, \"height\": 180}, \"animations\": {";
  // For "idle" and "run" this adds "idle": {}, "run": {}. Names are not escaped, so they must hold
  // no quotes or backslashes.
  for (size_t i = 0; i < animations.size(); ++i) json += (i ? ", \"" : "\"") + animations[i] + "\": {}";
  json += "}}";
  testing_support::writeFixtureFile(files.file("actions/" + folder + "/" + name + ".json"), json);
  testing_support::writeFixtureFile(files.file("actions/" + folder + "/" + name + ".atlas"), "page.png\nsize: 2,2\nbody\n");
}

void BattleViewTest::addCopy(int32_t id, const std::vector<std::pair<std::string, std::string>>& columns) {
  platform::Dictionary* row = platform::Dictionary::create();
  for (const auto& [column, value] : columns) row->setObject(platform::String::create(value), column);
  GlobalData::getInstance()->m_GameCopyConfig->setObject(row, std::to_string(id));
}

// The two arguments use different numbering: stage is a copy id such as 100101, progress a map
// number such as 1010.
void BattleViewTest::setStage(int32_t stage, int32_t progress) {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  ASSERT_NE(player, nullptr);
  player->stage = stage;
  player->bestStage = progress;
}

std::vector<std::string> BattleViewTest::logLines() const {
  std::vector<std::string> out;
  for (platform::RichText* line : panel->getLines(BATTLE_UI_LOG)) out.push_back(line->getString());
  return out;
}

std::vector<LogRun> BattleViewTest::runsOf(size_t index) const {
  std::vector<LogRun> out;
  const auto& lines = panel->getLines(BATTLE_UI_LOG);
  if (index >= lines.size()) return out;
  for (platform::Node* child : lines[index]->getChildren()) {
    auto* label = dynamic_cast<platform::Label*>(child);
    if (label == nullptr) continue;
    const platform::Color4B& c = label->getTextColor();
    const platform::Color3B colour(c.r, c.g, c.b);
    // A run cut by a line break shows as two labels of one colour.
    if (!out.empty() && LogRun{"", out.back().color} == LogRun{"", colour}) {
      out.back().text += label->getString();
    } else {
      out.push_back({label->getString(), colour});
    }
  }
  return out;
}

std::vector<int32_t> BattleViewTest::newRequests(testing_support::CapturedLink& link) {
  const std::vector<int32_t> all = link.flush();
  // The flush returns the link's whole list, so the part already seen is skipped: with 3 seen and
  // 5 in all, the last 2 are returned. The min keeps the start inside the list when a new link
  // holds fewer than were seen before.
  std::vector<int32_t> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_seenRequests, all.size())), all.end());
  m_seenRequests = all.size();
  return fresh;
}

void BattleViewTest::playToEnd(int maxSteps) {
  bool played = false;
  for (int i = 0; i < maxSteps; ++i) {
    const int64_t before = rig.now();
    manager->step();
    rig.drain();
    const int64_t slept = rig.now() - before;
    // The engine moves by as much as the model just slept, so animations and timers in the views
    // keep pace with the battle.
    if (slept > 0) engine.advance(static_cast<double>(slept) / 1000.0);
    if (manager->getState() == BATTLE_PLAYING) played = true;
    // The loop may begin in a search, so being out of play ends the run only once play has been
    // seen.
    if (played && manager->getState() != BATTLE_PLAYING) return;
  }
  ADD_FAILURE() << "the battle did not end";
}

}  // namespace battle_view_test
