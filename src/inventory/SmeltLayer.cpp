/*
 * Runs a page of six slots whose pieces are sent to the server to be smelted. init builds the
 * slots and fills them through onTriggerAutoFilter; a tap on a slot empties it or opens
 * SelectEquipUI, and both ways of filling end in updateSelecteEquips. Smelting goes from
 * onTriggerSmelt, with a question if needed, to onSmelt, which sends the ids and starts the flight
 * in moveBtn; onSmeltAnswer then clears the slots and schedules a refill. A slot's state lives in
 * its tagged children, and m_ChosenIds follows the filled slots in order, so the two must change
 * together.
 */
#include "inventory/SmeltLayer.h"

#include <algorithm>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/EquipMakeUI.h"
#include "inventory/model/EquipManager.h"
#include "inventory/SelectEquipUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SpecialUse.h"
#include "uikit/TabUIBar.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

constexpr float kDesignHeight = 1280.0f;
constexpr float kBottom = 110.0f;
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kRedOutline(122, 23, 101, 255);
const Vec2 kSlotCentre(54, 54);
const Vec2 kPieceCentre(53.5f, 53.5f);

// The two other slots whose positions bend each slot's flight.
constexpr int kControlSlots[SmeltLayer::SLOTS][2] = {{2, 4}, {0, 2}, {4, 5}, {1, 0}, {5, 3}, {3, 1}};


int colourOf(const EquipInfo* piece) { return configInt(EquipManager::getBaseData(piece->configId), "type"); }

Color3B gainColour(int type) {
  switch (type) {
    case 2: return Color3B(40, 224, 49);
    case 3: return Color3B(47, 184, 248);
    case 4: return Color3B(108, 47, 248);
    case 5: return Color3B(255, 106, 40);
    default: return Color3B::WHITE;
  }
}

}  // namespace

// Puts the weakest pieces first, which is what lets the auto fill simply take the front of the
// list. A type 2 piece of grade 50 comes before a type 3 piece of grade 10, because grade counts
// just within one type.
bool SmeltLayer::smeltOrder(const EquipInfo* a, const EquipInfo* b) {
  Dictionary* rowA = EquipManager::getBaseData(a->configId);
  Dictionary* rowB = EquipManager::getBaseData(b->configId);
  const int typeA = configInt(rowA, "type");
  const int typeB = configInt(rowB, "type");
  if (typeA != typeB) return typeA < typeB;
  const int gradeA = configInt(rowA, "grade");
  const int gradeB = configInt(rowB, "grade");
  if (gradeA != gradeB) return gradeA < gradeB;
  return a->score < b->score;
}

// With both flags the second part is joined on, giving 熔炼装备中含有神器和橙色装备，是否熔炼？; with orange alone its
// longer wording stands by itself.
std::string SmeltLayer::smeltWarning(bool artifact, bool orange) {
  if (!artifact && !orange) return std::string();
  std::string text;
  if (artifact) text = "熔炼装备中含有神器";
  if (orange) text += text.empty() ? "熔炼装备中含有橙色装备" : "和橙色装备";
  return text + "，是否熔炼？";
}

bool SmeltLayer::isWarnedArtifact(int artifactType) {
  switch (artifactType) {
    case 24: case 25: case 31: case 32: case 34: case 35: case 36: case 37: return true;
    default: return false;
  }
}

SmeltLayer* SmeltLayer::create() { return createWithInit<SmeltLayer>(); }

