/*
 * Lets the player choose a held scroll and a matching piece, shows what the forge costs, and sends
 * the request. init builds the nodes once, and later redraws change only text, pictures,
 * visibility and the grid's cells. A tap on the grid stores m_ScrollId and runs refresh, which
 * ends in refreshEquip; the picker's confirm callback stores m_PieceId and runs refreshEquip
 * alone. forge looks both ids up again before it sends, and the page clears itself when the
 * success message arrives, not when the request goes out.
 */
#include "inventory/SmeltMakeLayer.h"

#include <algorithm>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "inventory/SmeltPage.h"
#include "inventory/SelectEquipUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

// Wide enough for the shared grid's four columns of 170, which take 680.
constexpr float kViewWidth = 690.0f;
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kDarkRed(91, 0, 0, 255);
const Color4B kBrownOutline(63, 24, 3, 255);
const Color4B kCost(85, 40, 23, 255);
const Color4B kRedOutline(122, 23, 101, 255);
const char* const kHelp =
    "1.将合成卷放置在右边合成卷框里，集齐所有材料后就可以锻造出套装了\r\n2.原石不足可以分解橙色装备或者击败BOSS获得\r\n3.套装合成卷在组队副本里掉落";


// Decides what counts as a suit scroll, both for the grid and for SetSuitID. A prop without a
// config row is not one, so code working on filtered scrolls can rely on the row being there.
bool scrollFilter(const ItemInfo* item) {
  Dictionary* row = PropsManager::getBaseData(item->configId);
  return row != nullptr && configInt(row, "effect") == SmeltMakeLayer::SCROLL_EFFECT;
}

// Does nothing when the parent or the tagged child is missing. refresh relies on this when it
// loops over all four boxes, because m_ScrollBox has no name or shortage label.
void setShown(Node* parent, int tag, bool shown) {
  if (parent == nullptr) return;
  if (Node* child = parent->getChildByTag(tag)) child->setVisible(shown);
}

// Makes the label visible as well as changing its text, so a caller that wants it hidden must call
// setShown afterwards, not before.
void setText(Node* parent, int tag, const std::string& text) {
  if (parent == nullptr) return;
  if (auto* label = dynamic_cast<Label*>(parent->getChildByTag(tag))) {
    label->setString(text);
    label->setVisible(true);
  }
}

// Puts `frame` into `box` as its picture (tag 60), replacing the previous one.
void setPicture(Node* box, const std::string& frame, float scale) {
  if (box == nullptr) return;
  // The old picture goes first, even if the new frame then yields no sprite; otherwise repeated
  // choices would pile pictures up under one tag.
  if (Node* old = box->getChildByTag(SmeltMakeLayer::PICTURE_TAG)) old->removeFromParent();
  const Size size = box->getContentSize();
  if (Sprite* picture = NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), box)) {
    picture->setTag(SmeltMakeLayer::PICTURE_TAG);
    picture->setScale(scale);
  }
}

}  // namespace

// One config id can lie in several stacks, so stacks of 30 and 12 give 42. The sum is 64-bit.
int64_t SmeltMakeLayer::heldCount(int configId) {
  int64_t count = 0;
  for (const ItemInfo* stack : PropsManager::getItemInfos([configId](const ItemInfo* item) { return item->configId == configId; })) {
    count += stack->count;
  }
  return count;
}

// The null check has to come first, since the later checks read their limits from the row. Holding
// exactly the needed amount passes: with number2 = 5, four stones are refused and five are enough,
// and silver equal to number4 is accepted. The gem check asks for one gem, whatever the other
// numbers are.
std::string SmeltMakeLayer::forgeRefusal(const Dictionary* row, bool pieceChosen, int64_t silver) {
  if (row == nullptr) return "请选择套装！";
  if (!pieceChosen) return "请选择所需装备！";
  if (heldCount(RAW_STONE) < configInt(row, "number2")) return "原石数量不足！";
  if (heldCount(configInt(row, "number3")) <= 0) return "没有相应宝石";
  if (silver < configInt(row, "number4")) return "银两不足";
  return std::string();
}

SmeltMakeLayer* SmeltMakeLayer::create() { return createWithInit<SmeltMakeLayer>(); }

