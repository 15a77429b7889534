/*
 * Builds and runs the popup that shows one piece of equipment, whether worn, in the backpack,
 * another player's or a preview. init settles whose piece it is, fixes the board size from the
 * panels it will need and builds the parts that stay. refresh then rebuilds the parts a workshop
 * can change and ends in placePanels, which stacks the panels and the replacement table. Touches
 * arrive in onBtnTouch, which looks the piece up afresh before it sends a request or opens a
 * workshop. Answers come back through handlers registered under their own keys; a wear or a
 * take-off sets m_ClosedByAction before closing.
 */
#include "inventory/EquipmentDetailsUI.h"

#include <algorithm>

#include "core/ConfigTable.h"
#include "inventory/ArtifactEnchantUI.h"
#include "inventory/EquipBaptizeUI.h"
#include "inventory/EquipInlayUI.h"
#include "inventory/EquipGlow.h"
#include "inventory/model/EquipManager.h"
#include "inventory/EquipXilianUI.h"
#include "inventory/model/PropsManager.h"
#include "inventory/SuitTransUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"

using namespace platform;

namespace {

const Color4B kSlotColour(140, 85, 50, 255);
constexpr float kNatureTop = 80.0f;      // below the board's top
constexpr float kButtonsRow = 510.0f;    // below the board's top
// Both are measured down from the board's top. They differ by 60, the space of the buttons row,
// which is also what popupHeight takes off for another player's piece.
constexpr float kPanelsWithButtons = 550.0f;
constexpr float kPanelsWithout = 490.0f;
// The panel heights are also built into the literals of tableHeight (380 - 210 = 170 and 380 - 180
// = 200), so a change here must be carried over there.
constexpr float kAnjinHeight = 210.0f;
constexpr float kSuitHeight = 180.0f;
constexpr float kTableWidth = 610.0f;
// Covers the 410 that tableCellAtIndex leaves for icon, button and attributes, plus 70 below the
// last panel.
constexpr float kCellBase = 480.0f;


// Reads a column of the piece's base row, not of the piece itself; a null piece gives 0.
int configType(const EquipInfo* piece, const char* column) {
  return piece != nullptr ? configInt(EquipManager::getBaseData(piece->configId), column) : 0;
}

// The piece's picture with its quality frame, centred at `at` in `parent`; `glow` adds the
// artifact glow.
Node* iconBox(EquipInfo* piece, const Vec2& at, Node* parent, bool glow) {
  Sprite* frame = NodeTool::getEquipBoxBg(piece, at, parent);
  Node* box = frame;
  // Without a frame picture an empty node of fixed size stands in, so the icon still has a parent
  // and callers may use the result unchecked.
  if (box == nullptr) box = NodeTool::addNode(Size(107, 108), Vec2(0.5f, 0.5f), at, parent);
  const Size size = box->getContentSize();
  NodeTool::getEquipIcon(piece, Vec2(size.width / 2.0f, size.height / 2.0f), box);
  if (glow) SpecialUse::getInstance()->addEquipSpecial(box, piece);
  return box;
}

}  // namespace

EquipmentDetailsUI* EquipmentDetailsUI::create(const EquipInfo* piece, bool fromBackpack, bool preview, int slot,
                                               bool otherPlayer) {
  return createWithInit<EquipmentDetailsUI>(piece, fromBackpack, preview, slot, otherPlayer);
}

EquipmentDetailsUI* EquipmentDetailsUI::create(const EquipInfo* piece, int slot, bool otherPlayer) {
  // Passing fromBackpack as true makes ownWorn false, so this form builds no replacement table
  // whatever otherPlayer is.
  return create(piece, true, false, slot, otherPlayer);
}

EquipmentDetailsUI::~EquipmentDetailsUI() = default;

// An own worn piece gets the full height because the table fills whatever the panels leave. Other
// boards shrink by each panel they lack: another player's suit piece without the gold panel is
// 1030 - 60 - 210 = 760 high, and a backpack piece with neither panel is 1030 - 210 - 180 = 640.
float EquipmentDetailsUI::popupHeight(bool hasAnjin, bool isSuit, bool fromBackpack, bool preview, bool otherPlayer) {
  float height = FULL_HEIGHT;
  if (!otherPlayer && !fromBackpack && !preview) return height;
  if (otherPlayer) height -= 60.0f;
  if (!hasAnjin) height -= kAnjinHeight;
  if (!isSuit) height -= kSuitHeight;
  return height;
}

