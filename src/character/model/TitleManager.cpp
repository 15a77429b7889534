/*
 * Keeps two lists of title records, owned and worn, beside the title table that supplies their
 * names. Server messages enter through ProcessMsgData, which either replaces a list with clones or
 * adds and removes a single entry by id. The lists are independent: a change to the owned titles
 * leaves the worn ones alone. Lookups go from a record's titleId to its table row, and the text
 * builders read the name there. The methods that use the store fetch the instance first and return
 * an empty result when there is none, so call order matters only in that init must come before any
 * data can be held.
 */
#include "character/model/TitleManager.h"

#include <algorithm>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "platform/base/Log.h"
#include "protocol/TitleMessages.h"
#include "core/MacroHelper.h"

StoreInstance<TitleManager> TitleManager::instance;

namespace {

// Sect titles run from 251 in groups of three, one group per actor type.
int menpaiTitleId(char sect, int place) {
  if (place < 1 || place > 3) return 0;
  // Sect 1, place 1 gives 251; sect 2, place 3 gives 251 + 3 + 2 = 256.
  return 251 + 3 * (static_cast<int>(sect) - 1) + (place - 1);
}

}  // namespace

TitleManager::TitleManager() : m_config(loadConfigTable("Config/PlayerTitleConfig.xml")) {}

void TitleManager::init() {
  // The constructor is private; the lambda may call it because it is written inside a member
  // function.
  instance.create([] { return new TitleManager(); });
}

TitleManager* TitleManager::getInstance() { return instance.get(); }

void TitleManager::Reset() {
  TitleManager* self = getInstance();
  if (self == nullptr) return;
  self->m_titles.clear();
  self->m_wearTitles.clear();
}

void TitleManager::Release() { instance.destroy(); }

void TitleManager::ProcessMsgData(Message* message) {
  TitleManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  switch (message->getId()) {
    case ResTitlesMessage::_ID:
      updateDatas(static_cast<ResTitlesMessage*>(message)->titles);
      break;
    case ResUpTitleMessage::_ID: {
      auto* up = static_cast<ResUpTitleMessage*>(message);
      if (!up->title) break;
      const int16_t id = up->title->titleId;
      // Op 1 adds and op 2 removes; any other value leaves the owned list unchanged.
      if (up->op == 1) {
        addTitle(up->title.get());
      } else if (up->op == 2) {
        MacroHelper::VectorRemove(self->m_titles, [id](const auto& t) { return t->titleId == id; });
      }
      break;
    }
    case ResWearTitleMessage::_ID: {
      auto* wear = static_cast<ResWearTitleMessage*>(message);
      replaceWithClones(self->m_wearTitles, wear->titles);
      break;
    }
    case ResWearUpMessage::_ID: {
      auto* up = static_cast<ResWearUpMessage*>(message);
      if (!up->title) break;
      const int16_t id = up->title->titleId;
      if (up->op == 1) {
        // The check keeps a repeated op 1 from listing the title twice, which would also repeat
        // its name in getTitleString.
        if (!getIsWear(id)) self->m_wearTitles.push_back(up->title->clone());
      } else if (up->op == 2) {
        MacroHelper::VectorRemove(self->m_wearTitles, [id](const auto& t) { return t->titleId == id; });
      }
      break;
    }
    default: break;
  }
}

platform::Dictionary* TitleManager::getBaseData(short id) {
  TitleManager* self = getInstance();
  return self ? configRow(self->m_config, id) : nullptr;
}

std::vector<platform::Dictionary*> TitleManager::getBaseDataByType(int type) {
  std::vector<std::pair<int64_t, platform::Dictionary*>> rows;
  TitleManager* self = getInstance();
  if (self == nullptr) return {};
  forEachConfigRow(self->m_config.get(), [&](const std::string& key, platform::Dictionary* row) {
    const int32_t rowType = configInt(row, "type");
    // Types above 2 form one group: asking for 3 or for 7 returns the same rows, while 2 returns
    // only rows of type 2.
    const bool wanted = type <= 2 ? rowType == type : rowType > 2;
    if (!wanted) return;
    auto* idText = new platform::String(key, platform::String::Kind::String);
    row->setObject(idText, "id");
    // Gives up the reference held since new, now that the row has been handed the string.
    idText->release();
    // The key is turned into a number for sorting; compared as text, "99" would come before "100"
    // in descending order.
    rows.emplace_back(platform::leadingInt64(key), row);
  });
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<platform::Dictionary*> result;
  result.reserve(rows.size());
  for (const auto& entry : rows) result.push_back(entry.second);
  return result;
}