// Kind 1 selects the system font and any other value the title font. The label is centred on
// `position`, in the coordinates of `parent`.
Label* SmeltMakeLayer::addLabelThis(const std::string& text, const Vec2& position, const Color4B& colour, int size, int kind, Node* parent) {
  return NodeTool::addLabel(kind == 1 ? NodeTool::kSystemFont : NodeTool::kTitleFont, text, colour, size, Vec2(0.5f, 0.5f), position, parent);
}

bool SmeltMakeLayer::init() {
  if (!TabLayer::init()) return false;
  setName("SmeltMakeLayer");
  // Must run before the width and height are read, because it sets this node's content size. The
  // scale it returns stretches the vertical distances below; horizontal ones stay fixed.
  m_S = layoutSmeltPage(this);
  const float s = m_S;
  const float w = getContentSize().width;
  const float h = getContentSize().height;

  // When the frame yields no sprite, a plain 116 x 116 node takes its place, so that the labels
  // and placeholders below still have an owner to measure and attach to.
  auto box = [this](const char* frame, const Vec2& at) {
    Sprite* sprite = NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), at, this);
    return sprite != nullptr ? static_cast<Node*>(sprite) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), at, this);
  };
  // Negative heights put both lines under the box's bottom edge, the name at -14 and the shortage
  // at -38. They start hidden until refresh has something to say.
  auto labels = [this](Node* owner) {
    const Size size = owner->getContentSize();
    if (Label* name = addLabelThis("", Vec2(size.width / 2.0f, -14.0f), kWhite, 18, 1, owner)) {
      name->setTag(NAME_TAG);
      name->setVisible(false);
    }
    if (Label* shortage = addLabelThis("", Vec2(size.width / 2.0f, -38.0f), kRed, 18, 1, owner)) {
      shortage->setTag(SHORT_TAG);
      shortage->setVisible(false);
    }
  };
  // Shares its tag with the caption over the piece box, which lets refresh switch all four boxes
  // between empty and filled with one loop.
  auto placeholder = [](Node* owner, const char* frame) {
    const Size size = owner->getContentSize();
    if (Sprite* grey = NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), owner)) {
      grey->setTag(PLACEHOLDER_TAG);
    }
  };
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  m_PieceBox = box("rlSelectBg.png", Vec2(150, h - 200.0f * s));
  labels(m_PieceBox);
  const Size pieceSize = m_PieceBox->getContentSize();
  if (Label* caption = addLabelThis("装备", Vec2(pieceSize.width / 2.0f, pieceSize.height + 14.0f), kWhite, 20, 2, m_PieceBox)) {
    caption->setTag(PLACEHOLDER_TAG);
  }
  // The button sits inside the piece box and is resized by refreshEquip: small for the select
  // mark, larger for the picture of a chosen piece.
  m_Pick = createControlButton("imgSmeltSelect.png", nullptr, nullptr, this, handler, Size(53, 52), false, PICK_TAG, 1.0f, 1.0f);
  if (m_Pick != nullptr) {
    m_Pick->setPosition(Vec2(pieceSize.width / 2.0f, pieceSize.height / 2.0f));
    m_PieceBox->addChild(m_Pick);
  }
  m_ScrollBox = box("imgEquipBg5.png", Vec2(w - 150.0f, h - 200.0f * s));
  placeholder(m_ScrollBox, "juanzhouHui.png");
  m_StoneBox = box("imgEquipBg6.png", Vec2(150, h - 380.0f * s));
  placeholder(m_StoneBox, "yuanshiHui.png");
  labels(m_StoneBox);
  m_GemBox = box("imgEquipBg6.png", Vec2(w - 150.0f, h - 380.0f * s));
  placeholder(m_GemBox, "baoshiHui.png");
  labels(m_GemBox);

  // Keeps the cost row just above the grid's board. At s = 1 the board reaches from 8 to 234 and
  // this row is centred at 286.
  const float costY = 226.0f * s + 60.0f;
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "消耗：", kWhite, 26, Vec2(0, 0.5f), Vec2(60, costY), this)) {
    caption->enableOutline(kBrownOutline, 2);
  }
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(170, costY), this);
  m_Cost = NodeTool::addLabel(NodeTool::kTitleFont, "", kCost, 26, Vec2(0, 0.5f), Vec2(200, costY), this);
  if (ControlButton* forgeButton = createCaptionButton("btnBackgroundRed.png", "锻 造", 32, Size(160, 51), kRedOutline, FORGE_TAG, this, handler)) {
    forgeButton->setPosition(Vec2(w - 150.0f, costY));
    addChild(forgeButton);
  }

  // Anchored at its top edge, so it hangs down from that height. The scroll name and the bonus
  // lines are its children, so hiding the panel hides them together.
  m_SuitPanel = NodeTool::addNode(Size(w, 220.0f * s), Vec2(0.5f, 1), Vec2(w / 2.0f, h - 470.0f * s), this);
  const float panelTop = 220.0f * s;
  m_ScrollName = addLabelThis("", Vec2(w / 2.0f, panelTop - 10.0f), kDarkRed, 30, 2, m_SuitPanel);
  // At s = 1 the lines stand at 166, 132, 98, 64 and 30 inside the panel. Bonus 1 gets tag 200,
  // the same number as FORGE_TAG; the two do not meet, because the bonuses are looked up under
  // m_SuitPanel while the forge button is a child of the page.
  for (int k = 1; k <= 5; ++k) {
    if (Label* bonus = addLabelThis("", Vec2(w / 2.0f, panelTop - 20.0f - static_cast<float>(k) * 34.0f * s), kDarkRed, 22, 1, m_SuitPanel)) {
      bonus->setTag((k + 1) * BONUS_TAG_STEP);
    }
  }
  // The help title and text take up the same area as the suit panel. refresh shows either the help
  // or the panel, depending on whether a scroll is chosen.
  m_HelpTitle = NodeTool::addLabel(NodeTool::kTitleFont, "锻造说明", kWhite, 30, Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h - 480.0f * s), this);
  if (auto* title = dynamic_cast<Label*>(m_HelpTitle)) {
    title->enableOutline(kBrownOutline, 2);
    title->setTag(HELP_TITLE_TAG);
  }
  if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, kHelp, kDarkRed, 22, Vec2(0.5f, 1), Vec2(w / 2.0f, h - 505.0f * s), this)) {
    text->setDimensions(510, 160);
    text->setTag(HELP_TEXT_TAG);
    m_HelpText = text;
  }

  const float gridHeight = 210.0f * s;
  NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(20, 20, 1, 1), Size(kViewWidth, 226.0f * s), Vec2(0.5f, 0), Vec2(w / 2.0f, 8.0f), this);
  m_Scroll = ScrollView::create(Size(kViewWidth, gridHeight));
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2((w - kViewWidth) / 2.0f, 16.0f));
    addChild(m_Scroll);
    // The cells are placed in this container rather than in the page, so they move with scrolling.
    // refreshProps gives up early when it is null.
    m_Container = m_Scroll->getContainer();
  }
  // Both calls come last because they work on the nodes made above. With no scroll chosen yet,
  // refresh puts the page into its empty state, and refreshProps fills the grid.
  refresh();
  refreshProps();
  return true;
}

