// The skeleton-data cache: use counts, eviction of idle entries in key order, failed reads, and
// the actors that read through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleViewRig.h"
#include "battle/BattleActor.h"
#include "battle/BattleScene.h"
#include "character/model/SkillManager.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "support/NodeFinder.h"
#include "uikit/SkeletonDataCache.h"

namespace {

using battle_view_test::BattleViewTest;
using battle_view_test::fighter;

class SkeletonDataCacheTest : public BattleViewTest {
 protected:
  // An actor held by the test alone (the frame drains the autorelease pool), so that its
  // release destroys it.
  BattleActor* held(int64_t id, bool enemy) {
    BattleActor* actor = BattleActor::create(id, enemy);
    actor->retain();
    engine.advance(1.0 / 60);
    return actor;
  }
};

TEST_F(SkeletonDataCacheTest, TwelveHeadsEvictTheFirstIdleKeyInStringOrder) {
  // Heads 9001 and 10001 to 10010: in string order "10001Key" comes first, "9001Key" last.
  std::vector<int> heads = {9001};
  for (int head = 10001; head <= 10011; ++head) heads.push_back(head);
  for (int head : heads) writeSkeleton("acts", std::to_string(head), {"stand", "attack"});
  for (size_t i = 0; i < heads.size(); ++i) {
    SCOPED_TRACE(heads[i]);
    BattleActor* actor = held(static_cast<int64_t>(i + 1), false);
    auto info = fighter(static_cast<int64_t>(i + 1), "路人", heads[i]);
    actor->updateFighter(info.get());
    ASSERT_NE(actor->getBody(), nullptr);
    EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::headKey(heads[i])), 1);
    actor->release();  // gone: its use with it
    EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::headKey(heads[i])), 0);
  }
  EXPECT_EQ(SkeletonDataCache::size(), 11u);
  EXPECT_FALSE(SkeletonDataCache::isExistSkeletonDataInCache("10001Key"));
  EXPECT_TRUE(SkeletonDataCache::isExistSkeletonDataInCache("9001Key"));
  EXPECT_TRUE(SkeletonDataCache::isExistSkeletonDataInCache("10011Key"));
}

TEST_F(SkeletonDataCacheTest, EntriesInUseAreNeverEvicted) {
  for (int head = 1; head <= 12; ++head) {
    writeSkeleton("acts", std::to_string(head), {"stand"});
    const std::string key = BattleActor::headKey(head);
    ASSERT_NE(SkeletonDataCache::readSkeletonDataToCache(key, "actions/acts/" + std::to_string(head) + ".json",
                                                         "actions/acts/" + std::to_string(head) + ".atlas", 0.5f),
              nullptr);
    SkeletonDataCache::getSkeletonDataFromCache(key, true);
  }
  EXPECT_EQ(SkeletonDataCache::size(), 12u);
  EXPECT_FLOAT_EQ(SkeletonDataCache::getSkeletonScaleFromCache("3Key"), 0.5f);
  EXPECT_FLOAT_EQ(SkeletonDataCache::getSkeletonScaleFromCache("absentKey"), 0.0f);
  // Released more often than used: below zero still counts as in use.
  SkeletonDataCache::releaseSkeletonData("1Key");
  SkeletonDataCache::releaseSkeletonData("1Key");
  EXPECT_EQ(SkeletonDataCache::getUseCount("1Key"), -1);
  writeSkeleton("acts", "13", {"stand"});
  SkeletonDataCache::readSkeletonDataToCache("13Key", "actions/acts/13.json", "actions/acts/13.atlas", 1.0f);
  EXPECT_EQ(SkeletonDataCache::size(), 13u);
  SkeletonDataCache::getSkeletonDataFromCache("13Key", true);
  SkeletonDataCache::releaseSkeletonData("2Key");
  writeSkeleton("acts", "14", {"stand"});
  SkeletonDataCache::readSkeletonDataToCache("14Key", "actions/acts/14.json", "actions/acts/14.atlas", 1.0f);
  EXPECT_FALSE(SkeletonDataCache::isExistSkeletonDataInCache("2Key"));
  EXPECT_TRUE(SkeletonDataCache::isExistSkeletonDataInCache("1Key"));
  EXPECT_TRUE(SkeletonDataCache::removeSkeletonData("1Key"));
  EXPECT_FALSE(SkeletonDataCache::removeSkeletonData("1Key"));
}

TEST_F(SkeletonDataCacheTest, MissingFilesCacheNothing) {
  writeSkeleton("acts", "5", {"stand"});
  // An atlas without its skeleton, and no files at all.
  EXPECT_EQ(SkeletonDataCache::readSkeletonDataToCache("6Key", "actions/acts/6.json", "actions/acts/5.atlas", 1.0f), nullptr);
  EXPECT_EQ(SkeletonDataCache::readSkeletonDataToCache("7Key", "actions/acts/7.json", "actions/acts/7.atlas", 1.0f), nullptr);
  EXPECT_EQ(SkeletonDataCache::size(), 0u);
  EXPECT_EQ(SkeletonDataCache::createFromCache("6Key"), nullptr);
}

