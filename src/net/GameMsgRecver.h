#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/MessageHandle.h"

class Message;

namespace platform {
class Dictionary;
}  // namespace platform

// The handler tables of the scene on screen; a base of every scene, so a scene's handlers go
// with it. Main thread only.
//
// Handlers may register or remove entries of this receiver (or destroy it) while a response is
// being delivered. Each entry carries a serial number that grows with every registration, so a
// table is always sorted by serial; a walk remembers the last serial it visited and the first
// serial handed out after it started, and looks its next entry up again after every callback.
// Hence a walk visits exactly the entries that were registered before it began and are still
// registered when it reaches them: removed entries are skipped, new ones wait for the next
// response.
class GameMsgRecver {
 public:
  virtual ~GameMsgRecver();
  GameMsgRecver(const GameMsgRecver&) = delete;
  GameMsgRecver& operator=(const GameMsgRecver&) = delete;

  // The scene's own hook, called first for every response that reaches the scene.
  virtual void onReciveMsg(Message* message) = 0;

  // Replaces the entry with the same id and key (an empty key matches only an empty key), then
  // appends the new one.
  void registerMsgHandle(const MessageHandle& handle);
  void removeMsgHandle(const std::string& key);
  void removeMsgHandle(int32_t msgId);

  void registerMsgCodeHandle(const MessageCodeHandle& handle);
  void removeMsgCodeHandle(const std::string& key);
  void removeMsgCodeHandle(int32_t code);

  void resetMsgHandle();

  // Delivers one response to this receiver: the hook, the id handlers, then the content and
  // result-code tips and the code handlers. Neither keeps nor destroys the message.
  void recv(Message* message);

  // The content tip and the props table that names its items sit above the receiver: the shell
  // fills these at launch. Without a tip sink nothing is shown; without a props row an item id
  // stays as it is.
  struct Sinks {
    std::function<void(const std::string&)> showNotice;
    std::function<platform::Dictionary*(int configId)> propsRow;
  };
  static Sinks& sinks();

 protected:
  GameMsgRecver() = default;

  // Runs, in registration order, every id handler registered for the message's id; once-entries
  // are removed before their call. Returns false when a callback destroyed this receiver.
  bool runMsgHandles(Message* message);
  // The same for the code handlers of one result code.
  bool runMsgCodeHandles(int32_t code);

 private:
  template <class Handle>
  struct Entry {
    uint64_t serial;
    Handle handle;
  };

  template <class Handle, class Matches, class Call>
  bool walk(std::vector<Entry<Handle>>& table, Matches matches, Call call);

  std::vector<Entry<MessageHandle>> m_msgHandles;
  std::vector<Entry<MessageCodeHandle>> m_codeHandles;
  uint64_t m_nextSerial = 1;
  // Expires with the receiver, so a walk notices a callback that destroyed it.
  std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};
