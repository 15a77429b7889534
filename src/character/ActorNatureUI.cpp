/*
 * Builds a popup with three stacked pages of captions and empty value labels, then fills the
 * values from player data and config tables. Row tables decide what stands where, and each value
 * label gets a tag worked out from its row's id. The fill methods find labels by page and tag, so
 * the tables and the fill code have to agree on ids. For that reason init builds the pages before
 * it fills them; later taps on the arrows only change what is visible.
 */
#include "character/ActorNatureUI.h"

#include <cstdio>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/Line.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kHeader(182, 18, 216, 255);
const Color4B kCaption(121, 62, 44, 255);
const Color4B kBlue(48, 55, 206, 255);
const Color4B kRed(212, 24, 24, 255);
const Color4B kLine(129, 80, 53, 255);
constexpr float kLeft = 15.0f;
constexpr float kRight = 280.0f;
constexpr int kEffectTagBase = 1000;  // page 3's four effect values: 1001 to 1004

// One line of a two-column table. The ids are never shown: rows adds a tag base and tags the value
// label with the sum, so id 9 on base 10000 becomes tag 10009. Larger y values stand higher on the
// page.
struct Pair {
  float y;
  const char* left;
  int leftId;
  const char* right;  // null: one column
  int rightId;
};

const Pair kCombat[] = {{420, "气血：", 9, "法力：", 11},   {393, "气血回复：", 10, "法力回复：", 12},
                        {366, "攻击：", 13, "防御：", 14},   {339, "内力：", 15, "格挡：", 16},
                        {312, "命中：", 17, "闪避：", 18},   {285, "暴击：", 19, "韧性：", 20},
                        {258, "速度：", 21, nullptr, 0}};
// These nine ids are exactly the ones pageOnePercent accepts. A row added here shows a bare number
// until its id is added there too.
const Pair kArtifact[] = {{150, "武器伤害加成：", 34, "武器伤害减免：", 35},
                          {123, "武功伤害加成：", 36, "武功伤害减免：", 37},
                          {96, "经验获得加成：", 32, "金钱获得加成：", 31},
                          {69, "气血加成：", 24, "法力加成：", 25},
                          {42, "攻击加成：", 22, nullptr, 0}};
const Pair kAptitudes[] = {{688, "胆识：", 40, "悟性：", 38}, {661, "福缘：", 41, "根骨：", 39}};
// The numbers are label tags, not attribute ids: the table is laid out with base 0, and
// medicineTexts uses the same five numbers as its keys.
const Pair kMedicines[] = {{578, "资质丹：", 10, "乾坤丹：", 30}, {551, "易经丹：", 40, "大还丹：", 70}, {525, "脱胎换骨丸：", 80, nullptr, 0}};
// refresh fills a page 2 row only if the id falls in one of its ranges, so a new row here or in
// kDarkGold needs an id they cover.
const Pair kRare[] = {{442, "封印抗性：", 78, "封印命中：", 79},
                      {415, "毒抗性：", 80, "毒精通：", 81},
                      {388, "力量强化百分比：", 82, "智力强化百分比：", 83},
                      {361, "体质强化百分比：", 84, "耐力强化百分比：", 85},
                      {334, "反震加强：", 86, "保命几率：", 87},
                      {307, "驱散几率：", 88, "震慑属性：", 89},
                      {280, "速度加成百分比：", 77, "命中率：", 26},
                      {253, "闪避率：", 27, "暴击率：", 28},
                      {226, "连击率：", 94, "普攻吸血：", 116}};
const Pair kDarkGold[] = {{144, "徒手伤害增加：", 105, "徒手伤害减免：", 106},
                          {117, "兵器伤害增加：", 107, "兵器伤害减免：", 108},
                          {89, "内功伤害增加：", 109, "内功伤害减免：", 110},
                          {62, "奇术伤害增加：", 111, "奇术伤害减免：", 112},
                          {36, "火属性伤害加成：", 115, "火属性抗性：", 114}};
