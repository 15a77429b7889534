/*
 * Draws tokens and prop stacks as one scrolling grid and turns a tap on a cell into a token popup
 * or an item action. refresh() copies both stores into flat entries and two id lists, then
 * fillCells() builds nodes for the rows near the view and runs again on every scroll. A cell's tag
 * carries its grid index, which is how tapAt() finds the id behind a node. onEnter() draws the
 * grid before it starts the touch and message handlers, and onExit() takes those handlers away.
 */
#include "inventory/BackpackGoodsUI.h"

#include <algorithm>
#include <cmath>

#include "core/ConfigTable.h"
#include "inventory/EquipScene.h"
#include "inventory/PropActions.h"
#include "inventory/model/PropsManager.h"
#include "inventory/model/TokenManager.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/SummitMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneChange.h"
#include "uikit/PopUI.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

constexpr float kViewWidth = 630.0f;
// Window height at which the layout factor m_K comes out as exactly 1.
constexpr float kDesignHeight = 1280.0f;
// Space left free below the page: it lowers the page's height and is also the page's y position.
constexpr float kBottom = 110.0f;
const Color4B kWhite(255, 255, 255, 255);
const Color4B kHeader(65, 16, 8, 255);
const Color4B kHeaderOutline(248, 201, 133, 255);


}  // namespace

BackpackGoodsUI* BackpackGoodsUI::create() { return createWithInit<BackpackGoodsUI>(); }

// The order of the tests matters: a token never reaches the table, and the two listed ids get
// their frame whatever their effect is. Any other prop gets imgGoodBg5.png for effect 20 and
// imgGoodBg4.png otherwise.
const char* BackpackGoodsUI::cellFrame(int configId, bool token) {
  if (token) return "imgGoodBg4.png";
  if (configId == 21100) return "imgGoodBg3.png";
  if (configId == 21102) return "imgGoodBg5.png";
  return configInt(PropsManager::getBaseData(configId), "effect") == 20 ? "imgGoodBg5.png" : "imgGoodBg4.png";
}

bool BackpackGoodsUI::init() {
  if (!TabLayer::init()) return false;
  const Size window = Director::getInstance()->getWinSize();
  const float bars = static_cast<float>(SceneTitleBar::Height + TabUIBar::Height);
  const float height = window.height - bars - kBottom;
  setContentSize(Size(window.width, height));
  setPosition(Vec2(0, kBottom));
  const float designHeight = kDesignHeight - bars - kBottom;
  // Ratio of the page's real height to its height in a 1280-high window; the vertical sizes and
  // positions below are multiplied by it. The fallback of 1 avoids dividing by zero or a negative
  // height.
  m_K = designHeight > 0.0f ? height / designHeight : 1.0f;

  const Size boardSize(659.0f, 875.0f * m_K);
  Scale9Sprite* boardSprite =
      NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), boardSize, Vec2(0.5f, 0), Vec2(window.width / 2.0f, 30.0f * m_K), this);
  // Without the picture a plain node of the same size takes its place, so the scroll view still
  // has a parent and the height below can still be read.
  Node* board = boardSprite != nullptr ? static_cast<Node*>(boardSprite)
                                       : NodeTool::addNode(boardSize, Vec2(0.5f, 0), Vec2(window.width / 2.0f, 30.0f * m_K), this);
  board->setName("spBg");

  if (Sprite* bar = Sprite::createWithSpriteFrameName("imgMineBar1.png")) {
    const Size barSize = bar->getContentSize();
    // The title hangs on this holder and not on the bar, so the bar's vertical scale of 0.8 does
    // not squash the text. The holder's height is reduced by the same 0.8 to match what is seen.
    Node* holder = NodeTool::addNode(Size(barSize.width, barSize.height * 0.8f), Vec2(0.5f, 1), Vec2(window.width / 2.0f, 960.0f * m_K), nullptr);
    addChild(holder, 10);
    bar->setScaleY(0.8f);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(0, 0));
    holder->addChild(bar);
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "所有物品", kHeader, 34, Vec2(0, 0.5f), Vec2(35, 45), holder)) {
      title->enableOutline(kHeaderOutline, 3);
    }
  }

  m_ViewHeight = board->getContentSize().height - 70.0f;
  m_Scroll = ScrollView::create(Size(kViewWidth, m_ViewHeight));
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2(20, 10));
    board->addChild(m_Scroll);
    m_Container = m_Scroll->getContainer();
  }
  return true;
}

// Searches the built cells by tag, so a valid index whose row is scrolled out of reach gives null
// as well.
Node* BackpackGoodsUI::getCell(int index) const {
  if (index < 0 || m_Container == nullptr) return nullptr;
  for (Node* cell : m_Cells) {
    if (cell->getTag() == CELL_TAG_BASE + index) return cell;
  }
  return nullptr;
}

