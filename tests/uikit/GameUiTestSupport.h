/*
 * Gives UI tests a working game model on top of the UI fixture. SetUp writes two scrambled tables
 * to a temporary directory, starts the stores, and then sets a level 1 player and one feature's
 * opening level. Tests change the level or feature as they need and call enter() to bring a scene
 * up. TearDown clears the shared hooks and flags, moves to an empty scene, releases the stores in
 * the reverse of their starting order and leaves the engine for last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/data/TableScrambler.h"
#include "platform/engine/MessageBox.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"

namespace uikit_test {

// A plist table of rows of string columns.
inline std::string plistTable(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& rows) {
  // Keys and values are pasted in without XML escaping, so callers must pass text free of
  // ampersands and angle brackets. Rows and columns keep the order in which they are given.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& row : rows) {
    xml += "<key>" + row.first + "</key>\n<dict>\n";
    for (const auto& column : row.second) xml += "<key>" + column.first + "</key><string>" + column.second + "</string>\n";
    xml += "</dict>\n";
  }
  return xml + "</dict>\n</plist>\n";
}

// The UI kit on the fixture stores: a player of a chosen level, the equipment, props and kung-fu
// tables (a kung-fu table of its own with long names), and a feature table built in place.
class GameUiTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both tables are written before any store is started, so the files are in place whenever a
    // store reads them.
    testing_support::writeFixtureFile(
        m_tables.file("Config/SkillsConfig.xml"),
        platform::scrambleTable(plistTable({{"120300", {{"name", "降龙十八掌九级"}, {"icon", "k3"}}},
                                            {"1203", {{"name", "罗汉拳1级"}, {"icon", "k1"}}},
                                            {"130000", {{"name", "一二三四五六七八九十一二三四五级"}, {"icon", "k4"}}}}),
                                 platform::getTableScrambleKey()));
    testing_support::writeFixtureFile(m_tables.file("Config/MeridianDanTianConfig.xml"),
                                      platform::scrambleTable(plistTable({{"1", {{"maxair", "5000"}}}}),
                                                              platform::getTableScrambleKey()));
    PlayerManager::init();
    SkillManager::init();
    PropsManager::init();
    EquipManager::init();
    // Comes after PlayerManager::init(), since the level travels through that store.
    setLevel(1);
    // Level 3 is above the starting level of 1, so a test can cross the threshold with setLevel().
    setFeatureOpenLevel("1", 3);
  }

  void TearDown() override {
    SocketThread* link = SocketThread::getInstance();
    // These hooks belong to the process, not to one test. One left set could call into a fixture
    // that has already been destroyed.
    link->onConnectionClosed = nullptr;
    link->onReconnectFailed = nullptr;
    SceneBase::LoadingSceneFactory = nullptr;
    SceneBase::SelectServerSceneFactory = nullptr;
    EquipManager::refreshTipBottom = nullptr;
    EquipManager::refreshTipMartialKongfu = nullptr;
    EquipManager::refreshTipRiversKongfu = nullptr;
    EquipManager::showSmeltGuideUI = nullptr;
    TaskManager::refreshTip = nullptr;
    TaskManager::IsShowTip = false;
    GlobalData::HintNewSkill = false;
    GlobalData::IsAutoShowActivityed = false;
    GlobalData::IsAutoShowPromotion = false;
    GlobalData::TeamNew = false;
    GlobalData::GangNew = false;
    GlobalData::setLoginStatus(LOGIN_STATUS_NONE);
    platform::clearRecordedMessageBoxes();
    // Leave the tree before the stores go, so nothing on screen reads a released store.
    switchScene();
    EquipManager::Release();
    PropsManager::Release();
    SkillManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    UiTest::TearDown();
  }

  void setLevel(int level) {
    // Each call builds a new PlayerInfo with just the level and name filled in; the other fields
    // keep their defaults. The message lives on the stack, so its address is good for the length
    // of the call.
    ResPlayerInfoMessage message;
    message.player = std::make_unique<PlayerInfo>();
    message.player->level = level;
    message.player->name = "tester";
    PlayerManager::updatePlayerData(&message);
  }

  void setFeatureOpenLevel(const std::string& feature, int level) {
    // The namespace is required: an unqualified call would find this member first and recurse
    // without end.
    testing_support::setFeatureOpenLevel(feature, level);
  }

  // Replaces the running scene and lets the change (and any 0 s fade) finish.
  template <typename S>
  S* enter(S* scene) {
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.05);
    return scene;
  }

  static platform::Scene* running() { return platform::Director::getInstance()->getRunningScene(); }

 private:
  // Must stay declared before m_roots, which uses its path when constructed. Members are destroyed
  // in reverse, so the file roots go away before the directory does. Both are ready by the time
  // SetUp runs.
  testing_support::TempDir m_tables;
  testing_support::ScopedFileRoots m_roots{{m_tables.path(), testing_support::fixtureDir("inventory"),
                                            testing_support::fixtureDir("character"), testing_support::fixtureDir("app")}};
};

}  // namespace uikit_test
