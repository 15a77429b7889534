#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "inventory/model/TokenManager.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedFileRoots.h"

namespace inventory_test {

// Equipment rows of the fixture: 1000 + position for positions 1 to 9, 2004 a second weapon,
// 9999 a row without a position.
inline int slotRow(int position) { return 1000 + position; }
constexpr int kSecondWeapon = 2004;
constexpr int kNoPosition = 9999;

inline std::unique_ptr<EquipInfo> equip(int64_t id, int configId, int32_t score = 0,
                                        std::initializer_list<int32_t> gems = {}) {
  auto made = std::make_unique<EquipInfo>();
  made->id = id;
  made->configId = configId;
  made->score = score;
  for (int32_t gem : gems) {
    auto hole = std::make_unique<HoleInfo>();
    hole->gemPropId = gem;
    made->holes.push_back(std::move(hole));
  }
  return made;
}

inline std::unique_ptr<ItemInfo> item(int64_t id, int configId, int32_t count) {
  auto made = std::make_unique<ItemInfo>();
  made->id = id;
  made->configId = configId;
  made->count = count;
  return made;
}

inline std::unique_ptr<TokenInfo> token(int64_t id, int configId) {
  auto made = std::make_unique<TokenInfo>();
  made->id = id;
  made->configId = configId;
  return made;
}

inline std::vector<int64_t> ids(const std::vector<EquipInfo*>& equips) {
  std::vector<int64_t> out;
  for (const EquipInfo* e : equips) out.push_back(e->id);
  return out;
}

inline std::vector<int64_t> ids(const std::vector<TokenInfo*>& tokens) {
  std::vector<int64_t> out;
  for (const TokenInfo* t : tokens) out.push_back(t->id);
  return out;
}

// The three inventory stores on the fixture tables, dispatched to in the dispatcher's order
// (props before equipment), with every hook and badge cleared around each case. The engine is up
// because GlobalData, which keeps the forge offer, builds a node when it is created.
class InventoryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    clearHooks();
    PropsManager::init();
    EquipManager::init();
    TokenManager::init();
    ASSERT_NE(PropsManager::getInstance(), nullptr);
    ASSERT_NE(EquipManager::getInstance(), nullptr);
    ASSERT_NE(TokenManager::getInstance(), nullptr);
    EquipManager::Reset();
    TokenManager::Reset();
    PropsManager::showTip = [this](const std::string& text) { tips.push_back(text); };
  }

  void TearDown() override {
    PropsManager::Release();
    EquipManager::Release();
    TokenManager::Release();
    clearHooks();
    GlobalData::destroyInstance();
    EngineTest::TearDown();
  }

  static void clearHooks() {
    EquipManager::refreshTipBottom = nullptr;
    EquipManager::refreshTipEquip = nullptr;
    EquipManager::refreshTipBackEquip = nullptr;
    EquipManager::showSmeltGuideUI = nullptr;
    PropsManager::showTip = nullptr;
  }

  void dispatch(Message& message) {
    PropsManager::ProcessMsgData(&message);
    EquipManager::ProcessMsgData(&message);
  }

  void addToBackpack(std::unique_ptr<EquipInfo> piece) {
    ResUpEquiMessage up;
    up.op = 1;
    up.equip = std::move(piece);
    dispatch(up);
  }

  void wear(std::vector<std::unique_ptr<EquipInfo>> pieces) {
    ResPlayerWearEquipMessage worn;
    worn.equips = std::move(pieces);
    dispatch(worn);
  }

  std::vector<std::string> tips;
  // Keeps the stores' log lines out of the test output and lets cases read them.
  testing_support::LogCapture log;

 private:
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("inventory")}};
};

}  // namespace inventory_test
