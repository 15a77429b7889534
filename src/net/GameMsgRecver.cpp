#include "net/GameMsgRecver.h"

#include <algorithm>

#include "net/MessageReciver.h"
#include "protocol/Message.h"
#include "social/MacroHelper.h"

GameMsgRecver::~GameMsgRecver() {
  // A scene that dies while it is still the current receiver must not leave a dangling door.
  if (MessageReciver::Reciver == this) MessageReciver::Reciver = nullptr;
}

void GameMsgRecver::registerMsgHandle(const MessageHandle& handle) {
  MacroHelper::VectorRemove(m_msgHandles, [&](const Entry<MessageHandle>& entry) {
    return entry.handle.m_msgId == handle.m_msgId && entry.handle.m_key == handle.m_key;
  });
  m_msgHandles.push_back({m_nextSerial++, handle});
}

void GameMsgRecver::removeMsgHandle(const std::string& key) {
  MacroHelper::VectorRemove(m_msgHandles,
                            [&](const Entry<MessageHandle>& entry) { return entry.handle.m_key == key; });
}

void GameMsgRecver::removeMsgHandle(int32_t msgId) {
  MacroHelper::VectorRemove(m_msgHandles,
                            [&](const Entry<MessageHandle>& entry) { return entry.handle.m_msgId == msgId; });
}

void GameMsgRecver::registerMsgCodeHandle(const MessageCodeHandle& handle) {
  MacroHelper::VectorRemove(m_codeHandles, [&](const Entry<MessageCodeHandle>& entry) {
    return entry.handle.m_code == handle.m_code && entry.handle.m_key == handle.m_key;
  });
  m_codeHandles.push_back({m_nextSerial++, handle});
}

void GameMsgRecver::removeMsgCodeHandle(const std::string& key) {
  MacroHelper::VectorRemove(m_codeHandles,
                            [&](const Entry<MessageCodeHandle>& entry) { return entry.handle.m_key == key; });
}

void GameMsgRecver::removeMsgCodeHandle(int32_t code) {
  MacroHelper::VectorRemove(m_codeHandles,
                            [&](const Entry<MessageCodeHandle>& entry) { return entry.handle.m_code == code; });
}

void GameMsgRecver::resetMsgHandle() {
  m_msgHandles.clear();
  m_codeHandles.clear();
}

template <class Handle, class Matches, class Call>
bool GameMsgRecver::walk(std::vector<Entry<Handle>>& table, Matches matches, Call call) {
  const std::weak_ptr<char> alive = m_alive;
  const uint64_t limit = m_nextSerial;  // entries from here on were registered during the walk
  uint64_t last = 0;
  for (;;) {
    // The table may have changed during the previous callback: find the entry after the last
    // one visited again (serials only grow along the table).
    auto next = std::upper_bound(table.begin(), table.end(), last,
                                 [](uint64_t serial, const Entry<Handle>& entry) { return serial < entry.serial; });
    while (next != table.end() && next->serial < limit && !matches(next->handle)) ++next;
    if (next == table.end() || next->serial >= limit) return true;
    last = next->serial;
    // The callback may remove its own entry (or the receiver): run a copy.
    auto callback = next->handle.m_callback;
    if (next->handle.m_once) table.erase(next);
    if (callback) call(callback);
    if (alive.expired()) return false;
  }
}

bool GameMsgRecver::runMsgHandles(Message* message) {
  const int32_t id = message->getId();
  return walk(
      m_msgHandles, [id](const MessageHandle& handle) { return handle.m_msgId == id; },
      [message](const MessageHandle::Callback& callback) { callback(message); });
}

bool GameMsgRecver::runMsgCodeHandles(int32_t code) {
  return walk(
      m_codeHandles, [code](const MessageCodeHandle& handle) { return handle.m_code == code; },
      [](const MessageCodeHandle::Callback& callback) { callback(); });
}