// Panels and table share 380 under m_PanelTop: a suit panel of 180 leaves 200, a gold panel of 210
// leaves 170. Both together take 390, so the table is hidden until the panels are collapsed.
float EquipmentDetailsUI::tableHeight(bool hasAnjin, bool isSuit, bool expanded) {
  if (!expanded) return 380.0f;
  if (hasAnjin && isSuit) return 0.0f;
  if (isSuit) return 200.0f;
  if (hasAnjin) return 170.0f;
  return 380.0f;
}

// Store 0 is the backpack and store 1 the worn pieces. The pointer belongs to the store or to
// m_Copy, so fetch it again after a message rather than keep it; null means the piece has left its
// store.
EquipInfo* EquipmentDetailsUI::piece() const {
  if (m_Copy != nullptr) return m_Copy.get();
  return EquipManager::getEquipInfo(m_PieceId, m_FromBackpack ? 0 : 1);
}

const EquipInfo* EquipmentDetailsUI::getPiece() const { return piece(); }

Node* EquipmentDetailsUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* EquipmentDetailsUI::getTitle() { return Sprite::createWithSpriteFrameName("equipTitle.png"); }

// The flags and the id come first because piece() and ownWorn() read them. For an own piece the
// argument only supplies the id, and what is drawn is the store's record.
bool EquipmentDetailsUI::init(const EquipInfo* equip, bool fromBackpack, bool preview, int slot, bool otherPlayer) {
  if (equip == nullptr) return false;
  m_FromBackpack = fromBackpack;
  m_Preview = preview;
  m_Slot = slot;
  m_OtherPlayer = otherPlayer;
  m_PieceId = equip->id;
  // Another player's piece and a preview are in no store of ours.
  if (otherPlayer || preview) m_Copy = equip->clone();
  EquipInfo* shown = m_Copy != nullptr ? m_Copy.get() : piece();
  if (shown == nullptr) {
    log("EquipmentDetailsUI: equipment %lld is in no list", static_cast<long long>(equip->id));
    return false;
  }
  // These two are read once and decide the board size and the buttons. refresh doesn't recompute
  // them, so a change that adds or removes a panel needs a new popup.
  m_HasAnjin = !shown->anjinAttrs.empty();
  m_IsSuit = shown->suitId != 0;
  // getSize answers with this field, so it has to be set before PopUI::init runs.
  m_BoardSize = Size(WIDTH, popupHeight(m_HasAnjin, m_IsSuit, fromBackpack, preview, otherPlayer));

  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images25.plist", "Images/Images25.pvr.ccz");
  if (!PopUI::init()) return false;
  // Closing goes through onBtnTouch and CLOSE_TAG instead of the base class's own handling.
  m_CloseButtonCloses = false;
  const float h = m_BoardSize.height;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this, handler, Size(0, 0), true,
                                                 CLOSE_TAG, 1.0f, 1.0f)) {
    close->setAnchorPoint(Vec2(0, 0));
    close->setPosition(Vec2(WIDTH - 17.0f, h - 19.0f));
    addChild(close, true);
  }
  addChild(NodeTool::addScale9Sprite("redTextBack.png", Rect(20, 20, 1, 1), Size(WIDTH - 40.0f, h - 100.0f), Vec2(0, 0),
                                     Vec2(20, 20), nullptr),
           true);
  m_Inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(WIDTH - 60.0f, h - 120.0f), Vec2(0, 0),
                                      Vec2(30, 30), nullptr);
  if (m_Inner == nullptr) m_Inner = NodeTool::addNode(Size(WIDTH - 60.0f, h - 120.0f), Vec2(0, 0), Vec2(30, 30), nullptr);
  addChild(m_Inner, true);

  // Made without glow, since the refresh at the end of init puts it on. The tag is how refresh
  // finds the box again.
  Node* box = iconBox(shown, Vec2(110, h - 170.0f), nullptr, false);
  box->setTag(ICON_BOX_TAG);
  addChild(box, true);
  if (Label* slotName = NodeTool::addLabel(NodeTool::kSystemFont, EquipManager::getEquipPosiName(shown->configId),
                                           kSlotColour, 24, Vec2(0.5f, 0.5f), Vec2(110, h - 250.0f), nullptr)) {
    addChild(slotName, true);
  }

  const bool buttons = !preview && !otherPlayer;
  if (buttons) buildButtons(shown, h - kButtonsRow);
  // For an own worn piece this is 1030 - 550 = 480. Another player's piece with both panels also
  // gets 970 - 490 = 480.
  m_PanelTop = h - (buttons ? kPanelsWithButtons : kPanelsWithout);
  if (m_IsSuit) {
    // Built once and only moved or hidden later. A suit transfer, which would make it stale,
    // closes the popup instead of refreshing it.
    m_SuitPanel = NodeTool::getTaoLayer(shown, Vec2(0, 0), nullptr, !otherPlayer);
    if (m_SuitPanel != nullptr) addChild(m_SuitPanel, true);
  }
  if (ownWorn()) {
    // The size is provisional: placePanels sets the real height and position.
    m_Table = TableView::create(this, Size(kTableWidth, 380.0f));
    if (m_Table != nullptr) {
      m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
      addChild(m_Table, true);
    }
  }
  // refresh lays the table out while the candidate list is still empty; loadEquips then fills it
  // and reloads.
  refresh();
  if (ownWorn()) loadEquips();
  return true;
}