// Null covers three cases alike: nothing chosen, a scroll that is no longer held, and a scroll
// without a config row. Callers treat each as "no scroll".
Dictionary* SmeltMakeLayer::scrollRow() const {
  if (m_ScrollId == 0) return nullptr;
  const ItemInfo* scroll = PropsManager::getItemInfo(static_cast<long long>(m_ScrollId));
  return scroll != nullptr ? PropsManager::getBaseData(scroll->configId) : nullptr;
}

Node* SmeltMakeLayer::getCell(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Cells.size()) return nullptr;
  return m_Cells[static_cast<size_t>(index)];
}

// A held item that is not a suit scroll is refused too and leaves nothing chosen. The grid is not
// rebuilt, since choosing does not change what is held.
void SmeltMakeLayer::SetSuitID(int64_t itemId) {
  const ItemInfo* scroll = PropsManager::getItemInfo(static_cast<long long>(itemId));
  m_ScrollId = scroll != nullptr && scrollFilter(scroll) ? itemId : 0;
  m_PieceId = 0;
  refresh();
}

// Used after a successful forge. Unlike a plain change of choice, it also rebuilds the grid, so
// that the counts shown match the stacks now held.
void SmeltMakeLayer::reset() {
  m_ScrollId = 0;
  m_PieceId = 0;
  refresh();
  refreshProps();
}

