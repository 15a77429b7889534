#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KongfuTestSupport.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/TokenManager.h"
#include "protocol/ActivityMessages.h"
#include "protocol/MeridianMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"

namespace meridian_test {

// The meridian, heart-method and token screens over their own small tables (tests/fixtures/
// meridians first), with the kung-fu, item, token and activity stores.
class MeridianTest : public kungfu_test::KongfuTest {
 protected:
  void SetUp() override {
    KongfuTest::SetUp();
    TokenManager::init();
    ActivityManager::init();
    setMoney(1000, 500);  // the meridian tab opens at 25
  }
  void TearDown() override {
    switchScene();
    ActivityManager::Release();
    TokenManager::Release();
    KongfuTest::TearDown();
  }

  struct Meridian {
    int8_t type;
    int16_t level;
    int8_t grade;
    int32_t exp;
    int16_t bonus;
  };
  // The meridian answer, through the dispatcher.
  static void meridians(const std::vector<Meridian>& list) {
    auto message = std::make_unique<ResJingMaiInfoMessage>();
    for (const Meridian& m : list) {
      auto bean = std::make_unique<JingMaiDetailBean>();
      bean->meridian = m.type;
      bean->level = m.level;
      bean->grade = m.grade;
      bean->exp = m.exp;
      bean->bonus = m.bonus;
      message->meridians.push_back(std::move(bean));
    }
    deliver(std::move(message));
  }
  // The requests of class M sent so far, once the scene's own requests of the link's marker id
  // (the kung-fu scene sends some on entering) are behind the markers waited for.
  template <typename M>
  static std::vector<std::unique_ptr<M>> settled(testing_support::CapturedLink& link) {
    for (int i = 0; i < 3; ++i) link.flush();
    return sent<M>(link);
  }
  static void hold(int64_t objectId, int32_t configId, int32_t count) {
    ItemInfo item;
    item.id = objectId;
    item.configId = configId;
    item.count = count;
    PropsManager::add(&item);
  }
  static void runActivity(int32_t id) {
    Activity activity;
    activity.id = id;
    activity.name = "丹田淬炼优惠";
    ActivityManager::updateDatas({&activity}, 1);
  }
  static void setMoney(int32_t silver, int32_t gold, std::vector<std::pair<int16_t, int64_t>> attributes = {}, int level = 30) {
    character_test::Player p;
    p.level = level;
    p.silver = silver;
    p.gold = gold;
    p.attributes = std::move(attributes);
    setPlayer(p);
  }

 private:
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("meridians"), testing_support::fixtureDir("kungfu"),
                                            testing_support::fixtureDir("character")}};
};

}  // namespace meridian_test
