/*
 * Builds a popup sheet with two overlaid pages of attribute values and fills it from the summit
 * manager. Layout and data are separate steps: init creates the pages with placeholder values,
 * adds the two page buttons, shows the first page and then calls refresh. The value labels of the
 * rows are not kept in fields; each gets a tag computed from its attribute id, and refresh finds
 * it again by the same arithmetic. The row tables, the tag formulas and the id ranges in refresh
 * must therefore be changed together. Turning a page just switches visibility, so both pages keep
 * their contents.
 */
#include "events/BrightSummitActorNatureUI.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitText.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/Line.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {
const Color4B kHeading(182, 18, 216, 255);
const Color4B kName(121, 62, 44, 255);
const Color4B kValueA(48, 55, 206, 255);
const Color4B kValueB(212, 24, 24, 255);
constexpr float kPageWidth = 566.0f;
constexpr float kPageHeight = 760.0f;

// The id is the attribute number that attrib_foreach reports; it also decides the tag of the value
// label.
struct Row {
  int id;
  const char* name;
};
// The order matters: buildPageA pairs these rows with kBrackets by index, and refresh picks the
// bracket as id - 5, so ids 5 to 8 must stay in sequence.
const Row kBasic[] = {{5, "力量："}, {6, "体质："}, {7, "智力："}, {8, "耐力："}};
// Rows fill the sheet left, right, then the next line down, which is why id 11 stands before 10:
// it belongs to the right of id 9.
const Row kBattle[] = {{9, "气血："},  {11, "法力："}, {10, "气血回复："}, {12, "法力回复："}, {13, "攻击："},
                       {14, "防御："}, {15, "内力："}, {16, "格挡："},     {17, "命中："},     {18, "闪避："},
                       {19, "暴击："}, {20, "韧性："}, {21, "速度："}};
// The ids here are all covered by pageAPercent; a new row that is not would lose its "%" as soon
// as refresh writes its value.
const Row kBonus[] = {{34, "武器伤害加成："}, {35, "武器伤害减免："}, {36, "武功伤害加成："}, {37, "武功伤害减免："}, {32, "经验获得加成："},
                      {31, "金钱获得加成："}, {24, "气血加成："},     {25, "法力加成："},     {22, "攻击加成："}};
// These ids, like those of kMartial, must fall in the ranges that refresh tests for page B, or the
// row keeps its "0%" placeholder.
const Row kRare[] = {{78, "封印抗性："},       {79, "封印命中："},       {80, "毒抗性："},         {81, "毒精通："},
                     {82, "力量强化百分比："}, {83, "智力强化百分比："}, {84, "体质强化百分比："}, {85, "耐力强化百分比："},
                     {86, "反震加强："},       {87, "保命几率："},       {88, "驱散几率："},       {89, "震慑属性："},
                     {77, "速度加成百分比："}, {26, "命中率："},         {27, "闪避率："},         {28, "暴击率："},
                     {94, "连击率："},         {116, "普攻吸血："}};
const Row kMartial[] = {{105, "徒手伤害增加："}, {106, "徒手伤害减免："}, {107, "兵器伤害增加："},   {108, "兵器伤害减免："},
                        {109, "内功伤害增加："}, {110, "内功伤害减免："}, {111, "奇术伤害增加："},   {112, "奇术伤害减免："},
                        {115, "火属性伤害加成："}, {114, "火属性抗性："}};

// Captions of the values derived from one basic attribute; a null text ends the list. The first
// caption carries the opening "[", and endName is the node name of the closing "]".
struct Bracket {
  const char* texts[3];
  const char* endName;
};
// The first row has two captions, and refresh likewise writes two values for id 5 and three for
// the others.
const Bracket kBrackets[] = {{{"[攻击+", "暴击+", nullptr}, "txt_ActorPowerEnd"},
                             {{"[气血+", "命中+", "速度+"}, "txt_ActorConstitutionEnd"},
                             {{"[内力+", "闪避+", "法力回复+"}, "txt_ActorMentalEnd"},
                             {{"[防御+", "韧性+", "格挡+"}, "txt_ActorEnduranceEnd"}};

bool inRange(int n, int low, int high) { return n >= low && n <= high; }

bool pageAPercent(int id) { return id == 22 || id == 24 || id == 25 || id == 31 || id == 32 || inRange(id, 34, 37); }

