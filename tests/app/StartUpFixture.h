#pragma once

// The whole start of the client on the engine harness: no scene running until the app runs its
// own, placeholder frames for the missing art, a recording Java side, and (on request) a link and
// receive side of the test's own with short timings, so that nothing of one test's connection
// reaches the next.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/AppSettings.h"
#include "app/AppTestFixture.h"
#include "app/DataManager.h"
#include "core/GlobalData.h"
#include "app/LoadingScene.h"
#include "app/NativeCodeHelper.h"
#include "net/GameNet.h"
#include "net/LinkTiming.h"
#include "net/MessageHandleManager.h"
#include "net/MessageReciver.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/device/AudioPlayer.h"
#include "platform/device/JniHelper.h"
#include "platform/device/MobClickCpp.h"
#include "platform/device/RecordingJavaSide.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/Scene.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "support/LoopbackPeer.h"
#include "support/WidgetHarness.h"

namespace startup_test {

class StartUpTest : public app_test::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    testing_support::resetWidgetCaches();
    // The app runs its own first scene.
    testing_support::resetEngine();
    director()->setFrameSize(platform::Size(720.0f, 1280.0f));
    platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
    m_java = std::make_shared<platform::RecordingJavaSide>();
    platform::JniHelper::setJavaSide(m_java);
    platform::AudioPlayer::getInstance()->reset();
    umeng::MobClickCpp::clearRecords();
    umeng::MobClickCpp::setLogEnabled(true);
    GameNet::resetInstance();
    m_savedGatewayHost = AppSettings::GatewayHost;
    m_savedGatewayPort = AppSettings::GatewayPort;
    m_savedResourcePort = AppSettings::ResourcePort;
    m_savedResourceHost = AppSettings::ResourceHost;
    m_savedSheetKey = AppSettings::TextureSheetKey;
    m_savedCreator = LoadingScene::SelectServerSceneCreator;
    LoadingScene::SelectServerSceneCreator = [this](bool isFirst) -> platform::Scene* {
      m_selectionsMade.push_back(isFirst);
      platform::Scene* scene = platform::Scene::create();
      scene->setName("selection");
      return scene;
    };
  }

  void TearDown() override {
    m_app.reset();
    DataManager::Join();
    for (const DataManager::Store& store : DataManager::stores()) store.release();
    DataManager::BeforeInit = nullptr;
    NativeCodeHelper::loginScenes = {};
    LoadingScene::setLink(nullptr, nullptr);
    NativeCodeHelper::setLink(nullptr);
    // The link first: its connect thread may still be handing the socket to the receive side.
    // The receive side ticks on the director's scheduler: it goes before the director.
    m_link.reset();
    m_receiver.reset();
    testing_support::resetWidgetCaches();
    LoadingScene::SelectServerSceneCreator = m_savedCreator;
    AppSettings::GatewayHost = m_savedGatewayHost;
    AppSettings::GatewayPort = m_savedGatewayPort;
    AppSettings::ResourcePort = m_savedResourcePort;
    AppSettings::ResourceHost = m_savedResourceHost;
    AppSettings::TextureSheetKey = m_savedSheetKey;
    GameNet::resetInstance();
    platform::JniHelper::setJavaSide(nullptr);
    AppTest::TearDown();
  }

  static platform::Director* director() { return platform::Director::getInstance(); }
  static platform::Scene* running() { return director()->getRunningScene(); }

  void launch() {
    m_app = std::make_unique<AppDelegate>();
    m_app->initGLContextAttrs();
    ASSERT_TRUE(m_app->applicationDidFinishLaunching());
  }
  // The exit steps.
  void quit() { m_app.reset(); }

  // A link and receive side of this test's own, used by the loading scene, the natives and the
  // delegate.
  void useOwnLink(const LinkTiming& timing = LinkTiming().scaled(0.01)) {
    m_link = std::make_unique<SocketThread>(timing);
    m_receiver = std::make_unique<ResPonseThread>(timing);
    m_receiver->scheduleTick(*director()->getScheduler());
    MessageHandleManager::connectReceiveTick(*m_receiver);
    LoadingScene::setLink(m_link.get(), m_receiver.get());
    NativeCodeHelper::setLink(m_link.get());
  }
  void pointGatewayAt(const testing_support::LoopbackPeer& peer) {
    AppSettings::GatewayHost = peer.host();
    AppSettings::GatewayPort = peer.port();
  }

  // Runs frames until `done` holds; the deadline only keeps a broken start from hanging the run.
  bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    return testing_support::waitUntil(done, limit, [this] { engine.frame(); });
  }

  template <class T>
  T* runningAs() const {
    return dynamic_cast<T*>(running());
  }

  size_t javaCalls(const std::string& method) const { return m_java->callsTo(method).size(); }

  std::unique_ptr<AppDelegate> m_app;
  std::shared_ptr<platform::RecordingJavaSide> m_java;
  std::unique_ptr<SocketThread> m_link;
  std::unique_ptr<ResPonseThread> m_receiver;
  std::vector<bool> m_selectionsMade;

 private:
  std::string m_savedGatewayHost;
  int m_savedGatewayPort = 0;
  int m_savedResourcePort = 0;
  std::string m_savedResourceHost;
  std::array<uint32_t, 4> m_savedSheetKey{};
  std::function<platform::Scene*(bool)> m_savedCreator;
};

}  // namespace startup_test