const Pair kPillRows[] = {{688, "一元丹：", 21138, "三昧丹：", 21139}, {661, "九阳丹：", 21140, "百转丹：", 21141}};
const Pair kEffectRows[] = {{572, "力量+", kEffectTagBase + 1, "智力+", kEffectTagBase + 2},
                            {545, "体质+", kEffectTagBase + 3, "耐力+", kEffectTagBase + 4}};

// A base attribute followed by two or three derived values in brackets. Those get the tags 100 *
// id + k with k from 1, so id 6 owns 601, 602 and 603. endName lets refresh find the closing
// bracket and move it.
struct BaseRow {
  float y;
  const char* caption;
  int id;
  const char* parts[3];  // null: no third share
  const char* endName;
};
// refresh picks a row with kBaseRows[id - 5], so the rows must stay in id order from 5 to 8
// without gaps. The null third part of id 5 goes with the shorter loop there.
const BaseRow kBaseRows[] = {{610, "力量：", 5, {"[攻击+", "暴击+", nullptr}, "txt_ActorPowerEnd"},
                             {583, "体质：", 6, {"[气血+", "命中+", "速度+"}, "txt_ActorConstitutionEnd"},
                             {556, "智力：", 7, {"[内力+", "闪避+", "法力回复+"}, "txt_ActorMentalEnd"},
                             {529, "耐力：", 8, {"[防御+", "韧性+", "格挡+"}, "txt_ActorEnduranceEnd"}};
const float kPartX[] = {162, 290, 405};

std::string ratio(int a, int b) {
  char text[32];
  std::snprintf(text, sizeof(text), "%d/%d", a, b);
  return text;
}

// A caption and its (empty) value label right after it; the value label is returned.
Label* captionAndValue(Node* page, const char* caption, float x, float y, int size, const Color4B& valueColor, int tag) {
  Label* label = NodeTool::addLabel(NodeTool::kSystemFont, caption, kCaption, size, Vec2(0, 0.5f), Vec2(x, y), page);
  // Both labels are anchored at their left edge, so the value starts where the caption's measured
  // width ends. Without a caption it starts at x.
  const float after = label != nullptr ? x + label->getContentSize().width : x;
  Label* value = NodeTool::addLabel(NodeTool::kSystemFont, "", valueColor, size, Vec2(0, 0.5f), Vec2(after, y), page);
  if (value != nullptr) value->setTag(tag);
  return value;
}

void rows(Node* page, const Pair* pairs, size_t count, const Color4B& color, int tagBase) {
  for (size_t i = 0; i < count; ++i) {
    const Pair& pair = pairs[i];
    captionAndValue(page, pair.left, kLeft, pair.y, 22, color, tagBase + pair.leftId);
    if (pair.right != nullptr) captionAndValue(page, pair.right, kRight, pair.y, 22, color, tagBase + pair.rightId);
  }
}

void header(Node* page, const char* text, float y) {
  NodeTool::addLabel(NodeTool::kTitleFont, text, kHeader, 28, Vec2(0, 0.5f), Vec2(kLeft, y), page);
}

void separator(Node* page, float y) {
  const float width = page->getContentSize().width;
  if (Line* line = Line::create(kLine, static_cast<int>(width - 30.0f), 2, LINE_DASHED, 10, 10)) {
    line->setPosition(Vec2(width / 2.0f, y));
    page->addChild(line);
  }
}

std::string withPercent(int64_t value, bool percent) {
  char text[32];
  std::snprintf(text, sizeof(text), percent ? "%lld%%" : "%lld", static_cast<long long>(value));
  return text;
}

bool inRange(int n, int low, int high) { return n >= low && n <= high; }

// Borrowed pointers, good only while the player keeps these records. Null entries are dropped here
// because medicineTexts and pillUsed read each pointer unchecked. Without a player the list is
// empty and both report 0 uses.
std::vector<const PropUseNum*> playerUses() {
  std::vector<const PropUseNum*> uses;
  if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) {
    for (const auto& use : player->itemUses) {
      if (use != nullptr) uses.push_back(use.get());
    }
  }
  return uses;
}

}  // namespace