bool SmeltLayer::init() {
  if (!TabLayer::init()) return false;
  setName("SmeltLayer");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images17.plist", "Images/Images17.pvr.ccz");
  const Size window = Director::getInstance()->getWinSize();
  const float bars = static_cast<float>(TabUIBar::Height + SceneTitleBar::Height);
  // The page is as tall as the window less the two bars and 110 at the bottom. m_S compares that
  // with the same sum for a 1280 high window, so it is 1 there and smaller on shorter windows; the
  // layout below applies it to vertical positions.
  m_Height = window.height - bars - kBottom;
  const float design = kDesignHeight - bars - kBottom;
  m_S = design > 0.0f ? m_Height / design : 1.0f;
  const float w = window.width;
  const float h = m_Height;
  setContentSize(Size(w, h));
  NodeTool::addSprite("ronglianBg.png", Vec2(0.5f, 0.5f), Vec2(w / 2.0f, h / 2.0f), this);

  m_ValueLabel = NodeTool::addLabel(NodeTool::kTitleFont, "当前熔炼值：0", kWhite, 30, Vec2(0, 0.5f), Vec2(60, 900.0f * m_S), this);
  if (m_ValueLabel != nullptr) m_ValueLabel->enableOutline(kBlack, 2);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* forge = createCaptionButton("btnBackgroundRed.png", "打造装备", 26, Size(161, 55), kRedOutline, FORGE_TAG, this, handler)) {
    forge->setPosition(Vec2(w - 140.0f, 900.0f * m_S));
    addChild(forge);
  }

  // Offsets from the page centre, in slot order: the top pair, the middle pair, the bottom pair,
  // left before right. y is scaled by m_S and x is not, so the ring gets flatter on a short
  // window.
  const Vec2 offsets[SLOTS] = {{-123, 255}, {123, 255}, {-247, 51}, {247, 51}, {-123, -168}, {123, -168}};
  for (int i = 0; i < SLOTS; ++i) {
    m_SlotPositions[i] = Vec2(w / 2.0f + offsets[i].x, h / 2.0f + offsets[i].y * m_S);
    ControlButton* slot = createControlButton("imgEquipBg1.png", nullptr, nullptr, this, handler, Size(107, 107), false,
                                              SLOT_TAG_BASE + i, 1.0f, 1.0f);
    Node* node = slot != nullptr ? static_cast<Node*>(slot) : NodeTool::addNode(Size(107, 107), Vec2(0.5f, 0.5f), Vec2(0, 0), nullptr);
    node->setTag(SLOT_TAG_BASE + i);
    node->setPosition(m_SlotPositions[i]);
    // Lets the frame and icon fade with the slot when moveBtn runs FadeOut on it.
    node->setCascadeOpacityEnabled(true);
    addChild(node);
    m_Slots[i] = node;
    if (Sprite* select = NodeTool::addSprite("imgSmeltSelect.png", Vec2(0.5f, 0.5f), kSlotCentre, node)) select->setTag(SELECT_TAG_BASE + i);
  }

  if (ControlButton* autoFill = createBlueCaptionButton("自动筛选", 32, Size(189, 70), AUTO_TAG, this, handler)) {
    autoFill->setPosition(Vec2(w / 2.0f - 150.0f, 110.0f * m_S));
    addChild(autoFill);
  }
  m_SmeltButton = createBlueCaptionButton("熔  炼", 32, Size(189, 70), SMELT_TAG, this, handler);
  if (m_SmeltButton != nullptr) {
    m_SmeltButton->setPosition(Vec2(w / 2.0f + 150.0f, 110.0f * m_S));
    addChild(m_SmeltButton);
  }
  refresh();
  onTriggerAutoFilter();
  return true;
}

Node* SmeltLayer::getSlot(int index) const { return index >= 0 && index < SLOTS ? m_Slots[index] : nullptr; }

bool SmeltLayer::slotFilled(int index) const {
  Node* slot = getSlot(index);
  return slot != nullptr && slot->getChildByTag(ICON_TAG_BASE + index) != nullptr;
}

void SmeltLayer::refresh() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int value = player != nullptr ? player->smeltValue : 0;
  if (m_ValueLabel != nullptr) m_ValueLabel->setString("当前熔炼值：" + std::to_string(value));
}

void SmeltLayer::reset() {
  resetSelectedEquips(SLOTS);
  refresh();
}

