/*
 * Translates attribute ids into display labels and percent flags, and copies attribute changes
 * into the player record. The label side searches one constant table; the mirror side is a switch
 * that picks the field for an id and lets apply write it at that field's own width. The two sides
 * are independent, so an id may have a label, a mirrored field, both or neither. Nothing is stored
 * here: the only thing modified is the player passed in.
 */
#include "core/AttributeId.h"

#include <type_traits>

#include "protocol/PlayerMessages.h"

namespace {

struct LabelRow {
  int16_t id;
  // Points at a string literal, so a label handed out stays valid for the whole run.
  const char* label;
  bool percent;
};

// Ids have gaps (29, 30 and 33, for example), so a row's position says nothing about its id and
// rows must be searched by id.
constexpr LabelRow kLabels[] = {
    {5, "力量", false},          {6, "体质", false},          {7, "智力", false},
    {8, "耐力", false},          {9, "气血", false},          {10, "气血回复", false},
    {11, "法力", false},         {12, "法力回复", false},     {13, "攻击", false},
    {14, "防御", false},         {15, "内力", false},         {16, "格挡", false},
    {17, "命中", false},         {18, "闪避", false},         {19, "暴击", false},
    {20, "韧性", false},         {21, "速度", false},         {22, "攻击加成", true},
    {23, "内力加成", true},      {24, "气血加成", true},      {25, "法力加成", true},
    {26, "命中率", true},        {27, "闪避率", true},        {28, "暴击率", true},
    {31, "金钱获得加成", true},  {32, "经验获得加成", true},  {34, "武器伤害加成", true},
    {35, "武器伤害减免", true},  {36, "武功伤害加成", true},  {37, "武功伤害减免", true},
    {38, "悟性", false},         {39, "根骨", false},         {40, "胆识", false},
    {41, "福缘", false},         {77, "速度加成百分比", true}, {78, "封印抗性", true},
    {79, "封印命中", true},      {80, "毒抗性", true},        {81, "毒精通", true},
    {82, "力量强化百分比", true}, {83, "智力强化百分比", true}, {84, "体质强化百分比", true},
    {85, "耐力强化百分比", true}, {86, "反震加强", true},      {87, "保命几率", true},
    {88, "驱散几率", true},      {89, "震慑属性", true},      {94, "连击概率", true},
    {105, "徒手伤害增加", true}, {106, "徒手伤害减免", true}, {107, "兵器伤害增加", true},
    {108, "兵器伤害减免", true}, {109, "内功伤害增加", true}, {110, "内功伤害减免", true},
    {111, "奇术伤害增加", true}, {112, "奇术伤害减免", true}, {113, "火属性精通", false},
    {114, "火属性抗性", false},  {115, "火属性伤害加成", true}, {116, "普攻吸血", true},
    {117, "抗反弹伤害", true},   {118, "反弹伤害", true},     {119, "抗暴击", true},
};

const LabelRow* findLabel(int16_t id) {
  for (const auto& row : kLabels) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The field keeps the low bits of the value, as a cast on the wire would; the sum is taken in
// unsigned arithmetic so that a large change wraps instead of overflowing.
template <class Field>
void apply(Field& field, int64_t value, AttributeChange change) {
  using Unsigned = std::make_unsigned_t<Field>;
  // Keeps only as many low bits as the field has: for a 16-bit field, 70000 becomes 70000 - 65536
  // = 4464.
  const auto low = static_cast<Unsigned>(static_cast<uint64_t>(value));
  if (change == AttributeChange::Set) {
    field = static_cast<Field>(low);
  } else {
    // Small unsigned types are widened to int for the addition, so the sum is cut back to the
    // field's width before the final cast. Negative changes work the same way: -5 on an 8-bit
    // field holding 10 is 10 + 251 = 261, cut to 5.
    field = static_cast<Field>(static_cast<Unsigned>(static_cast<Unsigned>(field) + low));
  }
}

}  // namespace

const char* attributeLabel(int16_t id) {
  const LabelRow* row = findLabel(id);
  // An unknown id yields an empty text, not null, so the result can be used as a string without a
  // check.
  return row ? row->label : "";
}

bool isPercentAttribute(int16_t id) {
  const LabelRow* row = findLabel(id);
  return row && row->percent;
}

bool isSetByAttributeMessage(int16_t id) {
  return id == AttributeId::LuckyWheelBaseLevel || id == AttributeId::GuildCopyFlag;
}

// Returns true when a field was written and false when the player was left untouched, which lets
// the caller tell the two apart. Set overwrites the field; any other change is added to it.
bool mirrorAttributeIntoPlayer(PlayerInfo& player, int16_t id, int64_t value, AttributeChange change) {
  switch (id) {
    case AttributeId::Experience: apply(player.exp, value, change); return true;
    case AttributeId::Silver: apply(player.values[0], value, change); return true;
    case AttributeId::GoldIngots: apply(player.values[1], value, change); return true;
    case AttributeId::Prestige: apply(player.values[2], value, change); return true;
    case AttributeId::Honour: apply(player.values[3], value, change); return true;
    case AttributeId::Tribute: apply(player.values[4], value, change); return true;
    case AttributeId::BossChallengesLeft: apply(player.counters[0], value, change); return true;
    case AttributeId::QuickBattlesLeft: apply(player.counters[1], value, change); return true;
    case AttributeId::FreeForgeRefreshesLeft: apply(player.counters[2], value, change); return true;
    case AttributeId::TeamContestChallengesLeft: apply(player.counters[3], value, change); return true;
    case AttributeId::SoloContestChallengesLeft: apply(player.counters[4], value, change); return true;
    case AttributeId::UnshownCounter51: apply(player.counters[5], value, change); return true;
    case AttributeId::BossPurchasesLeft: apply(player.counters[6], value, change); return true;
    case AttributeId::BossPurchaseLimit: apply(player.counters[7], value, change); return true;
    // The slots are not consecutive: this one is 9 after 7, and no case here writes counters[8].
    case AttributeId::QuickBattleLimit: apply(player.counters[9], value, change); return true;
    case AttributeId::RechargedGoldTotal: apply(player.vipExp, value, change); return true;
    case AttributeId::VipLevel: apply(player.vipLevel, value, change); return true;
    case AttributeId::UnshownAmount42: apply(player.attr42, value, change); return true;
    case AttributeId::SmeltValue: apply(player.smeltValue, value, change); return true;
    case AttributeId::GuildMember:
      // Membership is only ever overwritten; a relative change is refused before the field is
      // touched and reported like an id that has no field.
      if (change != AttributeChange::Set) return false;
      apply(player.hasGang, value, change);
      return true;
    default: return false;
  }
}
