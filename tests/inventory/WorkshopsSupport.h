/*
 * Sets up the config tables, the activity store and the server messages that the equipment
 * workshop tests share. The constructor writes the table files before SetUp runs, while the
 * strengthening values are put straight into GlobalData's tables after the base SetUp. Pieces
 * reach the equipment store as delivered messages, so tests work on the store's own objects.
 * ActivityManager is set up after the base fixture and released before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PropsScreensSupport.h"
#include "hub/model/ActivityManager.h"
#include "protocol/ActivityMessages.h"
#include "protocol/EquipMessages.h"

namespace workshops_test {

using props_screens_test::Row;
using props_screens_test::Table;

// The equipment workshops over the props screens' fixture, with their own strengthening, chest,
// suit and kung-fu tables and the charms and keys in the props table.
class WorkshopTest : public props_screens_test::PropsScreenTest {
 protected:
  static constexpr int64_t kPiece = 501;

  WorkshopTest() {
    // Starts from the shared props rows and adds to them, because writing the table replaces the
    // whole file.
    Table props = propsTable();
    props[20015] = {{"name", "幸运护符"}, {"icon", "c109"}, {"effect", "1"}};
    props[21100] = {{"name", "初级点化符"}, {"icon", "21100"}, {"effect", "1"}, {"number1", "1"}, {"number2", "3"}};
    props[21101] = {{"name", "中级点化符"}, {"icon", "21101"}, {"effect", "1"}, {"number1", "3"}, {"number2", "6"}};
    props[21102] = {{"name", "高级点化符"}, {"icon", "21102"}, {"effect", "1"}, {"number1", "6"}, {"number2", "10"}};
    props[21124] = {{"name", "金钥匙"}, {"icon", "12127"}, {"effect", "1"}};
    props[21125] = {{"name", "银钥匙"}, {"icon", "12128"}, {"effect", "1"}};
    writeTable("Config/PropsConfig.xml", props);
    // An award text is a list of id,count pairs separated by semicolons; chest 3 has three of them
    // and chest 4 has one.
    writeTable("Config/ChestConfig.xml", {{3, {{"award", "-1,5000;-2,20;21100,2"}, {"description", "金宝箱说明"}}},
                                          {4, {{"award", "21124,1"}, {"description", "银宝箱说明"}}}});
    writeTable("Config/SkillsConfig.xml", {{2100, {{"name", "独孤九剑"}}},
                                           {2200, {{"name", "一二三四五六七八九十一二三四五六七八九十"}}}});
  }

  void SetUp() override {
    PropsScreenTest::SetUp();
    ActivityManager::init();
    GlobalData* data = GlobalData::getInstance();
    // Only the first entry spells out the tuple type; the braced second one takes its type from
    // it.
    for (const auto& [level, chance, gain] : {std::tuple<const char*, const char*, const char*>{"1", "95", "5"}, {"2", "60", "10"}}) {
      setColumn(data->m_EquipStrengConfig, level, "jilv", chance);
      setColumn(data->m_EquipStrengConfig, level, "add_value", gain);
    }
    // The key 10 is the grade of the pieces that piece() makes by default, so strengthening them
    // costs 2 props and 2000 money.
    setColumn(data->m_EquipStrengConsumptionConfig, "10", "propNum", "2");
    setColumn(data->m_EquipStrengConsumptionConfig, "10", "money", "2000");
  }
  void TearDown() override {
    ActivityManager::Release();
    PropsScreenTest::TearDown();
  }

  // A backpack piece of the fixture's first row (grade 10), delivered to the store.
  static const EquipInfo* givePiece(std::unique_ptr<EquipInfo> piece) {
    // The id is read before the move, which leaves the pointer empty. The result points to the
    // store's piece, not to the one passed in.
    const int64_t id = piece->id;
    std::vector<std::unique_ptr<EquipInfo>> list;
    list.push_back(std::move(piece));
    deliverBackpack(std::move(list), 50);
    return EquipManager::getEquipInfo(id, 0);
  }
  static std::unique_ptr<EquipInfo> piece(int64_t id = kPiece, int configId = inventory_test::slotRow(1)) {
    return inventory_test::equip(id, configId, 120);
  }
  // The server's answer with a new state of a piece.
  static void deliverPiece(std::unique_ptr<EquipInfo> state) {
    auto update = std::make_unique<ResUpEquiMessage>();
    update->op = 3;
    update->equip = std::move(state);
    deliver(std::move(update));
  }
  static void runActivity(int id, const std::string& eleventh) {
    Activity activity;
    activity.id = id;
    // Indexes start at 0, so 10 is the eleventh text.
    activity.texts[10] = eleventh;
    ActivityManager::updateDatas({&activity}, 1);
  }
  bool press(platform::Node* root, int tag) {
    const bool pressed = ui.pressButton(root, tag);
    engine.advance(0.05);
    return pressed;
  }
};

}  // namespace workshops_test
