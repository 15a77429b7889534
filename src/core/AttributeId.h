#pragma once

#include <cstdint>

struct PlayerInfo;

// The numbers the server uses for everything it keeps about a player: money, experience, daily
// counters, flags, combat statistics and aptitudes. The player's attribute map is keyed by them,
// and so are the attribute lines of equipment, tokens and gems.
//
// An unscoped enumeration inside a struct: `AttributeId::Silver` reads well, converts to the
// 16-bit ids of the map without a cast and leaves the global namespace alone. Ids 29, 30, 33, 45,
// 55, 56, 64, 120, 127, 128 and 132 to 135 have no fixed use and have no name.
struct AttributeIds {
  enum Value : int16_t {
    // Currencies and progress.
    Experience = 1,
    FightPower = 2,
    Silver = 3,
    GoldIngots = 4,

    // Base attributes and combat statistics (the attribute sheet's and equipment lines' labels).
    Strength = 5,
    Constitution = 6,
    Intelligence = 7,
    Endurance = 8,
    Health = 9,
    HealthRegen = 10,
    Mana = 11,
    ManaRegen = 12,
    Attack = 13,
    Defence = 14,
    InnerPower = 15,
    Block = 16,
    Hit = 17,
    Dodge = 18,
    Critical = 19,
    Toughness = 20,
    Speed = 21,
    AttackBonusPercent = 22,
    InnerPowerBonusPercent = 23,
    HealthBonusPercent = 24,
    ManaBonusPercent = 25,
    HitRatePercent = 26,
    DodgeRatePercent = 27,
    CriticalRatePercent = 28,
    MoneyGainBonusPercent = 31,
    ExpGainBonusPercent = 32,
    WeaponDamageBonusPercent = 34,
    WeaponDamageReductionPercent = 35,
    KungfuDamageBonusPercent = 36,
    KungfuDamageReductionPercent = 37,

    // Aptitudes, shared by tokens, heart methods, aptitude pills and jianghu kung-fu study.
    Comprehension = 38,   // 悟性
    BoneStructure = 39,   // 根骨
    Courage = 40,         // 胆识
    Fortune = 41,         // 福缘

    // Counters, flags and amounts.
    UnshownAmount42 = 42,
    BossChallengesLeft = 43,
    SmeltValue = 44,
    FreeForgeRefreshesLeft = 46,
    TeamContestChallengesLeft = 47,
    SoloContestChallengesLeft = 48,
    Prestige = 49,
    Honour = 50,
    UnshownCounter51 = 51,
    QuickBattlesLeft = 52,
    EquipBagCapacityChange = 53,
    BossPurchasesLeft = 54,
    RechargedGoldTotal = 57,
    VipLevel = 58,
    GuildMember = 59,
    CheckedInToday = 60,
    GuildSignedInToday = 61,
    NextCheckInDay = 62,
    MonthlyCardBought = 63,
    BossPurchaseLimit = 65,
    QuickBattleLimit = 66,
    TeamNoticeSeen = 67,
    MarketFreeRefreshSeconds = 68,
    UnallocatedHeartPoints = 69,
    KirinFruitsEaten = 70,
    KirinFruitLimit = 71,
    GuildDonationsToday = 72,
    StrengthHeartPoints = 73,
    IntelligenceHeartPoints = 74,
    EnduranceHeartPoints = 75,
    ConstitutionHeartPoints = 76,

    // More combat statistics.
    SpeedBonusPercent = 77,
    SealResistancePercent = 78,
    SealHitPercent = 79,
    PoisonResistancePercent = 80,
    PoisonMasteryPercent = 81,
    StrengthBoostPercent = 82,
    IntelligenceBoostPercent = 83,
    ConstitutionBoostPercent = 84,
    EnduranceBoostPercent = 85,
    CounterShockBoostPercent = 86,
    LifeSaveChancePercent = 87,
    DispelChancePercent = 88,
    DeterrencePercent = 89,

    TeamCopyEntriesUsed = 90,
    TeamCopyEntriesBought = 91,
    SoloContestChallengesBought = 92,
    TeamContestChallengesBought = 93,
    ComboChancePercent = 94,
    QuizQuestionId = 95,
    QuizQuestionsLeft = 96,
    SectContestChallengesLeft = 97,
    SectContestChallengesBought = 98,
    FriendExpansionsBought = 99,
    FriendExpansionLimit = 100,
    FriendCapacity = 101,
    WheelSpinsToday = 102,
    TrueQi = 103,
    DantianLevel = 104,

    UnarmedDamageBonusPercent = 105,
    UnarmedDamageReductionPercent = 106,
    ArmedDamageBonusPercent = 107,
    ArmedDamageReductionPercent = 108,
    InnerKungfuDamageBonusPercent = 109,
    InnerKungfuDamageReductionPercent = 110,
    ArcaneDamageBonusPercent = 111,
    ArcaneDamageReductionPercent = 112,
    FireMastery = 113,
    FireResistance = 114,
    FireDamageBonusPercent = 115,
    LifeStealPercent = 116,
    ReflectResistancePercent = 117,
    ReflectDamagePercent = 118,
    CriticalResistancePercent = 119,

    MiningSecondsLeft = 121,
    MineSeizuresLeft = 122,
    MineBossChallengesLeft = 123,
    MiningTimePurchasesLeft = 124,
    GoldCardDaysLeft = 125,
    SupremeCardDaysLeft = 126,
    ExchangePoints = 129,
    Activity10031State = 130,
    ReportedRoleValue = 131,
    Tribute = 136,
    LuckyWheelBaseLevel = 137,
    PromotedActivity = 138,
    PromotionListKind = 139,
    GuildCopyFlag = 140,
  };
};
using AttributeId = AttributeIds::Value;

// The fixed label of a base attribute, combat statistic, aptitude or equipment line ("力量",
// "攻击加成", "悟性"); empty for an id that has none (counters, flags, unnamed ids).
const char* attributeLabel(int16_t id);

// Combat lines shown as percentages, with a trailing "%".
bool isPercentAttribute(int16_t id);

// `ResAttbuteMessage` adds its value to the stored one, except for these ids, where the value is
// the new one.
bool isSetByAttributeMessage(int16_t id);

// How a change reaches an attribute: added (`ResAttbuteMessage`) or set (`ResAttbuteUpMessage`).
enum class AttributeChange { Add, Set };

// Writes a change of `id` into the `PlayerInfo` field that mirrors it, keeping the field's low
// bits as the wire does. Id 59 is mirrored by settings only (the solo-contest counter, id 48,
// by both, so the contest screen never shows a stale count); an id without a field changes
// nothing. Returns whether the id has a field for this kind of change.
bool mirrorAttributeIntoPlayer(PlayerInfo& player, int16_t id, int64_t value, AttributeChange change);

// One attribute change as the dispatcher hands it to the attribute tips: the id and the amount.
struct AttributeUpgrade {
  int16_t id = 0;
  int64_t change = 0;
};
