#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/CommonRecords.h"

class Message;

// The player's titles: the ones owned, the ones worn, and the title table that turns ids into the
// texts shown next to names.
//
// Every operation is static and safe before `init` and after `Release` (it then answers empty,
// null or false). Main thread, except `init`, which runs on the data-loader thread.
class TitleManager {
 public:
  using Predicate = std::function<bool(const TitleBean*)>;
  using Action = std::function<void(TitleBean*)>;

  // Creates the store once and loads "Config/PlayerTitleConfig.xml"; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static TitleManager* getInstance();
  // Empties the owned and worn titles; the table stays.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  // The table row of a title, null when absent.
  static platform::Dictionary* getBaseData(short id);
  // Rows whose "type" equals `type` (2 or less) or is above 2 (`type` above 2), each given an
  // "id" entry holding its key, highest id first.
  static std::vector<platform::Dictionary*> getBaseDataByType(int type);

  // Finders hand out pointers valid until the next message is dispatched.
  static TitleBean* getTitle(short id);
  static TitleBean* getTitle(const Predicate& predicate);
  static bool getIsWear(short id);
  // An empty predicate takes every owned title.
  static std::vector<TitleBean*> geTitles(const Predicate& predicate);
  static void foreach(const Action& action, const Predicate& filter);

  // Appends a clone unless a title with the same id is owned.
  static void addTitle(const TitleBean* title);
  // Removes the owned titles the predicate accepts. With `destroy` false they are handed back to
  // the caller instead of being destroyed.
  static std::vector<std::unique_ptr<TitleBean>> remove(const Predicate& predicate, bool destroy);
  // Replaces the owned titles by clones of the list.
  static void updateDatas(const std::vector<std::unique_ptr<TitleBean>>& titles);

  // The worn titles' names, each followed by one blank ("" when none is worn).
  static std::string getTitleString();
  // "[name]" for each id that has a row, joined without separators.
  static std::string getTitleString(const std::vector<int32_t>& ids);
  // The sect title of a place (1 to 3) in the contest of sect `sect`; "" when there is none.
  static std::string getMenpaiTitleString(char sect, int place);

 private:
  TitleManager();

  static StoreInstance<TitleManager> instance;

  std::vector<std::unique_ptr<TitleBean>> m_titles;
  std::vector<std::unique_ptr<TitleBean>> m_wearTitles;
  platform::RefPtr<platform::Dictionary> m_config;
};
