#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PropsScreensSupport.h"
#include "character/model/SkillManager.h"
#include "hub/model/ActivityManager.h"
#include "inventory/SmeltScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "uikit/TabUIBar.h"

namespace smelt_test {

// Props rows the smelting pages read: manuals (effect 4), suit scrolls (effect 10) and raw
// stones, over the props screens' own table, and a kung-fu table of the manual's kung-fu.
constexpr int kManual = 23004;      // teaches 203000; 30 proficiency, 1001 silver, 41 gold
constexpr int kScroll = 23010;      // suit 1, upgrades 1004 with 3 stones, gem 10306, 5000 silver
constexpr int kHighScroll = 23011;  // a higher level scroll, listed first
constexpr int kRawStone = 21107;
constexpr int kGem = 10306;

class SmeltTest : public props_screens_test::PropsScreenTest {
 protected:
  SmeltTest() {
    props_screens_test::Table props = propsTable();
    props[kManual] = {{"name", "罗汉拳谱"}, {"icon", "23004"}, {"effect", "4"}, {"skillid", "203000"},
                      {"number1", "30"}, {"number2", "1001"}, {"number4", "41"}};
    props[kScroll] = {{"name", "青铜套合成卷"}, {"icon", "23010"}, {"effect", "10"}, {"level", "2"}, {"skillid", "1"},
                      {"number1", "1004"}, {"number2", "3"}, {"number3", "10306"}, {"number4", "5000"}};
    props[kHighScroll] = {{"name", "白银套合成卷"}, {"icon", "23011"}, {"effect", "10"}, {"level", "5"}, {"skillid", "2"},
                          {"number1", "1001"}, {"number2", "1"}, {"number3", "10307"}, {"number4", "100"}};
    props[kRawStone] = {{"name", "原石"}, {"icon", "10109"}, {"effect", "1"}};
    writeTable("Config/PropsConfig.xml", props);
    props_screens_test::Table skills;
    for (int digit = 0; digit < 10; ++digit) skills[203000 + digit] = {{"name", "罗汉拳" + std::to_string(digit + 1) + "级"}};
    writeTable("Config/SkillsConfig.xml", skills);
  }

  void SetUp() override {
    PropsScreenTest::SetUp();
    ActivityManager::init();
    ActivityManager::Reset();
    platform::clearRecordedMessageBoxes();
  }

  void TearDown() override {
    PropsScreenTest::TearDown();
    ActivityManager::Release();
  }

  // Opens the scene as the hub does and lets it come on screen; `tab` is pressed after.
  SmeltScene* openScene(int tab = 0) {
    SmeltScene* scene = SmeltScene::create();
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.1);
    if (tab != 0) pressTab(scene, tab);
    return scene;
  }
  bool pressTab(SmeltScene* scene, int tab) {
    const bool pressed = ui.pressButton(scene->getTabBar(), TabUIBar::BUTTON_TAG_BASE + tab);
    engine.frame();
    return pressed;
  }

  static void runActivity(int id) {
    Activity activity;
    activity.id = id;
    ActivityManager::updateDatas({&activity}, 1);
  }
  static void ownKungfu(std::vector<std::pair<int32_t, int8_t>> records, int32_t proficiency = 0) {
    SkillManager::KungfuList list;
    for (const auto& [id, category] : records) {
      auto info = std::make_unique<KungfuInfo>();
      info->kungfuId = id;
      info->proficiency = proficiency;
      info->category = category;
      list.push_back(std::move(info));
    }
    SkillManager::updateKungFuDatas(list);
  }
  static void setSmeltValue(int value) { PlayerManager::getCurrentPlayer()->smeltValue = value; }

  // The world position of a node's centre.
  static platform::Vec2 centre(const platform::Node* node) { return testing_support::WidgetHarness::centreOf(node); }
};

}  // namespace smelt_test
