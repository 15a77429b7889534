#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "uikit/SceneBase.h"

namespace platform {
class EditBox;
class ProgressTimer;
class Ref;
class Scene;
}  // namespace platform

class ResPonseThread;
class SocketThread;
class Upgrade;

// Between the splash and the server selection. At launch (create(true)) it connects to the login
// gateway, lets the resource updater bring the files up to date, loads the first eight sprite
// sheets one after another, has the data loader create the feature stores and then asks the Java
// side for the channel login. On a new login (create(false)) it empties the login state,
// reconnects and goes from the updater straight to the Java login. The gateway's answers (user
// code, notice, server list) arrive here; the server list leads to the server selection.
//
// A drop of the link is logged; while the scene waits on the gateway (the updater's version
// answer, or the answers to the channel login) it shows the lost-link box and, 3 s later, starts
// that step again (a new updater, or the channel login), instead of waiting for ever. A failed
// reconnection on a new login is met the same way.
//
// Main thread. Work that comes back later (link callbacks, texture loads, loader progress, the
// notice's close) checks that the scene still exists.
class LoadingScene : public SceneBase {
 public:
  static constexpr int BACKGROUND_TAG = 1000;
  static constexpr float DESIGN_HEIGHT = 1280.0f;
  static constexpr float BAR_SECONDS = 0.2f;
  static constexpr float SHEETS_DELAY = 2.0f;
  static constexpr float NOTICE_CLOSE_DELAY = 0.2f;
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr float LOGIN_RETRY_SECONDS = 3.0f;
  static constexpr float LOGIN_BUTTON_PAUSE = 6.0f;
  static constexpr int MAX_LOGIN_RETRIES = 5;
  static constexpr int32_t PLATFORM_CODE = 42;

  // Builds the server-selection scene the server list changes to; set to
  // SelectServerScene::create by the shell. The default logs and returns null, and then the
  // scene stays.
  static std::function<platform::Scene*(bool isFirst)> SelectServerSceneCreator;

  // The link and receive side the scene opens and reconnects; the process-wide pair unless a
  // host or test set others (null restores it). Set before the scene comes on screen.
  static void setLink(SocketThread* link, ResPonseThread* receiver);
  static SocketThread* link();
  static ResPonseThread* receiver();
  // The receive side if one exists; never makes one.
  static ResPonseThread* peekReceiver();

  // Null when initialisation fails.
  static LoadingScene* create(bool isFirst);
  bool init() override;
  void onEnter() override;

  void onReciveMsg(Message* message) override;
  bool acceptsMessageTips() const override { return false; }
  ShellKind getShellKind() const override { return ShellKind::Loading; }

  // One sheet of the lists has finished loading in the background.
  void loadedResource(int index);
  // The data loader's report, on the main thread.
  void onLoaderProgress(float fraction);

  // The account login, run only where a caller wires a button and m_AccountBox.
  void onButtonClick(platform::Ref* sender, platform::Control::EventType event);
  void getPlayer();
  void login();
  // A button that starts the channel login.
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void checkVersion();

  // The bar's percentage once `loaded` sheets of the lists are in (11.1, 22.2 ... 77.8).
  static float sheetPercent(int loaded);
  // The bar's percentage at the loader's fraction: the integer part of (7 + fraction) / 8.
  static float loaderPercent(float fraction);

  bool isFirst() const { return m_IsFirst; }
  int getLoadedSheets() const { return m_LoadedSheets; }
  int getLoginTries() const { return m_LoginTries; }
  platform::ProgressTimer* getProgressBar() const { return m_Progress; }
  const std::vector<std::string>& getSheetTextures() const { return m_SheetTextures; }
  const std::vector<std::string>& getSheetLists() const { return m_SheetLists; }

  bool m_IsFirst = true;
  int32_t m_LoadedSheets = 0;
  int32_t m_LoginTries = 0;
  platform::EditBox* m_AccountBox = nullptr;  // not created here; a caller that wires the login sets it
  platform::ProgressTimer* m_Progress = nullptr;
  std::vector<std::string> m_SheetTextures;
  std::vector<std::string> m_SheetLists;
  // The channel login was asked for and the server list has not come yet.
  bool m_LoginAsked = false;
  bool m_DropPending = false;
  bool m_RetryVersion = false;
  int32_t m_DropRetries = 0;

 protected:
  LoadingScene();
  ~LoadingScene() override;

 private:
  void onConnected();
  // The link dropped (on the main thread); retryAfterDrop starts the step that was waiting again.
  void onLinkDropped();
  // The lost-link box, then (3 s later) the version step (`retryVersion`) or the channel login
  // again; nothing while a retry is pending already.
  void startRetry(bool retryVersion);
  void retryAfterDrop();
  Upgrade* currentUpdater() const;
  // The account login's request once the link is up, and its retries.
  void sendAccountLogin();
  // The updater made again after a drop could not reconnect.
  void onRetryCouldNotReconnect();
  void onFirstLaunchFinish();
  void onReentryFinish();
  void loadSheetInBackground(int index);
  void moveBar(float percent);
  void changeToServerSelection();
  void onUserCode(Message* message);
  void onServerList(Message* message);
  void onNotice(Message* message);
  // Runs `step` on the main thread later unless the scene has gone by then.
  std::function<void()> whileAlive(std::function<void(LoadingScene*)> step);
};
