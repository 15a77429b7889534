/*
 * Puts a message dispatcher, the stores it feeds and a live scene into a known state before each
 * case and takes them down afterwards. A case hands a message to dispatch(), and the outcome shows
 * up in the stores, in the scene's entries in `events` and in the attribute changes copied to
 * `tipped`. SetUp() and TearDown() mirror each other because the singletons and the GlobalData
 * fields outlive a fixture and would carry state into the next case. A derived fixture that
 * overrides either one has to call it.
 */
#pragma once

// The dispatcher on the fixture tables: the stores it feeds, GlobalData, a scene on screen that
// records what reaches it, and a recording stand-in for the attribute tips.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/Tool.h"
#include "battle/model/ExchangeManager.h"
#include "character/model/PlayerManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "uikit/AttributeTipUI.h"
#include "net/MessageReciver.h"
#include "platform/data/KeyValueStore.h"
#include "platform/device/JniHelper.h"
#include "platform/device/RecordingJavaSide.h"
#include "platform/engine/Director.h"
#include "platform/files/FileUtils.h"
#include "protocol/PlayerMessages.h"
#include "shop/model/MarketManger.h"
#include "social/model/TeamManager.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "uikit/MessageTip.h"
#include "uikit/SceneBase.h"

namespace dispatcher_test {

using Events = std::vector<std::string>;

// A scene on screen whose own hook appends "scene <id>" to the rig's event list.
class RecordingScene : public SceneBase {
 public:
  PLATFORM_CREATE_FUNC(RecordingScene)
  RecordingScene() = default;
  // The event is logged before onMessage runs, so a case's hook finds its "scene <id>" entry
  // already in the list. With `events` null and `onMessage` empty the message leaves no trace.
  void onReciveMsg(Message* message) override {
    if (events != nullptr) events->push_back("scene " + std::to_string(message->getId()));
    if (onMessage) onMessage(message);
  }
  Events* events = nullptr;
  std::function<void(Message*)> onMessage;
};

// The id and name are fixed, so two of these messages differ by level alone. The nested PlayerInfo
// is owned by the message and has to be created before its fields are set.
inline std::unique_ptr<ResPlayerInfoMessage> playerInfo(int32_t level) {
  auto message = std::make_unique<ResPlayerInfoMessage>();
  message->player = std::make_unique<PlayerInfo>();
  message->player->playerId = 7001;
  message->player->level = level;
  message->player->name = "张三";
  return message;
}

class DispatcherRig : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::KeyValueStore::destroyInstance();
    m_java = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_java);
    resetStatics();

    PropsManager::init();
    EquipManager::init();
    PlayerManager::init();
    TeamManager::init();
    MarketManger::init();
    ExchangeManager::init();
    GlobalData::getInstance()->loadTables();

    MessageHandleManager::setAttributeTipSink(
        [this](const std::vector<AttributeUpgrade>& changes) { tipped.push_back(changes); });

    scene = RecordingScene::create();
    scene->events = &events;
    platform::Director::getInstance()->replaceScene(scene);
    // The scene is expected to be the current receiver once one frame has run after
    // replaceScene(). The cast selects the GameMsgRecver base of the scene, so that the two
    // pointers compared have the same type.
    engine.frame();
    ASSERT_EQ(MessageReciver::Reciver, static_cast<GameMsgRecver*>(scene));
  }

  // googletest also calls this when the assertion in SetUp() has failed. The stores are released
  // in the reverse of the order in which they were set up.
  void TearDown() override {
    MessageHandleManager* dispatcher = MessageHandleManager::getInstance();
    for (int32_t id : m_globalIds) dispatcher->removeGlobalMsgHandle(id);
    for (int32_t code : m_globalCodes) dispatcher->removeGlobalMsgCodeHandle(code);
    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    MessageHandleManager::setAttributeTipSink(nullptr);
    scene = nullptr;
    GlobalData::destroyInstance();
    ExchangeManager::Release();
    MarketManger::Release();
    TeamManager::Release();
    PlayerManager::Release();
    EquipManager::Release();
    PropsManager::Release();
    Tool::Release();
    platform::JniHelper::setJavaSide(nullptr);
    platform::KeyValueStore::destroyInstance();
    resetStatics();
    EngineTest::TearDown();
  }

  // Not every default is zero: iosindex starts at 255 and Version_OpenTo at 111. It runs at both
  // ends of a case; a further static that a handler changes needs its line here.
  static void resetStatics() {
    GlobalData::ServerOpenedDay = 0;
    GlobalData::serverLv = 0;
    GlobalData::iosindex = 255;
    GlobalData::Version_OpenTo = 111;
    GlobalData::HintNewSkill = false;
    GlobalData::myFightLog.clear();
    GlobalData::xiulainBuffSid = 0;
    GlobalData::xiulianBuffTime = 0;
    GlobalData::loginStatus = LOGIN_STATUS_NONE;
    GlobalData::EnableHeart = false;
    EquipManager::HintFull = false;
  }

  template <class M>
  void dispatch(std::unique_ptr<M> message) {
    // Ownership moves from the typed pointer to a base pointer, so the caller's message is empty
    // after the call.
    MessageHandleManager::getInstance()->recv(std::unique_ptr<Message>(message.release()));
  }

  void login(int32_t level = 20) { dispatch(playerInfo(level)); }

  // Global handlers registered here are removed after the case.
  void globalHandler(int32_t id, MessageHandleManager::MsgHandler handler) {
    // The id is noted so that TearDown() can remove the handler, whose captures may be locals of a
    // finished case.
    m_globalIds.push_back(id);
    MessageHandleManager::getInstance()->registerGlobalMsgHandle(id, std::move(handler), false);
  }
  void globalCodeHandler(int32_t code, MessageHandleManager::CodeHandler handler) {
    m_globalCodes.push_back(code);
    MessageHandleManager::getInstance()->registerGlobalMsgCodeHandle(code, std::move(handler), false);
  }

  // The texts of the floating tips queued or shown on the scene, oldest first.
  std::vector<std::string> tipTexts() const {
    std::vector<std::string> texts;
    for (const MessageTip* tip : scene->getShownTips()) texts.push_back(tip->getText());
    for (const MessageTip* tip : scene->getPendingTips()) texts.push_back(tip->getText());
    return texts;
  }

  RecordingScene* scene = nullptr;
  Events events;
  std::vector<std::vector<AttributeUpgrade>> tipped;

 private:
  // Has to stay above m_roots, whose initializer takes this directory's path; members are built in
  // declaration order.
  testing_support::TempDir m_writable;
  testing_support::ScopedFileRoots m_roots{
      {testing_support::fixtureDir("inventory"), testing_support::fixtureDir("app")}, m_writable.path()};
  std::shared_ptr<platform::RecordingJavaSide> m_java;
  std::vector<int32_t> m_globalIds;
  std::vector<int32_t> m_globalCodes;
};

}  // namespace dispatcher_test
