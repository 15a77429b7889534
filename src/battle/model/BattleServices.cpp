/*
 * Connects the battle model to the random engine, the main-thread queue, the game link and the
 * player store. `production` sets the pieces that belong to the running process and passes the
 * rest through `withDefaults`, which fills only what is still empty. After that each piece can be
 * called without a check.
 */
#include "battle/model/BattleServices.h"

#include <mutex>
#include <random>
#include <system_error>
#include <utility>

#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"

namespace {

// `thread` must not hold a running thread, since assigning over a joinable `std::thread`
// terminates the process. When the start fails, `thread` is left as it was.
bool startRealThread(std::thread& thread, std::function<void()> body) {
  try {
    thread = std::thread(std::move(body));
  } catch (const std::system_error& error) {
    platform::log("battle thread not started: %s", error.what());
    return false;
  }
  return true;
}

}  // namespace

BattleServices BattleServices::production() {
  BattleServices services;
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  auto engineMutex = std::make_shared<std::mutex>();
  // Copies of this function share one engine through the shared pointers, and the lock is needed
  // because the engine changes with each draw.
  services.random = [engine, engineMutex] {
    std::lock_guard<std::mutex> lock(*engineMutex);
    // Keeps the low 31 bits, which fit a non-negative `long` even where it has 32 bits.
    return static_cast<long>((*engine)() & 0x7fffffff);
  };
  services.post = engineMainThreadPoster();
  services.send = [](std::unique_ptr<Message> request) {
    return SocketThread::getInstance()->sendOrDestroy(std::move(request));
  };
  MainThreadPoster post = services.post;
  services.closeLink = [post] {
    SocketThread::getInstance()->closeConnect();
    post([] { SocketThread::getInstance()->onConnectionClosed(); });
  };
  services.loggedIn = [] { return PlayerManager::Logined.load(); };
  services.currentPlayer = [] { return PlayerManager::getCurrentPlayer(); };
  // `sleeper` and `startThread` are still unset here and get their defaults from this call.
  return std::move(services).withDefaults();
}

BattleServices BattleServices::withDefaults() && {
  if (!sleeper) sleeper = std::make_shared<BattleSleeper>();
  if (!random) random = [] { return 0L; };
  if (!post) {
    post = [](std::function<void()>) { platform::log("battle: no main-thread queue, step dropped"); };
  }
  if (!send) send = [](std::unique_ptr<Message>) { return -1; };
  if (!closeLink) closeLink = [] {};
  if (!startThread) startThread = startRealThread;
  if (!loggedIn) loggedIn = [] { return false; };
  if (!currentPlayer) currentPlayer = []() -> PlayerInfo* { return nullptr; };
  return std::move(*this);
}
