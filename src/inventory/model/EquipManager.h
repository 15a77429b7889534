#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/RecordIndex.h"
#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/BackpackMessages.h"

class Message;

// The client's mirror of the player's equipment: the pieces in the backpack, the pieces worn and
// the backpack's capacity, with the three equipment tables and the badges they drive.
//
// A `store` char picks the lists an operation works on: 0 the backpack, 1 the worn pieces, -1 both
// (backpack first); any other value picks nothing.
//
// Every operation is static and acts on the single instance: before `init` and after `Release`
// getters answer null, 0 or empty and updates do nothing.
class EquipManager {
 public:
  using Predicate = std::function<bool(const EquipInfo*)>;
  using Action = std::function<void(EquipInfo*)>;
  using Hook = std::function<void()>;

  // Creates the store once and loads its tables; later calls do nothing. Loader thread.
  static void init();
  // Null before init and after Release.
  static EquipManager* getInstance();
  // At exit; tests also use it between cases.
  static void Release();

  // Empties what belongs to the account: both lists, the capacity and the badges.
  static void Reset();

  static void ProcessMsgData(Message* message);

  // Table rows, null when absent.
  static platform::Dictionary* getBaseData(int configId);
  static platform::Dictionary* getSuitBaseData(int key);
  static platform::Dictionary* getAnjinBaseData(int kind);

  static int getBagCount();
  static void setBagCount(int count);

  static std::string getPosiName(int position);
  static std::string getEquipPosiName(int configId);
  static std::string getColorName(int type);
  // The name of an artifact attribute type, "" for a type artifacts never carry.
  static std::string getArtifactAttrName(int type);

  // Finders hand out pointers valid until the next message is dispatched.
  static EquipInfo* getEquipInfo(long long id, char store);
  static EquipInfo* getEquipInfo(const Predicate& predicate, char store);
  // An empty predicate takes every piece.
  static std::vector<EquipInfo*> getEquipInfos(const Predicate& predicate, char store);
  static void foreach(const Action& action, const Predicate& filter, char store);

  // The gem resonance level of a set of pieces: 0 unless it has at least nine pieces and more
  // than 35 filled holes, else the lowest gem level among the filled holes.
  static int getGemMaxLevel(const std::vector<EquipInfo*>& equips);

  static void addEquip(const EquipInfo* equip);
  static void updateEquip(const EquipInfo* equip);
  // Removes matching backpack pieces (the worn list is never touched). With `destroy` false the
  // pieces are handed back to the caller instead of being destroyed.
  static std::vector<std::unique_ptr<EquipInfo>> remove(const Predicate& predicate, bool destroy);
  static void updateEquips(const std::vector<EquipInfo*>& equips, char store);
  static void setHintEnough(bool enough);
  static void updataNewEquip();

  static size_t getBackpackCount();
  // HintFull by its rule: the capacity is known and the backpack holds at least that many.
  static void refreshHintFull();

  // Badges, read by the bottom bar and the equipment panels.
  static bool HintFull;
  static bool HintNew;
  static bool HintEnough;
  static std::vector<int32_t> HintPosi;

  // Process-wide hooks, empty when unset.
  static Hook refreshTipBottom;
  static Hook refreshTipEquip;
  static Hook refreshTipBackEquip;
  static Hook showSmeltGuideUI;
  // Installed by the kung-fu pages and called by the level-up handling; never called here.
  static Hook refreshTipMartialKongfu;
  static Hook refreshTipRiversKongfu;

  EquipManager(const EquipManager&) = delete;
  EquipManager& operator=(const EquipManager&) = delete;

 private:
  EquipManager();
  ~EquipManager();

  // The slot (EquipConfig "position") of a piece; rows are looked up once per configId.
  int positionOf(const EquipInfo* equip);
  // Steps 2 and 3 of the upgrade hint: raises HintNew and fills HintPosi. Only the list
  // replacement logs its passes. Reads the per-slot summary, so it costs the same with 10 or
  // 10,000 pieces once the summary is built.
  void scanUpgrades(bool logPasses);
  // Folds a piece appended to the backpack into the summary, or takes a removed one out of it.
  void countPiece(const EquipInfo* equip);
  void uncountPiece(const EquipInfo* equip);
  void rebuildSlots();
  void runBadgeHooks();
  template <class Fn>
  void visit(char store, Fn&& fn) const;

  friend class StoreInstance<EquipManager>;

  static StoreInstance<EquipManager> s_instance;

  platform::RefPtr<platform::Dictionary> m_suitConfig;
  int m_bagCount = 0;
  std::vector<std::unique_ptr<EquipInfo>> m_backpackEquips;
  std::vector<std::unique_ptr<EquipInfo>> m_wornEquips;
  // getEquipInfo(id, store) without a walk: the equipment lists look every row up by id.
  RecordIndex<long long, EquipInfo> m_backpackById{[](const EquipInfo& equip) { return static_cast<long long>(equip.id); }};
  RecordIndex<long long, EquipInfo> m_wornById{[](const EquipInfo& equip) { return static_cast<long long>(equip.id); }};
  platform::RefPtr<platform::Dictionary> m_equipConfig;
  platform::RefPtr<platform::Dictionary> m_anjinConfig;

  // What the upgrade hint needs of both lists, per slot 1 to 10: the best score held and how
  // many pieces have it, and the score of the slot's worn piece (the last one worn there). An
  // append or a removal updates it; any other change marks it stale and the next scan rebuilds it.
  struct Slot {
    bool held = false;
    int32_t best = 0;
    int bestCount = 0;
    bool worn = false;
    int32_t wornScore = 0;
  };
  static constexpr int kSlots = 10;
  Slot m_slots[kSlots + 1];
  bool m_slotsValid = false;
  size_t m_slotsPieces = 0;     // both lists' size when the summary was last read
  int m_wornPositionCount = 0;  // distinct slots among the worn pieces, for the log
  std::unordered_map<int, int> m_positions;  // configId -> slot
};