// A name then its value label right after it; the value carries the row's tag.
void addRow(Node* page, const Row& row, float x, float y, const char* initial, const Color4B& valueColour) {
  // The value starts where the measured name ends. If the name label could not be made, the value
  // takes its place at x.
  Label* name = NodeTool::addLabel(NodeTool::kSystemFont, row.name, kName, 22, Vec2(0, 0.5f), Vec2(x, y), page);
  const float after = name != nullptr ? x + name->getContentSize().width : x;
  if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, initial, valueColour, 22, Vec2(0, 0.5f), Vec2(after, y), page)) {
    // For id 9 the tag is 10009. The base keeps these tags apart from those of the derived values
    // on the same page, which run from 501 to 803.
    value->setTag(BrightSummitActorNatureUI::VALUE_TAG_BASE + row.id);
  }
}

// Two rows share a line: index 5 goes to the right column at top - 54. When heights is given it
// replaces the even spacing and needs an entry for every pair of rows, (N + 1) / 2 in all.
template <size_t N>
void addColumns(Node* page, const Row (&rows)[N], float top, const char* initial, const Color4B& colour, const float* heights = nullptr) {
  for (size_t i = 0; i < N; ++i) {
    const float x = i % 2 == 0 ? 15.0f : 280.0f;
    const float y = heights != nullptr ? heights[i / 2] : top - 27.0f * static_cast<float>(i / 2);
    addRow(page, rows[i], x, y, initial, colour);
  }
}

void addLine(Node* page, float y) {
  // Taking 30 off the page width leaves a margin of 15 on both sides.
  if (Line* line = Line::create(Color4B(121, 62, 44, 255), static_cast<int>(kPageWidth - 30), 2, LINE_DASHED, 10, 10)) {
    line->setAnchorPoint(Vec2(0, 0.5f));
    line->setPosition(Vec2(15, y));
    page->addChild(line);
  }
}

// The three shares of a basic attribute's row; false when the row is missing or short.
bool shares(const Dictionary* table, int id, int32_t out[3]) {
  // Rows are looked up by the id in decimal text. An entry that is not a String counts as 0,
  // entries after the third are ignored, and out is left untouched when the result is false.
  if (table == nullptr) return false;
  auto* items = dynamic_cast<Array*>(table->objectForKey(std::to_string(id)));
  if (items == nullptr || items->count() < 3) return false;
  for (size_t k = 0; k < 3; ++k) {
    auto* text = dynamic_cast<String*>(items->objectAtIndex(k));
    out[k] = text != nullptr ? configKeyInt(text->getString()) : 0;
  }
  return true;
}
}  // namespace

int32_t BrightSummitActorNatureUI::derivedBonus(int32_t share, int32_t value) {
  // The product of two 32-bit values fits in 64 bits, and the clamp must come before the narrowing
  // cast: 2000000000 × 200 / 100 is 4000000000 and becomes 2147483647. A small negative case, 33 ×
  // -5, gives -1.
  const int64_t product = static_cast<int64_t>(share) * static_cast<int64_t>(value) / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

BrightSummitActorNatureUI* BrightSummitActorNatureUI::create(const char* frame, int width, int height) {
  return createWithInit<BrightSummitActorNatureUI>(frame, width, height);
}

Node* BrightSummitActorNatureUI::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 670, 960); }
Node* BrightSummitActorNatureUI::getTitleBg() { return Sprite::createWithSpriteFrameName("imgPopTitleBg.png"); }
Node* BrightSummitActorNatureUI::getTitle() { return Sprite::createWithSpriteFrameName("imgQmdjTitle.png"); }

// The three arguments are unused; positions are worked out from m_Size or fixed numbers.
bool BrightSummitActorNatureUI::init(const char*, int, int) {
  if (!PopUI::init()) return false;
  const float w = m_Size.width;
  const float h = m_Size.height;
  if (CustomButton* close = CustomButton::createWithSprite("imgBtnClose1.png", Vec2(0, 0))) {
    close->setPosition(Vec2(w - 19, h - 17));
    // The callback captures this, so the button must not outlive the popup.
    close->m_Callback = [this] {
      SoundHelper::playBtnEffect();
      closeLayer();
    };
    addChild(close, true);
  }
  if (Label* intro = NodeTool::addLabel(NodeTool::kTitleFont, "奇门遁甲能给光明顶的战斗带来强大的属性提升", Color4B(107, 23, 0, 255), 23,
                                        Vec2(0, 1), Vec2(43, 863), nullptr)) {
    addChild(intro, true);
  }
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), Size(590, 790), Vec2(0.5f, 0), Vec2(w / 2, 40), nullptr)) {
    addChild(frame, true);
    if (Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(kPageWidth, kPageHeight), Vec2(0.5f, 0.5f),
                                                        Vec2(295, 395), frame)) {
      // Both pages lie at the same spot in the inner frame, so showPage has to keep one of them
      // hidden. If either frame could not be created, the pages stay null, and the build steps,
      // labelOn and showPage allow for that.
      m_PageA = NodeTool::addNode(Size(kPageWidth, kPageHeight), Vec2(0, 0), Vec2(0, 0), inner);
      m_PageB = NodeTool::addNode(Size(kPageWidth, kPageHeight), Vec2(0, 0), Vec2(0, 0), inner);
    }
  }
  if (m_PageA != nullptr) buildPageA();
  if (m_PageB != nullptr) buildPageB();

  // One handler serves both buttons, and onBtnTouch tells them apart by tag.
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_Next = NodeTool::addBtn(nullptr, "btnNextNew.png", Size(72, 72), Vec2(0.5f, 0.5f), Vec2(w / 2, 65), nullptr);
  if (m_Next != nullptr) {
    m_Next->setTag(NEXT_TAG);
    m_Next->setRotation(90);
    m_Next->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    addChild(m_Next, true);
  }
  // Uses the same picture and position as the next button but is turned the other way; showPage
  // leaves one of the two visible.
  m_Prev = NodeTool::addBtn(nullptr, "btnNextNew.png", Size(72, 51), Vec2(0.5f, 0.5f), Vec2(w / 2, 65), nullptr);
  if (m_Prev != nullptr) {
    m_Prev->setTag(PREV_TAG);
    m_Prev->setRotation(-90);
    m_Prev->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    addChild(m_Prev, true);
  }
  // This comes after both buttons exist so that their visibility is set too. refresh needs the
  // finished pages, since it writes to labels it finds there.
  showPage(false);
  refresh();
  return true;
}

