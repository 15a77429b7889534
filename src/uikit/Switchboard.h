#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "social/model/PromptArgs.h"

namespace platform {
class Node;
}  // namespace platform

class PopUI;
class SceneBase;
struct EquipInfo;
struct ResOtherPlayerMessage;
struct YaoJiangGoods;
struct ZhenFaInfo;

// A slot is the one way a screen opens a screen of another feature: the feature that owns the
// screen fills it at start-up, through the shell; a caller knows the slot's signature and nothing
// of the screen behind it. A slot left empty logs its name and does nothing.
class SwitchboardSlotBase {
 public:
  explicit SwitchboardSlotBase(const char* name);
  SwitchboardSlotBase(const SwitchboardSlotBase&) = delete;
  SwitchboardSlotBase& operator=(const SwitchboardSlotBase&) = delete;
  virtual ~SwitchboardSlotBase();

  const char* name() const { return m_name; }
  virtual bool filled() const = 0;

 protected:
  void logEmpty() const;

 private:
  const char* m_name;
};

template <class Signature>
class SwitchboardSlot;

template <class Result, class... Args>
class SwitchboardSlot<Result(Args...)> : public SwitchboardSlotBase {
 public:
  using SwitchboardSlotBase::SwitchboardSlotBase;

  void fill(std::function<Result(Args...)> opener) { m_opener = std::move(opener); }
  bool filled() const override { return static_cast<bool>(m_opener); }

  // An empty slot gives a default result (nullptr for a screen it would have opened).
  Result operator()(Args... args) const {
    if (!m_opener) {
      logEmpty();
      return Result();
    }
    return m_opener(std::forward<Args>(args)...);
  }

 private:
  std::function<Result(Args...)> m_opener;
};

// The slots, one section per feature that owns the screens behind them. Main thread only.
class Switchboard {
 public:
  static Switchboard& get();

  // Every slot of every section, in the order they are declared.
  const std::vector<const SwitchboardSlotBase*>& slots() const;

  struct Hub {
  } hub;

  struct Character {
    // A popup opener shows what it made and gives it back (null when it could not be made), so
    // that the caller may set its close callback; a scene opener only makes the scene, and the
    // caller moves to it as it always did.

    // Another player's profile, 0.05 s after its answer: the wait runs on `owner` and goes with
    // it, a later answer within the wait replaces the earlier one, and a profile already on
    // screen is not opened again. The slot keeps its own copy of the record.
    SwitchboardSlot<void(platform::Node* owner, const ResOtherPlayerMessage& record)> openProfile{"character.openProfile"};
    SwitchboardSlot<PopUI*()> openNature{"character.openNature"};
    SwitchboardSlot<PopUI*(long long objectId, int configId)> openPill{"character.openPill"};
    SwitchboardSlot<PopUI*()> openMeridianUp{"character.openMeridianUp"};
    SwitchboardSlot<PopUI*()> openPractice{"character.openPractice"};
    SwitchboardSlot<PopUI*(int kungfuId, bool decomposable, int64_t itemId)> openRiversStudy{"character.openRiversStudy"};
    SwitchboardSlot<PopUI*(int64_t tokenId, bool inBackpack, int mode)> openToken{"character.openToken"};
    // The kung fu scene on `tab` (a negative tab: its own first page).
    SwitchboardSlot<SceneBase*(bool openMeridians, int tab)> kongfuScene{"character.kongfuScene"};
  } character;

  struct Battle {
  } battle;

  struct Inventory {
    SwitchboardSlot<PopUI*(const EquipInfo* piece, bool fromBackpack, bool preview, int slot, bool otherPlayer)> openEquipment{"inventory.openEquipment"};
    // Another player's worn piece in `slot`.
    SwitchboardSlot<PopUI*(const EquipInfo* piece, int slot)> openOtherEquipment{"inventory.openOtherEquipment"};
    SwitchboardSlot<PopUI*(int kind, std::vector<std::unique_ptr<EquipInfo>> equips, bool otherPlayer, int value)> openGems{"inventory.openGems"};
    SwitchboardSlot<PopUI*()> openSuits{"inventory.openSuits"};
    // The forge on `tab` (negative: its own first page), on the suit piece or manual given (0: none).
    SwitchboardSlot<SceneBase*(int tab, int64_t suitId, int64_t propId)> smeltScene{"inventory.smeltScene"};
  } inventory;

  struct Guild {
    SwitchboardSlot<PopUI*(int mode)> openDonate{"guild.openDonate"};
    SwitchboardSlot<PopUI*()> openGangList{"guild.openGangList"};
    SwitchboardSlot<SceneBase*()> gangScene{"guild.gangScene"};
    SwitchboardSlot<SceneBase*()> gangFightScene{"guild.gangFightScene"};
    SwitchboardSlot<SceneBase*()> mingmenScene{"guild.mingmenScene"};
    // Whether the running scene is already the guild scene, or the guild fight.
    SwitchboardSlot<bool()> inGangScene{"guild.inGangScene"};
    SwitchboardSlot<bool()> inGangFightScene{"guild.inGangFightScene"};
  } guild;

  struct Social {
    // The confirmation popup in the mode `args` gives; `onClose` (may be empty) becomes its close
    // callback.
    SwitchboardSlot<PopUI*(FriendPromptArgs args, std::function<void(bool)> onClose)> openPrompt{"social.openPrompt"};
    SwitchboardSlot<PopUI*()> openMailbox{"social.openMailbox"};
    SwitchboardSlot<PopUI*()> openFriends{"social.openFriends"};
    SwitchboardSlot<PopUI*(int mode, int copy)> openTeamCity{"social.openTeamCity"};
    SwitchboardSlot<SceneBase*()> teamScene{"social.teamScene"};
    // Whether the running scene is already the team scene.
    SwitchboardSlot<bool()> inTeamScene{"social.inTeamScene"};
  } social;

  struct Events {
    SwitchboardSlot<PopUI*(std::unique_ptr<ZhenFaInfo> info)> openShushuDetails{"events.openShushuDetails"};
    SwitchboardSlot<SceneBase*()> summitScene{"events.summitScene"};
    SwitchboardSlot<SceneBase*()> conventionScene{"events.conventionScene"};
    // The mine on `tab` (negative: the tab it opens on), on the ore given (0: none).
    SwitchboardSlot<SceneBase*(int tab, long long oreId)> mineScene{"events.mineScene"};
  } events;

  struct Shop {
    SwitchboardSlot<PopUI*(int tab)> openCharge{"shop.openCharge"};
    SwitchboardSlot<PopUI*()> openCdkey{"shop.openCdkey"};
    SwitchboardSlot<PopUI*(const std::vector<YaoJiangGoods*>& prizes)> openLotteryAward{"shop.openLotteryAward"};
    SwitchboardSlot<PopUI*(int tab)> openPatchExchange{"shop.openPatchExchange"};
    SwitchboardSlot<SceneBase*(int tab)> marketScene{"shop.marketScene"};
    // The lucky draw and the lucky wheel, drawn into an activity page.
    SwitchboardSlot<void(platform::Node* page)> fillLuckDrawPage{"shop.fillLuckDrawPage"};
    SwitchboardSlot<void(platform::Node* page)> fillLuckyWheelPage{"shop.fillLuckyWheelPage"};
  } shop;

 private:
  Switchboard() = default;
};
