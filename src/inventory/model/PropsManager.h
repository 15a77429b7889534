#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/BackpackMessages.h"
#include "protocol/PlayerMessages.h"

class Message;

// The client's mirror of the player's props, with the table that names every prop, gem, chest
// and token. Its hook also applies the backpack snapshot and the deletion of every kind of goods,
// so it feeds EquipManager and TokenManager too.
//
// Every operation is static and acts on the single instance: before `init` and after `Release`
// getters answer null or empty and updates do nothing.
class PropsManager {
 public:
  using Predicate = std::function<bool(const ItemInfo*)>;
  using Action = std::function<void(ItemInfo*)>;

  static void init();
  static PropsManager* getInstance();
  static void Release();

  // Empties the held props.
  static void Reset();

  static void ProcessMsgData(Message* message);

  // The props row, null when absent.
  static platform::Dictionary* getBaseData(int configId);

  // Finders hand out pointers valid until the next message is dispatched.
  static ItemInfo* getItemInfo(const Predicate& predicate);
  static ItemInfo* getItemInfo(long long id);
  static ItemInfo* getItemInfoByType(int configId);
  // An empty predicate takes every stack.
  static std::vector<ItemInfo*> getItemInfos(const Predicate& predicate);
  static void foreach(const Action& action, const Predicate& filter);

  static void add(const ItemInfo* item);
  static void updateProp(const ItemInfo* item);
  // With `destroy` false the stacks are handed back to the caller instead of being destroyed.
  static std::vector<std::unique_ptr<ItemInfo>> remove(const Predicate& predicate, bool destroy);
  static void updateProps(const std::vector<ItemInfo*>& items);

  // Where the "获得%s %d个" gain tips go (the shell shows a floating tip in (230,205,153) for
  // 1 s); empty shows nothing.
  static std::function<void(const std::string& text)> showTip;

  PropsManager(const PropsManager&) = delete;
  PropsManager& operator=(const PropsManager&) = delete;

 private:
  PropsManager();
  ~PropsManager();

  static void tipGain(int configId, int64_t count);
  static void deleteGoods(int8_t kind, const std::vector<int64_t>& ids);
  // The current player's use counter of that prop takes the new count, or is appended.
  static void applyPropUse(const PropUseNum& uses);

  friend class StoreInstance<PropsManager>;

  static StoreInstance<PropsManager> s_instance;

  std::vector<std::unique_ptr<ItemInfo>> m_props;
  platform::RefPtr<platform::Dictionary> m_propsConfig;
};
