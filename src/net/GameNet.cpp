/*
 * Prepares the message layer and the link, then starts the link towards the stored peer; the
 * receiver is set before the start.
 */
#include "net/GameNet.h"

#include "net/ResPonseThread.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "protocol/MessageManager.h"

std::unique_ptr<GameNet> GameNet::s_instance;

bool GameNet::conn(const std::string& host, int port, int family) {
  SocketThread* link = SocketThread::getInstance();
  ResPonseThread* receiver = ResPonseThread::getInstance();
  return conn(*link, *receiver, host, port, family);
}

bool GameNet::conn(SocketThread& link, ResPonseThread& receiver, const std::string& host, int port,
                   int family) {
  platform::log("GameNet conn");
  MessageManager::init();
  link.setReceiver(&receiver);
  link.resetSendCount();
  // Only the first call stores its peer: after a conn to port 100, a conn to port 200 starts the
  // link on 100 again.
  if (!s_instance) s_instance.reset(new GameNet(host, port, family));
  link.start(s_instance->m_host, s_instance->m_port, s_instance->m_family);
  return false;
}

void GameNet::close() { close(*SocketThread::getInstance()); }

void GameNet::close(SocketThread& link) { link.shutdownSocket(); }
