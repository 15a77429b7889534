/*
 * Shows the backpack's equipment as a scrolling grid with its sell, smelt, expand and glow
 * controls. refreshEquips sorts the pieces and records in m_SlotIds which piece id belongs to
 * which slot tag; fillSlots then builds nodes just for the rows near the view, and scrolling calls
 * it again. A tap finds its slot among the built nodes, looks the piece up by the recorded id and
 * opens its details. onEnter installs the shared refresh hook and the touch listener, and onExit
 * takes both away.
 */
#include "inventory/BackpackEquipUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/BackpackScene.h"
#include "inventory/BatchSellUI.h"
#include "inventory/model/EquipManager.h"
#include "inventory/EquipmentDetailsUI.h"
#include "inventory/GridTap.h"
#include "inventory/model/PropsManager.h"
#include "inventory/SmeltScene.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/FriendMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kHeader(65, 16, 8, 255);
const Color4B kLevelOutline(141, 46, 0, 255);
constexpr float kContainerWidth = 630.0f;
// Strip at the foot of the page for the piece count and the glow switch, which are centred at y
// 40; the frame starts above it.
constexpr float kControlsHeight = 75.0f;
constexpr int kGuideStep = 4;

// The 110 is the y at which init places the page, so the page reaches from there up to the two
// bars. On a very short window it stays at 400.
float pageHeight() {
  const Size window = Director::getInstance()->getWinSize();
  return std::max(400.0f, window.height - 110.0f - static_cast<float>(SceneTitleBar::Height) - static_cast<float>(TabUIBar::Height));
}

}  // namespace

BackpackEquipUI* BackpackEquipUI::create() { return createWithInit<BackpackEquipUI>(); }

// Pieces beyond the capacity still get slots: capacity 50 with 53 pieces gives 53. Negative inputs
// count as 0.
int BackpackEquipUI::slotCount(int capacity, int pieces) { return std::max(std::max(capacity, 0), std::max(pieces, 0)); }

// Two ints take at most 11 characters each, so with the slash and the terminator 24 of the 48
// bytes are enough.
std::string BackpackEquipUI::countText(int pieces, int capacity) {
  char text[48];
  std::snprintf(text, sizeof(text), "%d/%d", pieces, capacity);
  return text;
}

