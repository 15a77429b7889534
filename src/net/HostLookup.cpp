/*
 * Runs a name lookup on a detached thread and lets a caller wait for it or give up. The thread
 * stores its outcome through finish, and await sleeps until finish or cancel has set its flag
 * under the shared mutex. The caller and the thread each hold the lookup, so whichever lets go
 * last frees the answers.
 */
#include "net/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <system_error>
#include <thread>
#include <utility>

#include "net/HostResolver.h"
#include "platform/base/Log.h"

namespace {

std::mutex& systemCallMutex() {
  static std::mutex mutex;
  return mutex;
}
HostLookup::SystemCall& systemCallSlot() {
  static HostLookup::SystemCall call;
  return call;
}

HostLookup::SystemCall currentSystemCall() {
  std::lock_guard<std::mutex> lock(systemCallMutex());
  // The slot is copied under the lock and called outside it, so a slow lookup does not block
  // setSystemCall.
  if (systemCallSlot()) return systemCallSlot();
  return [](const std::string& host, const std::string& service, const addrinfo& hints, addrinfo** answers) {
    return getaddrinfo(host.c_str(), service.c_str(), &hints, answers);
  };
}

}  // namespace

std::shared_ptr<HostLookup> HostLookup::start(const std::string& host, int port) {
  auto lookup = std::make_shared<HostLookup>();
  SystemCall call = currentSystemCall();
  try {
    // Everything the thread uses is its own: the copies of the name and the call, and the lookup.
    std::thread([lookup, call = std::move(call), host, service = std::to_string(port)] {
      addrinfo hints{};
      hints.ai_family = AF_UNSPEC;
      hints.ai_socktype = SOCK_STREAM;
      addrinfo* answers = nullptr;
      const int error = call(host, service, hints, &answers);
      // After an error the answers are not taken over, so the destructor frees only a successful
      // result.
      lookup->finish(error, error == 0 ? answers : nullptr);
    }).detach();
  } catch (const std::system_error&) {
    // No thread was started, so the failure is recorded here; otherwise await would sleep until
    // someone cancelled.
    lookup->finish(EAI_SYSTEM, nullptr);
  }
  return lookup;
}

void HostLookup::setSystemCall(SystemCall call) {
  std::lock_guard<std::mutex> lock(systemCallMutex());
  systemCallSlot() = std::move(call);
}

HostLookup::~HostLookup() {
  if (m_answers != nullptr) freeaddrinfo(m_answers);
}

void HostLookup::finish(int error, addrinfo* answers) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_error = error;
    m_answers = answers;
    m_done = true;
  }
  m_wake.notify_all();
}

void HostLookup::cancel() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
  }
  m_wake.notify_all();
}

std::string HostLookup::await(int32_t* family) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_wake.wait(lock, [this] { return m_done || m_cancelled; });
  // Done is tested rather than cancelled: an answer that came before the waiter woke is still used
  // after a cancel.
  if (!m_done) {
    platform::log("name resolution abandoned");
    return std::string();
  }
  // The answers stay with the lookup, which the thread no longer touches once done.
  return HostResolver::pickAnswer(m_error, m_answers, family);
}
