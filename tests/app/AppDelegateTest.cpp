#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "app/SplashScene.h"
#include "app/StartUpFixture.h"
#include "battle/model/BattleManager.h"
#include "character/model/PlayerManager.h"
#include "hub/AnswerUI.h"
#include "net/LinkCallback.h"
#include "platform/engine/Transition.h"
#include "platform/files/FileUtils.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ActivityMessages.h"
#include "protocol/BattleMessages.h"
#include "net/SilentPeer.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "support/DialogHarness.h"
#include "support/LogCapture.h"
#include "support/UiHarness.h"

namespace {

using startup_test::StartUpTest;
using testing_support::CapturedLink;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::writeFixtureFile;

class AppDelegateTest : public StartUpTest {
 protected:
  // Another launch on a fresh engine with the frame of another phone.
  void relaunchOn(const platform::Size& frame) {
    quit();
    testing_support::resetWidgetCaches();
    testing_support::resetEngine();
    director()->setFrameSize(frame);
    launch();
  }
};

TEST_F(AppDelegateTest, LaunchSetsUpTheEngineAndRunsTheSplash) {
  AppSettings::TextureSheetKey = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
  director()->setDisplayStats(true);
  LogCapture log;
  launch();

  const auto& attrs = m_app->glContextAttrs();
  EXPECT_EQ((std::array<int, 6>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
            (std::array<int, 6>{8, 8, 8, 8, 24, 8}));
  EXPECT_TRUE(director()->hasOpenGLView());
  EXPECT_EQ(director()->getViewTitle(), "青峰剑影录");
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_TRUE(log.contains("frame size:1280,720"));

  EXPECT_NE(GlobalData::instance.load(), nullptr);
  const auto meta = m_java->callsTo("getMeteDataID");
  ASSERT_EQ(meta.size(), 1u);
  ASSERT_EQ(meta[0].args.size(), 1u);
  EXPECT_EQ(meta[0].args[0].text, "UMENG_CHANNEL");
  EXPECT_TRUE(log.contains("the ume-chanel  "));
  EXPECT_FALSE(umeng::MobClickCpp::isLogEnabled());

  platform::TextureCache* textures = platform::TextureCache::getInstance();
  EXPECT_TRUE(textures->isPVRImagesHavePremultipliedAlpha());
  ASSERT_TRUE(textures->hasTextureSheetKey());
  EXPECT_EQ(textures->getTextureSheetKey(), AppSettings::TextureSheetKey);

  EXPECT_NE(runningAs<SplashScene>(), nullptr);
}

TEST_F(AppDelegateTest, AViewTheHostMadeIsKept) {
  director()->setOpenGLView("host window");
  launch();
  EXPECT_EQ(director()->getViewTitle(), "host window");
}

TEST_F(AppDelegateTest, DesignResolutionPolicyFollowsTheScreensAspect) {
  struct Case {
    platform::Size frame;
    platform::ResolutionPolicy policy;
    float visibleHeight;
  };
  const Case cases[] = {
      {{1080.0f, 1920.0f}, platform::ResolutionPolicy::FIXED_WIDTH, 1280.0f},
      {{1536.0f, 2048.0f}, platform::ResolutionPolicy::SHOW_ALL, 1280.0f},
      {{1000.0f, 1500.0f}, platform::ResolutionPolicy::FIXED_WIDTH, 1080.0f},  // exactly 1.5
      {{720.0f, 1600.0f}, platform::ResolutionPolicy::FIXED_WIDTH, 1600.0f},
  };
  for (const Case& c : cases) {
    relaunchOn(c.frame);
    EXPECT_EQ(director()->getResolutionPolicy(), c.policy) << c.frame.width << "x" << c.frame.height;
    EXPECT_EQ(director()->getDesignResolutionSize(), platform::Size(720.0f, 1280.0f));
    EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visibleHeight) << c.frame.width << "x" << c.frame.height;
  }
}

TEST_F(AppDelegateTest, FilesAreLookedUpUnderDownloadThenResThenTheAssets) {
  TempDir assets;
  platform::FileUtils* files = platform::FileUtils::getInstance();
  files->setSearchPaths({assets.path()});
  for (const char* where : {"download/", "res/"}) writeFixtureFile(writable().path() + where + "all.txt", where);
  writeFixtureFile(assets.file("all.txt"), "assets");
  writeFixtureFile(writable().path() + "res/two.txt", "res/");
  writeFixtureFile(assets.file("two.txt"), "assets");
  writeFixtureFile(assets.file("one.txt"), "assets");

  launch();
  const std::vector<std::string> paths = files->getSearchPaths();
  ASSERT_GE(paths.size(), 3u);
  EXPECT_EQ(paths[0], writable().path() + "download/");
  EXPECT_EQ(paths[1], writable().path() + "res/");
  EXPECT_EQ(files->getStringFromFile("all.txt").value_or(""), "download/");
  EXPECT_EQ(files->getStringFromFile("two.txt").value_or(""), "res/");
  EXPECT_EQ(files->getStringFromFile("one.txt").value_or(""), "assets");
}

TEST_F(AppDelegateTest, SplashCrossFadesToTheLoadingSceneAfterTwoSeconds) {
  testing_support::LoopbackPeer gateway;
  useOwnLink();
  pointGatewayAt(gateway);
  launch();
  platform::TextureCache::getInstance()->addImage("Images/Images0.pvr.ccz");

  engine.advance(1.95);
  EXPECT_NE(runningAs<SplashScene>(), nullptr);
  engine.advance(0.1);
  auto* fade = runningAs<platform::TransitionCrossFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
  auto* loading = dynamic_cast<LoadingScene*>(fade->getInScene());
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->isFirst());
  engine.advance(0.3);
  EXPECT_EQ(running(), loading);
  // The splash has gone, and its sheet texture with it.
  engine.frame();
  EXPECT_EQ(platform::TextureCache::getInstance()->getTextureForKey("Images/Images0.pvr.ccz"), nullptr);
}

