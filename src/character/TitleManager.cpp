/*
 * Keeps the player's owned and worn titles in two separate lists and joins them, by title id, with
 * the rows of a title config table. Server messages enter through ProcessMsgData, which replaces a
 * list or changes one entry, and the lists store clones, so they do not depend on the message's
 * lifetime. The static methods fetch the single instance themselves and do nothing or return an
 * empty result before init or after Release. Beans and rows are handed out as raw pointers that
 * the manager still owns.
 */
#include "character/TitleManager.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"
#include "protocol/TitleMessages.h"
#include "social/MacroHelper.h"

std::atomic<TitleManager*> TitleManager::instance{nullptr};

namespace {

std::mutex g_lifecycleMutex;

platform::RefPtr<platform::Dictionary> loadTable(const char* file) {
  platform::PlistReadOptions options;
  options.unscramble = true;
  platform::RefPtr<platform::Dictionary> table = platform::loadDictionaryFromFile(file, options);
  if (!table) {
    // Not create(): that autoreleases, and this may run on the loader thread.
    auto* empty = new platform::Dictionary();
    // The reset takes its own reference, so the one from new is given back below and the returned
    // pointer is the only owner. An empty table instead of null lets lookups use m_config
    // unchecked; they just find no row.
    table.reset(empty);
    empty->release();
  }
  return table;
}

// Sect titles run from 251 in groups of three, one group per actor type.
int menpaiTitleId(char sect, int place) {
  // Place 1 to 3 selects within the group: sect 1, place 1 gives 251, and sect 2, place 3 gives
  // 251 + 3 + 2 = 256. The 0 for other places tells the caller that there is no such title.
  if (place < 1 || place > 3) return 0;
  return 251 + 3 * (static_cast<int>(sect) - 1) + (place - 1);
}

}  // namespace

TitleManager::TitleManager() : m_config(loadTable("Config/PlayerTitleConfig.xml")) {}

void TitleManager::init() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  // Tested under the lock, so two callers cannot both create an instance; a repeated call keeps
  // the existing one with its lists. The release store pairs with the acquire load in getInstance,
  // so a thread that sees the pointer also sees the loaded table.
  if (instance.load(std::memory_order_acquire) != nullptr) return;
  instance.store(new TitleManager(), std::memory_order_release);
}

TitleManager* TitleManager::getInstance() { return instance.load(std::memory_order_acquire); }

void TitleManager::Reset() {
  TitleManager* self = getInstance();
  if (self == nullptr) return;
  // Only the player's data goes; the config table stays loaded for the next use.
  self->m_titles.clear();
  self->m_wearTitles.clear();
}

void TitleManager::Release() {
  std::lock_guard<std::mutex> lock(g_lifecycleMutex);
  delete instance.exchange(nullptr, std::memory_order_acq_rel);
}

