#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class Message;

// A screen's handler for one response id. The callback must not keep the message: the
// dispatcher destroys it after delivery.
struct MessageHandle {
  using Callback = std::function<void(Message*)>;

  MessageHandle(int32_t msgId, Callback callback, std::string key = std::string(), bool once = false)
      : m_msgId(msgId), m_key(std::move(key)), m_once(once), m_callback(std::move(callback)) {}

  int32_t m_msgId;
  // The owner's name; all of an owner's entries are removed together by it. May be empty.
  std::string m_key;
  // Removed after its first call.
  bool m_once;
  Callback m_callback;
};

// A screen's handler for one server result code (carried by ResMsgCodeMessage).
struct MessageCodeHandle {
  using Callback = std::function<void()>;

  MessageCodeHandle(int32_t code, Callback callback, std::string key = std::string(), bool once = false)
      : m_code(code), m_key(std::move(key)), m_once(once), m_callback(std::move(callback)) {}

  int32_t m_code;
  std::string m_key;
  bool m_once;
  Callback m_callback;
};