constexpr int32_t ActorNatureUI::kPills[4];

ActorNatureUI* ActorNatureUI::create(const std::string& /*unused*/, int /*unused1*/, int /*unused2*/) {
  return createWithInit<ActorNatureUI>();
}

Node* ActorNatureUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* ActorNatureUI::getTitle() { return Sprite::createWithSpriteFrameName("moreNatureTitle.png"); }

// Records hold uses left, so the count shown is the cap less that number: with limit 5, item 20003
// with 2 left gives "3/5" under tag 40. A tag without a record keeps a count of 0, and a later
// record for the same tag replaces an earlier one.
std::map<int, std::string> ActorNatureUI::medicineTexts(int limit, const std::vector<const PropUseNum*>& uses) {
  std::map<int, std::string> texts;
  for (int tag : {10, 30, 40, 70, 80}) texts[tag] = ratio(0, limit);
  std::string aptitude = ratio(0, limit + 10);
  for (const PropUseNum* use : uses) {
    const int32_t item = use->itemId;
    // These four items share tag 10 and a cap 10 above the limit: with limit 5 and 12 left the
    // text is "3/15". It is written after the loop, over the placeholder set above.
    if (item >= 20011 && item <= 20014) {
      aptitude = ratio(limit + 10 - use->useCount, limit + 10);
      continue;
    }
    int tag = 0;
    switch (item) {
      case 20001: tag = 80; break;
      case 20002: tag = 30; break;
      case 20003: tag = 40; break;
      case 20004: tag = 70; break;
      default: break;
    }
    if (tag != 0) texts[tag] = ratio(limit - use->useCount, limit);
  }
  texts[10] = aptitude;
  return texts;
}

// A missing record means the pill is untouched, not used up. With cap 10, a record with 4 left
// gives 6.
int ActorNatureUI::pillUsed(int32_t pill, int cap, const std::vector<const PropUseNum*>& uses) {
  for (const PropUseNum* use : uses) {
    if (use->itemId == pill) return cap - use->useCount;
  }
  return 0;
}

// Multiplies before dividing so that small shares survive: 55 at 50 percent is 2750 / 100 = 27,
// while 50 / 100 first would give 0. The test for k below 1 comes before the unsigned cast, which
// would turn a negative k into a huge number.
int64_t ActorNatureUI::derivedValue(int64_t base, const std::vector<int>& shares, int k) {
  if (k < 1 || static_cast<size_t>(k) > shares.size()) return 0;
  return base * shares[static_cast<size_t>(k - 1)] / 100;
}

bool ActorNatureUI::pageOnePercent(int id) {
  return id == 22 || id == 24 || id == 25 || id == 31 || id == 32 || inRange(id, 34, 37);
}

// A page outside 1 to 3, an unknown tag and a child that is not a Label all give null. refresh
// relies on this to skip attributes that have no row.
Label* ActorNatureUI::labelOn(int page, int tag) const {
  Node* node = getPage(page);
  return node != nullptr ? dynamic_cast<Label*>(node->getChildByTag(tag)) : nullptr;
}