// Empties all six slots and puts the empty marker back in the last n. With four pieces to show,
// updateSelecteEquips passes 2, so slots 4 and 5 get a marker and slots 0 to 3 wait for their
// pieces.
void SmeltLayer::resetSelectedEquips(int n) {
  m_ChosenIds.clear();
  for (int i = 0; i < SLOTS; ++i) {
    Node* slot = m_Slots[i];
    if (slot == nullptr) continue;
    slot->setColor(Color3B::WHITE);
    for (int tag : {SELECT_TAG_BASE + i, ICON_TAG_BASE + i, FRAME_TAG_BASE + i}) {
      if (Node* child = slot->getChildByTag(tag)) child->removeFromParent();
    }
    if (i >= SLOTS - n) {
      if (Sprite* select = NodeTool::addSprite("imgSmeltSelect.png", Vec2(0.5f, 0.5f), kSlotCentre, slot)) select->setTag(SELECT_TAG_BASE + i);
    }
  }
}

// Takes at most the first six entries, so the caller's sorting decides which pieces go in. A null
// piece or one without a config row is left out of m_ChosenIds as well; ids therefore follow the
// filled slots, not the slot numbers.
void SmeltLayer::updateSelecteEquips(const std::vector<EquipInfo*>& list, bool showEmptyTip) {
  const int count = std::min(SLOTS, static_cast<int>(list.size()));
  resetSelectedEquips(SLOTS - count);
  for (int i = 0; i < count; ++i) {
    EquipInfo* piece = list[static_cast<size_t>(i)];
    Node* slot = m_Slots[i];
    if (piece == nullptr || slot == nullptr) continue;
    if (EquipManager::getBaseData(piece->configId) == nullptr) {
      messageBox("unknow equip data:" + std::to_string(piece->configId), "error");
      continue;
    }
    if (Node* select = slot->getChildByTag(SELECT_TAG_BASE + i)) select->removeFromParent();
    if (Sprite* frame = NodeTool::getEquipBoxBg(piece, kPieceCentre, slot)) frame->setTag(FRAME_TAG_BASE + i);
    if (Sprite* icon = NodeTool::getEquipIcon(piece, kPieceCentre, slot)) {
      icon->setTag(ICON_TAG_BASE + i);
      icon->setScale(0.9f);
      SpecialUse::getInstance()->addEquipSpecial(icon, piece);
    }
    m_ChosenIds.push_back(piece->id);
  }
  if (m_ChosenIds.empty() && showEmptyTip) MessageTip::ShowNotice("没有装备！");
}

void SmeltLayer::onTriggerAutoFilter() {
  std::vector<EquipInfo*> pieces = EquipManager::getEquipInfos([](const EquipInfo* piece) { return piece->locked != 1; }, 0);
  std::stable_sort(pieces.begin(), pieces.end(), smeltOrder);
  updateSelecteEquips(pieces, true);
}

