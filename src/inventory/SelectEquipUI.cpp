/*
 * Shows equipment in a scrolling popup list and hands the ticked ids to the opener. A create call
 * passes its settings to init, which builds the panel and table and ends in loadEquips; that
 * gathers, sorts and stores the list and applies the preset ticks. The table then asks for rows by
 * index, and a tap on a row's box runs onBtnTouch, toggleTick, markTicked and a reload. Ticks are
 * indices into m_PieceIds, so the ids and both tick vectors must be rebuilt together.
 */
#include "inventory/SelectEquipUI.h"

#include <algorithm>
#include <unordered_set>

#include "core/ConfigTable.h"
#include "inventory/model/EquipManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"

using namespace platform;

namespace {

const Color4B kSlotColour(140, 85, 50, 255);
constexpr float kTableWidth = 580.0f;
constexpr float kTableHeight = 730.0f;

// Captures the position by value, so the filter stays valid after the factory returns. Position 0
// passes every piece without reading its config row.
SelectEquipUI::Filter byPosition(int position) {
  return [position](const EquipInfo* e) {
    return position == 0 || configInt(EquipManager::getBaseData(e->configId), "position") == position;
  };
}

}  // namespace

int SelectEquipUI::pickMode = 0;

// Leaves pickMode untouched: create1 relies on this to carry its mode through to loadEquips.
SelectEquipUI* SelectEquipUI::create(Filter filter, std::vector<long long> presetIds, int maxCount, Order order,
                                     bool includeWorn) {
  return createWithInit<SelectEquipUI>(std::move(filter), std::move(presetIds), maxCount, std::move(order), includeWorn);
}

SelectEquipUI* SelectEquipUI::create(int position, std::vector<long long> presetIds, int maxCount, Order order,
                                     bool includeWorn) {
  pickMode = 0;
  return create(byPosition(position), std::move(presetIds), maxCount, std::move(order), includeWorn);
}

SelectEquipUI* SelectEquipUI::create1(int mode, int position, std::vector<long long> presetIds, int maxCount, Order order,
                                      bool includeWorn) {
  pickMode = mode;
  return create(byPosition(position), std::move(presetIds), maxCount, std::move(order), includeWorn);
}

Node* SelectEquipUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* SelectEquipUI::getTitle() { return Sprite::createWithSpriteFrameName("equipSelectTitle.png"); }

bool SelectEquipUI::init(Filter filter, std::vector<long long> presetIds, int maxCount, Order order, bool includeWorn) {
  m_Filter = std::move(filter);
  // The order must be strict, returning false for equal pieces, because std::stable_sort needs a
  // strict weak ordering; equal scores then keep the order EquipManager gave them.
  m_Order = order ? std::move(order) : Order([](const EquipInfo* a, const EquipInfo* b) { return a->score > b->score; });
  m_PresetIds = std::move(presetIds);
  m_MaxCount = maxCount;
  m_IncludeWorn = includeWorn;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images25.plist", "Images/Images25.pvr.ccz");
  if (!PopUI::init()) return false;
  m_CloseButtonCloses = false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(0, 0), true,
                                                 CLOSE_TAG, 1.0f, 1.0f)) {
    close->setAnchorPoint(Vec2(0, 0));
    close->setPosition(Vec2(size.width - 17.0f, size.height - 19.0f));
    addChild(close, true);
  }
  const Size panel(size.width - 70.0f, size.height - 200.0f);
  addChild(NodeTool::addScale9Sprite("redTextBack.png", Rect(20, 20, 1, 1), panel, Vec2(0.5f, 0), Vec2(size.width / 2.0f, 100),
                                     nullptr),
           true);
  m_Table = TableView::create(this, Size(kTableWidth, kTableHeight));
  if (m_Table != nullptr) {
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    m_Table->setPosition(Vec2((size.width - kTableWidth) / 2.0f, 115));
    addChild(m_Table, true);
  }
  loadEquips();
  return true;
}

