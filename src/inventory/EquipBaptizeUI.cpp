/*
 * Rerolls the unlocked attribute lines of one piece of equipment, working on its own copy of it.
 * In state 0 the player ticks lines to keep, which takes their types out of m_Reroll and raises
 * the price, and sends a roll. The answer fills m_Pending and moves to state 1, where the new
 * lines stand beside the old ones until the player chooses. Keeping the old drops them locally;
 * taking the new asks the server, and its success reloads the piece. Each change of state ends in
 * refreshData, which rebuilds the row lists that buildShownRows draws from while scrolling.
 */
#include "inventory/EquipBaptizeUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "hub/model/ActivityManager.h"
#include "inventory/model/EquipManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const Color4B kLine(130, 84, 54, 255);
const Color4B kLock(221, 27, 27, 255);
const Color4B kNew(11, 143, 70, 255);
const Color4B kRules(94, 46, 25, 255);
const Color4B kGreen(35, 153, 35, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kOutline(23, 57, 125, 255);

// A row takes its height plus the gap, 60 for a locked line and 76 for an unlocked one.
// refreshData sizes the list with these steps and buildShownRows places the rows with them, so the
// two must agree.
constexpr float kViewWidth = 560.0f;
constexpr float kViewHeight = 478.0f;
constexpr float kGap = 20.0f;
constexpr float kLockedHeight = 40.0f;
constexpr float kUnlockedHeight = 56.0f;
constexpr int kTickTag = 1;

// The display name of an attribute type, and whether its value is written with a percent sign.
struct AnjinName {
  int id;
  const char* name;
  bool percent;
};
const AnjinName kNames[] = {
    {5, "力量", false}, {6, "体质", false}, {7, "智力", false}, {8, "耐力", false}, {9, "气血", false},
    {10, "气血回复", false}, {11, "法力", false}, {12, "法力回复", false}, {13, "攻击", false}, {14, "防御", false},
    {15, "内力", false}, {16, "格挡", false}, {17, "命中", false}, {18, "闪避", false}, {19, "暴击", false},
    {20, "韧性", false}, {21, "速度", false}, {22, "攻击加成", true}, {23, "内力加成", true}, {24, "气血加成", true},
    {25, "法力加成", true}, {26, "命中率", true}, {27, "闪避率", true}, {28, "暴击率", true}, {78, "封印抗性", true},
    {79, "封印命中", true}, {80, "毒抗性", true}, {81, "毒精通", true}, {82, "力量强化百分比", true},
    {83, "智力强化百分比", true}, {84, "体质强化百分比", true}, {85, "耐力强化百分比", true}, {86, "反震加强", true},
    {87, "保命几率", true}, {88, "驱散几率", true}, {89, "震慑属性", true}, {94, "连击概率", true},
    {105, "徒手伤害增加", true}, {106, "徒手伤害减免", true}, {107, "兵器伤害增加", true}, {108, "兵器伤害减免", true},
    {109, "内功伤害增加", true}, {110, "内功伤害减免", true}, {111, "奇术伤害增加", true}, {112, "奇术伤害减免", true},
    {113, "火属性精通", false}, {114, "火属性抗性", false}, {115, "火属性伤害加成", true}, {116, "普攻吸血", true},
    {117, "抗反弹伤害", true}, {118, "反弹伤害", true}, {119, "抗暴击", true},
};

// The longest prefix of at most `bytes` bytes that ends on a character boundary.
std::string cutToBytes(const std::string& text, size_t bytes) {
  // The text is taken apart into whole characters first, so a multi-byte one is either copied
  // complete or left out.
  std::vector<std::string> characters;
  Tool::utf8_to_charset(text, characters);
  std::string out;
  for (const std::string& character : characters) {
    // The first character that does not fit ends the copy, even if a shorter one follows. With a
    // limit of 40 bytes, thirteen characters of 3 bytes fit and make 39.
    if (out.size() + character.size() > bytes) break;
    out += character;
  }
  return out;
}

// Without a current player the gold counts as 0, so a roll with a price above 0 is refused.
int playerGold() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[1] : 0;
}