// A tap on a filled slot empties that one; a tap on an empty one opens the picker for the whole
// set, whose answer replaces all six.
void SmeltLayer::onSelectEquip(Ref* sender) {
  auto* slot = dynamic_cast<Node*>(sender);
  if (slot == nullptr) return;
  const int index = slot->getTag() - SLOT_TAG_BASE;
  if (index < 0 || index >= SLOTS) return;
  if (slotFilled(index)) {
    // m_ChosenIds has no gaps, so the position of this slot's id is the number of filled slots
    // before it. With slot 2 already emptied, slot 5 has four filled slots before it and its id is
    // at index 4.
    int before = 0;
    for (int i = 0; i < index; ++i) before += slotFilled(i) ? 1 : 0;
    for (int tag : {ICON_TAG_BASE + index, FRAME_TAG_BASE + index}) {
      if (Node* child = slot->getChildByTag(tag)) child->removeFromParent();
    }
    if (Sprite* select = NodeTool::addSprite("imgSmeltSelect.png", Vec2(0.5f, 0.5f), kSlotCentre, slot)) select->setTag(SELECT_TAG_BASE + index);
    if (static_cast<size_t>(before) < m_ChosenIds.size()) m_ChosenIds.erase(m_ChosenIds.begin() + before);
    return;
  }
  std::vector<long long> preset(m_ChosenIds.begin(), m_ChosenIds.end());
  SelectEquipUI* picker = SelectEquipUI::create1(SelectEquipUI::MODE_NO_LOCKED, 0, preset, SLOTS, smeltOrder, false);
  if (picker == nullptr) return;
  picker->show();
  picker->setTag(PICKER_TAG);
  // self keeps the page alive as long as the callback exists. The picker is held by a plain
  // pointer, since a RefPtr to it inside its own onConfirm would be a cycle that keeps it from
  // being freed.
  RefPtr<SmeltLayer> self(this);
  SelectEquipUI* shown = picker;
  picker->onConfirm = [self, shown] {
    // Copied before closeLayer, which may release the picker and its chosenIds.
    const std::vector<long long> chosen = shown->chosenIds;
    shown->closeLayer();
    std::vector<EquipInfo*> pieces;
    for (long long id : chosen) {
      if (EquipInfo* piece = EquipManager::getEquipInfo(id, -1)) pieces.push_back(piece);
    }
    // The ids come in ticking order, so the pieces are sorted again to fill the slots weakest
    // first.
    std::stable_sort(pieces.begin(), pieces.end(), smeltOrder);
    self->updateSelecteEquips(pieces, false);
  };
}

void SmeltLayer::onTriggerSmelt() {
  if (m_ChosenIds.empty()) {
    MessageTip::ShowNotice("请选择熔炼装备");
    return;
  }
  bool orange = false;
  bool artifact = false;
  for (int64_t id : m_ChosenIds) {
    if (orange && artifact) break;
    const EquipInfo* piece = EquipManager::getEquipInfo(id, 0);
    if (piece == nullptr) continue;
    if (colourOf(piece) == 5) orange = true;
    if (isWarnedArtifact(piece->artifactAttrType)) artifact = true;
  }
  const std::string warning = smeltWarning(artifact, orange);
  if (warning.empty()) {
    onSmelt();
    return;
  }
  RefPtr<SmeltLayer> self(this);
  MessageUI::Show(warning, "熔炼装备", MESSAGEUI_OK_CANCEL, [self](int code, int) {
    // Code 1 goes on to smelt; any other code empties all six slots.
    if (code == 1) {
      self->onSmelt();
    } else {
      self->resetSelectedEquips(SLOTS);
    }
  });
}

void SmeltLayer::onSmelt() {
  auto request = std::make_unique<ReqSmeltEquipMessage>();
  request->equipIds = m_ChosenIds;
  // Its own answer, once; a refusal leaves the chosen pieces, which fly back with the button.
  const bool sent = m_Smelt.send(std::move(request), AwaitedAnswer().answer(ResSmeltEquipMessage::_ID),
                                 [this](PendingRequest::Outcome outcome, Message* message) {
                                   if (outcome != PendingRequest::Outcome::Answered) return;
                                   onSmeltAnswer(static_cast<ResSmeltEquipMessage*>(message)->equipConfigIds);
                                 });
  if (!sent) return;
  // The button stays disabled until moveBtnCall runs for the first slot that lands, so it cannot
  // start a second request during the flight.
  if (m_SmeltButton != nullptr) m_SmeltButton->setEnabled(false);
  moveBtn();
}

