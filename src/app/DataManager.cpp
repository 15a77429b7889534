#include "app/DataManager.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "battle/model/ExchangeManager.h"
#include "battle/model/MartialManager.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "character/model/TitleManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "events/model/BrightSummitManager.h"
#include "guild/model/GangManager.h"
#include "hub/model/ActivityManager.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "inventory/model/TokenManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "shop/model/MarketManger.h"
#include "social/model/FriendsManager.h"
#include "social/model/MailManager.h"
#include "social/model/TeamManager.h"

namespace {

template <class T>
DataManager::Store store(const char* name) {
  return DataManager::Store{name, [] { T::init(); }, [] { T::Reset(); }, [] { T::Release(); },
                            [] { return T::getInstance() != nullptr; }};
}

// Reads GlobalData's tables here and posts them to the main thread. The set travels in a shared
// holder, so that only the main thread ever touches the tables' reference counts after this.
void handOverGlobalDataTables() {
  auto tables = std::make_shared<PreloadedConfigTables>(readConfigTables(GlobalData::tableFiles()));
  platform::Director::postToMainThread([tables] { handOverConfigTables(std::move(*tables)); });
}

// Owns the loader thread. A process that leaves through exit() without taking the delegate down
// destroys this with the other statics: the loader stops after the store it is creating and is
// joined, instead of a joinable thread aborting the exit.
struct LoaderThread {
  std::mutex mutex;
  std::thread thread;
  std::atomic<bool> running{false};
  std::atomic<bool> quit{false};

  ~LoaderThread() {
    quit = true;
    if (thread.joinable()) thread.join();
  }
};

LoaderThread& loader() {
  static LoaderThread instance;
  return instance;
}

// Walks its own copy of the list: a process that leaves through exit() destroys the statics,
// the list among them, before the loader's owner stops it.
void runLoader(std::vector<DataManager::Store> all, DataManager::Progress progress,
               std::function<void(int)> beforeInit) {
  LoaderThread& self = loader();
  const int total = static_cast<int>(all.size());
  for (int k = 0; k < total; ++k) {
    if (beforeInit) beforeInit(k);
    // Asked to quit: no further store is created, so the exit waits for one store at most.
    if (self.quit.load()) break;
    all[static_cast<size_t>(k)].init();
    const float fraction = static_cast<float>(k + 1) / static_cast<float>(total);
    // Never creates a director from this thread: without one the report has nowhere to go.
    // Before the last report, which starts the login that leads to the server selection.
    if (k == total - 1) handOverGlobalDataTables();
    if (progress) platform::Director::postToMainThread([progress, fraction] { progress(fraction); });
  }
  self.running = false;
}

}  // namespace

std::function<void(int)> DataManager::BeforeInit;

const std::vector<DataManager::Store>& DataManager::stores() {
  static const std::vector<Store> all = {
      store<PlayerManager>("PlayerManager"),
      store<EquipManager>("EquipManager"),
      store<PropsManager>("PropsManager"),
      store<TeamManager>("TeamManager"),
      store<MailManager>("MailManager"),
      store<MarketManger>("MarketManger"),
      store<ExchangeManager>("ExchangeManager"),
      store<SkillManager>("SkillManager"),
      store<TokenManager>("TokenManager"),
      store<TaskManager>("TaskManager"),
      store<TitleManager>("TitleManager"),
      store<GangManager>("GangManager"),
      store<ActivityManager>("ActivityManager"),
      store<MartialManager>("MartialManager"),
      store<FriendsManager>("FriendsManager"),
      store<BrightSummitManager>("BrightSummitManager"),
  };
  return all;
}

bool DataManager::InitAsync(Progress progress) {
  LoaderThread& self = loader();
  std::lock_guard<std::mutex> lock(self.mutex);
  if (self.running.load()) {
    platform::log("DataManager: the loader is running already");
    return false;
  }
  if (self.thread.joinable()) self.thread.join();
  self.quit = false;
  self.running = true;
  self.thread = std::thread(runLoader, stores(), std::move(progress), BeforeInit);
  return true;
}

void DataManager::Join() {
  LoaderThread& self = loader();
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(self.mutex);
    thread = std::move(self.thread);
  }
  if (thread.joinable()) thread.join();
}

void DataManager::Stop() {
  loader().quit = true;
  Join();
}

bool DataManager::IsRunning() { return loader().running.load(); }