bool contains(const std::vector<int16_t>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

EquipBaptizeUI* EquipBaptizeUI::create(const EquipInfo* piece) { return platform::createWithInit<EquipBaptizeUI>(piece); }

Node* EquipBaptizeUI::getBackground() { return NodeTool::createCentredPopupBoard(); }

Node* EquipBaptizeUI::getTitle() { return Sprite::createWithSpriteFrameName("xilian_title.png"); }

// Twice the grade, plus a surcharge for one or two kept lines. At least one line must be rerolled
// and the rules text allows three unlocked lines, so 0 to 2 are the counts to expect; others add
// nothing. Grade 35 with one line kept costs 70 + 30 = 100.
int EquipBaptizeUI::price(int grade, int kept, int discountPercent) {
  int total = 2 * grade;
  if (kept == 1) total += 30;
  if (kept == 2) total += 80;
  // The server charges by this single-precision product.
  if (discountPercent >= 1 && discountPercent <= 100) {
    // The percentage is the share to pay, and the cast cuts the fraction: 70 at 75 percent is 52.5
    // and costs 52. Rounding, or computing in integers or doubles, could differ from the server's
    // charge by one.
    total = static_cast<int>(static_cast<float>(total) * (static_cast<float>(discountPercent) / 100.0f));
  }
  return total;
}

// Returns the share of the price to pay, 1 to 100, or 0 for no discount. Text that is not a number
// becomes 0 through atoi and so means no discount too.
int EquipBaptizeUI::activityDiscount() {
  const Activity* activity = ActivityManager::getActivity(DISCOUNT_ACTIVITY);
  if (activity == nullptr) return 0;
  const int percent = std::atoi(activity->texts[10].c_str());
  return percent >= 1 && percent <= 100 ? percent : 0;
}

// The first text is the name with its value, the second the maximum. Type 26 with value 5 and
// maximum 10 gives "命中率+5%" and "(最大：10%)". A null line or a type missing from kNames gives a bare
// "+" and no maximum.
std::pair<std::string, std::string> EquipBaptizeUI::getAnjinAttStr(const AnJinAtt* line) {
  if (line == nullptr) return {"+", ""};
  for (const AnjinName& entry : kNames) {
    if (entry.id != line->type) continue;
    if (entry.percent) {
      return {std::string(entry.name) + "+" + std::to_string(line->value) + "%", "(最大：" + std::to_string(line->maxValue) + "%)"};
    }
    return {std::string(entry.name) + "+" + std::to_string(line->value), "(最大：" + std::to_string(line->maxValue) + ")"};
  }
  return {"+", ""};
}

std::string EquipBaptizeUI::getKongfuGroupStr(const KungFuAndEquip* bonus) {
  if (bonus == nullptr) return std::string();
  // The group's row is its number times 100, so group 12 reads row 1200. The product is formed in
  // 64 bits and checked before it is narrowed; out of range, the name stays empty.
  const int64_t rowId = static_cast<int64_t>(bonus->kungfuGroup) * 100;
  std::string name;
  if (rowId >= INT32_MIN && rowId <= INT32_MAX) name = configText(SkillManager::getBaseData(static_cast<int>(rowId)), "name");
  // Without the level suffix (4 bytes), at most 40 bytes, never splitting a character.
  name = cutToBytes(name, std::min<size_t>(name.size() > 4 ? name.size() - 4 : 0, 40));
  Dictionary* kind = EquipManager::getAnjinBaseData(bonus->kind);
  // Kinds 10 to 12 are written as plain amounts, the others as percentages.
  const bool plain = bonus->kind >= 10 && bonus->kind <= 12;
  return "释放" + name + "后增加" + configText(kind, "describe") + std::to_string(bonus->value) + (plain ? "" : "%") +
         configText(kind, "describe2");
}

bool EquipBaptizeUI::init(const EquipInfo* piece) {
  // The null test comes first, because everything after it reads the piece.
  if (piece == nullptr || !PopUI::init()) return false;
  // The popup keeps a clone, so its rows can point into lines it owns; onKept replaces it with a
  // fresh one.
  m_Piece = piece->clone();
  // Every close tells the details popup to redraw.
  m_ClosedByAction = true;
  m_CloseButtonCloses = false;
  auto buttons = [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); };
  // The base class's close button is given this popup's tag and handler, so that it ends in
  // closeLayer through onButtonClick.
  if (m_CloseButton != nullptr) {
    m_CloseButton->setTag(CLOSE_TAG);
    m_CloseButton->setVisible(true);
    m_CloseButton->setPosition(m_CloseButton->getPosition() + Vec2(20, 20));
    m_CloseButton->addTargetWithActionForControlEvents(this, buttons, Control::EventType::TOUCH_UP_INSIDE);
  }
  // All unlocked lines start out marked for rerolling, so no box is ticked and the first price has
  // no surcharge.
  for (const auto& line : m_Piece->anjinAttrs) {
    if (line != nullptr && line->locked != 1) m_Reroll.push_back(line->type);
  }
  const Size size = getSize();
  // Content is laid out from the board's bottom-left corner.
  Node* board = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), nullptr);
  addChild(board, true);
  const float cx = size.width / 2.0f;
  Node* panel = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(580, 560), Vec2(0.5f, 1.0f), Vec2(cx, size.height - 95.0f), nullptr);
  if (panel == nullptr) panel = NodeTool::addNode(Size(580, 560), Vec2(0.5f, 1.0f), Vec2(cx, size.height - 95.0f), nullptr);
  board->addChild(panel);
  NodeTool::addScale9Sprite("imgBg27.png", Rect(23, 57, 1, 1), Size(570, 550), Vec2(0.5f, 0.5f), Vec2(290, 280), panel);
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "属性详情", kWhite, 32, Vec2(0.5f, 0.5f), Vec2(290, 525), panel)) {
    caption->enableOutline(Color4B(0, 0, 0, 255), 2);
  }
  m_Scroll = ScrollView::create(Size(kViewWidth, kViewHeight));
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2(10, 10));
    // As delegate the popup hears of scrolling and can draw the rows that come near the window.
    m_Scroll->setDelegate(this);
    panel->addChild(m_Scroll);
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "说明", kLock, 26, Vec2(0, 0.5f), Vec2(45, 320), board);
  if (Label* rules = NodeTool::addLabel(NodeTool::kSystemFont,
                                        "1.只有未锁定的属性才可以进行洗练。\n2.洗练时有几率会额外增加一条属性，装备最多有3条未锁定属性。\n3.勾选的属性不会被洗走。",
                                        kRules, 22, Vec2(0, 1), Vec2(45, 300), board)) {
    rules->setDimensions(570, 120);
  }
  // The cost row and the decision row lie in the same place. refreshData shows the first in state
  // 0 and the second in state 1.
  m_CostRow = NodeTool::addNode(Size(size.width, 100), Vec2(0, 0), Vec2(0, 50), board);
  float x = 40.0f;
  NodeTool::addLabel(NodeTool::kSystemFont, "本次洗练花费：", kGreen, 24, Vec2(0, 0.5f), Vec2(x, 50), m_CostRow);
  x += 170.0f;
  if (const int discount = activityDiscount()) {
    char tenths[32];
    // The caption counts in tenths: 85 percent is printed as "8.500000", of which the first three
    // characters, "8.5", are shown.
    std::snprintf(tenths, sizeof tenths, "%f", static_cast<float>(discount) / 10.0f);
    NodeTool::addLabel(NodeTool::kSystemFont, "活动：" + std::string(tenths).substr(0, 3) + "折", kLock, 22, Vec2(0.5f, 0.5f), Vec2(x, 85),
                       m_CostRow);
  }
  NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0.5f, 0.5f), Vec2(x, 50), m_CostRow);
  // The text is a placeholder; refreshData at the end of init sets the real price.
  m_PriceLabel = NodeTool::addLabel(NodeTool::kSystemFont, "X1111", kGreen, 24, Vec2(0, 0.5f), Vec2(x + 25.0f, 50), m_CostRow);
  if (ControlButton* roll = createCaptionButton("btnBackgroundBlue.png", "洗  练", 32, Size(189, 70), kOutline, BAPTIZE_TAG, this, buttons)) {
    roll->setPosition(Vec2(size.width - 130.0f, 50));
    m_CostRow->addChild(roll);
  }
  m_DecisionRow = NodeTool::addNode(Size(size.width, 100), Vec2(0, 0), Vec2(0, 50), board);
  m_DecisionRow->setVisible(false);
  if (ControlButton* old = createCaptionButton("btnBackgroundBlue.png", "保留原属性", 30, Size(200, 70), kOutline, KEEP_OLD_TAG, this, buttons)) {
    old->setPosition(Vec2(cx - 150.0f, 50));
    m_DecisionRow->addChild(old);
  }
  if (ControlButton* now = createCaptionButton("btnBackgroundRed.png", "替换原属性", 30, Size(200, 70), Color4B(122, 23, 101, 255), KEEP_NEW_TAG,
                                               this, buttons)) {
    now->setPosition(Vec2(cx + 150.0f, 50));
    m_DecisionRow->addChild(now);
  }
  // This comes last because it fills the scroll view, the price label and the two bottom rows made
  // above.
  refreshData();
  return true;
}