// Rebuilds the whole grid from the stores. The id lists, the entries and the grid height must all
// be renewed together, because cell tags index into them.
void BackpackGoodsUI::refresh() {
  if (m_Scroll == nullptr || m_Container == nullptr) return;
  const Vec2 offset = m_Scroll->getContentOffset();
  std::vector<ItemInfo*> props = PropsManager::getItemInfos(nullptr);
  // Stable, so stacks that share a configuration id keep the store's order and do not swap places
  // between redraws.
  std::stable_sort(props.begin(), props.end(), [](const ItemInfo* a, const ItemInfo* b) { return a->configId < b->configId; });
  for (Node* cell : m_Cells) cell->removeFromParent();
  m_Cells.clear();
  m_TokenIds.clear();
  m_PropIds.clear();
  const std::vector<TokenInfo*> tokens = TokenManager::getTokenInfos(nullptr);
  const size_t count = tokens.size() + props.size();
  // Rounds up: 11 entries give (11 + 4) / 5 = 3 rows.
  const size_t rows = (count + COLUMNS - 1) / COLUMNS;
  // Never lower than the view, because cells are placed downwards from the grid's top edge; a
  // lower grid would not reach the top of the view.
  const float gridHeight = std::max(static_cast<float>(rows) * ROW_HEIGHT, m_ViewHeight);
  m_Scroll->setContainerSize(Size(kViewWidth, gridHeight));
  // Shows the top of the grid. With a view of 805, ten rows make 1600 and the container goes to
  // -795; three rows are raised to 805 and it stays at 0.
  m_Container->setPosition(Vec2(0, std::floor(std::min(0.0f, m_ViewHeight - gridHeight))));

  m_Entries.clear();
  m_Entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const bool isToken = i < tokens.size();
    const int configId = isToken ? tokens[i]->configId : props[i - tokens.size()]->configId;
    const int32_t shownCount = isToken ? 1 : props[i - tokens.size()]->count;
    if (isToken) {
      m_TokenIds.push_back(tokens[i]->id);
    } else {
      m_PropIds.push_back(props[i - tokens.size()]->id);
    }
    m_Entries.push_back(Entry{configId, isToken, shownCount});
  }
  m_GridHeight = gridHeight;
  m_Scroll->setDelegate(this);
  fillCells();
  // The first draw after entering stays at the top; later ones return to the offset read before
  // the rebuild, so using an item does not throw the player back to the first row.
  if (!m_FirstRefresh) m_Scroll->setContentOffset(offset);
  m_FirstRefresh = false;
}

void BackpackGoodsUI::scrollViewDidScroll(ScrollView* view) {
  if (view == m_Scroll) fillCells();
}

// Brings the built cells in line with the scroll position: cells inside the wanted range are kept,
// those outside are removed, and the gaps are built. When the range has not changed, no node is
// created.
void BackpackGoodsUI::fillCells() {
  if (m_Scroll == nullptr || m_Container == nullptr) return;
  // The container's stretch in sight; row r's cells are centred at gridHeight - (r * ROW_HEIGHT + 60).
  const float bottom = -m_Container->getPositionY();
  const float top = bottom + m_Scroll->getViewSize().height;
  // Solves the centre formula for the row at each edge of the view, then widens by one. At the top
  // of a 1600-high grid with a view of 805, bottom is 795 and top 1600: the first row comes to -2
  // and is clamped to 0, the last is ceil(4.66) + 1 = 6, so cells 0 to 34 are wanted.
  const int firstRow = std::max(0, static_cast<int>(std::floor((m_GridHeight - 60.0f - top) / ROW_HEIGHT)) - 1);
  const int lastRow = static_cast<int>(std::ceil((m_GridHeight - 60.0f - bottom) / ROW_HEIGHT)) + 1;
  const size_t first = static_cast<size_t>(firstRow) * COLUMNS;
  const size_t end = std::min(m_Entries.size(), static_cast<size_t>(lastRow + 1) * COLUMNS);
  std::vector<Node*> kept;
  // One flag per wanted index. The test keeps the unsigned subtraction from wrapping when the
  // entries end before the first wanted row.
  std::vector<bool> built(end > first ? end - first : 0, false);
  for (Node* cell : m_Cells) {
    const size_t index = static_cast<size_t>(cell->getTag() - CELL_TAG_BASE);
    if (index >= first && index < end) {
      kept.push_back(cell);
      built[index - first] = true;
    } else {
      cell->removeFromParent();
    }
  }
  for (size_t i = first; i < end; ++i) {
    if (built[i - first]) continue;
    if (Node* cell = makeCell(i)) kept.push_back(cell);
  }
  m_Cells = std::move(kept);
}

