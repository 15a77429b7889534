#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppTestFixture.h"
#include "core/AppSettings.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "character/model/PlayerManager.h"
#include "net/GameNet.h"
#include "net/MessageHandleManager.h"
#include "net/SocketThread.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/TableScrambler.h"
#include "platform/device/JniHelper.h"
#include "platform/device/RecordingJavaSide.h"
#include "platform/engine/MessageBox.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ServerListMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"
#include "uikit/SceneBase.h"
#include "uikit/WaitProgress.h"

namespace app_test {

using Row = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// A property-list table of rows of text columns.
inline std::string plistRows(const std::vector<Row>& rows) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& row : rows) {
    xml += "<key>" + row.first + "</key>\n<dict>\n";
    for (const auto& column : row.second) xml += "<key>" + column.first + "</key><string>" + column.second + "</string>\n";
    xml += "</dict>\n";
  }
  return xml + "</dict>\n</plist>\n";
}

inline std::unique_ptr<Gate2ClientServerInfo> gameServer(int32_t id, std::string name, std::string host, int32_t port) {
  auto server = std::make_unique<Gate2ClientServerInfo>();
  server->serverId = id;
  server->serverName = std::move(name);
  server->host = std::move(host);
  server->port = port;
  return server;
}

inline std::unique_ptr<ResPlayerInfoMessage> playerRecord(int64_t playerId, int32_t actorType) {
  auto record = std::make_unique<ResPlayerInfoMessage>();
  record->player = std::make_unique<PlayerInfo>();
  record->player->playerId = playerId;
  record->player->level = 1;
  record->player->name = "侠客";
  record->player->values[5] = actorType;
  return record;
}

inline std::unique_ptr<ResErrorMessage> errorCode(int32_t code) {
  auto error = std::make_unique<ResErrorMessage>();
  error->code = code;
  return error;
}

// The login screens on placeholder art: the app's tables with name and actor-type tables of
// their own, a banned-word list, an empty settings store, the player store and a recording
// Java side.
class LoginScreensTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    resetGlobalStatics();
    const std::string key = platform::getTableScrambleKey();
    testing_support::writeFixtureFile(
        m_tables.file("Config/ActorFirstNameConfig.xml"),
        platform::scrambleTable(plistRows({{"1", {{"xing", "欧阳"}}}, {"2", {{"xing", "令狐"}}}}), key));
    testing_support::writeFixtureFile(
        m_tables.file("Config/ActorLastNameConfig.xml"),
        platform::scrambleTable(plistRows({{"1", {{"ming", "锋"}}}, {"2", {{"ming", "冲"}}}}), key));
    std::vector<Row> types;
    for (int t = 1; t <= 8; ++t) {
      types.push_back({std::to_string(t),
                       {{"open", t == 2 ? "0" : "1"}, {"description", "门派" + std::to_string(t)}, {"teji", "绝技"}}});
    }
    testing_support::writeFixtureFile(m_tables.file("Config/ActorType.xml"), platform::scrambleTable(plistRows(types), key));
    testing_support::writeFixtureFile(m_tables.file("screen/screen.txt"), "坏人,fool");
    platform::KeyValueStore::destroyInstance();
    Tool::Release();
    PlayerManager::init();

    m_savedClass = AppSettings::ActivityClassName;
    AppSettings::ActivityClassName = "org.wuxia.Activity";
    m_java = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_java);
    platform::clearRecordedMessageBoxes();
  }

  void TearDown() override {
    MessageHandleManager* manager = MessageHandleManager::getInstance();
    manager->removeGlobalMsgHandle(ResErrorMessage::_ID);
    manager->removeGlobalMsgHandle(ResPlayerInfoMessage::_ID);
    SocketThread* link = SocketThread::getInstance();
    link->onConnected = nullptr;
    link->onConnectFailed = nullptr;
    link->onConnectionClosed = nullptr;
    link->onReconnectFailed = nullptr;
    // Scenes leave (and take their handlers off) before the stores and GlobalData go.
    testing_support::resetEngine();
    WaitProgress::destroyInstance();
    PlayerManager::Release();
    PlayerManager::Logined = false;
    GlobalData::destroyInstance();
    Tool::Release();
    platform::JniHelper::setJavaSide(nullptr);
    AppSettings::ActivityClassName = m_savedClass;
    platform::KeyValueStore::destroyInstance();
    resetGlobalStatics();
    UiTest::TearDown();
  }

  // Makes `scene` the running scene and lets it come on screen.
  template <typename S>
  S* run(S* scene) {
    platform::Director::getInstance()->replaceScene(scene);
    engine.frame();
    return scene;
  }

  static platform::Scene* running() { return platform::Director::getInstance()->getRunningScene(); }

  static std::vector<std::string> boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  static bool spinnerShowing() {
    WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getParent() != nullptr;
  }

  // The Java calls to `method`, each as its first argument.
  std::vector<std::string> javaCalls(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& call : m_java->callsTo(method)) out.push_back(call.args.empty() ? "" : call.args[0].text);
    return out;
  }

  static void dispatch(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }

 private:
  testing_support::TempDir m_tables;
  testing_support::TempDir m_writable;
  testing_support::ScopedFileRoots m_roots{{m_tables.path(), testing_support::fixtureDir("app")}, m_writable.path()};
  std::string m_savedClass;
  std::shared_ptr<platform::RecordingJavaSide> m_java;
};

}  // namespace app_test