void SmeltLayer::moveBtn() {
  const Size window = Director::getInstance()->getWinSize();
  // x is fixed while y follows the window: 478 at a height of 1280, 597.5 at 1600.
  const Vec2 target(360.0f, 478.0f * window.height / kDesignHeight);
  for (int i = 0; i < SLOTS; ++i) {
    Node* slot = m_Slots[i];
    if (slot == nullptr || slot->getChildByTag(ICON_TAG_BASE + i) == nullptr || slot->getChildByTag(FRAME_TAG_BASE + i) == nullptr) continue;
    BezierConfig path;
    path.controlPoint1 = m_SlotPositions[kControlSlots[i][0]];
    path.controlPoint2 = m_SlotPositions[kControlSlots[i][1]];
    path.endPosition = target;
    // A fade-in left from the last flight would work against the fade-out, so it is stopped first.
    slot->stopAllActions();
    slot->runAction(Sequence::create(
        Spawn::create(EaseSineIn::create(BezierTo::create(FLIGHT_SECONDS, path)), ScaleTo::create(FLIGHT_SECONDS, 0.1f),
                      FadeOut::create(FLIGHT_SECONDS), nullptr),
        CallFuncN::create([this](Node* node) { moveBtnCall(node); }), nullptr));
  }
}

// Brings a landed slot home: full size, its stored position found from its tag, then a fade-in. It
// runs once for each slot that flew, so the button is enabled again by the first one.
void SmeltLayer::moveBtnCall(Node* node) {
  if (node == nullptr) return;
  node->setScale(1.0f);
  if (m_SmeltButton != nullptr) m_SmeltButton->setEnabled(true);
  const int index = node->getTag() - SLOT_TAG_BASE;
  if (index >= 0 && index < SLOTS) node->setPosition(m_SlotPositions[index]);
  node->runAction(FadeIn::create(FLIGHT_SECONDS));
}

void SmeltLayer::onSmeltAnswer(const std::vector<int32_t>& gained) {
  // When isActivited is false the answer is dropped: slots, shown value and tips stay as they are.
  if (!isActivited()) return;
  refresh();
  resetSelectedEquips(SLOTS);
  // The refill waits as long as a flight takes, one second, and counts from the answer, so the
  // slots that flew have time to land before they are filled again.
  scheduleOnce([this](float) { onTriggerAutoFilter(); }, REFILL_DELAY, "refill");
  // One tip for each gained piece, coloured by its type; ids without a config row are passed over.
  for (int32_t configId : gained) {
    Dictionary* row = EquipManager::getBaseData(configId);
    if (row == nullptr) continue;
    MessageTip::Show("意外获得新装备：" + configText(row, "grade") + "级" + configText(row, "name"), gainColour(configInt(row, "type")), 2.0f);
  }
  if (gained.empty()) MessageTip::ShowNotice("很可惜，没有熔炼出任何新装备");
}

void SmeltLayer::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  if (tag >= SLOT_TAG_BASE && tag < SLOT_TAG_BASE + SLOTS) {
    onSelectEquip(sender);
    return;
  }
  switch (tag) {
    case FORGE_TAG:
      if (EquipMakeUI* forge = EquipMakeUI::create()) {
        forge->show();
        RefPtr<SmeltLayer> self(this);
        forge->m_CloseCallback = [self](bool forged) {
          if (forged) self->refresh();
        };
      }
      return;
    case AUTO_TAG: onTriggerAutoFilter(); return;
    case SMELT_TAG: onTriggerSmelt(); return;
    default: return;
  }
}

void SmeltLayer::onEnter() {
  TabLayer::onEnter();
  GlobalData* data = GlobalData::getInstance();
  // Each counter still at 0 is set to 1 and saved, so later visits find it set and skip the save.
  for (int counter : {21, 20}) {
    if (data->m_NewbieTipCounts[counter] == 0) {
      data->m_NewbieTipCounts[counter] = 1;
      data->saveNewbieTipInfo(counter);
    }
  }
}

void SmeltLayer::onExit() {
  m_Handlers.removeAll();
  TextureCache::getInstance()->removeTextureForKey("Images/Images17.pvr.ccz");
  TabLayer::onExit();
}
