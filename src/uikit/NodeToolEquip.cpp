// The equipment panels of NodeTool, shared by the equipment, backpack, smelting and profile
// screens.
#include <map>

#include "core/GlobalData.h"
#include "character/model/SkillManager.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "uikit/Line.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kBrown(76, 27, 18, 255);
const Color4B kScoreRed(223, 40, 40, 255);
const Color4B kMainRed(210, 0, 0, 255);
const Color4B kGemText(140, 85, 50, 255);
const Color4B kGold(94, 45, 20, 255);
const Color4B kWornPart(224, 114, 33, 255);
const Color4B kBonusGreen(14, 164, 42, 255);
const Color4B kGrey(121, 121, 121, 255);

// A null row and a missing key both give an empty string, so a table lookup can be passed straight
// in without a check. The label built from it is then blank.
std::string text(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->getString() : std::string();
}

// A null row or a missing key reads as 0, which makes tests such as `>= 1` or `>= 4` further down
// take their lower branch.
int number(Dictionary* row, const char* key) {
  const String* value = row != nullptr ? row->valueForKey(key) : nullptr;
  return value != nullptr ? value->intValue() : 0;
}

std::string withInt(const char* format, long long value) {
  char buffer[64];
  GlobalData::mySprintf(buffer, format, value);
  return buffer;
}

struct AnjinName {
  int id;
  const char* name;
  bool percent;
};
// The ids have gaps (28 is followed by 78, 94 by 105), so the table is searched by id and not
// indexed. `percent` decides the ending: type 13 with value 5 reads "攻击+5", type 22 with value 5
// reads "攻击加成+5%".
const AnjinName kAnjinNames[] = {
    {5, "力量", false},       {6, "体质", false},       {7, "智力", false},       {8, "耐力", false},
    {9, "气血", false},       {10, "气血回复", false},  {11, "法力", false},      {12, "法力回复", false},
    {13, "攻击", false},      {14, "防御", false},      {15, "内力", false},      {16, "格挡", false},
    {17, "命中", false},      {18, "闪避", false},      {19, "暴击", false},      {20, "韧性", false},
    {21, "速度", false},      {22, "攻击加成", true},   {23, "内力加成", true},   {24, "气血加成", true},
    {25, "法力加成", true},   {26, "命中率", true},     {27, "闪避率", true},     {28, "暴击率", true},
    {78, "封印抗性", true},   {79, "封印命中", true},   {80, "毒抗性", true},     {81, "毒精通", true},
    {82, "力量强化百分比", true}, {83, "智力强化百分比", true}, {84, "体质强化百分比", true},
    {85, "耐力强化百分比", true}, {86, "反震加强", true}, {87, "保命几率", true},  {88, "驱散几率", true},
    {89, "震慑属性", true},   {94, "连击概率", true},   {105, "徒手伤害增加", true}, {106, "徒手伤害减免", true},
    {107, "兵器伤害增加", true}, {108, "兵器伤害减免", true}, {109, "内功伤害增加", true},
    {110, "内功伤害减免", true}, {111, "奇术伤害增加", true}, {112, "奇术伤害减免", true},
    {113, "火属性精通", false}, {114, "火属性抗性", false}, {115, "火属性伤害加成", true},
    {116, "普攻吸血", true},  {117, "抗反弹伤害", true}, {118, "反弹伤害", true},  {119, "抗暴击", true},
};

// The ids mean the same here as in kAnjinNames. A type without a case gives an empty name, so the
// main value then starts at its plus sign.
const char* mainName(int type) {
  switch (type) {
    case 9: return "气血";
    case 11: return "法力";
    case 13: return "攻击";
    case 14: return "防御";
    case 15: return "内力";
    case 16: return "格挡";
    case 17: return "命中";
    case 18: return "闪避";
    case 21: return "速度";
    default: return "";
  }
}

