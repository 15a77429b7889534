/*
 * Prepares the ground for tests of the self-made kung-fu popups: the fixture folders are put in
 * place first, then the kung-fu and props stores are started. Kung-fu records reach the store as
 * messages through deliver(), while money and backpack items are written straight into the player
 * and the props store. These stores are reached through static calls and outlive a single test, so
 * TearDown releases them and puts the gain tip callback back.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CharacterViewsSupport.h"
#include "character/model/SkillManager.h"
#include "core/Tool.h"
#include "inventory/model/PropsManager.h"
#include "protocol/KungfuMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "uikit/WaitProgress.h"

namespace character_test {

// The popups of the player's own kung-fu over the self-made kung-fu tables (rows 131000-131009,
// sect kung-fu 101100 and 101200 of actor type 1, jianghu kung-fu 120000, skill books 20225,
// 20226, 20233, the combination texts 7-10 and the banned words "坏人" and "fool"), with the
// kung-fu and props stores.
class SelfKungfuTest : public CharacterViewTest {
 protected:
  void SetUp() override {
    CharacterViewTest::SetUp();
    // Must come before the two init() calls below, so that what they load is looked up in the
    // fixture folders.
    m_roots = std::make_unique<testing_support::ScopedFileRoots>(
        std::vector<std::string>{testing_support::fixtureDir("selfkungfu"), testing_support::fixtureDir("character")});
    Tool::Release();  // the word list of these tables
    SkillManager::init();
    PropsManager::init();
    // Stocking the backpack by hand must not add gain tips to the ones the popups show.
    m_savedGainTip = PropsManager::showTip;
    PropsManager::showTip = nullptr;
  }

  void TearDown() override {
    // The base class goes first, while both stores are still alive; the file roots go last, after
    // everything that may have read from them.
    CharacterViewTest::TearDown();
    PropsManager::Release();
    SkillManager::Release();
    // Dropped again so that the next test does not inherit a word list read from these tables.
    Tool::Release();
    PropsManager::showTip = m_savedGainTip;
    m_roots.reset();
  }

  static Player richPlayer(int level = 50) {
    Player p;
    p.level = level;
    p.silver = 2000000;
    p.gold = 800;
    return p;
  }
  // Writes the player's values directly, silver at index 0 and gold at index 1. A current player
  // must already be set, as the pointer is not checked.
  static void setMoney(int32_t silver, int32_t gold) {
    PlayerManager::getCurrentPlayer()->values[0] = silver;
    PlayerManager::getCurrentPlayer()->values[1] = gold;
  }

  static std::unique_ptr<SelfKungfuInfo> record(int32_t id, const std::string& name = "无名剑法") {
    auto info = std::make_unique<SelfKungfuInfo>();
    info->kungfuId = id;
    info->name = name;
    info->text2 = "1.5";
    info->proficiency = 150;
    info->category = 1;
    info->kungfuKind = 2;
    return info;
  }
  // The store's own kung-fu becomes exactly these.
  static void ownKungfu(std::vector<std::unique_ptr<SelfKungfuInfo>> records) {
    auto back = std::make_unique<ResSelfKungfuBackMessage>();
    back->selfKungfus = std::move(records);
    deliver(std::move(back));
  }
  static void learned(const std::vector<int32_t>& ids) {
    auto back = std::make_unique<ResKungfuBackMessage>();
    for (int32_t id : ids) {
      auto info = std::make_unique<KungfuInfo>();
      info->kungfuId = id;
      info->category = 1;
      back->kungfus.push_back(std::move(info));
    }
    deliver(std::move(back));
  }
  // With op 3 a held record is removed; with op 1 it is updated, or added when its id is unknown.
  static void updateOwn(int32_t op, std::unique_ptr<SelfKungfuInfo> info) {
    auto up = std::make_unique<ResUpSelfKungfuInfoMessage>();
    up->op = op;
    up->info = std::move(info);
    deliver(std::move(up));
  }
  // Looks the object up first, so a second call with the same objectId takes the update path
  // instead of adding the item again.
  static void hold(int64_t objectId, int32_t configId, int32_t count) {
    ItemInfo item;
    item.id = objectId;
    item.configId = configId;
    item.count = count;
    if (PropsManager::getItemInfo(static_cast<long long>(objectId)) != nullptr) {
      PropsManager::updateProp(&item);
    } else {
      PropsManager::add(&item);
    }
  }
  // Returns -1 for an object that is not held, which keeps it apart from a held one with count 0.
  static int32_t heldCount(int64_t objectId) {
    const ItemInfo* item = PropsManager::getItemInfo(static_cast<long long>(objectId));
    return item != nullptr ? item->count : -1;
  }
  static bool spinnerShown() {
    WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
  }
  // An empty string means that no tip was shown.
  static std::string lastTip() {
    const auto tips = testing_support::UiHarness::tipTexts();
    return tips.empty() ? std::string() : tips.back();
  }

  std::unique_ptr<testing_support::ScopedFileRoots> m_roots;
  std::function<void(const std::string&)> m_savedGainTip;
};

}  // namespace character_test