TitleBean* TitleManager::getTitle(short id) {
  return getTitle([id](const TitleBean* title) { return title->titleId == id; });
}

TitleBean* TitleManager::getTitle(const Predicate& predicate) {
  TitleManager* self = getInstance();
  // Calling an empty std::function throws, so an empty predicate finds nothing here, unlike in
  // geTitles, where it accepts every title.
  if (self == nullptr || !predicate) return nullptr;
  return firstRecord(self->m_titles, predicate);
}

bool TitleManager::getIsWear(short id) {
  TitleManager* self = getInstance();
  if (self == nullptr) return false;
  return std::any_of(self->m_wearTitles.begin(), self->m_wearTitles.end(),
                     [id](const auto& title) { return title->titleId == id; });
}

std::vector<TitleBean*> TitleManager::geTitles(const Predicate& predicate) {
  TitleManager* self = getInstance();
  return self ? collectRecords(self->m_titles, predicate) : std::vector<TitleBean*>{};
}

void TitleManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  // A snapshot, so an action that changes the list does not disturb the walk.
  for (TitleBean* title : geTitles(filter)) action(title);
}

void TitleManager::addTitle(const TitleBean* title) {
  TitleManager* self = getInstance();
  if (self == nullptr || title == nullptr) return;
  // The record already held wins: a second one with the same id is dropped, and its other fields
  // are not merged in.
  if (getTitle(title->titleId) != nullptr) return;
  self->m_titles.push_back(title->clone());
}

// Splits the owned list in one pass and keeps the order of both parts. While it runs, entries
// already moved out of m_titles are null, so the predicate must judge by its argument alone and
// not search the store.
std::vector<std::unique_ptr<TitleBean>> TitleManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<TitleBean>> removed;
  TitleManager* self = getInstance();
  if (self == nullptr || !predicate) return removed;
  std::vector<std::unique_ptr<TitleBean>> kept;
  for (auto& title : self->m_titles) {
    if (predicate(title.get())) {
      // With destroy true the accepted title stays behind in m_titles and dies when the kept list
      // is assigned over it; the returned vector is then empty.
      if (!destroy) removed.push_back(std::move(title));
    } else {
      kept.push_back(std::move(title));
    }
  }
  self->m_titles = std::move(kept);
  return removed;
}

void TitleManager::updateDatas(const std::vector<std::unique_ptr<TitleBean>>& titles) {
  if (TitleManager* self = getInstance()) replaceWithClones(self->m_titles, titles);
}

std::string TitleManager::getTitleString() {
  std::string text;
  TitleManager* self = getInstance();
  if (self == nullptr) return text;
  for (const auto& title : self->m_wearTitles) {
    platform::Dictionary* row = getBaseData(title->titleId);
    if (row == nullptr) continue;
    text += configText(row, "name");
    text += ' ';
  }
  return text;
}

std::string TitleManager::getTitleString(const std::vector<int32_t>& ids) {
  std::string text;
  TitleManager* self = getInstance();
  if (self == nullptr) return text;
  for (int32_t id : ids) {
    // Looks the row up with the full 32-bit id; getBaseData takes a short and would narrow ids
    // above 32767.
    platform::Dictionary* row = configRow(self->m_config, id);
    if (row == nullptr) continue;
    text += "[";
    text += configText(row, "name");
    text += "]";
  }
  return text;
}

std::string TitleManager::getMenpaiTitleString(char sect, int place) {
  const int id = menpaiTitleId(sect, place);
  TitleManager* self = getInstance();
  // Id 0 is how menpaiTitleId reports a place outside 1 to 3.
  if (id <= 0 || self == nullptr) return "";
  return configText(configRow(self->m_config, id), "name");
}