// The longest prefix of at most `bytes` bytes that ends on a UTF-8 character boundary.
std::string cutToBytes(const std::string& textIn, size_t bytes) {
  if (textIn.size() <= bytes) return textIn;
  // The byte at `end` is the first one dropped. If it is a continuation byte (10xxxxxx), the cut
  // falls inside a character, so `end` moves back to that character's lead byte. Two 3-byte
  // characters cut to 4 bytes: bytes 4 is a continuation, byte 3 is a lead, and 3 bytes remain.
  // Reading `textIn[end]` is in range because the early return left a text longer than `bytes`.
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(textIn[end]) & 0xC0) == 0x80) --end;
  return textIn.substr(0, end);
}

Label* systemLabel(const std::string& value, const Color4B& colour, int size, const Vec2& anchor, const Vec2& at,
                   Node* parent) {
  return NodeTool::addLabel(NodeTool::kSystemFont, value, colour, size, anchor, at, parent);
}

// `parent` must not be null here, unlike in the builders of NodeTool. Both panels pass x 288, half
// of their 576 width, and their own height as y, which puts the line on their top edge.
Node* dashedLine(float x, float y, Node* parent) {
  Line* line = Line::create(Color4B(88, 33, 9, 255), 510, 1, LINE_DASHED, 10, 10);
  if (line != nullptr) {
    line->setPosition(Vec2(x, y));
    parent->addChild(line);
  }
  return line;
}

// `node` must not be null. The position is set even without a parent, so a caller that passes null
// can add the returned panel itself later.
void place(Node* node, const Vec2& position, Node* parent) {
  node->setPosition(position);
  if (parent != nullptr) parent->addChild(node);
}

}  // namespace

// Type 13 with value 120 gives "攻击+120".
std::string NodeTool::getEquipMainValue(EquipInfo* piece) {
  if (piece == nullptr) return std::string();
  return std::string(mainName(piece->mainAttrType)) + "+" + withInt("%d", piece->mainAttrValue);
}

// An attribute type below 1 gives an empty string before the name lookup is made. The value is
// shown as a percentage, so 7 ends in "+7%".
std::string NodeTool::getEquipShenqi(EquipInfo* piece) {
  if (piece == nullptr || piece->artifactAttrType < 1) return std::string();
  return EquipManager::getArtifactAttrName(piece->artifactAttrType) + withInt("+%d", piece->artifactAttrValue) + "%";
}

std::string NodeTool::getAnjinAttStr(AnJinAtt* line) {
  if (line == nullptr) return std::string();
  // Any value but 1 counts as unlocked. getGlodLayer sorts its lines by the same test, so the two
  // must change together or a line's marker will disagree with its group.
  std::string out = line->locked == 1 ? "【锁定】" : "【未锁定】";
  const AnjinName* found = nullptr;
  for (const AnjinName& entry : kAnjinNames) {
    if (entry.id == line->type) found = &entry;
  }
  // A type outside the table prints its value alone.
  out += found != nullptr ? found->name : "";
  out += "+";
  out += withInt(found != nullptr && found->percent ? "%d%%" : "%d", line->value);
  return out;
}

std::string NodeTool::getKongfuGroupStr(KungFuAndEquip* bonus) {
  if (bonus == nullptr) return std::string();
  // The product is formed in 64 bits because a large group number times 100 can exceed an int.
  // Group 12 gives row 1200; a result outside the int range skips the lookup and leaves the name
  // empty.
  const int64_t row = static_cast<int64_t>(bonus->kungfuGroup) * 100;
  std::string name;
  if (row >= INT32_MIN && row <= INT32_MAX) name = text(SkillManager::getBaseData(static_cast<int>(row)), "name");
  // Without the level suffix (4 bytes) and at most 39 bytes, never splitting a character.
  name = cutToBytes(name, name.size() > 4 ? name.size() - 4 : 0);
  // The suffix has to go before this limit, otherwise a long name would lose four more bytes of
  // its real text. Both cuts back up to a character boundary, so more than four bytes may go: a
  // name of four 3-byte characters is cut from 12 to 8, then back to 6, leaving two characters.
  name = cutToBytes(name, 39);
  Dictionary* kind = EquipManager::getAnjinBaseData(bonus->kind);
  // These three kinds print the bare number, the others a percentage: value 30 reads "30" for kind
  // 10 and "30%" for kind 9.
  const bool plain = bonus->kind == 10 || bonus->kind == 11 || bonus->kind == 12;
  return "【锁定】释放" + name + "后增加" + text(kind, "describe") + withInt(plain ? "%d" : "%d%%", bonus->value) +
         text(kind, "describe2");
}

