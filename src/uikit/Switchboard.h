#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "social/model/PromptArgs.h"
#include "uikit/SceneChange.h"

namespace platform {
class Node;
}  // namespace platform

class PopUI;
class ResOffLineResultMessage;
class SceneBase;
struct EquipInfo;
struct NoticeInfo;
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
    // The hub scene on a newbie-guide step (0 for none), replacing the running scene this way.
    SwitchboardSlot<void(int guideStep, SceneChange how)> openHub{"hub.openHub"};
    // The help popup on one of its pages, shown.
    SwitchboardSlot<PopUI*(int page)> openHelp{"hub.openHelp"};
    // The activity list of a kind, on an activity (0 for the first), shown.
    SwitchboardSlot<PopUI*(char kind, int activityId)> openActivities{"hub.openActivities"};
    // The game's explanation pages, shown.
    SwitchboardSlot<PopUI*()> openGameExplain{"hub.openGameExplain"};
    // The battle and chat settings, shown.
    SwitchboardSlot<PopUI*()> openHookSettings{"hub.openHookSettings"};
    // The public notice popup on a notice the caller keeps alive, shown.
    SwitchboardSlot<PopUI*(NoticeInfo* notice)> openPublicNotice{"hub.openPublicNotice"};
    // (added for the bars and the scene base)
    // The hub and the task scene as the bottom bar opens them (`guideStep`: the pressed button's
    // newbie step, else 0), not yet on screen.
    SwitchboardSlot<SceneBase*(int guideStep)> newHubScene{"hub.newHubScene"};
    SwitchboardSlot<SceneBase*()> newTaskScene{"hub.newTaskScene"};
    // A newbie guide of a step over `parent`, its circle on `target` (null for none); the
    // overlay is a child of `parent`, null when it could not be built.
    SwitchboardSlot<platform::Node*(platform::Node* parent, int step, platform::Node* target)> showGuide{
        "hub.showGuide"};
    // The highlighted circle and the text box of a guide that showGuide made (null for none).
    SwitchboardSlot<platform::Node*(platform::Node* guide)> guideCircle{"hub.guideCircle"};
    SwitchboardSlot<platform::Node*(platform::Node* guide)> guideTextBox{"hub.guideTextBox"};
    // Whether a newbie guide with something in it is on `scene`.
    SwitchboardSlot<bool(const platform::Node* scene)> guideShown{"hub.guideShown"};
    // The marquee strip that every bottom bar carries (null before it is made), and its emptying.
    SwitchboardSlot<platform::Node*()> marquee{"hub.marquee"};
    SwitchboardSlot<void()> resetMarquee{"hub.resetMarquee"};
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
    // Replaces the running scene by a new battle scene whose lower panel shows a layout
    // (BattleUIType in hub/model/), through the cross-fade every feature uses.
    SwitchboardSlot<void(int chatLayout)> openBattle{"battle.openBattle"};
    // Replaces the running scene by the contest scene through the same cross-fade.
    SwitchboardSlot<void()> openContest{"battle.openContest"};
    // The rankings on a tab (RankUI's tabs: 0 fight power .. 4 points), shown.
    SwitchboardSlot<PopUI*(int tab)> openRanking{"battle.openRanking"};
    // The quick-battle popup, shown.
    SwitchboardSlot<PopUI*()> openQuickBattle{"battle.openQuickBattle"};
    // The popup that buys more team-copy challenges, shown.
    SwitchboardSlot<PopUI*()> openTeamCopyPurchases{"battle.openTeamCopyPurchases"};
    // (added for the bars and the scene base)
    // The battle scene as the bottom bar opens it (`guideStep` as for the hub), not yet on screen.
    SwitchboardSlot<SceneBase*(int guideStep)> newBattleScene{"battle.newBattleScene"};
    // Opens the report of an offline battle result; whether a report is up and not closing.
    SwitchboardSlot<PopUI*(ResOffLineResultMessage* result)> openOfflineReport{"battle.openOfflineReport"};
    SwitchboardSlot<bool()> offlineReportShown{"battle.offlineReportShown"};
  } battle;

  struct Inventory {
    // (added for the bars and the scene base)
    // The equipment and backpack scenes, not yet on screen (`guideStep` as for the hub).
    SwitchboardSlot<SceneBase*()> newEquipScene{"inventory.newEquipScene"};
    SwitchboardSlot<SceneBase*(bool secondTab, int guideStep)> newBackpackScene{"inventory.newBackpackScene"};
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