bool ActorNatureUI::init() {
  if (!PopUI::init()) return false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* help = createBlueCaptionButton("说 明", 26, Size(124, 56), HELP_TAG, this, handler)) {
    help->setPosition(Vec2(120, size.height - 95));
    addChild(help, true);
  }
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(0, 0), true,
                                                 CLOSE2_TAG, 1.0f, 1.0f)) {
    close->setPosition(Vec2(size.width - 19, size.height - 17));
    addChild(close, true);
  }
  Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(590, 790), Vec2(0.5f, 0),
                                                  Vec2(size.width / 2.0f, 40), nullptr);
  // Without a frame sprite a plain node of the same size takes its place, so the pages keep a
  // parent and their coordinates. The inner frame does the same.
  Node* outerNode = outer != nullptr ? static_cast<Node*>(outer) : NodeTool::addNode(Size(590, 790), Vec2(0.5f, 0), Vec2(size.width / 2.0f, 40), nullptr);
  addChild(outerNode, true);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(566, 760), Vec2(0.5f, 0.5f),
                                                  Vec2(295, 395), outerNode);
  Node* innerNode = inner != nullptr ? static_cast<Node*>(inner) : NodeTool::addNode(Size(566, 760), Vec2(0.5f, 0.5f), Vec2(295, 395), outerNode);
  for (int i = 0; i < 3; ++i) {
    m_Pages[i] = NodeTool::addNode(Size(566, 760), Vec2(0, 0), Vec2(0, 0), innerNode);
  }
  buildPageOne(m_Pages[0]);
  buildPageTwo(m_Pages[1]);
  buildPageThree(m_Pages[2]);

  // The button's own face is made invisible and a turned arrow picture is laid over its centre.
  // One picture serves both directions, and buttonSize sizes the button, not the picture.
  auto arrow = [&](int tag, const Size& buttonSize, float dx, bool next) {
    ControlButton* button = createControlButton("imgBg34.png", nullptr, nullptr, this, handler, buttonSize, true, tag, 1.0f, 1.0f);
    if (button == nullptr) return button;
    if (Node* face = button->getBackgroundSpriteForState(Control::State::NORMAL)) face->setOpacity(0);
    if (Sprite* picture = NodeTool::addSprite("btnNextNew.png", Vec2(0.5f, 0.5f), Vec2(buttonSize.width / 2.0f, buttonSize.height / 2.0f), button)) {
      picture->setRotation(next ? 90.0f : -90.0f);
    }
    button->setPosition(Vec2(size.width / 2.0f + dx, 65));
    addChild(button, true);
    return button;
  };
  m_Next1 = arrow(NEXT1_TAG, Size(72, 72), 0, true);
  m_Prev2 = arrow(PREV2_TAG, Size(72, 51), -50, false);
  m_Next2 = arrow(NEXT2_TAG, Size(72, 72), 50, true);
  m_Prev3 = arrow(PREV3_TAG, Size(72, 51), 0, false);
  // Comes after the arrows are made, because it also hides the three that do not belong to page 1.
  showPage(1);

  fillMedicines();
  fillPills();
  refresh();
  return true;
}

void ActorNatureUI::buildPageOne(Node* page) {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const float width = page->getContentSize().width;
  const int level = player != nullptr ? player->level : 0;
  const std::string name = player != nullptr ? player->name : std::string();
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(level) + "级 " + name, kHeader, 28, Vec2(0, 0.5f), Vec2(kLeft, 715), page);
  const std::string typeName = configText(PlayerManager::getTypeData(player != nullptr ? player->values[5] : 0), "name");
  NodeTool::addLabel(NodeTool::kTitleFont, "[" + typeName + "]", kHeader, 28, Vec2(0.5f, 0.5f), Vec2(width / 2.0f, 715), page);
  Sprite* force = NodeTool::addSprite("gangForce.png", Vec2(0, 0.5f), Vec2(355, 715), page);
  const float after = force != nullptr ? 355.0f + force->getContentSize().width : 355.0f;
  // Tagged like an attribute row, so refresh fills it with attribute 2 without code of its own.
  if (Label* power = NodeTool::addLabel(NodeTool::kSystemFont, "", kRed, 28, Vec2(0, 0.5f), Vec2(after, 715), page)) {
    power->setTag(VALUE_TAG_BASE + 2);
  }
  separator(page, 688);

  header(page, "基础属性", 640);
  for (const BaseRow& row : kBaseRows) {
    captionAndValue(page, row.caption, kLeft, row.y, 22, kBlue, VALUE_TAG_BASE + row.id);
    Label* last = nullptr;
    for (int k = 0; k < 3 && row.parts[k] != nullptr; ++k) {
      last = captionAndValue(page, row.parts[k], kPartX[k], row.y, 18, kBlue, 100 * row.id + k + 1);
    }
    // The values are still empty, so this is only a first place for the bracket; refresh moves it
    // once the last value has its text.
    const float endX = last != nullptr ? last->getPosition().x + last->getContentSize().width : kPartX[2];
    if (Label* end = NodeTool::addLabel(NodeTool::kSystemFont, "]", kCaption, 18, Vec2(0, 0.5f), Vec2(endX, row.y), page)) {
      end->setName(row.endName);
    }
  }
  separator(page, 512);
  header(page, "战斗属性", 466);
  rows(page, kCombat, sizeof(kCombat) / sizeof(kCombat[0]), kBlue, VALUE_TAG_BASE);
  separator(page, 241);
  header(page, "神器属性：", 195);
  rows(page, kArtifact, sizeof(kArtifact) / sizeof(kArtifact[0]), kBlue, VALUE_TAG_BASE);
}