// Collects the entries that fit the piece first, because the spacing depends on how many there
// are. m_HasAnjin and m_IsSuit must already be set.
void EquipmentDetailsUI::buildButtons(EquipInfo* equip, float y) {
  struct Entry {
    const char* caption;
    int tag;
  };
  std::vector<Entry> entries;
  const int quality = configType(equip, "type");
  if (quality >= 2) entries.push_back({"镶 嵌", INLAY_TAG});
  entries.push_back({"强 化", STRENGTHEN_TAG});
  if (m_IsSuit) entries.push_back({"套装转移", SUIT_TRANSFER_TAG});
  if (m_HasAnjin) entries.push_back({"洗 练", BAPTIZE_TAG});
  if (m_FromBackpack) {
    // The caption names what a press will do, so a locked piece offers unlocking.
    entries.push_back({equip->locked != 0 ? "解 锁" : "锁 定", LOCK_TAG});
  } else {
    entries.push_back({"卸 下", TAKE_OFF_TAG});
    // With neither panel the table has its 380 either way, so there would be nothing to collapse.
    if (m_HasAnjin || m_IsSuit) entries.push_back({"收 起", COLLAPSE_TAG});
  }
  if (quality > 3) entries.push_back({"神器点化", ENCHANT_TAG});
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // The row is 610 wide and split evenly. Three buttons get steps of about 203 and the full width
  // of 124; seven, the most a worn piece can have, get steps of about 87 and a width of about 81,
  // which keeps a gap of 6.
  const float step = (WIDTH - 60.0f) / static_cast<float>(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    ControlButton* button = createBlueCaptionButton(entries[k].caption, 22, Size(std::min(step - 6.0f, 124.0f), 54),
                                                    entries[k].tag, this, handler);
    if (button == nullptr) continue;
    button->setPosition(Vec2(30.0f + step * (static_cast<float>(k) + 0.5f), y));
    addChild(button, true);
    if (entries[k].tag == COLLAPSE_TAG) m_CollapseButton = button;
  }
}

// Stacks from m_PanelTop downwards: gold panel, suit panel, table. A collapsed panel is hidden and
// takes no height, so the table moves up into its place. For a worn suit piece without the gold
// panel the table's bottom is at 480 - 180 - 200 = 100 when expanded and 480 - 380 = 100 when
// collapsed.
void EquipmentDetailsUI::placePanels() {
  float top = m_PanelTop;
  if (m_AnjinPanel != nullptr) {
    m_AnjinPanel->setVisible(m_Expanded);
    m_AnjinPanel->setPosition(boardToPopup(Vec2((WIDTH - 576.0f) / 2.0f, top - kAnjinHeight)));
    if (m_Expanded) top -= kAnjinHeight;
  }
  if (m_SuitPanel != nullptr) {
    m_SuitPanel->setVisible(m_Expanded);
    m_SuitPanel->setPosition(boardToPopup(Vec2((WIDTH - 576.0f) / 2.0f, top - kSuitHeight)));
    if (m_Expanded) top -= kSuitHeight;
  }
  if (m_Table != nullptr) {
    const float height = tableHeight(m_HasAnjin, m_IsSuit, m_Expanded);
    m_Table->setVisible(height > 0.0f);
    if (height > 0.0f) {
      m_Table->setViewSize(Size(kTableWidth, height));
      m_Table->setPosition(boardToPopup(Vec2((WIDTH - kTableWidth) / 2.0f, top - height)));
      // The view size has changed, and loadEquips skips a hidden table, so the rows are reloaded
      // whenever the table is shown here.
      m_Table->reloadData();
    }
  }
}