Node* EquipBaptizeUI::getList() const { return m_Scroll != nullptr ? m_Scroll->getContainer() : nullptr; }

// Rebuilds everything derived from m_Piece, m_Pending and m_Reroll. m_UnlockedRows and
// m_PendingRows hold bare pointers into the first two, so this must run after either is replaced
// or cleared and before rows are drawn again.
void EquipBaptizeUI::refreshData() {
  m_LockedRows.clear();
  m_UnlockedRows.clear();
  m_PendingRows.clear();
  int unlockedRows = 0;
  for (const auto& line : m_Piece->anjinAttrs) {
    if (line != nullptr && line->locked == 1) {
      m_LockedRows.push_back(getAnjinAttStr(line.get()).first);
    } else {
      ++unlockedRows;
      if (line != nullptr) m_UnlockedRows.push_back(line.get());
    }
  }
  // Counted before the bonus texts join m_LockedRows; taken afterwards, the bonuses would enter
  // the height twice.
  const int lockedRows = static_cast<int>(m_LockedRows.size());
  const int bonusRows = static_cast<int>(m_Piece->kungfuBonuses.size());
  for (const auto& bonus : m_Piece->kungfuBonuses) {
    if (bonus != nullptr) m_LockedRows.push_back(getKongfuGroupStr(bonus.get()));
  }
  for (const auto& line : m_Pending) {
    if (line != nullptr && line->locked == 0) m_PendingRows.push_back(line.get());
  }
  // The kept count is worked out afresh as the unlocked lines whose type is not marked for
  // rerolling, so the value it had before does not matter.
  const std::unordered_set<int16_t> rerolled(m_Reroll.begin(), m_Reroll.end());
  m_Kept = 0;
  for (const AnJinAtt* line : m_UnlockedRows) {
    if (rerolled.count(line->type) == 0) ++m_Kept;
  }
  // Four locked lines, two bonuses and three unlocked lines need 6 x 60 + 3 x 76 + 20 = 608. A
  // shorter list is raised to the view's 478, so that its rows begin at the top of the view.
  m_ListHeight = std::max(kViewHeight, (lockedRows + bonusRows) * (kLockedHeight + kGap) + unlockedRows * (kUnlockedHeight + kGap) + kGap);
  if (m_Scroll != nullptr) m_Scroll->setContainerSize(Size(kViewWidth, m_ListHeight));
  // Forgetting the drawn block forces a rebuild. Otherwise buildShownRows would return early when
  // the window has not moved and leave the old rows on screen.
  m_ShownBlock = kNothingShown;
  buildShownRows();
  if (m_CostRow != nullptr) m_CostRow->setVisible(m_State == 0);
  if (m_DecisionRow != nullptr) m_DecisionRow->setVisible(m_State == 1);
  setPrice();
}