void BrightSummitActorNatureUI::buildPageA() {
  Node* page = m_PageA;
  const int32_t power = BrightSummitManager::getAttributerPower();
  // Held in 64 bits, so the sum with power below is also made in 64 bits.
  const int64_t own = PlayerManager::getAttribute(2);
  // The number is placed after the measured width of its caption; without the caption it is not
  // created and its field stays null.
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "奇门遁甲：", kHeading, 33, Vec2(0, 0.5f), Vec2(11, 716), page)) {
    m_Power = NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(power), kHeading, 33, Vec2(0, 0.5f),
                                 Vec2(11 + caption->getContentSize().width, 716), page);
  }
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "综合战力：", kName, 23, Vec2(0, 0.5f), Vec2(338, 731), page)) {
    m_Combined = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(static_cast<long long>(own + power)), kValueA, 23, Vec2(0, 0.5f),
                                    Vec2(338 + caption->getContentSize().width, 731), page);
  }
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "自身战力：", kName, 23, Vec2(0, 0.5f), Vec2(338, 702), page)) {
    m_Own = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(static_cast<long long>(own)), kValueA, 23, Vec2(0, 0.5f),
                               Vec2(338 + caption->getContentSize().width, 702), page);
  }
  addLine(page, 688);
  NodeTool::addLabel(NodeTool::kTitleFont, "基础属性", kHeading, 28, Vec2(0, 0.5f), Vec2(15, 640), page);
  // One height per basic attribute, and one starting x per bracket caption on that line.
  const float heights[] = {610, 583, 556, 529};
  const float starts[] = {162, 290, 405};
  for (size_t i = 0; i < 4; ++i) {
    addRow(page, kBasic[i], 15, heights[i], "0", kValueA);
    const int id = kBasic[i].id;
    Label* last = nullptr;
    for (int k = 0; k < 3; ++k) {
      const char* text = kBrackets[i].texts[k];
      if (text == nullptr) break;
      Label* caption = NodeTool::addLabel(NodeTool::kSystemFont, text, kName, 18, Vec2(0, 0.5f), Vec2(starts[k], heights[i]), page);
      const float after = caption != nullptr ? starts[k] + caption->getContentSize().width : starts[k];
      if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, "0", kValueA, 18, Vec2(0, 0.5f), Vec2(after, heights[i]), page)) {
        // The tag is 100 times the id plus the position counted from 1, so the second value of id
        // 7 has tag 702. refresh rebuilds the same number.
        value->setTag(100 * id + k + 1);
        last = value;
      }
    }
    // The closing bracket follows the last value that was created, or stands at the first start if
    // there was none.
    const float endX = last != nullptr ? last->getPositionX() + last->getContentSize().width : starts[0];
    if (Label* end = NodeTool::addLabel(NodeTool::kSystemFont, "]", kName, 18, Vec2(0, 0.5f), Vec2(endX, heights[i]), page)) {
      // The bracket is found by name, not by tag, when refresh moves it.
      end->setName(kBrackets[i].endName);
    }
  }
  addLine(page, 512);
  NodeTool::addLabel(NodeTool::kTitleFont, "战斗属性", kHeading, 28, Vec2(0, 0.5f), Vec2(15, 466), page);
  // Thirteen rows take seven lines, the last at 420 - 162 = 258, just above the divider at 241.
  // Another line of rows would run into it.
  addColumns(page, kBattle, 420, "0", kValueA);
  addLine(page, 241);
  NodeTool::addLabel(NodeTool::kTitleFont, "加成属性：", kHeading, 28, Vec2(0, 0.5f), Vec2(15, 195), page);
  addColumns(page, kBonus, 150, "0%", kValueA);
}