// Builds the frame, the controls and an empty scroll view. The grid itself is filled by onEnter,
// so the slot list is still empty when this returns.
bool BackpackEquipUI::init() {
  if (!TabLayer::init()) return false;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images25.plist", "Images/Images25.pvr.ccz");
  const Size window = Director::getInstance()->getWinSize();
  const float h = pageHeight();
  setContentSize(Size(window.width, h));
  setPosition(Vec2(0, 110));
  const float frameWidth = 659.0f;
  const float frameHeight = h - kControlsHeight;
  const float left = (window.width - frameWidth) / 2.0f;
  Scale9Sprite* frameSprite = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(frameWidth, frameHeight), Vec2(0, 0),
                                                        Vec2(left, kControlsHeight), this);
  Node* frame = frameSprite != nullptr ? static_cast<Node*>(frameSprite)
                                       : NodeTool::addNode(Size(frameWidth, frameHeight), Vec2(0, 0), Vec2(left, kControlsHeight), this);
  frame->setName("spBg");
  if (Sprite* header = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1), Vec2(frameWidth / 2.0f, frameHeight - 8.0f), frame)) {
    NodeTool::addLabel(NodeTool::kTitleFont, "所有装备", kHeader, 30, Vec2(0, 0.5f),
                       Vec2(40, header->getContentSize().height / 2.0f), header);
  } else {
    NodeTool::addLabel(NodeTool::kTitleFont, "所有装备", kHeader, 30, Vec2(0, 0.5f), Vec2(40, frameHeight - 40.0f), frame);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // The buttons share one row, centred 100 below the frame's top, and differ in caption, tag and
  // x. The result may be null, which the callers that use it test.
  auto button = [&](const std::string& caption, int tag, float x) {
    ControlButton* made = createBlueCaptionButton(caption, 24, Size(124, 56), tag, this, handler);
    if (made != nullptr) {
      made->setPosition(Vec2(x, frameHeight - 100.0f));
      frame->addChild(made);
    }
    return made;
  };
  button("卖 出", SELL_TAG, 90);
  // Kept because onTriggerSmelt disables this button later.
  m_SmeltButton = button("熔 炼", SMELT_TAG, 230);
  if (ControlButton* expand = button("扩展背包", EXPAND_TAG, 560)) {
    NodeTool::addSprite("imgPackPackage.png", Vec2(1, 0.5f), Vec2(0, expand->getContentSize().height / 2.0f), expand);
  }
  if (Sprite* countBack = NodeTool::addSprite("imgInputBg1.png", Vec2(0, 0.5f), Vec2(left + 10.0f, 40), this)) {
    m_Count = NodeTool::addLabel(NodeTool::kSystemFont, "0/50", kWhite, 24, Vec2(0.5f, 0.5f),
                                 Vec2(countBack->getContentSize().width / 2.0f, countBack->getContentSize().height / 2.0f), countBack);
  } else {
    m_Count = NodeTool::addLabel(NodeTool::kSystemFont, "0/50", kWhite, 24, Vec2(0, 0.5f), Vec2(left + 20.0f, 40), this);
  }

  // The glow switch: the track with both words, the knob over the one it hides.
  NodeTool::addLabel(NodeTool::kTitleFont, "神器特效开关", kWhite, 24, Vec2(1, 0.5f), Vec2(530, 40), this);
  if (Sprite* track = NodeTool::addSprite("imgInputBg1.png", Vec2(0.5f, 0.5f), Vec2(583, 40), this)) {
    track->setScaleX(0.6f);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "已开", kWhite, 20, Vec2(0.5f, 0.5f), Vec2(560, 40), this);
  NodeTool::addLabel(NodeTool::kSystemFont, "已关", kWhite, 20, Vec2(0.5f, 0.5f), Vec2(606, 40), this);

  KeyValueStore* store = KeyValueStore::getInstance();
  m_SwitchUsed = store->getBoolForKey(SWITCH_USED_KEY, false);
  // Until the player has touched the switch once the glow is off.
  if (!m_SwitchUsed) store->setBoolForKey(GLOW_KEY, false);
  // Read after the reset above, so an untouched switch starts as off whatever was stored.
  m_ShowArtifactGlow = store->getBoolForKey(GLOW_KEY, false);
  m_Knob = createControlButton("btnBackground23.png", nullptr, nullptr, this, handler, Size(0, 0), false, SWITCH_TAG, 1.0f, 1.0f);
  if (m_Knob != nullptr) {
    m_Knob->setPosition(Vec2(m_ShowArtifactGlow ? KNOB_ON_X : KNOB_OFF_X, 40));
    addChild(m_Knob, 5);
  }

  // Drops a hook left by whoever set it last; onEnter puts in this page's own.
  EquipManager::refreshTipBackEquip = nullptr;
  m_Trigger = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, this,
                                  [this](Ref*, Control::EventType) { onTriggerSmelt(); }, Size(124, 56), false, TRIGGER_TAG, 1.0f, 1.0f);
  if (m_Trigger != nullptr) {
    m_Trigger->setVisible(false);
    m_Trigger->setEnabled(false);
    m_Trigger->setPosition(Vec2(left + 230.0f, kControlsHeight + frameHeight - 100.0f));
    addChild(m_Trigger);
  }

  // With the offset of 10 below, the view ends 135 under the frame's top and so leaves room for
  // the header and the button row.
  const Size view(kContainerWidth, frameHeight - 145.0f);
  m_Scroll = ScrollView::create(view);
  if (m_Scroll != nullptr) {
    m_Scroll->setDirection(ScrollView::Direction::VERTICAL);
    m_Scroll->setPosition(Vec2(20, 10));
    frame->addChild(m_Scroll);
    m_Container = m_Scroll->getContainer();
  }
  return true;
}

// Resets the grid: the nodes leave the container, then both lists that refer to them are cleared,
// so no pointer to a removed slot remains. The container is then sized for the new row count and
// the scroll position is reset, which is why refreshEquips saves the offset beforehand.
void BackpackEquipUI::updatePack() {
  for (Node* slot : m_Slots) slot->removeFromParent();
  m_Slots.clear();
  m_SlotIds.clear();
  if (m_Container == nullptr) return;
  m_SlotCount = slotCount(EquipManager::getBagCount(), static_cast<int>(EquipManager::getBackpackCount()));
  const int rows = rowCount(m_SlotCount);
  m_Scroll->setDelegate(this);
  m_Scroll->setContainerSize(Size(kContainerWidth, static_cast<float>(rows) * ROW_HEIGHT));
  m_Scroll->setContentOffset(m_Scroll->minContainerOffset());
}