TEST_F(SkeletonDataCacheTest, OneHeadTwiceCountsTwoUses) {
  writeSkeleton("acts", "4", {"stand"});
  auto info = fighter(1, "甲", 4);
  BattleActor* first = held(1, false);
  BattleActor* second = held(2, true);
  first->updateFighter(info.get());
  second->updateFighter(info.get());
  EXPECT_EQ(SkeletonDataCache::getUseCount("4Key"), 2);
  EXPECT_EQ(first->getBody()->getSkeletonData(), second->getBody()->getSkeletonData());
  // A second update keeps the body it has.
  first->updateFighter(info.get());
  EXPECT_EQ(SkeletonDataCache::getUseCount("4Key"), 2);
  first->release();
  EXPECT_EQ(SkeletonDataCache::getUseCount("4Key"), 1);
  second->release();
  EXPECT_EQ(SkeletonDataCache::getUseCount("4Key"), 0);
}

TEST_F(SkeletonDataCacheTest, AnActorReleasesOnlyTheKeysItCreatedFrom) {
  writeSkeleton("acts", "4", {"stand"});
  writeSkeleton("effect", "shouji", {"hit"});
  enter(BattleScene::create(0));
  VsInfoLog wave;
  wave.leftFighters.push_back(fighter(battle_view_test::kOwnId, "hubtester", 404));  // no body file
  wave.rightFighters.push_back(fighter(9001, "山贼", 4));
  header->setBattleWave(&wave, false);
  // The enemy is hit and holds the shared hit effect; the player is never hit.
  auto blow = battle_view_test::buff(1, 0, 10);
  header->getBattleActor(9001)->showHart(blow.get(), 0, nullptr, nullptr);
  EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::BLOW_KEY), 1);
  EXPECT_EQ(SkeletonDataCache::getUseCount("4Key"), 1);
  EXPECT_EQ(header->getBattleActor(battle_view_test::kOwnId)->getBody(), nullptr);

  header->clearNodes(true, true);
  engine.advance(1.0 / 60);
  EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::BLOW_KEY), 0);
  EXPECT_EQ(SkeletonDataCache::getUseCount("4Key"), 0);
}

TEST_F(SkeletonDataCacheTest, SkillEffectsHaveTheirOwnKeysAndGoWhenTheyCannotPlay) {
  writeSkeleton("acts", "3001", {"stand", "attack"});
  writeSkeleton("effect", "3001", {"skill"});
  writeSkeleton("effect", "3002", {"other"});
  enter(BattleScene::create(0));
  VsInfoLog wave;
  wave.leftFighters.push_back(fighter(battle_view_test::kOwnId, "hubtester", 3001));
  wave.rightFighters.push_back(fighter(9001, "山贼"));
  header->setBattleWave(&wave, false);
  BattleActor* own = header->getBattleActor(battle_view_test::kOwnId);

  // Kung-fu 1101 plays effect 3001: a head and an effect of one number are two entries.
  auto sword = battle_view_test::action(battle_view_test::kOwnId, 1101, {});
  own->attact(sword.get());
  engine.advance(1.0);  // "attack" lasts 1 s at 1.5 times speed
  EXPECT_EQ(SkeletonDataCache::getUseCount("3001Key"), 1);
  EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::effectKey(3001)), 1);
  engine.advance(2.5);  // "skill" plays 1 s and stays 1 s more
  EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::effectKey(3001)), 0);

  // Kung-fu 1103's effect has no "skill": it goes at once.
  auto lone = battle_view_test::action(battle_view_test::kOwnId, 1103, {});
  own->attact(lone.get());
  engine.advance(0.7);
  EXPECT_TRUE(SkeletonDataCache::isExistSkeletonDataInCache(BattleActor::effectKey(3002)));
  EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::effectKey(3002)), 0);
}

// A self-created kung-fu (ids above 130999) floats the fighter's own name with its level and plays
// its row's effect; only the name is its own.
TEST_F(SkeletonDataCacheTest, SelfCreatedKungFuFloatsItsOwnNameAndPlaysItsEffect) {
  writeSkeleton("acts", "3001", {"stand", "attack"});
  writeSkeleton("effect", "3001", {"skill"});
  platform::Dictionary* row = platform::Dictionary::create();
  row->setObject(platform::String::create("自创"), "name");
  row->setObject(platform::String::create("1"), "category");
  row->setObject(platform::String::create("3001"), "effect");
  SkillManager::getKungFuConfig()->setObject(row, "131004");
  enter(BattleScene::create(0));
  VsInfoLog wave;
  wave.leftFighters.push_back(fighter(battle_view_test::kOwnId, "hubtester", 3001));
  wave.leftFighters.back()->ownSkillName = "逍遥剑";
  wave.rightFighters.push_back(fighter(9001, "山贼"));
  header->setBattleWave(&wave, false);

  auto own = battle_view_test::action(battle_view_test::kOwnId, 131004, {});
  header->getBattleActor(battle_view_test::kOwnId)->attact(own.get());
  engine.advance(1.0);
  std::vector<std::string> floated;
  for (platform::Label* label : testing_support::findAllByType<platform::Label>(header)) {
    floated.push_back(label->getString());
  }
  EXPECT_EQ(std::count(floated.begin(), floated.end(), "逍遥剑LV.5"), 1);
  EXPECT_EQ(SkeletonDataCache::getUseCount(BattleActor::effectKey(3001)), 1);
}

}  // namespace
