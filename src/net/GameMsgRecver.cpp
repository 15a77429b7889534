#include "net/GameMsgRecver.h"

#include <algorithm>
#include <charconv>

#include "core/GlobalData.h"
#include "core/Tool.h"
#include "net/MessageReciver.h"
#include "platform/data/Dictionary.h"
#include "protocol/ChatMessages.h"
#include "protocol/Message.h"
#include "core/MacroHelper.h"

namespace {

constexpr int32_t kLevelUpCode = 3001;

// An item id stands in the text only as a whole number; anything else stays as it is.
std::string itemNameOr(const std::string& token) {
  int id = 0;
  const char* last = token.data() + token.size();
  const auto parsed = std::from_chars(token.data(), last, id);
  if (token.empty() || parsed.ec != std::errc() || parsed.ptr != last) return token;
  const auto& propsRow = GameMsgRecver::sinks().propsRow;
  platform::Dictionary* row = propsRow ? propsRow(id) : nullptr;
  if (row == nullptr) return token;
  const platform::String* name = row->valueForKey("name");
  return name ? name->getString() : std::string();
}

// "text|id|text|id..." with the ids at the odd places turned into item names.
std::string contentText(const std::string& text) {
  std::string shown;
  const std::vector<std::string> tokens = Tool::splistStr(text, "|");
  for (size_t i = 0; i < tokens.size(); ++i) shown += (i % 2 == 1) ? itemNameOr(tokens[i]) : tokens[i];
  return shown;
}

}  // namespace

GameMsgRecver::Sinks& GameMsgRecver::sinks() {
  static Sinks sinks;
  return sinks;
}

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

void GameMsgRecver::recv(Message* message) {
  if (message == nullptr) return;
  const std::weak_ptr<char> alive = m_alive;
  onReciveMsg(message);
  if (alive.expired() || !runMsgHandles(message)) return;

  switch (message->getId()) {
    case ResMsgContentMessage::_ID:
      if (const auto& showNotice = sinks().showNotice) {
        showNotice(contentText(static_cast<ResMsgContentMessage*>(message)->text));
      }
      break;
    case ResMsgCodeMessage::_ID: {
      const int32_t code = static_cast<ResMsgCodeMessage*>(message)->code;
      // The level-up has its own layer; its handlers still run.
      if (code != kLevelUpCode) GlobalData::showMessage(code, nullptr);
      if (alive.expired()) return;
      runMsgCodeHandles(code);
      break;
    }
    default: break;
  }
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