Sprite* NodeTool::getEquipIcon(EquipInfo* piece, const Vec2& position, Node* parent) {
  if (piece == nullptr) return nullptr;
  Dictionary* row = EquipManager::getBaseData(piece->configId);
  if (row == nullptr) return nullptr;
  // A displayPropId of 1 or more borrows the picture of that prop, while the piece keeps its own
  // equipment row. getEquipNatureBox picks the name by the same test, so icon and name stay in
  // step.
  const std::string icon = piece->displayPropId >= 1 ? text(PropsManager::getBaseData(piece->displayPropId), "icon")
                                                     : text(row, "icon");
  return addSprite(icon + ".png", Vec2(0.5f, 0.5f), position, parent);
}

Sprite* NodeTool::getEquipBoxBg(EquipInfo* piece, const Vec2& position, Node* parent) {
  if (piece == nullptr) return nullptr;
  // A missing row reads as quality 0 and asks for "imgEquipBg0.png". A suit piece ignores the
  // quality altogether.
  const int quality = number(EquipManager::getBaseData(piece->configId), "type");
  const std::string frame = piece->suitId != 0 ? std::string("imgEquipBg6.png") : withInt("imgEquipBg%d.png", quality);
  return addSprite(frame, Vec2(0.5f, 0.5f), position, parent);
}

Node* NodeTool::getEquipNatureBox(EquipInfo* piece, const Vec2& anchor, const Vec2& position, Node* parent) {
  Scale9Sprite* box = addScale9Sprite("imgBg43.png", Rect(30.0f, 30.0f, 1.0f, 1.0f), Size(417.0f, 380.0f), anchor,
                                      position, parent);
  if (box == nullptr || piece == nullptr) return nullptr;
  Dictionary* row = EquipManager::getBaseData(piece->configId);
  if (row == nullptr) return nullptr;
  const std::string name = piece->displayPropId >= 1 ? text(PropsManager::getBaseData(piece->displayPropId), "name")
                                                     : text(row, "name");
  const Vec2 corner(0.0f, 0.0f);
  systemLabel(text(row, "grade") + "级" + name, kBrown, 22, corner, Vec2(20.0f, 350.0f), box);
  Label* scoreTitle = systemLabel("装备评分：", kBrown, 22, corner, Vec2(220.0f, 350.0f), box);
  // The score starts where its title ends, so the title's real width is measured: a title 110 wide
  // puts the number at x 330. The artifact value below is placed in the same way.
  const float scoreX = 220.0f + (scoreTitle != nullptr ? scoreTitle->getContentSize().width : 0.0f);
  systemLabel(withInt("%d", piece->score), kScoreRed, 22, corner, Vec2(scoreX, 350.0f), box);
  systemLabel(getEquipMainValue(piece), kMainRed, 22, corner, Vec2(20.0f, 310.0f), box);

  std::map<int, int32_t> extras;  // the last line of each type counts
  for (const auto& extra : piece->extraAttrs) {
    if (extra != nullptr) extras[extra->type] = extra->value;
  }
  static const char* const kExtraFormats[] = {"力量+%s", "体质+%s", "智力+%s", "耐力+%s"};
  static const Vec2 kPlaces[] = {Vec2(145.0f, 310.0f), Vec2(270.0f, 310.0f), Vec2(145.0f, 280.0f), Vec2(270.0f, 280.0f)};
  // This counts the attributes shown, not the types tried, so the places fill without gaps. With
  // only types 2 and 4 above zero, 体质 goes to the first place and 耐力 to the second. Four types at
  // most once each keep the index within the four places.
  int placed = 0;
  for (int type = 1; type <= 4; ++type) {
    auto it = extras.find(type);
    if (it == extras.end() || it->second <= 0) continue;
    char buffer[64];
    GlobalData::mySprintf(buffer, kExtraFormats[type - 1], withInt("%d", it->second).c_str());
    systemLabel(buffer, kBrown, 22, corner, kPlaces[placed++], box);
  }

  Label* artifactTitle = systemLabel("神器属性:", kBrown, 22, corner, Vec2(20.0f, 240.0f), box);
  std::string artifact;
  // The value is shown when the row's "type2" and the piece's artifact value are both at least 1.
  // Otherwise the text depends on "type" alone: from 4 up the piece is marked as open to the
  // upgrade, below that as closed.
  if (number(row, "type2") >= 1 && piece->artifactAttrValue >= 1) {
    artifact = getEquipShenqi(piece);
  } else {
    artifact = number(row, "type") >= 4 ? "可点化" : "不可点化";
  }
  const float artifactX = 20.0f + (artifactTitle != nullptr ? artifactTitle->getContentSize().width : 0.0f);
  // The name allows this label to be found again among the children of the box; the gem layer
  // below is named for the same purpose.
  if (Label* value = systemLabel(artifact, kScoreRed, 22, corner, Vec2(artifactX, 240.0f), box)) value->setName("Artifact");

  if (Node* gems = getGemLayer(piece)) {
    gems->setName("gemLayer");
    gems->setPosition(Vec2(0.0f, 0.0f));
    box->addChild(gems);
  }
  return box;
}