// Builds the node for entry i, which must be below m_Entries.size(). A cell is returned even when
// pictures or the table row are absent, so the tag and the place in the grid hold.
Node* BackpackGoodsUI::makeCell(size_t i) {
  const Entry& entry = m_Entries[i];
  const int configId = entry.configId;
  const bool isToken = entry.isToken;
  const int32_t shownCount = entry.count;
  const float gridHeight = m_GridHeight;
  // Index 7 is column 2, row 1: x is 2 * 127 + 58 = 312 and y lies 220 below the grid's top.
  const Vec2 position(static_cast<float>(i % COLUMNS) * COLUMN_WIDTH + 58.0f,
                      gridHeight - (static_cast<float>(i / COLUMNS) * ROW_HEIGHT + 60.0f));
  Sprite* frame = NodeTool::addSprite(cellFrame(configId, isToken), Vec2(0.5f, 0.5f), position, m_Container);
  Node* cell = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), position, m_Container);
  cell->setTag(CELL_TAG_BASE + static_cast<int>(i));
  Dictionary* row = PropsManager::getBaseData(configId);
  // A prop unknown to the table keeps its bare frame, so the cells after it do not shift against
  // the id lists.
  if (row == nullptr) {
    log("can not find prop:%d", configId);
    return cell;
  }
  if (Sprite* icon = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(58, 56), cell)) {
    icon->setTag(ICON_TAG);
    icon->setScale(0.9f);
  }
  if (Label* number = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(shownCount), kWhite, 18, Vec2(0.5f, 0), Vec2(96, 6), cell)) {
    number->setTag(COUNT_TAG);
  }
  if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), kWhite, 18, Vec2(0.5f, 0.5f),
                                       Vec2(cell->getContentSize().width / 2.0f, -12.0f), cell)) {
    name->setTag(NAME_TAG);
  }
  return cell;
}

void BackpackGoodsUI::tapAt(const Vec2& world) {
  if (!isVisible()) return;
  Node* tapped = GridTap::cellAt(m_Scroll, m_Container, m_Cells, world);
  if (tapped == nullptr) return;
  GridTap::pulse(tapped);
  const size_t index = static_cast<size_t>(tapped->getTag() - CELL_TAG_BASE);
  if (index < m_TokenIds.size()) {
    log("click token");
    openToken(m_TokenIds[index]);
    return;
  }
  // Props follow the tokens: with 3 tokens, cell 5 is prop 2.
  const size_t prop = index - m_TokenIds.size();
  if (prop >= m_PropIds.size()) return;
  // The callbacks hold a reference to the page, so it outlives an action that finishes late;
  // active then answers false if the page was switched off or has left its scene.
  RefPtr<BackpackGoodsUI> self(this);
  PropActions::Page page;
  page.refresh = [self] { self->refresh(); };
  page.active = [self] { return self->isActivited() && self->getScene() != nullptr; };
  PropActions::run(m_PropIds[prop], page);
}

void BackpackGoodsUI::openToken(int64_t tokenId) {
  const TokenInfo* token = TokenManager::getTokenInfo(tokenId, false);
  // The id was drawn earlier and the token may be gone by now; the grid is redrawn to drop the
  // stale cell.
  if (token == nullptr) {
    refresh();
    return;
  }
  PopUI* popup = Switchboard::get().character.openToken(token->id, true, 1);
  if (popup == nullptr) return;
  RefPtr<BackpackGoodsUI> self(this);
  popup->m_CloseCallback = [self](bool changed) {
    if (changed) self->refresh();
  };
}

// Handles success codes while this page is the active one. Three of the named codes show just a
// notice and leave the redraw to the item messages; the remade code also moves on to the equipment
// scene, and an unlisted code redraws.
void BackpackGoodsUI::onSucceed(int32_t code) {
  if (!isActivited()) return;
  switch (code) {
    case REMADE_CODE:
      MessageTip::ShowNotice("改造成功");
      SceneChange::fade(0.0f).to(EquipScene::create(), "BackpackGoodsUI");
      return;
    case LEARNT_CODE: MessageTip::ShowNotice("学习成功"); return;
    case USED_CODE: MessageTip::ShowNotice("使用成功"); return;
    case DECOMPOSED_CODE: MessageTip::ShowNotice("分解成功"); return;
    default: refresh(); return;
  }
}

void BackpackGoodsUI::onEnter() {
  TabLayer::onEnter();
  // Makes a page that is entered again open at the top and not at its old offset.
  m_FirstRefresh = true;
  refresh();
  m_GridTap.listen(this, m_Container, [this] { return isActivited(); }, [this](const Vec2& world) { tapAt(world); });

  m_Handlers.add(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    if (auto* res = dynamic_cast<ResSucceedMessage*>(message)) onSucceed(res->tag);
  }, m_Handlers.key() + "onSellPropSuccess"));
  m_Handlers.add(MessageHandle(ResZhenFaInfoMessage::_ID, [](Message* message) {
    auto* res = dynamic_cast<ResZhenFaInfoMessage*>(message);
    if (res == nullptr || res->art == nullptr) return;
    // Passes on a clone, so what is opened does not share the message's own object.
    Switchboard::get().events.openShushuDetails(res->art->clone());
  }, m_Handlers.key() + "shushuInfoMsgInBackpack"));
  // Deletions and the whole backpack change the grid as much as a single stack does.
  m_Handlers.add(ResDelGoodsMessage::_ID, [this](Message*) { refresh(); });
  m_Handlers.add(ResBackpackItemMessage::_ID, [this](Message*) { refresh(); });
}

// The handlers capture this page as a bare pointer, so they have to go when it leaves the stage;
// onEnter() adds them again.
void BackpackGoodsUI::onExit() {
  m_Handlers.removeAll();
  m_GridTap.stop(this);
  TabLayer::onExit();
}
