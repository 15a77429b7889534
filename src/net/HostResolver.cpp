/*
 * Turns a resolver's answer list into one numeric address and its family number. Both the blocking
 * resolve and a finished HostLookup end in pickAnswer, which sorts out failures before pickAddress
 * walks the list.
 */
#include "net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/base/Log.h"

namespace HostResolver {

std::string pickAddress(const addrinfo* answers, int32_t* family) {
  std::string address;
  // Once an IPv6 address is taken, IPv4 answers no longer replace it, while a later IPv6 one does.
  // IPv4 A, IPv6 B, IPv4 C gives B and 10; A and C alone give C and 2.
  bool haveIPv6 = false;
  for (const addrinfo* answer = answers; answer != nullptr; answer = answer->ai_next) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (answer->ai_family == AF_INET && answer->ai_addr != nullptr) {
      platform::log("AF_INET (IPv4)");
      if (haveIPv6) continue;
      const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(answer->ai_addr);
      // An address that cannot be written as text is passed over, which keeps the earlier choice
      // and its family.
      if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof(text)) == nullptr) continue;
      address = text;
      *family = 2;
    } else if (answer->ai_family == AF_INET6 && answer->ai_addr != nullptr) {
      platform::log("AF_INET6 (IPv6)");
      const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(answer->ai_addr);
      if (inet_ntop(AF_INET6, &ipv6->sin6_addr, text, sizeof(text)) == nullptr) continue;
      address = text;
      haveIPv6 = true;
      *family = 10;
    } else {
      platform::log("Unspecified");
    }
  }
  return address;
}

std::string pickAnswer(int error, const addrinfo* answers, int32_t* family) {
  if (error != 0) {
    platform::log("getaddrinfo failed with error: %d", error);
    return std::string();
  }
  return pickAddress(answers, family);
}

std::string resolve(const std::string& host, int port, int32_t* family) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* answers = nullptr;
  const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &answers);
  std::string address = pickAnswer(error, answers, family);
  // The list exists only after success, and the address is already a copy.
  if (error == 0) freeaddrinfo(answers);
  return address;
}

}  // namespace HostResolver