// Rebuilds the grid from the props held now. m_Cells and m_ScrollIds grow in step, so one index
// means the same scroll in both, and the cell's tag carries that index for tapAt. Both lists are
// emptied with the old cells, so no pointer to a removed node is kept.
void SmeltMakeLayer::refreshProps() {
  if (m_Scroll == nullptr || m_Container == nullptr) return;
  for (Node* cell : m_Cells) cell->removeFromParent();
  m_Cells.clear();
  m_ScrollIds.clear();
  std::vector<ItemInfo*> scrolls = PropsManager::getItemInfos(scrollFilter);
  // Highest level first, with equal levels left in the order they were fetched: levels 40, 60, 40
  // become 60, 40, 40 with the two 40s not swapped.
  std::stable_sort(scrolls.begin(), scrolls.end(), [](const ItemInfo* a, const ItemInfo* b) {
    return configInt(PropsManager::getBaseData(a->configId), "level") > configInt(PropsManager::getBaseData(b->configId), "level");
  });
  const float view = m_Scroll->getViewSize().height;
  // The container is never lower than the view, so a few cells still start at the top. In a view
  // 210 high, five scrolls need two rows, 300 high, and the container goes to y = -90, which lines
  // its top up with the view's top; three scrolls need 150, so the height stays 210 and y is 0.
  const float height = std::max(view, smeltGridRowsHeight(scrolls.size()));
  m_Scroll->setContainerSize(Size(kViewWidth, height));
  m_Container->setPosition(Vec2(0, view - height));
  for (size_t i = 0; i < scrolls.size(); ++i) {
    const ItemInfo* scroll = scrolls[i];
    Dictionary* row = PropsManager::getBaseData(scroll->configId);
    const Vec2 position = smeltGridCellPosition(i, height);
    Sprite* frame = NodeTool::addSprite("imgGoodBg4.png", Vec2(0.5f, 0.5f), position, m_Container);
    Node* cell = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), position, m_Container);
    // tapAt subtracts the base again: the third cell has tag 1002 and gives index 2.
    cell->setTag(CELL_TAG_BASE + static_cast<int>(i));
    m_Cells.push_back(cell);
    m_ScrollIds.push_back(scroll->id);
    const Size size = cell->getContentSize();
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(scroll->count), kWhite, 18, Vec2(1, 0), Vec2(102, 6), cell);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), kWhite, 18, Vec2(0.5f, 1), Vec2(size.width / 2.0f, -10.0f), cell);
    if (Sprite* icon = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), cell)) {
      icon->setTag(CELL_TAG_BASE + static_cast<int>(i));
    }
  }
}