void EquipBaptizeUI::scrollViewDidScroll(ScrollView* /*view*/) { buildShownRows(); }

// Draws just the rows near the window, measured from the list's bottom edge. It is called both on
// scrolling and from refreshData, and returns without work while the block stays the same.
void EquipBaptizeUI::buildShownRows() {
  Node* list = getList();
  if (list == nullptr) return;
  // The rows within a view's height of the window, in steps of a view's height so that scrolling
  // rebuilds them only as the window moves a step.
  const float block = std::floor((-m_Scroll->getContentOffset().y - kViewHeight) / kViewHeight);
  if (block == m_ShownBlock) return;
  m_ShownBlock = block;
  const float snappedBottom = block * kViewHeight;
  // The band is four view heights: the window, at least one full height on either side, and the
  // slack from snapping. For block 1 it runs from 478 to 2390, around a window from 956 to 1434.
  const float snappedTop = snappedBottom + 4.0f * kViewHeight;
  // The rows of a column starting at `top`, each `step` high, that reach into the band.
  auto rowsInBand = [&](float top, float step, size_t count) {
    // Row k starts at top - k x step. With top 2500, step 60 and a band from 0 to 1912, first is 9
    // and last is 42, so rows 9 to 42 are drawn if there are that many.
    const float first = std::floor((top - snappedTop) / step);
    const float last = std::ceil((top - snappedBottom) / step);
    // The sign is tested before the cast, since converting a negative float to size_t is
    // undefined.
    const size_t from = first > 0.0f ? static_cast<size_t>(first) : 0;
    const size_t to = last > 0.0f ? std::min(count, static_cast<size_t>(last) + 1) : 0;
    // If the whole column lies above the band, `to` would fall below `from`; raising it gives an
    // empty range.
    return std::make_pair(from, std::max(from, to));
  };
  list->removeAllChildren();
  const float lockedStep = kLockedHeight + kGap;
  const float unlockedStep = kUnlockedHeight + kGap;
  const float listTop = m_ListHeight - kGap;
  const auto locked = rowsInBand(listTop, lockedStep, m_LockedRows.size());
  for (size_t k = locked.first; k < locked.second; ++k) {
    const float top = listTop - static_cast<float>(k) * lockedStep;
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, m_LockedRows[k], kLine, 22, Vec2(0, 1), Vec2(101, top), list)) {
      label->setDimensions(450, 0);
    }
    NodeTool::addLayerColor(Color4B(130, 84, 54, 120), 520, 1, Vec2(20, top - kLockedHeight - kGap / 2.0f), list);
    NodeTool::addLabel(NodeTool::kTitleFont, "【锁】", kLock, 32, Vec2(0.5f, 0.5f), Vec2(50, top - kLockedHeight / 2.0f), list);
  }
  // The unlocked rows begin below all locked ones, the bonus texts included, since these were
  // added to m_LockedRows.
  const float unlockedTop = listTop - static_cast<float>(m_LockedRows.size()) * lockedStep;
  auto ticks = [this](Ref* sender, Control::EventType event) { onCheckBoxClick(sender, event); };
  const auto unlocked = rowsInBand(unlockedTop, unlockedStep, m_UnlockedRows.size());
  for (size_t k = unlocked.first; k < unlocked.second; ++k) {
    const AnJinAtt* line = m_UnlockedRows[k];
    const float top = unlockedTop - static_cast<float>(k) * unlockedStep;
    const auto texts = getAnjinAttStr(line);
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, texts.first, kLine, 22, Vec2(0, 1), Vec2(101, top), list)) label->setDimensions(200, 0);
    NodeTool::addLabel(NodeTool::kSystemFont, texts.second, kLine, 16, Vec2(0, 1), Vec2(101, top - 30.0f), list);
    if (ControlButton* box = createControlButton("imgHookBox03.png", nullptr, nullptr, this, ticks, Size(52, 52), false,
                                                 TICK_BOX_TAG_BASE + line->type, 1, 1)) {
      box->setPosition(Vec2(50, top - kUnlockedHeight / 2.0f));
      list->addChild(box);
      if (Sprite* tick = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(26, 26), box)) {
        tick->setTag(kTickTag);
        // A tick means the line is kept. Its state is read from m_Reroll each time, so a box that
        // was removed by scrolling comes back as the player left it.
        tick->setVisible(!contains(m_Reroll, line->type));
      }
    }
  }
  // The new lines use the top and step of the unlocked ones, so each stands to the right of the
  // old line with the same index.
  const auto pending = rowsInBand(unlockedTop, unlockedStep, m_PendingRows.size());
  for (size_t k = pending.first; k < pending.second; ++k) {
    const float top = unlockedTop - static_cast<float>(k) * unlockedStep;
    NodeTool::addSprite("spWugongPoint.png", Vec2(0.5f, 0.5f), Vec2(320, top - 12.0f), list);
    NodeTool::addLabel(NodeTool::kSystemFont, getAnjinAttStr(m_PendingRows[k]).first, kNew, 22, Vec2(0, 1), Vec2(350, top), list);
  }
}

