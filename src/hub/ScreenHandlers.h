#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/MessageHandle.h"

class GameMsgRecver;

// The message handlers of a page that is not a popup (a tab page, a page inside a popup). It
// registers on the receiver of the scene on screen now, under `name` followed by a number unique
// to this object, and takes every entry off that same receiver again, unless the receiver's scene
// has gone. The owner calls removeAll when it leaves the screen.
class ScreenHandlers {
 public:
  explicit ScreenHandlers(const std::string& name);
  ~ScreenHandlers();
  ScreenHandlers(const ScreenHandlers&) = delete;
  ScreenHandlers& operator=(const ScreenHandlers&) = delete;

  // The key every entry is registered under.
  const std::string& key() const { return m_Key; }
  // False (and a log line) when no scene receives messages.
  bool add(int32_t msgId, MessageHandle::Callback callback);
  bool addCode(int32_t code, MessageCodeHandle::Callback callback);
  void removeAll();

 private:
  bool attach();

  std::string m_Key;
  GameMsgRecver* m_Receiver = nullptr;
  std::weak_ptr<const char> m_Alive;
  bool m_HasToken = false;
  bool m_HasMsg = false;
  bool m_HasCode = false;
};