// ---- background and foreground

struct Return {
  bool linkUp;
  LoginStatus status;
  bool musicDisabled;
  int quiz;  // 0 none, 1 answered, 2 unanswered
  std::vector<int32_t> sent;
  LoginStatus statusAfter;
  bool heartAfter;
};

class LifecycleTest : public AppDelegateTest {
 protected:
  void SetUp() override {
    AppDelegateTest::SetUp();
    GlobalData::getInstance();
    m_app = std::make_unique<AppDelegate>();
    // The quiz is built on placeholder art, so that its choices exist to be pressed.
    platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  }
  void TearDown() override {
    AnswerUI::m_AnswerUI = nullptr;
    m_quiz.reset();
    platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
    AppDelegateTest::TearDown();
  }
  // A quiz popup standing as the open one; answered when a choice has been pressed on it.
  AnswerUI* quiz(bool answered) {
    m_quiz = AnswerUI::create();
    if (m_quiz.get() == nullptr) return nullptr;
    if (answered) {
      auto* choice = dynamic_cast<platform::ControlButton*>(m_quiz->getChildByTag(AnswerUI::CHOICE_TAG_BASE + 1));
      EXPECT_NE(choice, nullptr);
      if (choice != nullptr) m_quiz->onBtnTouch(choice, platform::Control::EventType::TOUCH_UP_INSIDE);
      EXPECT_TRUE(m_quiz->isAnswered());
    }
    return m_quiz.get();
  }

  // Background, then foreground; returns the ids that went out meanwhile.
  void roundTrip(const Return& c, CapturedLink* link) {
    SCOPED_TRACE(testing::Message() << "up " << c.linkUp << " status " << c.status << " music off "
                                    << c.musicDisabled << " quiz " << c.quiz);
    GlobalData::setLoginStatus(c.status);
    GlobalData::DisableMusic = c.musicDisabled;
    GlobalData::EnableHeart = true;
    AnswerUI::m_AnswerUI = c.quiz == 0 ? nullptr : quiz(c.quiz == 1);
    platform::AudioPlayer::getInstance()->playBackgroundMusic("music/backgroundMusic.mp3", true);
    const std::vector<int32_t> before = link != nullptr ? link->flush() : std::vector<int32_t>();
    BattleManager* battle = BattleManager::getInstance();

    m_app->applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(battle->isPaused.load());
    EXPECT_FALSE(GlobalData::EnableHeart);
    EXPECT_TRUE(SocketThread::getInstance()->InBackground.load());
    EXPECT_FALSE(platform::AudioPlayer::getInstance()->isBackgroundMusicPlaying());

    LogCapture log;
    m_app->applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(battle->isPaused.load());
    EXPECT_FALSE(SocketThread::getInstance()->InBackground.load());
    EXPECT_EQ(GlobalData::EnableHeart, c.heartAfter);
    EXPECT_EQ(GlobalData::getLoginStatus(), c.statusAfter);
    EXPECT_EQ(platform::AudioPlayer::getInstance()->isBackgroundMusicPlaying(), !c.musicDisabled);
    EXPECT_EQ(log.contains("Ans  0"), c.quiz == 2);
    if (c.quiz != 0) {
      // The popup knows its question is gone: it sends nothing more for it.
      EXPECT_TRUE(m_quiz->isAnswered());
      EXPECT_TRUE(m_quiz->isLocked());
    }
    if (link != nullptr) {
      const std::vector<int32_t> after = link->flush();
      EXPECT_EQ(std::vector<int32_t>(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()), c.sent);
    }
    delete battle;
  }