// Redraws everything that depends on the chosen scroll, in one of two states: empty, with
// placeholders and help, or chosen, with pictures, names, shortages and bonuses. An id that no
// longer resolves to a scroll is dropped here, so a scroll that has gone returns the page to the
// empty state.
void SmeltMakeLayer::refresh() {
  Dictionary* row = scrollRow();
  if (row == nullptr) m_ScrollId = 0;
  const bool chosen = row != nullptr;
  for (Node* owner : {m_PieceBox, m_StoneBox, m_GemBox, m_ScrollBox}) setShown(owner, PLACEHOLDER_TAG, !chosen);
  if (m_HelpTitle != nullptr) m_HelpTitle->setVisible(!chosen);
  if (m_HelpText != nullptr) m_HelpText->setVisible(!chosen);
  if (m_SuitPanel != nullptr) m_SuitPanel->setVisible(chosen);
  if (m_Pick != nullptr) {
    m_Pick->setVisible(chosen);
    m_Pick->setEnabled(chosen);
  }
  // The pictures are removed, not hidden, so that the placeholders shown above are not covered.
  // The early return matters because the rest of the method reads the row.
  if (!chosen) {
    for (Node* owner : {m_PieceBox, m_StoneBox, m_GemBox, m_ScrollBox}) {
      if (owner == nullptr) continue;
      if (Node* picture = owner->getChildByTag(PICTURE_TAG)) picture->removeFromParent();
      setShown(owner, NAME_TAG, false);
      setShown(owner, SHORT_TAG, false);
    }
    if (m_Cost != nullptr) m_Cost->setVisible(false);
    if (m_ScrollName != nullptr) m_ScrollName->setVisible(false);
    refreshEquip();
    return;
  }

  // Each suit owns a block of ids, suit x 100 plus the bonus number: suit 12 uses 1201 to 1205. A
  // suit with fewer bonuses has no row for the rest, and those lines are hidden.
  const int suit = configInt(row, "skillid");
  for (int k = 1; k <= 5; ++k) {
    auto* bonus = m_SuitPanel != nullptr ? dynamic_cast<Label*>(m_SuitPanel->getChildByTag((k + 1) * BONUS_TAG_STEP)) : nullptr;
    if (bonus == nullptr) continue;
    Dictionary* line = EquipManager::getSuitBaseData(suit * 100 + k);
    bonus->setVisible(line != nullptr);
    bonus->setString(line != nullptr ? configText(line, "describe") : std::string());
  }
  if (m_ScrollName != nullptr) {
    m_ScrollName->setString(configText(row, "name"));
    m_ScrollName->setVisible(true);
  }
  if (m_Cost != nullptr) {
    m_Cost->setString(std::to_string(configInt(row, "number4")));
    m_Cost->setVisible(true);
  }
  setPicture(m_ScrollBox, std::to_string(configInt(row, "icon")) + ".png", 1.1f);

  // number1 is the config id of the piece the scroll needs, the same field pick filters by. Until
  // a piece is chosen the box describes it by grade, colour and position.
  Dictionary* target = EquipManager::getBaseData(configInt(row, "number1"));
  setText(m_PieceBox, NAME_TAG,
          std::to_string(configInt(target, "grade")) + "级" + EquipManager::getColorName(configInt(target, "type")) +
              EquipManager::getPosiName(configInt(target, "position")));

  const int stones = configInt(row, "number2");
  setPicture(m_StoneBox, "10109.png", 1.0f);
  setText(m_StoneBox, NAME_TAG, "原石×" + std::to_string(stones));
  // setText shows the label, so the setShown after it must come second to hide it again when
  // enough stones are held. The gem box below follows the same order.
  setText(m_StoneBox, SHORT_TAG, "数量不足");
  setShown(m_StoneBox, SHORT_TAG, heldCount(RAW_STONE) < stones);

  const int gem = configInt(row, "number3");
  Dictionary* gemRow = PropsManager::getBaseData(gem);
  setPicture(m_GemBox, std::to_string(configInt(gemRow, "icon")) + ".png", 1.0f);
  setText(m_GemBox, NAME_TAG, configText(gemRow, "name"));
  setText(m_GemBox, SHORT_TAG, "数量不足");
  setShown(m_GemBox, SHORT_TAG, heldCount(gem) <= 0);
  // Has to come last: for a chosen piece it replaces the description written above with the
  // piece's name.
  refreshEquip();
}

// Redraws the piece box alone, which is enough after the picker closes. A piece that can no longer
// be found is forgotten here, and the button goes back to the select mark.
void SmeltMakeLayer::refreshEquip() {
  Dictionary* row = scrollRow();
  if (row != nullptr && m_Pick != nullptr) {
    const EquipInfo* piece = m_PieceId != 0 ? EquipManager::getEquipInfo(static_cast<long long>(m_PieceId), -1) : nullptr;
    if (piece == nullptr) m_PieceId = 0;
    Dictionary* target = EquipManager::getBaseData(configInt(row, "number1"));
    // The picture comes from the scroll's target row, not from the piece; the picker offers pieces
    // with that very config id, so both name the same equipment.
    const std::string frame = piece != nullptr ? std::to_string(configInt(target, "icon")) + ".png" : std::string("imgSmeltSelect.png");
    if (Scale9Sprite* picture = Scale9Sprite::createWithSpriteFrameName(frame)) m_Pick->setBackgroundSpriteForState(picture, Control::State::NORMAL);
    m_Pick->setPreferredSize(piece != nullptr ? Size(92, 92) : Size(53, 52));
    if (piece != nullptr) setText(m_PieceBox, NAME_TAG, configText(target, "name"));
  }
  setShown(m_PieceBox, SHORT_TAG, false);
}

// The cell pulses before its scroll is compared, so tapping the chosen scroll again still gives
// feedback.
void SmeltMakeLayer::tapAt(const Vec2& world) {
  if (!isVisible()) return;
  // Passes a test that accepts a cell when its displayed opacity is above 200.
  Node* tapped = GridTap::cellAt(m_Scroll, m_Container, m_Cells, world, [](Node* cell) { return cell->getDisplayedOpacity() > 200; });
  if (tapped == nullptr) return;
  GridTap::pulse(tapped);
  const int index = tapped->getTag() - CELL_TAG_BASE;
  if (index < 0 || static_cast<size_t>(index) >= m_ScrollIds.size()) return;
  const int64_t id = m_ScrollIds[static_cast<size_t>(index)];
  // Returning here keeps the chosen piece; going on would clear it although the scroll has not
  // changed. A different scroll does clear it, since it may need another piece.
  if (id == m_ScrollId) return;
  m_ScrollId = id;
  m_PieceId = 0;
  refresh();
}