// The second argument matches the one in loadEquips, so a lookup covers the same pieces as the
// list did. A negative index cast to size_t becomes huge and gives null.
EquipInfo* SelectEquipUI::pieceAt(size_t index) const {
  if (index >= m_PieceIds.size()) return nullptr;
  return EquipManager::getEquipInfo(m_PieceIds[index], m_IncludeWorn ? -1 : 0);
}

void SelectEquipUI::loadEquips() {
  std::vector<EquipInfo*> pieces = EquipManager::getEquipInfos(m_Filter, m_IncludeWorn ? -1 : 0);
  std::stable_sort(pieces.begin(), pieces.end(), [this](EquipInfo* a, EquipInfo* b) { return m_Order(a, b); });
  log("get tag  %d", getTag());
  // The mode works for one list: a later loadEquips offers locked pieces again unless create1 has
  // set it anew.
  if (pickMode == MODE_NO_LOCKED) {
    pickMode = 0;
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const EquipInfo* e) { return e->locked != 0; }), pieces.end());
  }
  m_PieceIds.clear();
  m_Ticked.clear();
  // Ticks from presets follow list order, and a preset id not in the list is dropped. With list
  // ids 3, 5, 7 and presets 7, 3, m_Ticked becomes 0, 2.
  const std::unordered_set<long long> preset(m_PresetIds.begin(), m_PresetIds.end());
  for (const EquipInfo* e : pieces) {
    if (preset.count(e->id) != 0) m_Ticked.push_back(static_cast<int>(m_PieceIds.size()));
    m_PieceIds.push_back(e->id);
  }
  // Must precede the reload, since rows read m_TickedAt as they are drawn.
  markTicked();
  if (m_Table != nullptr) m_Table->reloadData();
  if (m_PieceIds.empty()) {
    MessageTip::Show("当前没有装备可供选择", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (m_ConfirmButton == nullptr) {
    m_ConfirmButton = createBlueCaptionButton("确 认", 28, Size(188, 56), CONFIRM_TAG, this,
                                              [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
    if (m_ConfirmButton != nullptr) {
      m_ConfirmButton->setPosition(Vec2(getSize().width / 2.0f, 70));
      addChild(m_ConfirmButton, true);
    }
  }
}

// The new ids reach m_Ticked at the next loadEquips; until then the rows show the old ticks.
void SelectEquipUI::setSelectedEquitIDs(std::vector<long long> ids) {
  m_PresetIds = std::move(ids);
  if (m_Table != nullptr) m_Table->reloadData();
}

// Unticking is tried first, so a full selection can still be reduced. With a limit of 2 and ticks
// 3, 5: index 3 leaves 5, while index 7 changes nothing. With a limit of 1 and tick 3, index 5
// leaves just 5.
void SelectEquipUI::toggleTick(std::vector<int>& ticked, int index, int maxCount) {
  auto at = std::find(ticked.begin(), ticked.end(), index);
  if (at != ticked.end()) {
    ticked.erase(at);
    return;
  }
  if (maxCount == 1) {
    if (ticked.size() == 1) ticked.clear();
  } else if (maxCount >= 2 && static_cast<int>(ticked.size()) >= maxCount) {
    return;
  }
  ticked.push_back(index);
}

void SelectEquipUI::markTicked() {
  m_TickedAt.assign(m_PieceIds.size(), false);
  for (int index : m_Ticked) {
    if (index >= 0 && static_cast<size_t>(index) < m_TickedAt.size()) m_TickedAt[static_cast<size_t>(index)] = true;
  }
}

// The two optional sections take 210 and 180: a row with both is 820 high, with attributes only
// 640, with a suit only 610, with neither 430. These must match the offsets in tableCellAtIndex. A
// missing piece gets the 430 row.
Size SelectEquipUI::tableCellSizeForIndex(TableView*, ssize_t idx) {
  float height = 820.0f;
  const EquipInfo* e = idx >= 0 ? pieceAt(static_cast<size_t>(idx)) : nullptr;
  if (e == nullptr || e->anjinAttrs.empty()) height -= 210.0f;
  if (e == nullptr || e->suitId == 0) height -= 180.0f;
  return Size(kTableWidth, height);
}

TableViewCell* SelectEquipUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  EquipInfo* e = idx >= 0 ? pieceAt(static_cast<size_t>(idx)) : nullptr;
  if (e == nullptr) return cell;
  const Size size = tableCellSizeForIndex(table, idx);
  const float h = size.height;
  NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(size.width, h - 6.0f), Vec2(0, 0), Vec2(0, 3), cell);
  Sprite* frame = NodeTool::getEquipBoxBg(e, Vec2(80, h - 90.0f), cell);
  Node* box = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(107, 108), Vec2(0.5f, 0.5f), Vec2(80, h - 90.0f), cell);
  NodeTool::getEquipIcon(e, Vec2(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f), box);
  SpecialUse::getInstance()->addEquipSpecial(box, e);
  NodeTool::addLabel(NodeTool::kSystemFont, EquipManager::getEquipPosiName(e->configId), kSlotColour, 22, Vec2(0.5f, 0.5f),
                     Vec2(80, h - 165.0f), cell);
  const bool ticked = static_cast<size_t>(idx) < m_TickedAt.size() && m_TickedAt[static_cast<size_t>(idx)];
  if (ControlButton* tick = createControlButton("imgHookBox03.png", nullptr, nullptr, this,
                                                [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                                Size(0, 0), false, TICK_TAG_BASE + static_cast<int>(idx), 1.0f, 1.0f)) {
    tick->setScale(1.5f);
    tick->setPosition(Vec2(80, h - 230.0f));
    cell->addChild(tick);
    if (ticked) {
      const Size s = tick->getContentSize();
      NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(s.width / 2.0f, s.height / 2.0f), tick);
    }
  }
  NodeTool::getEquipNatureBox(e, Vec2(0, 1), Vec2(155, h - 20.0f), cell);
  // Each section present lowers y by its height. A full row gives 820 - 410 - 210 - 180 = 20 and a
  // bare one 430 - 410 = 20, so y ends at 20 in every case.
  float y = h - 410.0f;
  if (!e->anjinAttrs.empty()) {
    y -= 210.0f;
    NodeTool::getGlodLayer(e, Vec2(2, y), cell);
  }
  if (e->suitId != 0) {
    y -= 180.0f;
    NodeTool::getTaoLayer(e, Vec2(2, y), cell, true);
  }
  return cell;
}