void BackpackEquipUI::refreshEquips() {
  const Vec2 offset = m_Scroll != nullptr ? m_Scroll->getContentOffset() : Vec2(0, 0);
  updatePack();
  std::vector<EquipInfo*> pieces = EquipManager::getEquipInfos(nullptr, 0);
  // Pieces of one kind by their ids: the grid does not hang on the order their records came in.
  std::sort(pieces.begin(), pieces.end(), [](const EquipInfo* a, const EquipInfo* b) {
    // Kind first, then id: (kind 3, id 9), (3, 4), (2, 7) become (2, 7), (3, 4), (3, 9).
    return a->configId != b->configId ? a->configId < b->configId : a->id < b->id;
  });
  if (m_Count != nullptr) m_Count->setString(countText(static_cast<int>(pieces.size()), EquipManager::getBagCount()));
  // Piece i goes into slot i; one that cannot be drawn leaves its slot empty.
  for (size_t slot = 0; slot < pieces.size() && slot < static_cast<size_t>(m_SlotCount); ++slot) {
    const EquipInfo* piece = pieces[slot];
    Dictionary* row = EquipManager::getBaseData(piece->configId);
    // A displayPropId of 1 or more replaces the picture with that prop's icon; the piece's own row
    // is still required and supplies the level text. makeSlot repeats the same choice.
    Dictionary* iconRow = piece->displayPropId >= 1 ? PropsManager::getBaseData(piece->displayPropId) : row;
    const std::string icon = configText(iconRow, "icon") + ".png";
    if (row == nullptr || SpriteFrameCache::getInstance()->getSpriteFrameByName(icon) == nullptr) {
      log("can not find equip:%d image", piece->configId);
      // No id is recorded, so makeSlot draws this slot as empty and a tap on it opens nothing.
      // Later pieces keep their own slot numbers.
      continue;
    }
    m_SlotIds[SLOT_TAG_BASE + static_cast<int>(slot)] = piece->id;
  }
  fillSlots();
  // Puts the player back where the grid was before updatePack moved it. On the first refresh after
  // entering, updatePack's position stays.
  if (m_Scroll != nullptr && !m_FirstRefresh) m_Scroll->setContentOffset(offset);
  m_FirstRefresh = false;
}

void BackpackEquipUI::scrollViewDidScroll(ScrollView* view) {
  if (view == m_Scroll) fillSlots();
}

// Finds just the slots that are built at the moment; an index scrolled out of range gives null
// even though the grid has it.
Node* BackpackEquipUI::getSlot(int index) const {
  for (Node* slot : m_Slots) {
    if (slot->getTag() == SLOT_TAG_BASE + index) return slot;
  }
  return nullptr;
}

// Keeps nodes for the rows in sight plus a margin, so a large backpack does not need a node for
// every slot. Nodes still in range are reused as they are, those outside are removed, and the
// missing ones are made. A changed piece therefore needs updatePack first, which discards the old
// nodes.
void BackpackEquipUI::fillSlots() {
  if (m_Scroll == nullptr || m_Container == nullptr) return;
  const float height = static_cast<float>(rowCount(m_SlotCount)) * ROW_HEIGHT;
  // The container's stretch in sight; row r's slots are centred at height - 60 - r * ROW_HEIGHT.
  const float bottom = -m_Container->getPositionY();
  const float top = bottom + m_Scroll->getViewSize().height;
  // Taking 150 for ROW_HEIGHT, ten rows make height 1500. With bottom 600 and a view 600 tall, top
  // is 1200: the first row is floor(240 / 150) - 1 = 0 and the last is ceil(840 / 150) + 1 = 7.
  const int firstRow = std::max(0, static_cast<int>(std::floor((height - 60.0f - top) / ROW_HEIGHT)) - 1);
  const int lastRow = static_cast<int>(std::ceil((height - 60.0f - bottom) / ROW_HEIGHT)) + 1;
  const int first = firstRow * COLUMNS;
  // One past the last slot to build; the minimum cuts off a partly filled last row.
  const int end = std::min(m_SlotCount, (lastRow + 1) * COLUMNS);
  std::vector<Node*> kept;
  // Marks which indexes already have a node. end can fall below first, for instance when there are
  // no slots, and a negative size cast to size_t would be huge, hence the maximum.
  std::vector<bool> built(static_cast<size_t>(std::max(0, end - first)), false);
  for (Node* slot : m_Slots) {
    const int index = slot->getTag() - SLOT_TAG_BASE;
    if (index >= first && index < end) {
      kept.push_back(slot);
      built[static_cast<size_t>(index - first)] = true;
    } else {
      slot->removeFromParent();
    }
  }
  for (int index = first; index < end; ++index) {
    if (built[static_cast<size_t>(index - first)]) continue;
    if (Node* slot = makeSlot(index)) kept.push_back(slot);
  }
  // In slot order, as the grid lists them.
  std::sort(kept.begin(), kept.end(), [](const Node* a, const Node* b) { return a->getTag() < b->getTag(); });
  m_Slots = std::move(kept);
}