// Offers the pieces whose config id the scroll asks for. The wanted id is captured by value
// because the filter outlives this call.
void SmeltMakeLayer::pick() {
  Dictionary* row = scrollRow();
  if (row == nullptr) return;
  const int wanted = configInt(row, "number1");
  SelectEquipUI* picker = SelectEquipUI::create([wanted](const EquipInfo* piece) { return piece->configId == wanted; }, {}, 1,
                                                SelectEquipUI::Order(), true);
  if (picker == nullptr) return;
  picker->show();
  // The callback runs later, so it holds a counted reference that keeps this page alive. The
  // picker is captured as a plain pointer: it owns the callback, and a counted reference to itself
  // would form a cycle.
  RefPtr<SmeltMakeLayer> self(this);
  SelectEquipUI* shown = picker;
  picker->onConfirm = [self, shown] {
    // The ids live in the picker, so they are copied out before it is told to close.
    const std::vector<long long> chosen = shown->chosenIds;
    shown->closeLayer();
    const EquipInfo* piece = chosen.empty() ? nullptr : EquipManager::getEquipInfo(chosen.front(), -1);
    // Confirming with nothing selected, or with a piece that has since gone, clears the choice.
    self->m_PieceId = piece != nullptr ? piece->id : 0;
    self->refreshEquip();
  };
}

// An empty refusal proves that both the row and the piece were found. The row in turn was reached
// through the scroll, so the scroll is there to be read below. Without a current player the silver
// counts as 0.
void SmeltMakeLayer::forge() {
  Dictionary* row = scrollRow();
  const EquipInfo* piece = m_PieceId != 0 ? EquipManager::getEquipInfo(static_cast<long long>(m_PieceId), -1) : nullptr;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const std::string refusal = forgeRefusal(row, piece != nullptr, player != nullptr ? player->values[0] : 0);
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return;
  }
  const ItemInfo* scroll = PropsManager::getItemInfo(static_cast<long long>(m_ScrollId));
  auto request = std::make_unique<ReqDuanZaoEquipMessage>();
  // The two fields are different kinds of id: the piece is named by its own id, the scroll by its
  // config id and not by the item id in m_ScrollId.
  request->equipId = piece->id;
  request->scrollPropId = scroll->configId;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

// Both buttons arrive here and are told apart by tag.
void SmeltMakeLayer::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  if (node->getTag() == PICK_TAG) {
    pick();
  } else if (node->getTag() == FORGE_TAG) {
    forge();
  }
}

// Registers the grid's touch listener and the two answer handlers; onExit undoes all of it.
void SmeltMakeLayer::onEnter() {
  TabLayer::onEnter();
  m_GridTap.listen(this, m_Container, [this] { return isActivited(); }, [this](const Vec2& world) { tapAt(world); });
  // Success messages carry a kind and are acted on here only while this tab is active. Any kind
  // other than SUCCESS_KIND is logged and leaves the choices alone.
  m_Handlers.add(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* res = dynamic_cast<ResSucceedMessage*>(message);
    if (res == nullptr || !isActivited()) return;
    if (res->tag == SUCCESS_KIND) {
      reset();
    } else {
      log("unknow success tag:%d,SmeltMakeLayer", res->tag);
    }
  }, m_Handlers.key() + "opDuanZhaosuccess"));
  // A failure shows a tip and changes nothing else, so scroll and piece stay chosen for another
  // try.
  m_Handlers.add(MessageHandle(ResFailureMessage::_ID, [this](Message*) {
    if (isActivited()) MessageTip::ShowNotice("操作失败");
  }, m_Handlers.key() + "opDuanZhaofail"));
}

// The handlers and the touch listener capture this page, so they are taken down before the base
// class finishes leaving.
void SmeltMakeLayer::onExit() {
  m_Handlers.removeAll();
  m_GridTap.stop(this);
  TabLayer::onExit();
}
