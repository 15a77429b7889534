#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/MessageHandle.h"

class GameMsgRecver;

// The handlers a tab page registers on the receiver of the scene on screen when it comes on
// screen. They are taken off that same receiver, while it still exists, by `removeAll` (the page
// calls it when it leaves) or by the destructor, so a page never leaves a handler that captured
// it behind, even when another scene has become current meanwhile. Main thread.
class PageHandlers {
 public:
  PageHandlers() = default;
  // Handlers added by id go under `name` followed by a number unique to this object.
  explicit PageHandlers(const std::string& name);
  ~PageHandlers() { removeAll(); }
  PageHandlers(const PageHandlers&) = delete;
  PageHandlers& operator=(const PageHandlers&) = delete;

  // False (logged) when no receiver is current.
  bool add(const MessageHandle& handle);
  bool addCode(const MessageCodeHandle& handle);
  // Under this object's own key (the named constructor's).
  bool add(int32_t msgId, MessageHandle::Callback callback) { return add(MessageHandle(msgId, std::move(callback), m_Key)); }
  bool addCode(int32_t code, MessageCodeHandle::Callback callback) {
    return addCode(MessageCodeHandle(code, std::move(callback), m_Key));
  }
  const std::string& key() const { return m_Key; }
  void removeAll();
  bool empty() const { return m_Entries.empty(); }

 private:
  struct Entry {
    GameMsgRecver* receiver;
    std::weak_ptr<const char> alive;
    bool hasToken;
    bool isCode;
    std::string key;
  };
  void remember(GameMsgRecver* receiver, bool isCode, const std::string& key);

  std::string m_Key;
  std::vector<Entry> m_Entries;
};