// Called at the end of init and after a workshop's change. It looks the piece up again, so it must
// not rely on a pointer from before.
void EquipmentDetailsUI::refresh() {
  EquipInfo* shown = piece();
  if (shown == nullptr) {
    // Only a popup that is on screen or has a parent is closed; during init there is nothing to
    // close yet.
    if (isShowing() || getParent() != nullptr) closeLayer();
    return;
  }
  // A workshop may change any line of the box (a strengthen its score and main attribute): it is
  // drawn anew, gems and artifact text with it.
  if (m_NatureBox != nullptr) m_NatureBox->removeFromParent();
  m_NatureBox = NodeTool::getEquipNatureBox(shown, Vec2(0, 1), Vec2(210, m_BoardSize.height - kNatureTop), nullptr);
  // An empty node takes the place of a failed box, so addChild gets a real node and the next
  // refresh has something to remove.
  if (m_NatureBox == nullptr) m_NatureBox = NodeTool::addNode(Size(417, 380), Vec2(0, 1), Vec2(210, m_BoardSize.height - kNatureTop), nullptr);
  addChild(m_NatureBox, true);
  renewEquipGlow(getChildByTag(ICON_BOX_TAG), shown);
  if (m_AnjinPanel != nullptr) {
    m_AnjinPanel->removeFromParent();
    // Cleared because the new panel may not be made, and placePanels would otherwise move a
    // removed node.
    m_AnjinPanel = nullptr;
  }
  if (m_HasAnjin) {
    m_AnjinPanel = NodeTool::getGlodLayer(shown, Vec2(0, 0), nullptr);
    if (m_AnjinPanel != nullptr) addChild(m_AnjinPanel, true);
  }
  placePanels();
}

// Rebuilds the two lists together, so that place k in m_PlaceIds and index k in m_CandidateIds
// name the same piece. Ids are kept rather than pointers because the store can change while the
// list is shown.
void EquipmentDetailsUI::loadEquips() {
  if (!ownWorn()) return;
  std::vector<EquipInfo*> pieces = EquipManager::getEquipInfos(
      [this](const EquipInfo* e) { return m_Slot == 0 || configType(e, "position") == m_Slot; }, 0);
  // Highest score first, with equal scores left in store order: 300, 500, 300 becomes 500, then
  // the first 300, then the second.
  std::stable_sort(pieces.begin(), pieces.end(), [](const EquipInfo* a, const EquipInfo* b) { return a->score > b->score; });
  m_CandidateIds.clear();
  m_PlaceIds.clear();
  for (const EquipInfo* e : pieces) {
    m_PlaceIds[static_cast<int>(m_CandidateIds.size())] = e->id;
    m_CandidateIds.push_back(e->id);
  }
  // A hidden table is left alone, as placePanels reloads it when it is shown.
  if (m_Table != nullptr && m_Table->isVisible()) m_Table->reloadData();
}

// Must agree with the layout in tableCellAtIndex. A row with both panels is 480 + 210 + 180 = 870
// high; a row whose piece has gone falls back to 480.
Size EquipmentDetailsUI::tableCellSizeForIndex(TableView*, ssize_t idx) {
  float height = kCellBase;
  if (idx >= 0 && static_cast<size_t>(idx) < m_CandidateIds.size()) {
    if (const EquipInfo* e = EquipManager::getEquipInfo(m_CandidateIds[static_cast<size_t>(idx)], 0)) {
      if (!e->anjinAttrs.empty()) height += kAnjinHeight;
      if (e->suitId != 0) height += kSuitHeight;
    }
  }
  return Size(kTableWidth, height);
}