Node* NodeTool::getGemLayer(EquipInfo* piece) {
  Layer* layer = Layer::create();
  layer->setContentSize(Size(417.0f, 234.0f));
  const Vec2 left(0.0f, 0.5f);
  // A null piece counts as having no holes, so the four slots are drawn locked. Holes beyond the
  // fourth are not shown.
  const size_t holes = piece != nullptr ? piece->holes.size() : 0;
  for (int i = 0; i < 4; ++i) {
    const float y = 200.0f - 55.0f * static_cast<float>(i);
    if (Sprite* slot = addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(46.0f, y), layer)) slot->setScale(0.4f);
    // A slot inside the hole count is open, and holds a gem or the "no gem" text; a slot past it
    // gets the lock. With two holes, slots 0 and 1 are open and 2 and 3 are locked. A null hole
    // entry is drawn as open but empty.
    if (static_cast<size_t>(i) < holes) {
      const HoleInfo* hole = piece->holes[static_cast<size_t>(i)].get();
      if (hole != nullptr && hole->gemPropId != 0) {
        Dictionary* gem = PropsManager::getBaseData(hole->gemPropId);
        if (Sprite* icon = addSprite(text(gem, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(46.0f, y), layer)) {
          icon->setScale(0.4f);
        }
        systemLabel(text(gem, "name"), kGemText, 18, left, Vec2(80.0f, y), layer);
        systemLabel(text(gem, "description"), kGemText, 18, left, Vec2(270.0f, y), layer);
      } else {
        systemLabel("该位置没有镶嵌宝石", kGemText, 18, left, Vec2(80.0f, y), layer);
      }
    } else {
      if (Sprite* lock = addSprite("imgEquipLock.png", Vec2(0.5f, 0.5f), Vec2(46.0f, y), layer)) lock->setScale(1.3f);
      systemLabel("不能镶嵌宝石", kGemText, 18, left, Vec2(80.0f, y), layer);
    }
  }
  return layer;
}

