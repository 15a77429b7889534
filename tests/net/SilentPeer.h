#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net_test {

// A listener whose accept queue is full: a further connect to it is never answered, so it stays
// under way until its time-out or a cancel.
struct SilentPeer {
  SilentPeer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 0) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    port = ntohs(address.sin_port);
    filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ready = connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~SilentPeer() {
    if (filler >= 0) close(filler);
    if (listener >= 0) close(listener);
  }
  SilentPeer(const SilentPeer&) = delete;
  SilentPeer& operator=(const SilentPeer&) = delete;

  int listener = -1;
  int filler = -1;
  int port = 0;
  bool ready = false;
};

}  // namespace net_test