// Grade and discount are read again on each call, so only m_Kept has to be right beforehand. The
// result is also what the gold check before a roll uses.
void EquipBaptizeUI::setPrice() {
  m_Price = price(configInt(EquipManager::getBaseData(m_Piece->configId), "grade"), m_Kept, activityDiscount());
  if (m_PriceLabel != nullptr) m_PriceLabel->setString("X" + std::to_string(m_Price));
}

void EquipBaptizeUI::onCheckBoxClick(Ref* sender, Control::EventType /*event*/) {
  auto* box = dynamic_cast<Node*>(sender);
  // Ticks are frozen while a result awaits its decision: taking the new lines looks up the
  // rerolled places through m_Reroll, which must still match the roll.
  if (box == nullptr || m_Closing || m_State != 0) return;
  SoundHelper::playBtnEffect();
  const int16_t id = static_cast<int16_t>(box->getTag() - TICK_BOX_TAG_BASE);
  Node* tick = box->getChildByTag(kTickTag);
  const bool rerolled = contains(m_Reroll, id);
  // The last line marked for rerolling cannot be ticked, so a roll is not sent with an empty list.
  if (rerolled && m_Reroll.size() == 1) {
    MessageTip::Show("至少有一条属性需要洗练！", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (rerolled) {
    // find cannot return end() here, because contains has just found the id; erasing end() would
    // be undefined.
    m_Reroll.erase(std::find(m_Reroll.begin(), m_Reroll.end(), id));
    ++m_Kept;
  } else {
    m_Reroll.push_back(id);
    --m_Kept;
  }
  // `rerolled` is the state before the click, so a line that was to be rerolled now shows its tick
  // as kept.
  if (tick != nullptr) tick->setVisible(rerolled);
  setPrice();
}

void EquipBaptizeUI::onButtonClick(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr || m_Closing) return;
  SoundHelper::playBtnEffect();
  switch (node->getTag()) {
    case BAPTIZE_TAG: {
      if (m_State != 0) return;
      // Gold equal to the price is enough. The check spares a request that could not be paid.
      if (playerGold() < m_Price) {
        MessageTip::Show("元宝不够了！", MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
      auto request = std::make_unique<ReqXiLianAnJinMessage>();
      request->equipId = m_Piece->id;
      request->attrTypes = m_Reroll;
      // The state does not change here; the handler from onEnter calls onRolled when the new lines
      // arrive.
      m_Roll.send(std::move(request), AwaitedAnswer().answer(ResXiLianAttsMessage::_ID));
      return;
    }
    case KEEP_NEW_TAG: {
      if (m_State != 1) return;
      auto request = std::make_unique<ReqXiLianYesOrNoMessage>();
      request->accept = 1;
      if (!m_Keep.send(std::move(request), AwaitedAnswer().success(SUCCESS_KIND))) return;
      // The new lines may have other types, so the rerolled places are remembered by index while
      // the old piece is still at hand. With types 9 and 13 at indexes 1 and 2 and 13 rerolled,
      // index 2 is stored.
      m_Positions.clear();
      for (size_t i = 0; i < m_Piece->anjinAttrs.size(); ++i) {
        const AnJinAtt* line = m_Piece->anjinAttrs[i].get();
        if (line != nullptr && line->locked != 1 && contains(m_Reroll, line->type)) m_Positions.push_back(i);
      }
      return;
    }
    // Refusing needs no message: the new lines are dropped and the old ones shown again. m_Reroll
    // is left alone, so the player's ticks survive.
    case KEEP_OLD_TAG:
      if (m_State != 1) return;
      if (m_Scroll != nullptr) m_Scroll->setContentOffsetInDuration(m_Scroll->minContainerOffset(), 1.0f);
      m_Pending.clear();
      m_State = 0;
      m_Kept = 0;
      refreshData();
      return;
    case CLOSE_TAG: closeLayer(); return;
    default: return;
  }
}

void EquipBaptizeUI::onRolled(const std::vector<std::unique_ptr<AnJinAtt>>& lines) {
  m_Pending.clear();
  for (const auto& line : lines) {
    // The lines belong to the message, so they are cloned to outlive it.
    if (line != nullptr) m_Pending.push_back(line->clone());
  }
  m_State = 1;
  refreshData();
  // The unlocked rows are at the bottom of the list, so it glides there to bring the new lines
  // into view. The two decisions glide back to the top.
  if (m_Scroll != nullptr) m_Scroll->setContentOffsetInDuration(m_Scroll->maxContainerOffset(), 1.0f);
}

void EquipBaptizeUI::onKept() {
  m_Pending.clear();
  // If the store no longer has the piece, the old copy stays and the popup goes on with it.
  if (const EquipInfo* stored = EquipManager::getEquipInfo(m_Piece->id, -1)) m_Piece = stored->clone();
  // The same places roll again next time; a place the piece no longer has is dropped.
  m_Reroll.clear();
  for (size_t position : m_Positions) {
    if (position >= m_Piece->anjinAttrs.size()) continue;
    const AnJinAtt* line = m_Piece->anjinAttrs[position].get();
    // The type now at a remembered place is marked: if index 2 changed from 13 to 19, type 19
    // rolls next. Locked lines and types already listed are left out.
    if (line != nullptr && line->locked != 1 && !contains(m_Reroll, line->type)) m_Reroll.push_back(line->type);
  }
  // When no remembered place can be used, all unlocked lines are marked as in init, since a roll
  // needs at least one.
  if (m_Reroll.empty()) {
    for (const auto& line : m_Piece->anjinAttrs) {
      if (line != nullptr && line->locked != 1) m_Reroll.push_back(line->type);
    }
  }
  m_State = 0;
  m_Kept = 0;
  if (m_Scroll != nullptr) m_Scroll->setContentOffsetInDuration(m_Scroll->minContainerOffset(), 1.0f);
  MessageTip::Show("洗练成功！", MessageTip::NOTICE_COLOR, 1.0f);
  refreshData();
}

void EquipBaptizeUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResXiLianAttsMessage::_ID, [this](Message* message) {
    if (auto* rolled = dynamic_cast<ResXiLianAttsMessage*>(message)) onRolled(rolled->lines);
  }, uniqueKey("ResXiLian")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* done = dynamic_cast<ResSucceedMessage*>(message);
    // The success message is shared with other actions, so its tag has to match before the piece
    // is reloaded.
    if (done != nullptr && done->tag == SUCCESS_KIND) onKept();
  }, uniqueKey("ResXiLianSuccess")));
}

// Setting the flag first makes a repeated close return at once and turns later clicks away in both
// touch handlers.
void EquipBaptizeUI::closeLayer() {
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}
