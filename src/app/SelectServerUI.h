#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"

struct Gate2ClientServerInfo;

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
  // Empties every feature store, connects to the server and sends the quick login.
  void login2Server(Gate2ClientServerInfo* server);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  std::function<void(platform::Ref*)> m_OpenListCallback;

  int32_t getServerId() const { return m_ServerId; }
  platform::ControlButton* getLoginButton() const { return m_LoginButton; }
  platform::ControlButton* getServerBox() const { return m_ServerBox; }

  SelectServerUI() = default;

 private:
  int32_t m_ServerId = -1;
  platform::ControlButton* m_LoginButton = nullptr;  // child
  Gate2ClientServerInfo* m_Server = nullptr;  // not owned; an entry of GlobalData::GameServers
  platform::ControlButton* m_ServerBox = nullptr;  // child
};