void TitleManager::ProcessMsgData(Message* message) {
  TitleManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  // The id decides the concrete type, which is what makes the static casts below valid. In the two
  // single-title messages, op 1 adds, op 2 removes and other values are ignored.
  switch (message->getId()) {
    case ResTitlesMessage::_ID:
      updateDatas(static_cast<ResTitlesMessage*>(message)->titles);
      break;
    case ResUpTitleMessage::_ID: {
      auto* up = static_cast<ResUpTitleMessage*>(message);
      if (!up->title) break;
      const int16_t id = up->title->titleId;
      if (up->op == 1) {
        addTitle(up->title.get());
      } else if (up->op == 2) {
        // This touches the owned list only; the worn list changes through its own two messages.
        MacroHelper::VectorRemove(self->m_titles, [id](const auto& t) { return t->titleId == id; });
      }
      break;
    }
    case ResWearTitleMessage::_ID: {
      auto* wear = static_cast<ResWearTitleMessage*>(message);
      self->m_wearTitles.clear();
      for (const auto& title : wear->titles) {
        if (title) self->m_wearTitles.push_back(title->clone());
      }
      break;
    }
    case ResWearUpMessage::_ID: {
      auto* up = static_cast<ResWearUpMessage*>(message);
      if (!up->title) break;
      const int16_t id = up->title->titleId;
      if (up->op == 1) {
        // A title already worn is not added twice, so getTitleString does not repeat its name.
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
  if (self == nullptr) return nullptr;
  return self->m_config->dictionaryForKey(std::to_string(id));
}

std::vector<platform::Dictionary*> TitleManager::getBaseDataByType(int type) {
  std::vector<std::pair<int64_t, platform::Dictionary*>> rows;
  TitleManager* self = getInstance();
  if (self == nullptr) return {};
  for (const auto& [key, object] : *self->m_config) {
    auto* row = dynamic_cast<platform::Dictionary*>(object.get());
    if (row == nullptr) continue;
    const int rowType = row->valueForKey("type")->intValue();
    // Types up to 2 match exactly, while a larger type asks for all rows above 2, so 3 and 7
    // return the same rows.
    const bool wanted = type <= 2 ? rowType == type : rowType > 2;
    if (!wanted) continue;
    auto* idText = new platform::String(key, platform::String::Kind::String);
    // The row's key is written into the shared config row, so whoever gets the row can read its
    // id. The row keeps its own reference to the string, hence the release that follows.
    row->setObject(idText, "id");
    idText->release();
    rows.emplace_back(platform::leadingInt64(key), row);
  }
  // Sorted by numeric id, highest first: 12 comes before 9, which comparing the keys as text would
  // reverse.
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
  if (self == nullptr || !predicate) return nullptr;
  for (const auto& title : self->m_titles) {
    // The result is borrowed: it is valid only until the title is removed or the list is replaced
    // or reset.
    if (predicate(title.get())) return title.get();
  }
  return nullptr;
}

bool TitleManager::getIsWear(short id) {
  TitleManager* self = getInstance();
  if (self == nullptr) return false;
  return std::any_of(self->m_wearTitles.begin(), self->m_wearTitles.end(),
                     [id](const auto& title) { return title->titleId == id; });
}

std::vector<TitleBean*> TitleManager::geTitles(const Predicate& predicate) {
  std::vector<TitleBean*> result;
  TitleManager* self = getInstance();
  if (self == nullptr) return result;
  for (const auto& title : self->m_titles) {
    // No predicate means every owned title here, whereas getTitle and remove find nothing without
    // one.
    if (!predicate || predicate(title.get())) result.push_back(title.get());
  }
  return result;
}

void TitleManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  // A snapshot, so an action that changes the list does not disturb the walk.
  for (TitleBean* title : geTitles(filter)) action(title);
}

void TitleManager::addTitle(const TitleBean* title) {
  TitleManager* self = getInstance();
  if (self == nullptr || title == nullptr) return;
  // An id already owned keeps its present bean; the new data is not merged into it.
  if (getTitle(title->titleId) != nullptr) return;
  self->m_titles.push_back(title->clone());
}

std::vector<std::unique_ptr<TitleBean>> TitleManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<TitleBean>> removed;
  TitleManager* self = getInstance();
  if (self == nullptr || !predicate) return removed;
  std::vector<std::unique_ptr<TitleBean>> kept;
  for (auto& title : self->m_titles) {
    if (predicate(title.get())) {
      // With destroy set, a match stays in the old list and is freed when that list is replaced
      // below, so the result is empty. Otherwise ownership passes to the caller. Entries already
      // moved are null until then, so the predicate must not call back into the manager.
      if (!destroy) removed.push_back(std::move(title));
    } else {
      kept.push_back(std::move(title));
    }
  }
  self->m_titles = std::move(kept);
  return removed;
}

void TitleManager::updateDatas(const std::vector<std::unique_ptr<TitleBean>>& titles) {
  TitleManager* self = getInstance();
  if (self == nullptr) return;
  std::vector<std::unique_ptr<TitleBean>> fresh;
  fresh.reserve(titles.size());
  for (const auto& title : titles) {
    if (title) fresh.push_back(title->clone());
  }
  // Replacing the list frees the old beans, so pointers obtained earlier from getTitle or geTitles
  // end here.
  self->m_titles = std::move(fresh);
}

std::string TitleManager::getTitleString() {
  std::string text;
  TitleManager* self = getInstance();
  if (self == nullptr) return text;
  for (const auto& title : self->m_wearTitles) {
    platform::Dictionary* row = getBaseData(title->titleId);
    if (row == nullptr) continue;
    text += row->valueForKey("name")->getString();
    // Each name is followed by a space, the last one too: worn titles A and B give "A B ".
    text += ' ';
  }
  return text;
}

std::string TitleManager::getTitleString(const std::vector<int32_t>& ids) {
  std::string text;
  TitleManager* self = getInstance();
  if (self == nullptr) return text;
  for (int32_t id : ids) {
    // Looked up directly because getBaseData takes a short, which would turn an id such as 70000
    // into 4464. Ids without a row are skipped, and two found names A and B give "[A][B]".
    platform::Dictionary* row = self->m_config->dictionaryForKey(std::to_string(id));
    if (row == nullptr) continue;
    text += "[";
    text += row->valueForKey("name")->getString();
    text += "]";
  }
  return text;
}

std::string TitleManager::getMenpaiTitleString(char sect, int place) {
  const int id = menpaiTitleId(sect, place);
  TitleManager* self = getInstance();
  // An invalid place, a missing manager and an id without a row all give an empty string.
  if (id <= 0 || self == nullptr) return "";
  platform::Dictionary* row = self->m_config->dictionaryForKey(std::to_string(id));
  return row ? row->valueForKey("name")->getString() : "";
}
