/*
 * Keeps the player's summit progress and formation records in one store, in step with the server.
 * ProcessMsgData takes in the server data: it chooses a case by message id, then either replaces
 * whole lists and values or hands single records to the add, update and delete methods. Those
 * locate the held record by its id and change it in place or erase it. The store owns its records
 * and the finders lend raw pointers to them. init has to come first, since messages that arrive
 * without an instance are dropped.
 */
#include "events/model/BrightSummitManager.h"

#include <algorithm>
#include <string>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"
#include "platform/base/Log.h"
#include "protocol/ChatMessages.h"
#include "protocol/Message.h"

StoreInstance<BrightSummitManager> BrightSummitManager::instance;
platform::RefPtr<platform::Dictionary> BrightSummitManager::ShushuConfig;
std::vector<int32_t> BrightSummitManager::m_ShushuKeys;

namespace {

// The success code of a bought art place.
constexpr int32_t kArtPlaceBought = 95;

}  // namespace

void BrightSummitManager::init() {
  instance.create([] {
    // The table and its keys are ready before the instance is published.
    ShushuConfig = loadConfigTable("Config/ShuShuConfig.xml");
    // push_back only appends, so earlier keys are removed first; a table that does not load leaves
    // the list empty.
    m_ShushuKeys.clear();
    if (ShushuConfig) {
      for (const auto& row : *ShushuConfig) m_ShushuKeys.push_back(configKeyInt(row.first));
    }
    return new BrightSummitManager();
  });
}

BrightSummitManager* BrightSummitManager::getInstance() { return instance.get(); }

// Clearing the owning vectors destroys the records, so pointers lent by the finders end here as
// well.
void BrightSummitManager::Reset() {
  BrightSummitManager* self = getInstance();
  if (self == nullptr) return;
  self->m_maxLevelId = 0;
  self->m_freeLevels.clear();
  self->m_openedChests.clear();
  self->m_arts.clear();
  self->m_grids.clear();
}

void BrightSummitManager::Release() {
  instance.destroy([](BrightSummitManager*) {
    // The table and its key list are static members and would outlive the instance, so they are
    // dropped along with it.
    ShushuConfig.reset();
    m_ShushuKeys.clear();
  });
}

void BrightSummitManager::ProcessMsgData(Message* message) {
  BrightSummitManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  // The id alone justifies the static_cast in a case, which is not checked at run time, so a new
  // case must pair the id with its own message type.
  switch (message->getId()) {
    case ResCustomsInfoMessage::_ID: {
      auto* info = static_cast<ResCustomsInfoMessage*>(message);
      // As sent, also when lower: the server's word replaces the local raise.
      self->m_maxLevelId = info->maxLevelId;
      self->m_freeLevels = info->freeLevels;
      self->m_openedChests = info->openedChests;
      break;
    }
    case ResAllZhenFaMessage::_ID: {
      auto* all = static_cast<ResAllZhenFaMessage*>(message);
      self->m_learnSpace = all->learnSpace;
      replaceWithClones(self->m_arts, all->arts);
      replaceWithClones(self->m_grids, all->grids);
      break;
    }
    case ResChangeZhenFaListMessage::_ID:
      // Touches only arts already held; an entry with an unknown sid is ignored, not added.
      for (const auto& art : static_cast<ResChangeZhenFaListMessage*>(message)->arts) updateShushuInfo(art.get());
      break;
    case ResZhenFaGridUpMessage::_ID: {
      auto* up = static_cast<ResZhenFaGridUpMessage*>(message);
      // 1 adds a slot and 2 changes the art in a held slot; another value changes nothing.
      if (up->op == 1) {
        addShushuGrid(up->grid.get());
      } else if (up->op == 2) {
        updateShushuGrid(up->grid.get());
      }
      break;
    }
    case ResDeleteZhenFaMessage::_ID:
      for (int64_t sid : static_cast<ResDeleteZhenFaMessage*>(message)->artSids) deleteShushuInfo(sid);
      break;
    case ResSucceedMessage::_ID:
      // Success messages answer other actions too, so the tag must be tested. With a learn space
      // of 4, one bought place makes it 5, until ResAllZhenFaMessage sets the number anew.
      if (static_cast<ResSucceedMessage*>(message)->tag == kArtPlaceBought) ++self->m_learnSpace;
      break;
    case ResZhenFaAllPropertyMessage::_ID:
      // Both containers start over, so a property absent from this message disappears instead of
      // keeping its old value. The map sorts by id while the vector keeps the order of the
      // message: ids sent as 7, 3 are visited as 7, 3.
      self->m_attributes.clear();
      self->m_attributeOrder.clear();
      for (const auto& property : static_cast<ResZhenFaAllPropertyMessage*>(message)->properties) {
        if (!property) continue;
        self->m_attributeOrder.push_back(property->propertyId);
        self->m_attributes[property->propertyId] = property->value;
      }
      break;
    case ResZhenFaForceMessage::_ID:
      self->m_power = static_cast<ResZhenFaForceMessage*>(message)->power;
      break;
    default:
      break;
  }
}

int32_t BrightSummitManager::getMaxLevelIdHasPassed() {
  BrightSummitManager* self = getInstance();
  return self ? self->m_maxLevelId : 0;
}

int32_t BrightSummitManager::getMaxLevelHasPassed() {
  const int32_t id = getMaxLevelIdHasPassed();
  // 300012 gives 12. Without the test for 0, a player who has passed nothing would get -300000.
  return id == 0 ? 0 : id - kSummitLevelIdBase;
}

void BrightSummitManager::updateMaxLevelIdHasPassed(int32_t levelId) {
  BrightSummitManager* self = getInstance();
  // With 300012 held, 300010 changes nothing and 300013 is taken over.
  if (self != nullptr && levelId > self->m_maxLevelId) self->m_maxLevelId = levelId;
}

