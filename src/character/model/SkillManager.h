#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/CommonRecords.h"
#include "protocol/KungfuMessages.h"
#include "protocol/MeridianMessages.h"

class Message;

// The player's martial arts as the server reports them: learned kung-fu, kung-fu of the player's
// own making, the two rows of battle slots (martial and jianghu grids) and the four meridians,
// with the kung-fu and meridian tables every screen looks kung-fu up in.
//
// A kung-fu id's last decimal digit is its level minus one; the base id (id - id % 10) names the
// kung-fu at any level; base ids from 131000 up are self-created.
//
// Every operation is static and safe before `init` and after `Release` (it then answers empty,
// null or 0). Main thread, except `init`, which runs on the data-loader thread. Records handed
// out are owned by the store and valid until the next message is dispatched.
class SkillManager {
 public:
  template <class T>
  using Predicate = std::function<bool(const T*)>;
  template <class T>
  using Action = std::function<void(T*)>;
  using KungfuList = std::vector<std::unique_ptr<KungfuInfo>>;
  using SelfKungfuList = std::vector<std::unique_ptr<SelfKungfuInfo>>;
  using GridList = std::vector<std::unique_ptr<KungfuGrid>>;

  // Creates the store once and loads its five tables; later calls do nothing.
  static void init();
  // Null before init and after Release.
  static SkillManager* getInstance();
  // Empties meridians, kung-fu and grids; the tables stay.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  // Table rows, null when absent.
  static platform::Dictionary* getBaseData(int id);
  static platform::Dictionary* getSkillCompData(int id);
  // The whole kung-fu table (rows by id, in key order); null before init.
  static platform::Dictionary* getKungFuConfig();
  static platform::Dictionary* getMeridianLevelBaseData(int level);
  static platform::Dictionary* getMeridianRankBaseData(int rank);
  static platform::Dictionary* getDanTianLevelBaseData(int level);
  static std::string getMeridianRankName(int rank);

  // The "name" of a kung-fu without its level suffix ("N级", 4 bytes, 5 for level 10); "" when
  // the row is absent.
  static std::string getNameWithoutLevel(int kungfuId);
  // Drops the last 4 bytes of `name` (5 when the level digit of `kungfuId` is 9), never splitting
  // a UTF-8 character: a cut inside one drops that whole character too.
  static std::string cutLevelSuffix(const std::string& name, int kungfuId);

  // Meridians.
  static JingMaiDetailBean* getMeridianInfo(char type);
  static int getMinJingMaiLevel();

  // Learned kung-fu. An empty filter takes every record.
  static void foreach(const Action<KungfuInfo>& action, const Predicate<KungfuInfo>& filter);
  static std::vector<KungfuInfo*> getKungFuInfos(const Predicate<KungfuInfo>& filter);
  static KungfuInfo* getKungFuInfo(const Predicate<KungfuInfo>& filter);
  static KungfuInfo* getKungFuInfo(int64_t id);
  static void updateKungFuDatas(const KungfuList& list);
  // Copies proficiency and kind into the record of the same id; null when none is held.
  static KungfuInfo* updateSkill(const KungfuInfo* info);
  // Replaces the records of the same base id by a clone.
  static void addSkill(const KungfuInfo* info);
  static void deleteSkill(int baseId);

  // Self-created kung-fu; the screens treat the last record as the current one.
  static void foreachSelf(const Action<SelfKungfuInfo>& action, const Predicate<SelfKungfuInfo>& filter);
  static std::vector<SelfKungfuInfo*> getSelfKungFuInfos(const Predicate<SelfKungfuInfo>& filter);
  static SelfKungfuInfo* getSelfKungFuInfo(const Predicate<SelfKungfuInfo>& filter);
  static SelfKungfuInfo* getSelfKungFuInfo(int64_t id);
  static void updateSelfKungFuDatas(const SelfKungfuList& list);
  static SelfKungfuInfo* updateSelfSkill(const SelfKungfuInfo* info);
  static void addSelfSkill(const SelfKungfuInfo* info);
  static void deleteSelfSkill(const SelfKungfuInfo* info);

  // Grids: position i of the martial row is order slot i, of the jianghu (rivers) row passive
  // slot i.
  static void foreachMartialGrid(const Action<KungfuGrid>& action, const Predicate<KungfuGrid>& filter);
  static void foreachRiversGrid(const Action<KungfuGrid>& action, const Predicate<KungfuGrid>& filter);
  static std::vector<KungfuGrid*> getMartialGrids(const Predicate<KungfuGrid>& filter);
  static std::vector<KungfuGrid*> getRiversGrids(const Predicate<KungfuGrid>& filter);
  static KungfuGrid* getMartialGrid(const Predicate<KungfuGrid>& filter);
  static KungfuGrid* getRiversGrid(const Predicate<KungfuGrid>& filter);
  static KungfuGrid* getMartialGrid(int64_t gridId);
  static KungfuGrid* getRiversGrid(int64_t gridId);
  static void updateMartialGridDatas(const GridList& list);
  static void updateRiversGridDatas(const GridList& list);
  // Kind 1 the martial row, any other the jianghu row.
  static void addSkillGrid(const KungfuGrid* grid, int kind);
  static void updateSkillGrid(const KungfuGrid* grid);

 private:
  SkillManager();

  static StoreInstance<SkillManager> instance;
  // The kung-fu table. Loaded before the instance is published and read only through it, so the
  // main thread sees it whole.
  static platform::RefPtr<platform::Dictionary> KungFuConfig;

  std::map<int8_t, std::unique_ptr<JingMaiDetailBean>> m_meridians;
  KungfuList m_kungfus;
  SelfKungfuList m_selfKungfus;
  GridList m_martialGrids;
  GridList m_riversGrids;
  platform::RefPtr<platform::Dictionary> m_compConfig;
  platform::RefPtr<platform::Dictionary> m_meridianLevelConfig;
  platform::RefPtr<platform::Dictionary> m_danTianConfig;
  platform::RefPtr<platform::Dictionary> m_meridianRankConfig;
};