void ActorNatureUI::buildPageTwo(Node* page) {
  header(page, "武学资质：", 718);
  rows(page, kAptitudes, sizeof(kAptitudes) / sizeof(kAptitudes[0]), kBlue, VALUE_TAG_BASE);
  separator(page, 648);
  header(page, "丹药使用情况：", 608);
  rows(page, kMedicines, sizeof(kMedicines) / sizeof(kMedicines[0]), kRed, 0);
  separator(page, 512);
  header(page, "稀有属性：", 472);
  rows(page, kRare, sizeof(kRare) / sizeof(kRare[0]), kRed, VALUE_TAG_BASE);
  separator(page, 214);
  header(page, "暗金属性：", 174);
  rows(page, kDarkGold, sizeof(kDarkGold) / sizeof(kDarkGold[0]), kRed, VALUE_TAG_BASE);
}

void ActorNatureUI::buildPageThree(Node* page) {
  header(page, "属性丹使用：", 718);
  rows(page, kPillRows, sizeof(kPillRows) / sizeof(kPillRows[0]), kRed, 0);
  separator(page, 648);
  header(page, "属性丹效果：", 602);
  rows(page, kEffectRows, sizeof(kEffectRows) / sizeof(kEffectRows[0]), kRed, 0);
}

void ActorNatureUI::fillMedicines() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  GlobalData* data = GlobalData::getInstance();
  // The row is looked up by the VIP level written as text. If the data, the table or the player is
  // missing, the row is null and the lookup is skipped.
  Dictionary* vipRow = data != nullptr && data->m_VipConfig != nullptr && player != nullptr
                           ? data->m_VipConfig->dictionaryForKey(std::to_string(player->vipLevel))
                           : nullptr;
  const int limit = configInt(vipRow, "medicine");
  for (const auto& [tag, text] : medicineTexts(limit, playerUses())) {
    if (Label* label = labelOn(2, tag)) label->setString(text);
  }
}

// A pill's row gives its cap in number1 and its bonus per use in number2. The bonuses of the four
// pills are added up and the one total goes into all four effect labels: 3 uses at 5 and 2 uses at
// 10 show 35 in each.
void ActorNatureUI::fillPills() {
  const std::vector<const PropUseNum*> uses = playerUses();
  int64_t total = 0;
  for (int32_t pill : kPills) {
    Dictionary* row = PropsManager::getBaseData(pill);
    const int cap = configInt(row, "number1");
    const int bonus = configInt(row, "number2");
    const int used = pillUsed(pill, cap, uses);
    total += static_cast<int64_t>(bonus) * used;
    if (Label* label = labelOn(3, pill)) label->setString(ratio(used, cap));
  }
  for (int k = 1; k <= 4; ++k) {
    if (Label* label = labelOn(3, kEffectTagBase + k)) label->setString(std::to_string(static_cast<long long>(total)));
  }
}