  platform::RefPtr<AnswerUI> m_quiz;
};

TEST_F(LifecycleTest, ComingBackWithTheLinkUpRefreshesTimeAndAnswersAnOpenQuiz) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  const Return cases[] = {
      {true, LOGIN_STATUS_IN_GAME, false, 0, {ReqRefrensTimeMessage::_ID}, LOGIN_STATUS_IN_GAME, true},
      {true, LOGIN_STATUS_SENT, false, 0, {}, LOGIN_STATUS_SENT, true},
      {true, LOGIN_STATUS_NONE, true, 0, {}, LOGIN_STATUS_NONE, true},
      {true, LOGIN_STATUS_NONE, false, 2, {ReqCommitAnswerMessage::_ID}, LOGIN_STATUS_NONE, true},
      {true, LOGIN_STATUS_IN_GAME, false, 1, {ReqRefrensTimeMessage::_ID}, LOGIN_STATUS_IN_GAME, true},
  };
  for (const Return& c : cases) roundTrip(c, &link);
  // The answered quiz's own choice went out before; the foreground's answer carries 0.
  const auto frames = link.peer().frames();
  std::vector<int> answers;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].id != ReqCommitAnswerMessage::_ID) continue;
    auto answer = link.request<ReqCommitAnswerMessage>(i);
    ASSERT_NE(answer, nullptr);
    answers.push_back(answer->answer);
  }
  EXPECT_EQ(answers, (std::vector<int>{0, 1}));
}

TEST_F(LifecycleTest, ComingBackWithTheLinkDownDropsAnInGameLogin) {
  ASSERT_EQ(SocketThread::getInstance()->connected.load(), 0);
  const Return cases[] = {
      {false, LOGIN_STATUS_IN_GAME, false, 0, {}, LOGIN_STATUS_NONE, false},
      {false, LOGIN_STATUS_SENT, false, 0, {}, LOGIN_STATUS_SENT, false},
      {false, LOGIN_STATUS_IN_GAME, true, 2, {}, LOGIN_STATUS_NONE, false},
  };
  for (const Return& c : cases) roundTrip(c, nullptr);
}

// ---- exit

TEST_F(AppDelegateTest, ExitStopsARunningLoaderAfterItsStoreBeforeReleasingTheStores) {
  useOwnLink();
  GlobalData::getInstance();
  m_app = std::make_unique<AppDelegate>();

  std::mutex mutex;
  std::condition_variable wake;
  bool open = false;
  std::vector<int> seen;
  DataManager::BeforeInit = [&](int position) {
    std::unique_lock<std::mutex> lock(mutex);
    seen.push_back(position);
    if (position == 4) wake.wait(lock, [&] { return open; });
  };
  std::atomic<int> progressRuns{0};
  ASSERT_TRUE(DataManager::InitAsync([&](float) { ++progressRuns; }));
  ASSERT_TRUE(testing_support::waitUntil([&] {
    std::lock_guard<std::mutex> lock(mutex);
    return seen.size() == 5;
  }));

  LogCapture log;
  // Opens the gate once the exit has stopped the link, so the loader is still at work while the
  // exit goes on.
  std::atomic<bool> openedAfterStop{false};
  std::thread gate([&] {
    openedAfterStop = testing_support::waitUntil([&] { return log.contains("scoket closed"); });
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    wake.notify_all();
  });
  quit();
  gate.join();

  // The exit asked the loader to quit: it created no store after the one it was at.
  EXPECT_TRUE(openedAfterStop.load());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(DataManager::IsRunning());
  for (const DataManager::Store& store : DataManager::stores()) EXPECT_FALSE(store.exists()) << store.name;
  EXPECT_EQ(GlobalData::instance.load(), nullptr);
  // The link went down before the stores: stop came first in the log.
  EXPECT_EQ(m_link->connected.load(), 0);
  // Reports that arrive after the exit reach no scene.
  engine.advance(0.1);
  EXPECT_EQ(progressRuns.load(), 4);
}