std::vector<int32_t> BrightSummitManager::getFreeLevelList() {
  BrightSummitManager* self = getInstance();
  // The list is returned as a copy, so editing it leaves the store unchanged; removing an entry
  // for good goes through deleteFreeLevelId.
  return self ? self->m_freeLevels : std::vector<int32_t>{};
}

void BrightSummitManager::deleteFreeLevelId(int32_t levelId) {
  BrightSummitManager* self = getInstance();
  if (self == nullptr) return;
  auto found = std::find(self->m_freeLevels.begin(), self->m_freeLevels.end(), levelId);
  // erase needs an existing element and end() is not one, so an id that is not listed is skipped.
  if (found != self->m_freeLevels.end()) self->m_freeLevels.erase(found);
}

std::vector<int32_t> BrightSummitManager::getChessLevelListHasOpened() {
  BrightSummitManager* self = getInstance();
  return self ? self->m_openedChests : std::vector<int32_t>{};
}

void BrightSummitManager::addChessLevelHasOpened(int32_t levelId) {
  BrightSummitManager* self = getInstance();
  if (self == nullptr) return;
  auto& chests = self->m_openedChests;
  if (std::find(chests.begin(), chests.end(), levelId) == chests.end()) chests.push_back(levelId);
}

int32_t BrightSummitManager::getLearnSpace() {
  BrightSummitManager* self = getInstance();
  return self ? self->m_learnSpace : 0;
}

int32_t BrightSummitManager::getAttributerPower() {
  BrightSummitManager* self = getInstance();
  return self ? self->m_power : 0;
}

int32_t BrightSummitManager::getAttribute(int32_t id) {
  BrightSummitManager* self = getInstance();
  if (self == nullptr) return 0;
  return self->m_attributes[id];
}

void BrightSummitManager::attrib_foreach(const AttributeVisitor& visitor) {
  BrightSummitManager* self = getInstance();
  if (self == nullptr || !visitor) return;
  // The loop walks m_attributeOrder itself, so a visitor must not cause an attribute message to be
  // processed, which would clear the vector in mid-loop. Calling getAttribute from a visitor
  // touches only the map.
  for (int32_t id : self->m_attributeOrder) visitor(id, self->m_attributes[id]);
}

platform::Dictionary* BrightSummitManager::getShushuBaseData(int32_t configId) {
  // Through the published instance, so that a reader on the main thread sees the loaded table.
  return getInstance() ? configRow(ShushuConfig, configId) : nullptr;
}

std::vector<ZhenFaSimple*> BrightSummitManager::getShushuInfos(const ArtPredicate& predicate) {
  BrightSummitManager* self = getInstance();
  return self ? collectRecords(self->m_arts, predicate) : std::vector<ZhenFaSimple*>{};
}

ZhenFaSimple* BrightSummitManager::getShushuInfo(const ArtPredicate& predicate) {
  BrightSummitManager* self = getInstance();
  return self ? firstRecord(self->m_arts, predicate) : nullptr;
}

ZhenFaSimple* BrightSummitManager::getShushuInfo(int64_t sid) {
  return getShushuInfo([sid](const ZhenFaSimple* art) { return art->sid == sid; });
}

void BrightSummitManager::updateShushuInfo(const ZhenFaSimple* art) {
  if (art == nullptr) return;
  ZhenFaSimple* held = getShushuInfo(art->sid);
  if (held == nullptr) return;
  // The fields are written into the held record instead of swapping the record, so pointers handed
  // out earlier stay valid and see the new values.
  held->artId = art->artId;
  held->level = art->level;
  held->quality = art->quality;
  held->flag = art->flag;
}

void BrightSummitManager::deleteShushuInfo(int64_t sid) {
  BrightSummitManager* self = getInstance();
  if (self == nullptr) return;
  auto& arts = self->m_arts;
  auto found = std::find_if(arts.begin(), arts.end(), [sid](const auto& art) { return art->sid == sid; });
  // Erasing destroys this art, so pointers to it end here. The other arts are separate heap
  // objects, and pointers to them survive the shift inside the vector.
  if (found != arts.end()) arts.erase(found);
}

void BrightSummitManager::addShushuGrid(const ZhenFaGridInfo* grid) {
  BrightSummitManager* self = getInstance();
  // The store takes a clone that it owns, so the slot does not depend on how long the message
  // lives.
  if (self != nullptr && grid != nullptr) self->m_grids.push_back(grid->clone());
}

std::vector<ZhenFaGridInfo*> BrightSummitManager::getShushuGrids(const GridPredicate& predicate) {
  BrightSummitManager* self = getInstance();
  return self ? collectRecords(self->m_grids, predicate) : std::vector<ZhenFaGridInfo*>{};
}

ZhenFaGridInfo* BrightSummitManager::getShushuGrid(const GridPredicate& predicate) {
  BrightSummitManager* self = getInstance();
  return self ? firstRecord(self->m_grids, predicate) : nullptr;
}

ZhenFaGridInfo* BrightSummitManager::getShushuGrid(int64_t gridId) {
  return getShushuGrid([gridId](const ZhenFaGridInfo* grid) { return grid->gridId == gridId; });
}

void BrightSummitManager::updateShushuGrid(const ZhenFaGridInfo* grid) {
  if (grid == nullptr) return;
  ZhenFaGridInfo* held = getShushuGrid(grid->gridId);
  // An update never creates a slot: an unknown grid id is logged and dropped, because adding is
  // the job of addShushuGrid.
  if (held == nullptr) {
    platform::log("can not find shushu grid");
    return;
  }
  // Only the link to the art changes; the slot record and pointers to it stay.
  held->artSid = grid->artSid;
}
