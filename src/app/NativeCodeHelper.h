#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Scene;
}

class SocketThread;

// The main-thread work of the natives that the Java side calls (class Jni.NativeCodeHelper, all
// static; NativeHelper.h). A native copies its Java strings (null is empty text), releases
// them and posts its work to the main thread, where GlobalData, the link and the scenes are
// touched; the static functions below are that work and run on the main thread.
class NativeCodeHelper {
 public:
  // The two scenes the login flow returns to and the test of whether the login is under way; the
  // shell sets them at launch (AppDelegate), tests set their own.
  struct LoginScenes {
    std::function<platform::Scene*(bool isFirst)> createLoadingScene;
    std::function<platform::Scene*(bool isFirst)> createSelectServerScene;
    // True for the loading scene and the server-selection scene.
    std::function<bool(platform::Scene*)> isLoginScene;
  };
  static LoginScenes loginScenes;

  // The link the natives use; the process-wide one unless a test set another (null restores it).
  static void setLink(SocketThread* link);
  static SocketThread* link();

  // A channel id read as a number the way atoi reads it (leading blanks, a sign, digits; 0 when
  // there are none), limited to the 32-bit range.
  static int32_t channelNumber(const std::string& text);

  // Hands `task` to the main thread; dropped with a log line while there is no director.
  static void runOnMainThread(std::function<void()> task);

  static void onGetAuthCode(const std::string& channel, const std::string& openId, const std::string& authCode);
  static void switchAccount(const std::string& channel, const std::string& openId, const std::string& authCode);
  static void relogin();
  static void gameExit(int type);
  static void setChannelId(const std::string& id);
  static void setChannel(const std::string& id);

  // Clears what the last login left in hooks, the battle header, the link and the notice strip.
  static void resetLogin();
  // The exit notice, then the running scene is popped.
  static void exitGame();

 private:
  static void storeLogin(const std::string& channel, const std::string& openId, const std::string& authCode);
};