// The process-wide link that the exit stopped is destroyed by it, not kept until the statics go:
// what it owns (here an observer holding a token) is gone once the exit returns.
TEST_F(AppDelegateTest, ExitDestroysTheStoppedProcessWideLink) {
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = token;
  SocketThread::getInstance()->setStopObserver([token](const std::vector<int32_t>&) {});
  token.reset();
  m_app = std::make_unique<AppDelegate>();
  quit();
  EXPECT_TRUE(watched.expired());
}

TEST_F(AppDelegateTest, ExitQueuesTheExitNoticeBeforeStoppingTheLink) {
  testing_support::LoopbackPeer peer;
  useOwnLink();
  // A long pacing after one frame holds the notice in the queue until the stop.
  LinkTiming timing = LinkTiming().scaled(0.01);
  timing.sendPacing = std::chrono::seconds(30);
  m_link = std::make_unique<SocketThread>(timing);
  LoadingScene::setLink(m_link.get(), m_receiver.get());
  NativeCodeHelper::setLink(m_link.get());
  std::vector<int32_t> queuedAtStop;
  m_link->setStopObserver([&](const std::vector<int32_t>& queued) { queuedAtStop = queued; });
  m_link->start(peer.host(), peer.port(), peer.family());
  ASSERT_TRUE(runUntil([this] { return m_link->connected.load() == 1; }));
  ASSERT_EQ(m_link->sendOrDestroy(std::make_unique<ReqHeartMessage>()), 0);
  ASSERT_TRUE(peer.waitForFrames(1));

  m_app = std::make_unique<AppDelegate>();
  LogCapture log;
  quit();
  EXPECT_EQ(queuedAtStop, std::vector<int32_t>{ReqPlayerExitMessage::_ID});
  EXPECT_EQ(m_link->queueSize(), 0u);
  EXPECT_EQ(m_link->connected.load(), 0);
  EXPECT_TRUE(log.contains("scoket closed"));
  ASSERT_TRUE(peer.waitForClientClosed(0));
  ASSERT_EQ(peer.frameCount(), 1u);
  EXPECT_EQ(peer.frames()[0].id, ReqHeartMessage::_ID);
}