Node* NodeTool::getTaoLayer(EquipInfo* piece, const Vec2& position, Node* parent, bool ownView) {
  Layer* layer = Layer::create();
  layer->setContentSize(Size(576.0f, 180.0f));
  dashedLine(288.0f, 180.0f, layer);
  if (piece != nullptr) {
    // A suit owns five consecutive rows from suitId * 100 + 1, so suit 3 uses 301 to 305. The
    // upper limit leaves room for `first + k`. Zero can mark "no rows" because a multiple of 100
    // plus 1 is never 0.
    const int64_t first64 = static_cast<int64_t>(piece->suitId) * 100 + 1;
    const int first = first64 <= INT32_MAX - 5 && first64 >= INT32_MIN ? static_cast<int>(first64) : 0;
    const Vec2 left(0.0f, 0.5f);
    Dictionary* head = first != 0 ? EquipManager::getSuitBaseData(first) : nullptr;
    const std::string suitName = text(head, "name");
    systemLabel(suitName, kBrown, 24, left, Vec2(15.0f, 155.0f), layer);
    systemLabel(suitName + "效果", kBrown, 24, left, Vec2(195.0f, 155.0f), layer);
    // The first loop must finish before the second starts, since a bonus is lit by comparing its
    // index with the full count. Three worn parts light bonuses 0, 1 and 2. The count is taken
    // whatever `ownView` is; that flag affects the colours alone.
    int worn = 0;
    const int32_t suit = piece->suitId;
    for (int k = 0; k < 5 && first != 0; ++k) {
      Dictionary* row = EquipManager::getSuitBaseData(first + k);
      if (row == nullptr) continue;
      const int part = number(row, "parts");
      bool wearing = false;
      EquipManager::foreach(
          [&](EquipInfo*) {
            wearing = true;
            ++worn;
          },
          [&](const EquipInfo* e) { return e->suitId == suit && e->configId == part; }, 1);
      char buffer[256];
      GlobalData::mySprintf(buffer, "%s%s%s", text(row, "name").c_str(), "·", text(row, "partname").c_str());
      // The height follows `k`, from 118 down to 22 in steps of 24, so a missing row leaves a gap
      // and the part names stay level with the bonus texts on the right.
      systemLabel(buffer, wearing && ownView ? kWornPart : kGrey, 20, left,
                  Vec2(15.0f, 118.0f - 24.0f * static_cast<float>(k)), layer);
    }
    for (int k = 0; k < 5 && first != 0; ++k) {
      Dictionary* row = EquipManager::getSuitBaseData(first + k);
      if (row == nullptr) continue;
      systemLabel(text(row, "describe"), k < worn && ownView ? kBonusGreen : kGrey, 20, left,
                  Vec2(195.0f, 118.0f - 24.0f * static_cast<float>(k)), layer);
    }
  }
  place(layer, position, parent);
  return layer;
}

Node* NodeTool::getGlodLayer(EquipInfo* piece, const Vec2& position, Node* parent) {
  Layer* layer = Layer::create();
  layer->setContentSize(Size(576.0f, 210.0f));
  dashedLine(288.0f, 210.0f, layer);
  addLabel(kTitleFont, "暗金属性", kGold, 24, Vec2(0.0f, 0.5f), Vec2(15.0f, 190.0f), layer);
  if (piece != nullptr) {
    // `c` counts the lines added and `extra` sums the height taken by wrapped ones; together they
    // give the next line's top. If the first locked line wraps, the second starts at 170 - 30 - 30
    // = 110 and not at 140. Both lambdas capture these by reference, so they see the current
    // values.
    int c = 0;
    float extra = 0.0f;
    // The lines run down past the panel; those further below it than two screens can never be
    // in sight, wherever the panel is, so they are not built.
    constexpr float kDeepest = -2.0f * 1280.0f;
    auto deep = [&] { return 170.0f - 30.0f * static_cast<float>(c) - extra < kDeepest; };
    auto addLine = [&](const std::string& value, float boxHeight, float grows) {
      Label* label = systemLabel(value, kGold, 20, Vec2(0.0f, 1.0f),
                                 Vec2(70.0f, 170.0f - 30.0f * static_cast<float>(c) - extra), layer);
      ++c;
      // The width is read while the label is still a single line, before setDimensions fixes it at
      // 500. A line of exactly 500 is not wrapped.
      if (label != nullptr && label->getContentSize().width > 500.0f) {
        label->setDimensions(500.0f, boxHeight);
        extra += grows;
      }
    };
    for (const auto& line : piece->anjinAttrs) {
      if (deep()) break;
      if (line != nullptr && line->locked == 1) addLine(getAnjinAttStr(line.get()), 60.0f, 30.0f);
    }
    for (const auto& bonus : piece->kungfuBonuses) {
      if (deep()) break;
      if (bonus != nullptr) addLine(getKongfuGroupStr(bonus.get()), 80.0f, 25.0f);
    }
    // This pass takes the lines the first one passed over. The two tests are opposites, so a line
    // cannot appear in both groups.
    for (const auto& line : piece->anjinAttrs) {
      if (deep()) break;
      if (line != nullptr && line->locked != 1) addLine(getAnjinAttStr(line.get()), 60.0f, 25.0f);
    }
  }
  place(layer, position, parent);
  return layer;
}
