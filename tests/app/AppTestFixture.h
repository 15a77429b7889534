#pragma once

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/Tool.h"
#include "platform/data/KeyValueStore.h"
#include "platform/files/FileUtils.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"

namespace app_test {

// Puts every process-wide value of GlobalData back to its value before any code ran.
inline void resetGlobalStatics() {
  GlobalData::AuthCode.clear();
  GlobalData::OpenId.clear();
  GlobalData::channelID.clear();
  GlobalData::UserName.clear();
  GlobalData::UserPass.clear();
  GlobalData::serverID = -1;
  GlobalData::serverName.clear();
  GlobalData::serverLv = 0;
  GlobalData::serverType = 1;
  GlobalData::ServerOpenedDay = 0;
  GlobalData::GameServers.clear();
  GlobalData::ipFamily = 2;
  GlobalData::Version_OpenTo = 111;
  GlobalData::iosindex = 255;
  GlobalData::IsOldVersion = false;
  GlobalData::IsPrePublish = false;
  GlobalData::loginStatus = LOGIN_STATUS_NONE;
  GlobalData::EnableHeart = false;
  GlobalData::DisableMusic = false;
  GlobalData::DisableSound = false;
  GlobalData::HintNewSkill = false;
  GlobalData::HintNewChatMsg = false;
  GlobalData::TeamNew = false;
  GlobalData::GangNew = false;
  GlobalData::myFightLog.clear();
  GlobalData::xiulainBuffSid = 0;
  GlobalData::xiulianBuffTime = 0;
}

// An engine, the app fixture folder on the search path, an empty writable folder with an empty
// settings store, and no GlobalData yet.
class AppTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::KeyValueStore::destroyInstance();
    resetGlobalStatics();
  }

  void TearDown() override {
    // GlobalData's views leave the scene graph before the engine goes.
    GlobalData::destroyInstance();
    Tool::Release();
    platform::KeyValueStore::destroyInstance();
    resetGlobalStatics();
    EngineTest::TearDown();
  }

  const testing_support::TempDir& writable() const { return m_writable; }

 private:
  testing_support::TempDir m_writable;
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("app")}, m_writable.path()};
};

}  // namespace app_test
