/*
 * Sets up the shared ground for the kung-fu tests: fixture tables, fresh kung-fu and item stores,
 * opening levels, and helpers that play the server's part. The helpers build answer messages and
 * deliver them through the dispatcher, so the stores and the page on screen react as they would to
 * real ones. A test usually sets the level, delivers its lists, calls enterKongfu() and then reads
 * the page or the requests captured on a link. Teardown leaves the scene before releasing the
 * stores the pages read.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterViewsSupport.h"
#include "character/KongfuScene.h"
#include "character/model/SkillManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/engine/Director.h"
#include "protocol/BackpackMessages.h"
#include "protocol/KungfuMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"

namespace kungfu_test {

// The kung-fu screens over the kung-fu fixture tables (tests/fixtures/kungfu, then the character
// ones), with the kung-fu and item stores, the skill-open row of actor type 1 and the meridian
// feature at level 25.
class KongfuTest : public character_test::CharacterViewTest {
 protected:
  // The list answer gives slots these ids and requests carry them back, so slot 1 is 502 on the
  // sect page and 602 on the jianghu page.
  static constexpr int kMartialGrid = 501;  // + slot
  static constexpr int kRiversGrid = 601;   // + slot

  void SetUp() override {
    // The base comes first, since the calls below write into the GlobalData tables.
    CharacterViewTest::SetUp();
    SkillManager::init();
    PropsManager::init();
    // The first string is read in pairs with the level in front, so the six sect kung-fu open at
    // 1, 5, 10, 20, 30 and 40. The other two hold one level per slot, for the sect page and then
    // the jianghu page.
    setSkillOpen("1,0,5,0,10,0,20,0,30,0,40,0", "1,10,20,30", "5,15,25,35");
    testing_support::setFeatureOpenLevel("11", 25);
    for (int step : {1, 10, 12}) GlobalData::getInstance()->m_NewbieTipCounts[step] = 1;
  }

  void TearDown() override {
    // The scene goes first, while the stores still exist for a page that is leaving. The hooks are
    // emptied next so that none carries over into another test, and the stores are released in the
    // reverse order of their creation.
    switchScene();
    EquipManager::refreshTipMartialKongfu = nullptr;
    EquipManager::refreshTipRiversKongfu = nullptr;
    PropsManager::Release();
    SkillManager::Release();
    CharacterViewTest::TearDown();
  }

  static void setSkillOpen(const std::string& skills, const std::string& grids, const std::string& passive) {
    setColumn(GlobalData::getInstance()->m_SkillOpenLevelConfig, "1", "open_skill", skills);
    setColumn(GlobalData::getInstance()->m_SkillOpenLevelConfig, "1", "open_grid", grids);
    setColumn(GlobalData::getInstance()->m_SkillOpenLevelConfig, "1", "open_grid1", passive);
  }
  static void setLevel(int level, std::vector<std::pair<int16_t, int64_t>> attributes = {}) {
    // Starts from a new Player on each call, so attributes given to an earlier call have to be
    // passed again.
    character_test::Player p;
    p.level = level;
    p.attributes = std::move(attributes);
    setPlayer(p);
  }

  struct Learned {
    int32_t id;
    int32_t proficiency;
    // Sent as the category: 1 for sect kung-fu, 2 for jianghu.
    int8_t kind;
  };
  // The kung-fu list answer, through the dispatcher: learned kung-fu and what each slot wears.
  static void kungfuList(const std::vector<Learned>& learned, const std::vector<int32_t>& martial = {0, 0, 0, 0},
                         const std::vector<int32_t>& rivers = {0, 0, 0, 0}) {
    auto message = std::make_unique<ResKungfuBackMessage>();
    for (const Learned& l : learned) message->kungfus.push_back(info(l.id, l.proficiency, l.kind));
    // The position in the vector is the slot and 0 means empty. With the defaults a call also
    // empties the four slots of both pages, so worn kung-fu has to be repeated.
    for (size_t i = 0; i < martial.size(); ++i) message->sectGrids.push_back(grid(kMartialGrid + static_cast<int64_t>(i), martial[i]));
    for (size_t i = 0; i < rivers.size(); ++i) message->jianghuGrids.push_back(grid(kRiversGrid + static_cast<int64_t>(i), rivers[i]));
    deliver(std::move(message));
  }
  static void selfCreated(const std::vector<std::pair<int32_t, std::string>>& records) {
    // An empty list still sends an answer, one without records, which is how a test takes a
    // self-created kung-fu away.
    auto message = std::make_unique<ResSelfKungfuBackMessage>();
    for (const auto& [id, name] : records) {
      auto self = std::make_unique<SelfKungfuInfo>();
      self->kungfuId = id;
      self->name = name;
      self->category = 1;
      message->selfKungfus.push_back(std::move(self));
    }
    deliver(std::move(message));
  }
  static void upKungfu(int32_t id, int32_t proficiency, int8_t kind) {
    // Carries a single record. A higher level of a learned kung-fu takes the place of the old
    // record, so 101101 removes 101100.
    auto message = std::make_unique<ResUpKungfuInfoMessage>();
    message->info = info(id, proficiency, kind);
    deliver(std::move(message));
  }
  static void upGrid(int64_t gridId, int32_t worn) {
    auto message = std::make_unique<ResUpGridMessage>();
    message->op = 2;
    // A worn id of 0 reports the slot as empty.
    message->grid = grid(gridId, worn);
    deliver(std::move(message));
  }
  static void holdItem(int64_t objectId, int32_t configId) {
    // The object id names this one item and the config id its kind, so the manual in the tests is
    // object 5001 of kind 3001.
    ItemInfo item;
    item.id = objectId;
    item.configId = configId;
    item.count = 1;
    PropsManager::add(&item);
  }
  static std::unique_ptr<KungfuInfo> info(int32_t id, int32_t proficiency, int8_t kind) {
    auto k = std::make_unique<KungfuInfo>();
    k->kungfuId = id;
    k->proficiency = proficiency;
    k->category = kind;
    return k;
  }
  static std::unique_ptr<KungfuGrid> grid(int64_t id, int32_t worn) {
    auto g = std::make_unique<KungfuGrid>();
    g->gridId = id;
    g->skillId = worn;
    return g;
  }

  // The requests of class M sent so far. The scene's own opening request uses the link's marker
  // id, so one more marker makes sure the last request has arrived.
  template <typename M>
  static std::vector<std::unique_ptr<M>> requests(testing_support::CapturedLink& link) {
    link.flush();
    return sent<M>(link);
  }

  // The director owns the scene, so the pointer is good until the next scene replaces it. With
  // meridians set, the scene is asked to open on the meridian tab.
  KongfuScene* enterKongfu(bool meridians = false) {
    KongfuScene* scene = KongfuScene::create(meridians);
    platform::Director::getInstance()->replaceScene(scene);
    // Lets the engine run so that the new scene is the running one before a test touches it.
    engine.advance(0.1);
    return scene;
  }
  static platform::Scene* running() { return platform::Director::getInstance()->getRunningScene(); }
  // Where a node sits on screen.
  static platform::Vec2 worldOf(const platform::Node* node) {
    // A node's position is given in its parent's space, so the parent converts it. Without a
    // parent the position is taken as it is.
    return node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
  }

 private:
  // As a member it is in place before SetUp() loads the tables and is undone after TearDown() has
  // finished with them.
  testing_support::ScopedFileRoots m_kungfuRoots{{testing_support::fixtureDir("kungfu"), testing_support::fixtureDir("character")}};
};

}  // namespace kungfu_test
