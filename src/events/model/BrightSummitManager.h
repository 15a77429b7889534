#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/CommonRecords.h"
#include "protocol/SummitMessages.h"

class Message;

// A summit level is this plus its number, counting from 1.
constexpr int32_t kSummitLevelIdBase = 300000;

// The bright-summit state of the logged-in player: level progress (highest passed, free levels,
// opened chests) and the formation arts (learned arts, slots, attribute totals, power, places),
// with the art table "Config/ShuShuConfig.xml".
//
// Every operation is static and safe before `init` and after `Release` (getters answer 0, finders
// null or empty). Main thread, except `init`, which runs on the data-loader thread.
class BrightSummitManager {
 public:
  using ArtPredicate = std::function<bool(const ZhenFaSimple*)>;
  using GridPredicate = std::function<bool(const ZhenFaGridInfo*)>;
  using AttributeVisitor = std::function<void(int32_t id, int32_t value)>;

  // Creates the store once and loads the art table; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static BrightSummitManager* getInstance();
  // Clears the level progress, the learned arts and the slots. The learn space, power and
  // attribute totals stay until the next formation messages replace them.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  static int32_t getMaxLevelIdHasPassed();
  // The level number (id - 300000), 0 when nothing is passed.
  static int32_t getMaxLevelHasPassed();
  // Raises the highest level passed; never lowers it.
  static void updateMaxLevelIdHasPassed(int32_t levelId);
  static std::vector<int32_t> getFreeLevelList();
  // Removes the first equal entry, if any.
  static void deleteFreeLevelId(int32_t levelId);
  static std::vector<int32_t> getChessLevelListHasOpened();
  // Appends unless already there.
  static void addChessLevelHasOpened(int32_t levelId);

  static int32_t getLearnSpace();
  static int32_t getAttributerPower();
  // 0 for an id never received (the id is then held with 0, but not visited by attrib_foreach).
  static int32_t getAttribute(int32_t id);
  // Visits the ids in the order of the last attribute message, with their values.
  static void attrib_foreach(const AttributeVisitor& visitor);

  // The art table row of a config id, null when absent.
  static platform::Dictionary* getShushuBaseData(int32_t configId);

  // Finders hand out pointers valid until the next message that replaces or deletes the record.
  static std::vector<ZhenFaSimple*> getShushuInfos(const ArtPredicate& predicate);
  static ZhenFaSimple* getShushuInfo(const ArtPredicate& predicate);
  static ZhenFaSimple* getShushuInfo(int64_t sid);
  // Copies config id, level, quality and glow into the held art with the same sid.
  static void updateShushuInfo(const ZhenFaSimple* art);
  static void deleteShushuInfo(int64_t sid);

  static void addShushuGrid(const ZhenFaGridInfo* grid);
  static std::vector<ZhenFaGridInfo*> getShushuGrids(const GridPredicate& predicate);
  static ZhenFaGridInfo* getShushuGrid(const GridPredicate& predicate);
  static ZhenFaGridInfo* getShushuGrid(int64_t gridId);
  // Places the art of `grid` into the held slot with the same grid id.
  static void updateShushuGrid(const ZhenFaGridInfo* grid);

  // The art table, null when it is missing or does not read.
  static platform::RefPtr<platform::Dictionary> ShushuConfig;
  // The art table's row keys as numbers, in the table's key order.
  static std::vector<int32_t> m_ShushuKeys;

  BrightSummitManager(const BrightSummitManager&) = delete;
  BrightSummitManager& operator=(const BrightSummitManager&) = delete;

 private:
  BrightSummitManager() = default;

  static StoreInstance<BrightSummitManager> instance;

  int32_t m_maxLevelId = 0;
  std::vector<int32_t> m_freeLevels;
  std::vector<int32_t> m_openedChests;
  int32_t m_learnSpace = 0;
  std::vector<std::unique_ptr<ZhenFaSimple>> m_arts;
  std::vector<std::unique_ptr<ZhenFaGridInfo>> m_grids;
  int32_t m_power = 0;
  std::map<int32_t, int32_t> m_attributes;
  std::vector<int32_t> m_attributeOrder;
};
