/*
 * Ties a page's message handlers to the receiver that is current when they are added, and takes
 * them off that same receiver later. add and addCode bind through attach, and removeAll undoes
 * both kinds by key and clears the binding. The object can be used again after removeAll, under
 * the same key.
 */
#include "hub/ScreenHandlers.h"

#include <atomic>

#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "platform/base/Log.h"
#include "uikit/SceneBase.h"

namespace {
std::atomic<uint64_t> s_serial{0};
}

// The serial keeps two pages of the same name apart: "Bag" may become "Bag#1" and "Bag#2", so
// removing one page's entries by key leaves the other's in place.
ScreenHandlers::ScreenHandlers(const std::string& name) : m_Key(name + "#" + std::to_string(++s_serial)) {}

ScreenHandlers::~ScreenHandlers() { removeAll(); }

bool ScreenHandlers::attach() {
  GameMsgRecver* receiver = MessageReciver::Reciver;
  if (receiver == nullptr) {
    platform::log("ScreenHandlers: no receiver for %s", m_Key.c_str());
    return false;
  }
  // When the current receiver has changed, the old entries are dropped, not moved; the caller has
  // to add them again.
  if (m_Receiver != nullptr && m_Receiver != receiver) removeAll();
  if (m_Receiver == nullptr) {
    m_Receiver = receiver;
    auto* scene = dynamic_cast<SceneBase*>(receiver);
    // Needed beside m_Alive, because an empty weak_ptr also reports itself as expired.
    m_HasToken = scene != nullptr;
    if (scene != nullptr) m_Alive = scene->getAliveToken();
  }
  return true;
}

bool ScreenHandlers::add(int32_t msgId, MessageHandle::Callback callback) {
  if (!attach()) return false;
  m_Receiver->registerMsgHandle(MessageHandle(msgId, std::move(callback), m_Key));
  m_HasMsg = true;
  return true;
}

bool ScreenHandlers::addCode(int32_t code, MessageCodeHandle::Callback callback) {
  if (!attach()) return false;
  m_Receiver->registerMsgCodeHandle(MessageCodeHandle(code, std::move(callback), m_Key));
  m_HasCode = true;
  return true;
}

void ScreenHandlers::removeAll() {
  if (m_Receiver == nullptr) return;
  // A receiver that is not a scene lives as long as the process; a scene may have gone already.
  const bool alive = !m_HasToken || !m_Alive.expired();
  if (alive) {
    if (m_HasMsg) m_Receiver->removeMsgHandle(m_Key);
    if (m_HasCode) m_Receiver->removeMsgCodeHandle(m_Key);
  }
  m_Receiver = nullptr;
  m_Alive.reset();
  m_HasToken = m_HasMsg = m_HasCode = false;
}