void BrightSummitActorNatureUI::buildPageB() {
  Node* page = m_PageB;
  NodeTool::addLabel(NodeTool::kTitleFont, "稀有属性：", kHeading, 28, Vec2(0, 0.5f), Vec2(15, 718), page);
  // Eighteen rows take nine lines and end at 688 - 216 = 472, so the divider at 460 leaves no
  // space for a tenth.
  addColumns(page, kRare, 688, "0%", kValueB);
  addLine(page, 460);
  NodeTool::addLabel(NodeTool::kTitleFont, "武学属性：", kHeading, 28, Vec2(0, 0.5f), Vec2(15, 420), page);
  // Five heights for the ten rows of kMartial; a further pair of rows needs another entry here, or
  // addColumns reads past the end.
  const float heights[] = {390, 363, 335, 308, 282};
  addColumns(page, kMartial, 390, "0%", kValueB, heights);
}

Label* BrightSummitActorNatureUI::labelOn(Node* page, int tag) const {
  // Gives null for a missing page, an unknown tag or a child that is not a Label, so callers can
  // try any id without checking it first.
  return page != nullptr ? dynamic_cast<Label*>(page->getChildByTag(tag)) : nullptr;
}

void BrightSummitActorNatureUI::refresh() {
  RefPtr<Dictionary> table = loadConfigTable("Config/ActorNatureAdditionConfig.xml");
  // An attribute that is not reported keeps the text its label already has, at first the "0" or
  // "0%" from the build. The table is captured by reference, so the callback is usable just while
  // refresh runs.
  BrightSummitManager::attrib_foreach([this, &table](int32_t id, int32_t v) {
    // The ranges are wider than the tables of page B; an id without a row finds no label and
    // changes nothing.
    const bool rare = inRange(id, 26, 28) || inRange(id, 77, 99) || inRange(id, 105, 112) || inRange(id, 114, 116);
    if (rare) {
      // Id 114 is written as a plain number, although its placeholder is "0%".
      if (Label* label = labelOn(m_PageB, VALUE_TAG_BASE + id)) label->setString(std::to_string(v) + (id == 114 ? "" : "%"));
    }
    // Page B ids get here too and stop at the null check, because page A has no row for them.
    Label* label = labelOn(m_PageA, VALUE_TAG_BASE + id);
    if (label == nullptr) return;
    if (pageAPercent(id)) {
      platform::log("playerAttbute = %d, value = %d", id, v);
      label->setString(std::to_string(v) + "%");
    } else {
      label->setString(std::to_string(v));
    }
    if (id < 5 || id > 8) return;
    int32_t c[3] = {0, 0, 0};
    if (!shares(table.get(), id, c)) return;
    const int32_t s = BrightSummitManager::getAttribute(id);
    Label* last = nullptr;
    // With shares 150, 20, 10 and an attribute of 40, id 6 shows 60, 8 and 4 in the labels tagged
    // 601, 602 and 603. For id 5 the third share is read but not shown.
    for (int k = 1; k <= (id == 5 ? 2 : 3); ++k) {
      if (Label* derived = labelOn(m_PageA, 100 * id + k)) {
        derived->setString(std::to_string(derivedBonus(c[k - 1], s)));
        last = derived;
      }
    }
    // New texts change the width of the last value, so the bracket is moved to its new end.
    // m_PageA cannot be null here, as a label was found on it above.
    Node* end = m_PageA->getChildByName(kBrackets[id - 5].endName);
    if (end != nullptr && last != nullptr) end->setPosition(Vec2(last->getPositionX() + last->getContentSize().width, last->getPositionY()));
  });
}

// Page and button change together: the first page goes with the next button, the second with the
// previous one.
void BrightSummitActorNatureUI::showPage(bool second) {
  if (m_PageA != nullptr) m_PageA->setVisible(!second);
  if (m_PageB != nullptr) m_PageB->setVisible(second);
  if (m_Next != nullptr) m_Next->setVisible(!second);
  if (m_Prev != nullptr) m_Prev->setVisible(second);
}

void BrightSummitActorNatureUI::onBtnTouch(Ref* sender, Control::EventType event) {
  // The buttons are registered for this event alone, but the method is public and can be called
  // with others.
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // A node with neither tag plays the sound and leaves the page as it is.
  if (button->getTag() == NEXT_TAG) showPage(true);
  if (button->getTag() == PREV_TAG) showPage(false);
}
