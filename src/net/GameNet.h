#pragma once

#include <memory>
#include <string>

class ResPonseThread;
class SocketThread;

// Opens the very first connection of the process; everything it keeps is class-wide.
class GameNet {
 public:
  virtual ~GameNet() = default;

  // Wires the process-wide link and receive side (the latter is created here, on the main thread)
  // and starts the first connection. Returns false: the outcome arrives through onConnected or
  // onConnectFailed.
  static bool conn(const std::string& host, int port, int family);
  // The same on given objects (tests build their own).
  static bool conn(SocketThread& link, ResPonseThread& receiver, const std::string& host, int port,
                   int family);
  // Shuts down and closes the current connection's socket; the receive thread then notices the
  // drop.
  static void close();
  static void close(SocketThread& link);

  // The peer of the first connection; the first conn's values are kept for later ones.
  static GameNet* getInstance() { return s_instance.get(); }
  const std::string& getHost() const { return m_host; }
  int getPort() const { return m_port; }
  int getFamily() const { return m_family; }

  // Forgets the instance (tests).
  static void resetInstance() { s_instance.reset(); }

 private:
  GameNet(const std::string& host, int port, int family)
      : m_host(host), m_port(port), m_family(family) {}

  static std::unique_ptr<GameNet> s_instance;
  std::string m_host;
  int m_port = 0;
  int m_family = 2;
};