// Attributes arrive one at a time and go to the labels that carry their tag; a row whose id never
// arrives stays blank. The callback holds table by reference, so it must not run after refresh has
// returned.
void ActorNatureUI::refresh() {
  RefPtr<Dictionary> table = loadConfigTable("Config/ActorNatureAdditionConfig.xml");
  PlayerManager::attrib_foreach([this, &table](short id, int64_t value) {
    const int n = id;
    // These ids belong to page 2 and get a percent sign, except 114. The ranges are wider than the
    // rows: 90 passes the test but finds no label.
    if (inRange(n, 26, 28) || inRange(n, 77, 99) || inRange(n, 105, 112) || inRange(n, 114, 116)) {
      if (Label* label = labelOn(2, VALUE_TAG_BASE + n)) label->setString(withPercent(value, n != 114));
    } else if (inRange(n, 38, 41)) {
      if (Label* label = labelOn(2, VALUE_TAG_BASE + n)) label->setString(withPercent(value, false));
    }
    // Page 2 ids come through here too. They have no label on page 1, so the callback ends for
    // them at the null test.
    Label* label = labelOn(1, VALUE_TAG_BASE + n);
    if (label == nullptr) return;
    const bool percent = pageOnePercent(n);
    if (percent) log("playerAttbute = %d, value = %lld", n, static_cast<long long>(value));
    label->setString(withPercent(value, percent));
    // Only ids 5 to 8 have derived values, and this test also keeps kBaseRows[n - 5] below within
    // bounds.
    if (n < 5 || n > 8) return;
    // A missing entry or share counts as 0.
    std::vector<int> shares(3, 0);
    // The entry lists percentages as text in the order of the row's parts: "30" in second place
    // with a base of 200 puts 60 in the second value. Items past the third are ignored.
    Ref* entry = table != nullptr ? table->objectForKey(std::to_string(n)) : nullptr;
    if (auto* items = dynamic_cast<Array*>(entry)) {
      for (size_t k = 0; k < 3 && k < items->count(); ++k) {
        if (auto* text = dynamic_cast<String*>(items->objectAtIndex(k))) shares[k] = text->intValue();
      }
    }
    const int64_t base = PlayerManager::getAttribute(id);
    Label* last = nullptr;
    for (int k = 1; k <= (n == 5 ? 2 : 3); ++k) {
      if (Label* derived = labelOn(1, 100 * n + k)) {
        derived->setString(std::to_string(static_cast<long long>(derivedValue(base, shares, k))));
        last = derived;
      }
    }
    const BaseRow& row = kBaseRows[n - 5];
    // Runs after the texts are set, because a label's width follows its text. At x 405 with a
    // width of 40, the bracket lands at 445. getPage(1) cannot be null here, since a label was
    // already found on that page.
    Node* end = getPage(1)->getChildByName(row.endName);
    if (end != nullptr && last != nullptr) {
      end->setPosition(Vec2(last->getPosition().x + last->getContentSize().width, last->getPosition().y));
    }
  });
}

// page counts from 1 and m_Pages from 0, hence i + 1. Hidden pages keep their labels and texts, so
// switching needs no refill.
void ActorNatureUI::showPage(int page) {
  for (int i = 0; i < 3; ++i) {
    if (m_Pages[i] != nullptr) m_Pages[i]->setVisible(i + 1 == page);
  }
  if (m_Next1 != nullptr) m_Next1->setVisible(page == 1);
  if (m_Prev2 != nullptr) m_Prev2->setVisible(page == 2);
  if (m_Next2 != nullptr) m_Next2->setVisible(page == 2);
  if (m_Prev3 != nullptr) m_Prev3->setVisible(page == 3);
}

void ActorNatureUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case NEXT1_TAG:
    case PREV3_TAG:
      showPage(2);
      break;
    case PREV2_TAG:
      showPage(1);
      break;
    case NEXT2_TAG:
      showPage(3);
      break;
    case HELP_TAG:
      Switchboard::get().hub.openHelp(7);
      break;
    case CLOSE2_TAG:
      closeLayer();
      break;
    default:
      break;
  }
}
