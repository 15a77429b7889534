/*
 * Keeps a list of the handlers a page has registered, with the receiver that took each one, so
 * that they can be removed later. Both add paths register on the current receiver and then record
 * it through `remember`; removal walks that record and does not look up the receiver again.
 */
#include "uikit/PageHandlers.h"

#include <atomic>

#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "platform/base/Log.h"
#include "uikit/SceneBase.h"

namespace {
std::atomic<uint64_t> s_serial{0};
}

// Two pages built with the same name get different keys, such as "bag#1" and "bag#2", so removing
// one page's handlers by key leaves the other's in place.
PageHandlers::PageHandlers(const std::string& name) : m_Key(name + "#" + std::to_string(++s_serial)) {}

bool PageHandlers::add(const MessageHandle& handle) {
  GameMsgRecver* receiver = MessageReciver::Reciver;
  if (receiver == nullptr) {
    platform::log("page: no receiver for handler %d", handle.m_msgId);
    return false;
  }
  receiver->registerMsgHandle(handle);
  remember(receiver, false, handle.m_key);
  return true;
}

bool PageHandlers::addCode(const MessageCodeHandle& handle) {
  GameMsgRecver* receiver = MessageReciver::Reciver;
  if (receiver == nullptr) {
    platform::log("page: no receiver for code handler %d", handle.m_code);
    return false;
  }
  receiver->registerMsgCodeHandle(handle);
  remember(receiver, true, handle.m_key);
  return true;
}

void PageHandlers::remember(GameMsgRecver* receiver, bool isCode, const std::string& key) {
  Entry entry{receiver, {}, false, isCode, key};
  if (auto* scene = dynamic_cast<SceneBase*>(receiver)) {
    entry.alive = scene->getAliveToken();
    entry.hasToken = true;
  }
  m_Entries.push_back(std::move(entry));
}

void PageHandlers::removeAll() {
  // The list is emptied first, so a second call, such as the destructor's, finds nothing to
  // remove.
  std::vector<Entry> entries;
  entries.swap(m_Entries);
  for (const Entry& entry : entries) {
    // A receiver that is not a scene base is only known to be alive while it is current.
    const bool alive = entry.hasToken ? !entry.alive.expired() : MessageReciver::Reciver == entry.receiver;
    if (!alive) continue;
    if (entry.isCode) {
      entry.receiver->removeMsgCodeHandle(entry.key);
    } else {
      entry.receiver->removeMsgHandle(entry.key);
    }
  }
}
