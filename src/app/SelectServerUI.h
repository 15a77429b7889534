#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"

struct Gate2ClientServerInfo;
class SocketThread;

// The server box of the server selection: the current server with its state and the login
// button that enters it.
class SelectServerUI : public platform::Layer {
 public:
  static constexpr int BOX_TAG = 20;
  static constexpr int LOGIN_TAG = 30;
  static constexpr int LINE_TAG = 10;
  static constexpr int QUICK_LOGIN_FIXED_CODE = 42;

  static SelectServerUI* create();
  bool init() override;

  // Shows `id` when the gateway lists it, else the gateway's last server as new.
  void setCurrentServerID(int id);
  // Empties every feature store and has the link connect to the server; returns at once. The
  // quick login goes out once the link is up, the failure box shows if it cannot be; a press
  // while that connect is under way does nothing.
  void login2Server(Gate2ClientServerInfo* server);
  bool isConnecting() const { return m_Connecting; }
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  std::function<void(platform::Ref*)> m_OpenListCallback;

  int32_t getServerId() const { return m_ServerId; }
  platform::ControlButton* getLoginButton() const { return m_LoginButton; }
  platform::ControlButton* getServerBox() const { return m_ServerBox; }

  SelectServerUI() = default;

 private:
  void sendQuickLogin(SocketThread& link, int32_t serverId);

  int32_t m_ServerId = -1;
  platform::ControlButton* m_LoginButton = nullptr;  // child
  Gate2ClientServerInfo* m_Server = nullptr;  // not owned; an entry of GlobalData::GameServers
  platform::ControlButton* m_ServerBox = nullptr;  // child
  bool m_Connecting = false;
  // The connect's outcome holds it weakly: one that arrives after the box has gone is dropped.
  std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};