TEST_F(AppDelegateTest, TheExitStopsEveryPostingThreadBeforeTheDirectorGoes) {
  testing_support::LoopbackPeer peer;
  LinkTiming timing = LinkTiming().scaled(0.01);
  timing.connectTimeout = std::chrono::seconds(30);
  useOwnLink(timing);
  // The link with its receive side, as the loading scene opens it.
  GameNet::conn(*m_link, *m_receiver, peer.host(), peer.port(), peer.family());
  ASSERT_TRUE(runUntil([this] { return m_link->connected.load() == 1 && m_receiver->isRunning(); }));
  GlobalData::getInstance();
  m_app = std::make_unique<AppDelegate>();

  // A battle loop at work, in the middle of playing back a battle the server pushed: the
  // announcement, its countdown and the opening have run, actions are being shown one by one.
  PlayerManager::init();
  ResPlayerInfoMessage info;
  info.player = std::make_unique<PlayerInfo>();
  info.player->playerId = 9;
  info.player->stage = 1001;
  PlayerManager::ProcessMsgData(&info);
  BattleManager* battle = BattleManager::getInstance();
  BattlePlayer* player = battle->getBattlePlayer();
  std::atomic<int> searches{0};
  std::atomic<int> announced{0};
  std::atomic<int> actionsShown{0};
  std::atomic<int> results{0};
  battle->logSearchOpponent = [&] { ++searches; };
  battle->showReadySpecialBattle = [&] { ++announced; };
  // The views read the model from the callbacks, as the battle panel does.
  player->showFightLog = [&](FigtLog* action) {
    EXPECT_NE(action, nullptr);
    EXPECT_EQ(battle->getState(), BATTLE_PLAYING);
    ++actionsShown;
  };
  player->logBattleResult = [&](BattleData*) { ++results; };
  battle->startBattle();
  ASSERT_TRUE(runUntil([&] { return searches.load() >= 1; }));
  ResMatchingResultMessage pushed;
  pushed.flags = {2, 1, 2, 0};
  auto wave = std::make_unique<VsInfoLog>();
  for (int64_t id : {1, 2}) {
    auto fighter = std::make_unique<FigtSimpleInfo>();
    fighter->fighterId = id;
    fighter->name = "f" + std::to_string(id);
    (id == 1 ? wave->leftFighters : wave->rightFighters).push_back(std::move(fighter));
  }
  auto round = std::make_unique<Huihe>();
  for (int i = 0; i < 20; ++i) {
    auto action = std::make_unique<FigtLog>();
    action->actor = std::make_unique<Oneself>();
    action->actor->fighterId = 1 + i % 2;
    round->actions.push_back(std::move(action));
  }
  wave->turns.push_back(std::move(round));
  pushed.waves.push_back(std::move(wave));
  // Pushed by the server: read by the receive thread, dispatched on the main thread.
  ASSERT_TRUE(peer.send(testing_support::LoopbackPeer::responseFrame(pushed)));
  ASSERT_TRUE(runUntil([&] { return actionsShown.load() >= 1; }, std::chrono::seconds(30)));
  EXPECT_EQ(announced.load(), 1);
  EXPECT_EQ(battle->getState(), BATTLE_PLAYING);
  EXPECT_EQ(results.load(), 0);

  // The loader at work too, and a reconnection the main thread asked for, under way to a peer
  // that never answers.
  DataManager::BeforeInit = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
  ASSERT_TRUE(DataManager::InitAsync([](float) {}));
  net_test::SilentPeer silent;
  ASSERT_TRUE(silent.ready);
  bool reconnected = false;
  m_link->connectAsync("127.0.0.1", silent.port, 2, [&reconnected](const SocketThread::ConnectOutcome&) { reconnected = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  // The host's order: the threads, then the director, then the rest of the exit.
  LogCapture log;
  m_app->stopThreads();
  EXPECT_EQ(BattleManager::peekInstance(), nullptr);
  EXPECT_TRUE(log.contains("关闭接收数据线程"));
  // Steps the battle had posted find it gone: nothing more is shown, the cut battle ends unseen.
  const int shownAtStop = actionsShown.load();
  engine.advance(0.5);
  EXPECT_EQ(actionsShown.load(), shownAtStop);
  EXPECT_EQ(results.load(), 0);
  EXPECT_FALSE(reconnected);
  EXPECT_FALSE(DataManager::IsRunning());
  EXPECT_EQ(m_link->connected.load(), 0);
  EXPECT_FALSE(m_receiver->isRunning());
  m_receiver->unscheduleTick();
  testing_support::resetEngine();
  // Nothing is left to post to the gone director, nor to make a new one.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(platform::Director::peekInstance(), nullptr);
  EXPECT_FALSE(platform::Director::postToMainThread([] { ADD_FAILURE() << "ran without a director"; }));
  quit();
  for (const DataManager::Store& store : DataManager::stores()) EXPECT_FALSE(store.exists()) << store.name;
  EXPECT_EQ(GlobalData::instance.load(), nullptr);
}

TEST_F(AppDelegateTest, ALinkLossAfterTheDirectorHasGoneMakesNoDirector) {
  testing_support::UiTestScene* scene = testing_support::UiTestScene::create();
  director()->runWithScene(scene);
  engine.frame();
  SocketThread* link = SocketThread::getInstance();
  const LinkCallback::Function closed = link->onConnectionClosed.get();
  const LinkCallback::Function failed = link->onReconnectFailed.get();
  ASSERT_TRUE(closed && failed);

  testing_support::resetEngine();
  // The link calls them on its own threads.
  std::thread linkThread([&] {
    closed();
    failed();
  });
  linkThread.join();
  EXPECT_EQ(platform::Director::peekInstance(), nullptr);
  link->onConnectionClosed = nullptr;
  link->onReconnectFailed = nullptr;
}

TEST(DataManagerExitDeathTest, LeavingThroughExitAfterTheLoaderRanDoesNotAbort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        DataManager::BeforeInit = nullptr;
        if (!DataManager::InitAsync({})) std::_Exit(2);
        while (DataManager::IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The delegate is never destroyed: the statics go with the loader's thread still held.
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}


// exit() in the middle of a load: the statics go while the loader is still at its first store;
// it walks a list of its own and quits instead of creating more stores.
TEST(DataManagerExitDeathTest, LeavingThroughExitDuringALoadStopsTheLoader) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::atomic<bool> reached{false};
        DataManager::BeforeInit = [](int) {
          reached = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        };
        if (!DataManager::InitAsync({})) std::_Exit(2);
        while (!reached.load()) std::this_thread::yield();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
