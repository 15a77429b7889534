/*
 * Drives the application from launch to exit. Launch prepares the view, the resource paths and the
 * texture settings, and connects the receive queue to the message dispatcher before the splash
 * scene runs. Going to the background and coming back work on the same shared state: the battle's
 * pause flag, GlobalData::EnableHeart, the link's InBackground flag and the music. At exit
 * stopThreads ends the worker threads first, and only then does the destructor release the data
 * stores and GlobalData.
 */
#include "app/AppDelegate.h"

#include <algorithm>
#include <memory>

#include "app/AndroidSdkHelp.h"
#include "core/AppSettings.h"
#include "app/DataManager.h"
#include "core/GlobalData.h"
#include "app/LoadingScene.h"
#include "app/NativeCodeHelper.h"
#include "app/SelectServerScene.h"
#include "app/ShellLinks.h"
#include "app/SplashScene.h"
#include "battle/model/BattleManager.h"
#include "hub/AnswerUI.h"
#include "net/MessageHandleManager.h"
#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/AudioPlayer.h"
#include "platform/device/HttpClient.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ActivityMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/SceneBase.h"

namespace {
const char* const kTitle = "青峰剑影录";
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
  stopThreads();
  for (const DataManager::Store& store : DataManager::stores()) store.release();
  GlobalData::destroyInstance();
}

void AppDelegate::stopThreads() {
  // A second call must not run the rest: the link has been stopped and destroyed by then.
  if (m_threadsStopped) return;
  m_threadsStopped = true;
  // The battle thread sends through the link and posts to the main thread: it goes first.
  delete BattleManager::peekInstance();
  SocketThread* link = LoadingScene::link();
  // Leaves only if the send thread takes it before the stop below empties the queue.
  link->sendOrDestroy(std::make_unique<ReqPlayerExitMessage>(), false);
  link->stop();
  SocketThread::destroyStopped(link);
  // There may be no receiver, and then nothing is created just to be stopped. Like the link, it is
  // stopped before it is destroyed.
  if (ResPonseThread* receiver = LoadingScene::peekReceiver()) {
    receiver->stop();
    ResPonseThread::destroyInstance(receiver);
  }
  // The loader may still be creating stores: it stops after the one under way, and none is
  // released under it.
  DataManager::Stop();
  platform::HttpClient::destroyInstance();
}

void AppDelegate::initGLContextAttrs() {
  // Starts again from the struct's defaults, so a field not set below keeps no earlier value.
  m_glContextAttrs = GLContextAttrs{};
  m_glContextAttrs.redBits = 8;
  m_glContextAttrs.greenBits = 8;
  m_glContextAttrs.blueBits = 8;
  m_glContextAttrs.alphaBits = 8;
  m_glContextAttrs.depthBits = 24;
  m_glContextAttrs.stencilBits = 8;
}

bool AppDelegate::applicationDidFinishLaunching() {
  ShellLinks::install();
  platform::Director* director = platform::Director::getInstance();
  if (!director->hasOpenGLView()) director->setOpenGLView(kTitle);
  director->setDisplayStats(false);

  const platform::Size frame = director->getFrameSize();
  const float longSide = std::max(frame.width, frame.height);
  const float shortSide = std::min(frame.width, frame.height);
  platform::log("frame size:%d,%d", static_cast<int>(longSide), static_cast<int>(shortSide));
  // Frames squarer than 1.5 to 1 show the whole design: 2048 by 1536 gives 1.33 and SHOW_ALL,
  // while 1920 by 1080 gives 1.78 and FIXED_WIDTH. The zero test comes first to keep the division
  // valid.
  const bool showAll = shortSide > 0.0f && longSide / shortSide < 1.5f;
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                    showAll ? platform::ResolutionPolicy::SHOW_ALL
                                            : platform::ResolutionPolicy::FIXED_WIDTH);

  platform::FileUtils* files = platform::FileUtils::getInstance();
  const std::string writable = files->getWritablePath();
  files->addSearchPath(writable + "res", true);
  files->addSearchPath(writable + "download", true);

  GlobalData::getInstance();
  const std::string channel = AndroidSdkHelp::getMeteData("UMENG_CHANNEL");
  platform::log("the ume-chanel  %s", channel.c_str());
  umeng::MobClickCpp::setLogEnabled(false);

  platform::TextureCache* textures = platform::TextureCache::getInstance();
  textures->setPVRImagesHavePremultipliedAlpha(true);
  const auto& key = AppSettings::TextureSheetKey;
  textures->setTextureSheetKey(key[0], key[1], key[2], key[3]);

  director->setAnimationInterval(1.0 / 60.0);
  // Every response the receive side takes off its queue goes to the dispatcher.
  MessageHandleManager::connectReceiveTick(*LoadingScene::receiver());
  director->runWithScene(SplashScene::create());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  platform::Director::getInstance()->stopAnimation();
  // Without a battle there is nothing to pause, so null is skipped here and on the way back.
  if (BattleManager* battle = BattleManager::peekInstance()) battle->isPaused = true;
  GlobalData::EnableHeart = false;
  LoadingScene::link()->InBackground = true;
  platform::AudioPlayer::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  SocketThread* link = LoadingScene::link();
  link->InBackground = false;
  platform::Director::getInstance()->startAnimation();
  // A link that is still up gets its heartbeat back. With the link down, EnableHeart stays false
  // as the background left it, and an in-game status drops to LOGIN_STATUS_NONE; other statuses
  // are left as they are.
  if (link->connected.load() != 0) {
    GlobalData::EnableHeart = true;
    if (GlobalData::getLoginStatus() == LOGIN_STATUS_IN_GAME) {
      link->sendOrDestroy(std::make_unique<ReqRefrensTimeMessage>(), false);
    }
  } else if (GlobalData::getLoginStatus() == LOGIN_STATUS_IN_GAME) {
    GlobalData::setLoginStatus(LOGIN_STATUS_NONE);
  }
  if (BattleManager* battle = BattleManager::peekInstance()) battle->isPaused = false;
  // Music that the DisableMusic setting turned off stays silent after the return.
  if (!GlobalData::DisableMusic) platform::AudioPlayer::getInstance()->resumeBackgroundMusic();

  // The popup sends the 0 itself, so that it knows the question is gone.
  if (AnswerUI* quiz = AnswerUI::m_AnswerUI) quiz->giveUp();
}