// Builds one slot from what m_SlotIds holds at that moment; a later change to the map does not
// alter the node. A slot without a recorded id, or whose piece can no longer be found, stays a
// bare background.
Node* BackpackEquipUI::makeSlot(int index) {
  const int rows = rowCount(m_SlotCount);
  // Columns are 127 apart, so column 2 is centred at 58 + 254 = 312. Rows count downwards from 60
  // below the container's top, the same spacing fillSlots uses to work out the visible rows.
  const float x = 58.0f + 127.0f * static_cast<float>(index % COLUMNS);
  const float y = static_cast<float>(rows) * ROW_HEIGHT - 60.0f - ROW_HEIGHT * static_cast<float>(index / COLUMNS);
  Sprite* sprite = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(x, y), m_Container);
  Node* holder = sprite != nullptr ? static_cast<Node*>(sprite) : NodeTool::addNode(Size(107, 108), Vec2(0.5f, 0.5f), Vec2(x, y), m_Container);
  holder->setTag(SLOT_TAG_BASE + index);
  auto drawn = m_SlotIds.find(holder->getTag());
  if (drawn == m_SlotIds.end()) return holder;
  EquipInfo* piece = EquipManager::getEquipInfo(drawn->second, 0);
  if (piece == nullptr) return holder;
  Dictionary* row = EquipManager::getBaseData(piece->configId);
  Dictionary* iconRow = piece->displayPropId >= 1 ? PropsManager::getBaseData(piece->displayPropId) : row;
  const std::string icon = configText(iconRow, "icon") + ".png";
  const Size size = holder->getContentSize();
  const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
  Node* face = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), holder);
  NodeTool::getEquipBoxBg(piece, centre, face);
  NodeTool::addSprite(icon, Vec2(0.5f, 0.5f), centre, face);
  // The glow is decided while the slot is built, so flipping the switch calls for a rebuild of the
  // grid.
  if (m_ShowArtifactGlow) SpecialUse::getInstance()->addEquipSpecial(face, piece);
  char level[32];
  std::snprintf(level, sizeof(level), "%d级", configInt(row, "grade"));
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, level, kWhite, 20, Vec2(0.5f, 1), Vec2(centre.x, -2), face)) {
    label->enableOutline(kLevelOutline, 2);
  }
  if (piece->locked != 0) {
    if (Sprite* lock = NodeTool::addSprite("imgEquipLocked.png", Vec2(0.5f, 0.5f), Vec2(size.width / 10.0f, size.height / 5.0f), face)) {
      lock->setTag(LOCK_MARK_TAG);
    }
  }
  return holder;
}

// An empty slot still pulses but opens nothing. The piece is looked up by id at the time of the
// tap, since it may have gone after the grid was drawn; the grid is then redrawn instead of
// opening details.
void BackpackEquipUI::tapAt(const Vec2& world) {
  Node* slot = GridTap::cellAt(m_Scroll, m_Container, m_Slots, world);
  if (slot == nullptr) return;
  log("click sp %d", slot->getTag());
  GridTap::pulse(slot);
  auto it = m_SlotIds.find(slot->getTag());
  if (it == m_SlotIds.end()) {
    log("get child backpack%d", static_cast<int>(slot->getChildrenCount()));
    return;
  }
  EquipInfo* piece = EquipManager::getEquipInfo(it->second, -1);
  if (piece == nullptr) {
    refreshEquips();
    return;
  }
  if (EquipmentDetailsUI* details = EquipmentDetailsUI::create(piece, true, false, 0, false)) {
    details->show();
    // The callback holds a reference to the page, which keeps it alive until the popup lets the
    // callback go.
    RefPtr<BackpackEquipUI> self(this);
    details->m_CloseCallback = [self](bool changed) {
      if (changed) self->refreshEquips();
    };
  }
}

// Refusing the touch while the tab is inactive keeps its move and end events away too. Each
// accepted touch starts with a travelled distance of 0.
bool BackpackEquipUI::onTouchBegan(Touch*) {
  if (!isActivited()) return false;
  m_TouchMove = 0.0f;
  return true;
}

void BackpackEquipUI::onTouchEnded(Touch* touch) {
  if (m_TouchMove >= TAP_SLOP) return;
  tapAt(touch->getLocation());
}

void BackpackEquipUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  SoundHelper::playBtnEffect();
  // The scene's smelting guide goes first, through the scene that keeps it.
  if (auto* backpack = dynamic_cast<BackpackScene*>(getScene())) backpack->hideSmeltTip();
  // Shared by the callbacks below, and it also keeps the page alive for the rest of this handler.
  RefPtr<BackpackEquipUI> self(this);
  switch (node->getTag()) {
    case SELL_TAG:
      if (BatchSellUI* sell = BatchSellUI::create()) {
        sell->show();
        sell->m_CloseCallback = [self](bool changed) {
          if (changed) self->refreshEquips();
        };
      }
      return;
    case EXPAND_TAG:
      OnExpandBackpackSpace();
      return;
    case SMELT_TAG:
      SceneChange::crossFade().to(SmeltScene::create(), "BackpackEquipUI");
      return;
    case SWITCH_TAG:
      onSwitch();
      return;
    default:
      return;
  }
}

void BackpackEquipUI::OnExpandBackpackSpace() {
  RefPtr<BackpackEquipUI> self(this);
  // The prompt's answer is not read: the grid is redrawn either way and takes the capacity afresh
  // from EquipManager.
  Switchboard::get().social.openPrompt(FriendPromptArgs(EXPAND_PROMPT_MODE), [self](bool) { self->refreshEquips(); });
}

void BackpackEquipUI::onSwitch() {
  if (m_Knob == nullptr) return;
  // The knob stays disabled during its 0.2 second slide, so a second tap cannot flip the state
  // halfway; the callback at the end of the sequence enables it again.
  m_Knob->setEnabled(false);
  m_ShowArtifactGlow = !m_ShowArtifactGlow;
  log(m_ShowArtifactGlow ? ">getPositionX()==398" : ">getPositionX()==518");
  RefPtr<ControlButton> knob(m_Knob);
  m_Knob->runAction(Sequence::create(MoveTo::create(0.2f, Vec2(m_ShowArtifactGlow ? KNOB_ON_X : KNOB_OFF_X, 40)),
                                     CallFunc::create([knob] { knob->setEnabled(true); }), nullptr));
  KeyValueStore* store = KeyValueStore::getInstance();
  store->setBoolForKey(GLOW_KEY, m_ShowArtifactGlow);
  // Once this flag is stored, a later init keeps the saved glow choice instead of resetting it to
  // off.
  if (!m_SwitchUsed) {
    m_SwitchUsed = true;
    store->setBoolForKey(SWITCH_USED_KEY, true);
  }
  refreshEquips();
}

// Runs the guide once: a nonzero count for step 4 or step 3 stops it, and both counts are set and
// saved after showing it.
void BackpackEquipUI::onTriggerSmelt() {
  GlobalData* data = GlobalData::getInstance();
  if (data->m_NewbieTipCounts[kGuideStep] != 0 || data->m_NewbieTipCounts[3] != 0) return;
  // Outside a scene the page itself serves as the guide's parent.
  Switchboard::get().hub.showGuide(getScene() != nullptr ? static_cast<Node*>(getScene()) : this, kGuideStep, m_Trigger);
  data->m_NewbieTipCounts[kGuideStep] = 1;
  data->m_NewbieTipCounts[3] = 1;
  data->saveNewbieTipInfo(kGuideStep);
  data->saveNewbieTipInfo(3);
  if (m_SmeltButton != nullptr) m_SmeltButton->setEnabled(false);
}

void BackpackEquipUI::onEnter() {
  TabLayer::onEnter();
  // Makes the coming refresh leave the scroll position where updatePack puts it, instead of
  // restoring the one from an earlier visit.
  m_FirstRefresh = true;
  EquipManager::refreshTipBackEquip = [this] { refreshEquips(); };
  refreshEquips();
  m_Listener = EventListenerTouchOneByOne::create();
  // The touch is passed on, so the scroll view can still drag and the buttons still react.
  m_Listener->setSwallowTouches(false);
  m_Listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
  m_Listener->onTouchMoved = [this](Touch* touch, Event*) {
    const Vec2 delta = touch->getDelta();
    // Adds up the path, not the distance from the start: moving 6 right and 6 back counts as 12,
    // so a drag that returns to its origin is not mistaken for a tap there.
    m_TouchMove += std::fabs(delta.x) + std::fabs(delta.y);
  };
  m_Listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, m_Container != nullptr ? m_Container : this);
}

void BackpackEquipUI::onExit() {
  TextureCache::getInstance()->removeTextureForKey("Images/Images25.pvr.ccz");
  if (m_Listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_Listener);
    m_Listener = nullptr;
  }
  // The hook captured a bare pointer to this page, so it must not outlast the page's time on
  // screen.
  EquipManager::refreshTipBackEquip = nullptr;
  TabLayer::onExit();
}