// Serves the buttons made here and tells them apart by tag; row 3's tick box has tag 10003, giving
// index 3.
void SelectEquipUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = node->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag == CONFIRM_TAG) {
    chosenIds.clear();
    for (int index : m_Ticked) {
      // A piece that has gone since the list was built is not handed back.
      if (pieceAt(static_cast<size_t>(index)) != nullptr) chosenIds.push_back(m_PieceIds[static_cast<size_t>(index)]);
    }
    if (onConfirm) {
      // Runs a copy, because the callback may close the picker or replace onConfirm, which could
      // destroy the function object while it is still running. Nothing of the picker is touched
      // after the call.
      std::function<void()> call = onConfirm;
      call();
    }
    return;
  }
  const int index = tag - TICK_TAG_BASE;
  if (tag < TICK_TAG_BASE || static_cast<size_t>(index) >= m_PieceIds.size()) return;
  toggleTick(m_Ticked, index, m_MaxCount);
  markTicked();
  if (m_Table != nullptr) m_Table->reloadData();
}

void SelectEquipUI::onExit() {
  PopUI::onExit();
  TextureCache::getInstance()->removeTextureForKey("Images/Images25.pvr.ccz");
}

void SelectEquipUI::closeLayer() {
  // The flag is set before the base close, so a second call, even one made during that close,
  // returns at once.
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}
