#pragma once

#include <cstdint>
#include <string>

struct addrinfo;

// Name resolution for the link's peers. It may wait on a name server for seconds, so it runs on
// the link's connect thread (SocketThread::resolveAsync, connectAsync), never on the main thread.
namespace HostResolver {

// The address to connect to among resolver answers: the last IPv6 one, else the last IPv4 one;
// `family` becomes 10 or 2 and stays when there is none (the address is then empty). Each
// answer's family goes to the log.
std::string pickAddress(const addrinfo* answers, int32_t* family);
// What a getaddrinfo call came to: pickAddress of its answers, or empty (logged with `error`)
// when it failed.
std::string pickAnswer(int error, const addrinfo* answers, int32_t* family);
// Resolves `host` (a name or a numeric address) for stream sockets of any family, on the calling
// thread; empty when resolution fails (logged), `family` then left as it was. The link resolves
// through HostLookup instead, so that its stop never waits on a name server.
std::string resolve(const std::string& host, int port, int32_t* family);

}  // namespace HostResolver