TableViewCell* EquipmentDetailsUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  if (idx < 0 || static_cast<size_t>(idx) >= m_CandidateIds.size()) return cell;
  // A piece sold or worn since the list was made leaves its row empty.
  EquipInfo* e = EquipManager::getEquipInfo(m_CandidateIds[static_cast<size_t>(idx)], 0);
  if (e == nullptr) return cell;
  const Size size = tableCellSizeForIndex(table, idx);
  const float h = size.height;
  NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(size.width, h - 6.0f), Vec2(0, 0), Vec2(0, 3), cell);
  iconBox(e, Vec2(90, h - 90.0f), cell, true);
  NodeTool::addLabel(NodeTool::kSystemFont, EquipManager::getEquipPosiName(e->configId), kSlotColour, 22,
                     Vec2(0.5f, 0.5f), Vec2(90, h - 165.0f), cell);
  // The row number travels in the tag: row 3 gets 10003, and onBtnTouch subtracts the base again.
  if (ControlButton* swap = createBlueCaptionButton("更 换", 22, Size(124, 54), REPLACE_TAG_BASE + static_cast<int>(idx), this,
                                                    [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); })) {
    swap->setPosition(Vec2(90, h - 220.0f));
    cell->addChild(swap);
  }
  NodeTool::getEquipNatureBox(e, Vec2(0, 1), Vec2(180, h - 20.0f), cell);
  // Panels are stacked down from here. With both, h is 870, so the gold panel sits at 250 and the
  // suit panel at 70; with neither, the same 70 is left free.
  float y = h - 410.0f;
  if (!e->anjinAttrs.empty()) {
    y -= kAnjinHeight;
    NodeTool::getGlodLayer(e, Vec2(17, y), cell);
  }
  if (e->suitId != 0) {
    y -= kSuitHeight;
    NodeTool::getTaoLayer(e, Vec2(17, y), cell, true);
  }
  return cell;
}

// A preview registers nothing, as it offers no operation that waits for an answer.
void EquipmentDetailsUI::onEnter() {
  PopUI::onEnter();
  if (m_Preview) return;
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    if (auto* res = dynamic_cast<ResSucceedMessage*>(message)) onLockResult(res->tag, true);
  }, uniqueKey("opLockEquipSuccess")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [this](Message* message) {
    if (auto* res = dynamic_cast<ResFailureMessage*>(message)) onLockResult(res->tag, false);
  }, uniqueKey("opLockEquipFailed")));
  // A piece sold, smelted or taken off elsewhere closes what showed it.
  if (m_Copy == nullptr) {
    // Limited to pieces looked up in a store. A copy isn't looked up there, so its piece() would
    // never turn null.
    registerMsgHandle(MessageHandle(ResUpEquiMessage::_ID, [this](Message*) {
      if (piece() == nullptr) closeLayer();
    }, uniqueKey("equipGone")));
  }
}

void EquipmentDetailsUI::onExit() {
  PopUI::onExit();
  TextureCache::getInstance()->removeTextureForKey("Images/Images25.pvr.ccz");
}

void EquipmentDetailsUI::closeLayer() {
  // An answer, the piece's disappearance and a touch can each ask for closing; the flag lets only
  // the first reach PopUI.
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}

// Success and failure messages are shared by many requests, hence the code check. A failure leaves
// the popup open for another try.
void EquipmentDetailsUI::onLockResult(int32_t code, bool success) {
  // Only the lock's own code is this popup's answer.
  if (code != LOCK_CODE) return;
  if (!success) {
    MessageTip::ShowNotice("操作失败");
    return;
  }
  const EquipInfo* shown = piece();
  // The request doesn't say which way the lock went, so the text follows the flag in the record,
  // which must hold the new state by now.
  MessageTip::ShowNotice(shown != nullptr && shown->locked != 0 ? "锁定装备成功" : "解锁装备成功");
  closeLayer();
}

void EquipmentDetailsUI::finishWithChange() {
  // Set before closing so that the close already reports a change.
  m_ClosedByAction = true;
  closeLayer();
}

void EquipmentDetailsUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = node->getTag();
  // Handled before the piece is looked up, so closing works even when the piece has gone.
  if (tag == CLOSE_TAG || tag == 5) {
    closeLayer();
    return;
  }
  // Once closing has begun, no further request may be sent or workshop opened.
  if (m_Closing) return;
  EquipInfo* shown = piece();
  if (shown == nullptr) {
    closeLayer();
    return;
  }
  switch (tag) {
    case INLAY_TAG:
    case BAPTIZE_TAG:
    case ENCHANT_TAG:
    case SUIT_TRANSFER_TAG:
    case STRENGTHEN_TAG:
      openWorkshop(tag);
      return;
    case LOCK_TAG: {
      // Locking and unlocking send the same request with only the id. Both outcomes carry
      // LOCK_CODE, so either one ends the wait.
      auto request = std::make_unique<ReqLockEquipMessage>();
      request->equipId = shown->id;
      m_Wait.send(std::move(request), AwaitedAnswer().success(LOCK_CODE).failure(LOCK_CODE));
      return;
    }
    case TAKE_OFF_TAG:
      takeOff();
      return;
    case COLLAPSE_TAG:
      m_Expanded = !m_Expanded;
      if (m_CollapseButton != nullptr) m_CollapseButton->setTitleForState(m_Expanded ? "收 起" : "展 开", Control::State::NORMAL);
      placePanels();
      return;
    default:
      break;
  }
  // Row tags start at 10000, far above the fixed tags, so the two ranges can't meet.
  if (tag >= REPLACE_TAG_BASE) wearCandidate(tag - REPLACE_TAG_BASE);
}

void EquipmentDetailsUI::openWorkshop(int tag) {
  const EquipInfo* shown = piece();
  PopUI* popup = nullptr;
  switch (tag) {
    case INLAY_TAG: popup = EquipInlayUI::create(shown); break;
    case BAPTIZE_TAG: popup = EquipBaptizeUI::create(shown); break;
    case ENCHANT_TAG: popup = ArtifactEnchantUI::create(shown); break;
    case SUIT_TRANSFER_TAG: popup = SuitTransUI::create(shown); break;
    case STRENGTHEN_TAG: popup = EquipXilianUI::create(shown, 10); break;
    default: break;
  }
  if (popup == nullptr) return;
  popup->show();
  // The workshop's callback holds a reference, so this popup outlives its own closing for as long
  // as the callback exists.
  RefPtr<EquipmentDetailsUI> self(this);
  popup->m_CloseCallback = [self, tag](bool changed) {
    if (!changed) return;
    // The suit panel isn't rebuilt by refresh, so a transfer ends the popup.
    if (tag == SUIT_TRANSFER_TAG) {
      self->finishWithChange();
      return;
    }
    // The flag goes up before refresh, because refresh may close the popup at once if the piece
    // has gone.
    if (tag != BAPTIZE_TAG) self->m_ClosedByAction = true;
    self->refresh();
  };
}

void EquipmentDetailsUI::takeOff() {
  // A negative bag size is raised to 0 before the cast; cast directly it would become a huge
  // number and the bag would never count as full.
  if (EquipManager::getBackpackCount() >= static_cast<size_t>(std::max(0, EquipManager::getBagCount()))) {
    MessageTip::ShowNotice("背包已满,无法卸载");
    return;
  }
  auto request = std::make_unique<ReqDischargeEquipMessage>();
  request->equipId = m_PieceId;
  // A negative result means nothing was sent, so no handler is left waiting.
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request)) < 0) return;
  // A key of its own: the worn panel's lasting handler for the same answer stays.
  registerMsgHandle(MessageHandle(ResPlayerWearEquipMessage::_ID, [this](Message*) { finishWithChange(); },
                                  uniqueKey("takeOff"), true));
}

// Turns a row back into a piece id and checks the store again, since the row may be older than the
// store. If the piece has gone, the list is rebuilt and nothing is sent.
void EquipmentDetailsUI::wearCandidate(int place) {
  auto it = m_PlaceIds.find(place);
  if (it == m_PlaceIds.end()) return;
  if (EquipManager::getEquipInfo(it->second, 0) == nullptr) {
    loadEquips();
    return;
  }
  auto request = std::make_unique<ReqWearEquipMessage>();
  request->equipId = it->second;
  if (!m_Wait.send(std::move(request), AwaitedAnswer().answer(ResPlayerWearEquipMessage::_ID))) return;
  // Registered only after a successful send, and under a key apart from the one takeOff uses for
  // the same message.
  registerMsgHandle(MessageHandle(ResPlayerWearEquipMessage::_ID, [this](Message*) { finishWithChange(); }, uniqueKey("wear"), true));
}
