#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "protocol/ServerListMessages.h"
#include "uikit/SceneBase.h"

namespace platform {
class Label;
class Ref;
}  // namespace platform

class AllServersUI;
class SelectServerUI;

// The server selection after the gateway login: background, version line, the publication
// button for the channels that must show it, and the server box with the login button. It takes
// no floating tips, and answers the game server's quick login.
class SelectServerScene : public SceneBase {
 public:
  static constexpr int COPYRIGHT_TAG = 30;
  static constexpr const char* ALL_SERVERS_NAME = "allServer";
  static constexpr int ALL_SERVERS_Z = 1000;
  static constexpr const char* VERSION = "2.9.0";

  // `isFirst`: made by the loading scene after the server list arrived; false when the player
  // comes back from the game.
  static SelectServerScene* create(bool isFirst);

  void onReciveMsg(Message* message) override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  bool acceptsMessageTips() const override { return false; }
  void onWaitProgressTimeout() override;
  ShellKind getShellKind() const override { return ShellKind::SelectServer; }

  void onEnter() override;
  void onExit() override;

  // The number a server shows with: the id from 1 to 100, id mod 100 above, 1 below 1.
  static int32_t displayNumber(int32_t serverId);
  // "%d服 " with that number, followed by the server's name.
  static std::string displayName(const Gate2ClientServerInfo& server);
  // Whether the platform list (pieces split at ";") names this channel (number x 100 + 42).
  static bool showsCopyright(const std::string& platforms, const std::string& channelId);

  const std::vector<std::unique_ptr<Gate2ClientServerInfo>>& getServers() const { return m_Servers; }
  SelectServerUI* getServerBox() const { return m_ServerBoxUI; }
  AllServersUI* getAllServersUI() const { return m_AllServersUI; }
  platform::Label* getVersionLabel() const { return m_VersionLabel; }
  bool isFirst() const { return m_IsFirst; }

  SelectServerScene() = default;
  bool init(bool isFirst);

 private:
  void openServerList();
  void closedServerList(int32_t serverId);

  bool m_IsFirst = false;
  std::vector<std::unique_ptr<Gate2ClientServerInfo>> m_Servers;
  AllServersUI* m_AllServersUI = nullptr;  // child while the list is open
  platform::Label* m_VersionLabel = nullptr;  // child
  SelectServerUI* m_ServerBoxUI = nullptr;  // child
};
