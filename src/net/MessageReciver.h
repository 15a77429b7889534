#pragma once

#include <string>

#include "net/GameMsgRecver.h"
#include "net/MessageHandle.h"

// The process-wide door to the receiver of the scene on screen: popups and layers register
// through it without knowing their scene. Every operation does nothing while no scene is on
// screen. Main thread only.
class MessageReciver {
 public:
  // Set by each scene when it comes on screen; cleared when that receiver is destroyed.
  static GameMsgRecver* Reciver;

  static void registerMsgHandle(const MessageHandle& handle);
  static void removeMsgHandle(const std::string& key);
  static void registerMsgCodeHandle(const MessageCodeHandle& handle);
  static void removeMsgCodeHandle(const std::string& key);
};
