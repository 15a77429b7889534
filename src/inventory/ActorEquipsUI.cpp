/*
 * Shows the player's character surrounded by equipment slots, with buttons for the gem and through
 * popups and a label for the force value. init builds the lasting nodes and tags the slot parts
 * with a base plus the slot position; the refresh methods find them by tag and replace just the
 * children that change. onBtnTouch turns a tap's tag into a popup, whose close callback refreshes
 * what may have changed. Wearing a new piece runs from openSlot through wearChosen to the server's
 * reply, which redraws the slots. onEnter connects the layer to the hint callback and the message
 * receiver, and onExit disconnects it.
 */
#include "inventory/ActorEquipsUI.h"

#include <algorithm>
#include <cstdio>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "core/FeatureTable.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "inventory/EquipmentDetailsUI.h"
#include "inventory/GemAndThroughUI.h"
#include "inventory/model/PropsManager.h"
#include "inventory/SelectEquipUI.h"
#include "inventory/model/TokenManager.h"
#include "net/MessageReciver.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/EquipMessages.h"
#include "protocol/FriendMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/SkeletonDataCache.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kLevelOutline(141, 46, 0, 255);
constexpr int kTokenPromptMode = 8;
// How long a tapped button stays disabled, in seconds.
constexpr float kDisableSeconds = 0.5f;

// One slot's place on the screen. The height is scaled with the window but the horizontal distance
// is not, so on a taller screen the slots spread apart vertically and keep their columns.
struct Slot {
  int position;
  const char* empty;
  float dx;  // from the screen centre
  float y;   // times scaleY
};
// The array order has no meaning, since later code finds slots by tag. The positions must stay
// unique, because the frame, button and marker tags are built from them. Position 4 sits at the
// centre minus 250 and at 120 times m_ScaleY.
const Slot kSlots[] = {{1, "txtHelmet.png", -250, 690},  {2, "txtShoulder.png", -250, 500}, {8, "txtBelt.png", -250, 310},
                       {4, "txtWeapons.png", -250, 120}, {7, "txtNecklace.png", 250, 690},  {9, "txtRing.png", 250, 500},
                       {3, "txtShoes.png", 250, 310},    {10, "txtToken.png", 250, 120},    {6, "txtClothes.png", -90, 120},
                       {5, "txtFetish.png", 90, 120}};

// The format must take exactly one long long. Text beyond 63 bytes is cut off by snprintf, not
// written past the buffer.
std::string typed(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}


// Without a current player the level is 0, which fails a check against a positive opening level.
int playerLevel() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

// Reading index 5 needs at least six values; a shorter list or no player gives look 0, which init
// turns into picture 19200.jpg.
int playerLook() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr && player->values.size() > 5 ? player->values[5] : 0;
}

// The popups take ownership of the vector they receive, so they get clones and EquipManager keeps
// its own records.
std::vector<std::unique_ptr<EquipInfo>> wornCopies() {
  std::vector<std::unique_ptr<EquipInfo>> copies;
  for (EquipInfo* e : EquipManager::getEquipInfos(nullptr, 1)) copies.push_back(e->clone());
  return copies;
}

// The position belongs to the config row, not to the piece, so it is looked up through configId.
int positionOf(const EquipInfo* e) { return configInt(EquipManager::getBaseData(e->configId), "position"); }

}  // namespace

ActorEquipsUI* ActorEquipsUI::create() { return createWithInit<ActorEquipsUI>(); }

ActorEquipsUI::~ActorEquipsUI() {
  // The animation node reads the cached data: it goes before its use is given back.
  if (m_Actor == nullptr) return;
  m_Actor->removeFromParent();
  SkeletonDataCache::releaseSkeletonData(m_SkeletonKey);
}

bool ActorEquipsUI::init() {
  if (!Layer::init()) return false;
  m_HintCount = 0;
  EquipManager::refreshTipEquip = nullptr;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images38.plist", "Images/Images38.pvr.ccz");
  const Size window = Director::getInstance()->getWinSize();
  // Must be set before the nodes below are placed, as their heights are multiplied by it.
  m_ScaleY = layoutScale(window.height);
  const float cx = window.width / 2.0f;
  const int look = playerLook();

  // The look picks the picture: look 3 gives 19203.jpg. It is anchored at the bottom centre and
  // stretched in height only.
  if (Sprite* back = NodeTool::addSprite(std::to_string(look + 19200) + ".jpg", Vec2(0.5f, 0), Vec2(cx, 0), this)) {
    back->setScaleY(m_ScaleY);
  }
  loadCharacter(look);
  if (Sprite* badge = NodeTool::addSprite("dragon.png", Vec2(0.5f, 0.5f), Vec2(440, m_ScaleY * 785.0f), this)) badge->setName("spForceBg");
  m_Force = NodeTool::addLabel(NodeTool::kTitleFont, typed("战斗力：%lld", PlayerManager::getAttribute(2)), kWhite, 24,
                               Vec2(0, 0.5f), Vec2(485, m_ScaleY * 785.0f), this);
  if (m_Force != nullptr) m_Force->setName("force");

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (const Slot& slot : kSlots) {
    const Vec2 at(cx + slot.dx, m_ScaleY * slot.y);
    Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), at, this);
    // If the frame picture is missing, a plain node stands in for it, so that refreshTip still
    // finds the slot's place under the frame tag.
    Node* holder = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(100, 100), Vec2(0.5f, 0.5f), at, this);
    holder->setTag(FRAME_TAG_BASE + slot.position);
    ControlButton* button = createControlButton(slot.empty, nullptr, nullptr, this, handler, Size(107, 108), true,
                                                SLOT_TAG_BASE + slot.position, 1.0f, 1.0f);
    // A slot without a button keeps its frame; getSlotButton then answers null, which its callers
    // in this class allow for.
    if (button == nullptr) continue;
    button->setPosition(at);
    addChild(button, 10);
  }
  auto round = [&](const char* picture, int tag, float dx) {
    if (ControlButton* button = createControlButton(picture, nullptr, nullptr, this, handler, Size(0, 0), true, tag, 1.0f, 1.0f)) {
      button->setPosition(Vec2(cx + dx, m_ScaleY * 250.0f));
      // Order 100 puts these two above the slot buttons at 10 and the character at 5.
      addChild(button, 100);
    }
  };
  round("equipGemBtn.png", GEM_TAG, -150);
  round("equipJingmaiBtn.png", THROUGH_TAG, 150);
  // The refreshes come last because they look up the buttons, frames and force label created
  // above.
  refreshTip();
  refreshEquipData();
  refreshThrough();
  return true;
}

// Look 3 gives the key "18003_1Key" and the files actions/acts/18003.json and .atlas. The files
// are read only when the cache has no data under the key. If loading fails, the method returns
// early and the screen simply shows no character.
void ActorEquipsUI::loadCharacter(int look) {
  const int number = look + 18000;
  m_SkeletonKey = std::to_string(number) + "_1Key";
  const std::string base = "actions/acts/" + std::to_string(number);
  if (SkeletonDataCache::getSkeletonDataFromCache(m_SkeletonKey, false) == nullptr &&
      SkeletonDataCache::readSkeletonDataToCache(m_SkeletonKey, base + ".json", base + ".atlas", 1.5f) == nullptr) {
    return;
  }
  m_Actor = SkeletonDataCache::createFromCache(m_SkeletonKey);
  if (m_Actor == nullptr) return;
  m_Actor->setAnimation(0, "stand", true);
  m_Actor->setPosition(Vec2(Director::getInstance()->getWinSize().width / 2.0f, m_ScaleY * 480.0f));
  addChild(m_Actor, 5);
}

// The result is null both when no child has the tag and when the child is not a ControlButton.
ControlButton* ActorEquipsUI::getSlotButton(int position) const {
  return dynamic_cast<ControlButton*>(getChildByTag(SLOT_TAG_BASE + position));
}

// Everything drawn for a piece hangs under one face node. Removing that node by tag clears the
// frame, icon, level and effect together, so repeated refreshes do not stack pictures on the
// button.
void ActorEquipsUI::showEquip(ControlButton* button, int configId, EquipInfo* piece) {
  if (button == nullptr || piece == nullptr) return;
  button->removeChildByTag(FACE_TAG);
  const Size size = button->getContentSize();
  Node* face = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), button);
  face->setTag(FACE_TAG);
  const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
  Dictionary* row = EquipManager::getBaseData(configId);
  if (Sprite* frame = NodeTool::getEquipBoxBg(piece, centre, face)) frame->setScale(0.93f);
  if (Sprite* icon = NodeTool::getEquipIcon(piece, centre, face)) icon->setContentSize(Size(92, 92));
  if (Label* level = NodeTool::addLabel(NodeTool::kSystemFont, typed("%lld级", configInt(row, "grade")), kWhite, 22,
                                        Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, 10), face)) {
    level->enableOutline(kLevelOutline, 2);
  }
  SpecialUse::getInstance()->addEquipSpecial(face, piece);
}

void ActorEquipsUI::refreshEquipData() {
  std::vector<EquipInfo*> worn = EquipManager::getEquipInfos(nullptr, 1);
  if (Node* gem = getChildByTag(GEM_TAG)) {
    // The old effect goes first, even if no new one is returned, so it disappears when the level
    // no longer earns one.
    gem->removeChildByTag(EFFECT_TAG);
    if (Node* effect = SpecialUse::getInstance()->getGemAndThroughSpecial(EquipManager::getGemMaxLevel(worn), 4)) {
      effect->setPosition(Vec2(gem->getContentSize().width / 2.0f, gem->getContentSize().height / 2.0f));
      effect->setTag(EFFECT_TAG);
      gem->addChild(effect);
    }
  }
  // The token is not part of the worn list: it comes from TokenManager and has its slot filled
  // separately from the equipment below.
  if (ControlButton* token = getSlotButton(TOKEN_POSITION)) {
    token->removeChildByTag(FACE_TAG);
    const TokenInfo* worn_token = TokenManager::WeardToken.get();
    // A token with id 0 counts as none, so the slot then shows just its button.
    if (worn_token != nullptr && worn_token->id != 0) {
      const Size size = token->getContentSize();
      Node* face = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), token);
      face->setTag(FACE_TAG);
      face->setName("lingpai");
      const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
      NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), centre, face);
      NodeTool::addSprite(std::to_string(configInt(PropsManager::getBaseData(worn_token->configId), "icon")) + ".png",
                          Vec2(0.5f, 0.5f), centre, face);
    }
    token->setEnabled(true);
  }
  // An empty slot shows its button's own picture, which names the position.
  bool filled[10] = {};
  for (EquipInfo* e : worn) {
    const int position = positionOf(e);
    // Keeps the index inside filled, whose element 0 stays unused, and leaves the token slot to
    // the code above.
    if (position < 1 || position > 9) continue;
    filled[position] = true;
    showEquip(getSlotButton(position), e->configId, e);
  }
  for (int p = 1; p <= 9; ++p) {
    if (filled[p]) continue;
    // Clears a piece that was taken off since the last refresh: with just 1 and 4 worn, the other
    // seven equipment slots lose their face.
    if (ControlButton* button = getSlotButton(p)) button->removeChildByTag(FACE_TAG);
  }
  if (m_Force != nullptr) m_Force->setString(typed("战斗力：%lld", PlayerManager::getAttribute(2)));
}

// Brings the markers in line with EquipManager's HintPosi. The count is rebuilt from zero on each
// call, so it does not depend on what dropMarker subtracted before.
void ActorEquipsUI::refreshTip() {
  m_HintCount = 0;
  for (int p = 1; p <= 10; ++p) {
    const bool hinted = std::find(EquipManager::HintPosi.begin(), EquipManager::HintPosi.end(), p) != EquipManager::HintPosi.end();
    if (!hinted) {
      removeChildByTag(MARKER_TAG_BASE + p);
      continue;
    }
    ++m_HintCount;
    // A marker already shown is counted but left alone, so its blinking does not restart.
    if (getChildByTag(MARKER_TAG_BASE + p) != nullptr) continue;
    Node* frame = getChildByTag(FRAME_TAG_BASE + p);
    // The marker sits at the slot's upper right corner. With the centre at 320 and a scale of 1,
    // position 1 has its frame at (70, 690) and its marker at (125, 745).
    const Vec2 at = (frame != nullptr ? frame->getPosition() : Vec2(0, 0)) + Vec2(55, 55);
    Node* marker = NodeTool::addNode(Size(0, 0), Vec2(0.5f, 0.5f), at, nullptr);
    marker->setTag(MARKER_TAG_BASE + p);
    addChild(marker, 100);
    if (Sprite* white = NodeTool::addSprite("imgEffectWhite.png", Vec2(0.5f, 0.5f), Vec2(0, 0), marker)) {
      white->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.3f), FadeIn::create(0.3f), nullptr)));
    }
    if (Sprite* yellow = NodeTool::addSprite("imgEffectYellow.png", Vec2(0.5f, 0.5f), Vec2(1, -3), marker)) {
      // Starting transparent makes yellow fade in while white fades out. Both cycles last 0.6
      // seconds, so the two colours keep alternating.
      yellow->setOpacity(0);
      yellow->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.3f), FadeOut::create(0.3f), nullptr)));
    }
    NodeTool::addSprite("imgEffectNew.png", Vec2(0.5f, 0.5f), Vec2(0, 0), marker);
  }
  if (m_HintCount != 0) {
    EquipManager::HintNew = true;
  } else {
    EquipManager::HintNew = false;
    // The hook is tested first because calling an empty std::function throws.
    if (EquipManager::refreshTipBottom) EquipManager::refreshTipBottom();
  }
}

void ActorEquipsUI::refreshThrough() {
  Node* through = getChildByTag(THROUGH_TAG);
  if (through == nullptr) return;
  // As with the gem button, the old effect is removed before a new one is asked for, so two never
  // overlap.
  through->removeChildByTag(EFFECT_TAG);
  if (Node* effect = SpecialUse::getInstance()->getGemAndThroughSpecial(SkillManager::getMinJingMaiLevel(), 5)) {
    effect->setPosition(Vec2(through->getContentSize().width / 2.0f, through->getContentSize().height / 2.0f));
    effect->setTag(EFFECT_TAG);
    through->addChild(effect);
  }
}

// The count goes down only if a marker was really there, so a second call for the same position
// changes nothing.
void ActorEquipsUI::dropMarker(int position) {
  if (getChildByTag(MARKER_TAG_BASE + position) != nullptr) {
    removeChildByTag(MARKER_TAG_BASE + position);
    m_HintCount = std::max(0, m_HintCount - 1);
  }
  if (m_HintCount == 0) EquipManager::HintNew = false;
}

void ActorEquipsUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  // Disabling the button at once keeps a quick second tap from opening another popup. The
  // scheduled callback holds a reference, so the button still exists when it is enabled again.
  button->setEnabled(false);
  RefPtr<ControlButton> held(button);
  button->scheduleOnce([held](float) { held->setEnabled(true); }, kDisableSeconds, "reenable");
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == GEM_TAG) {
    if (GemAndThroughUI* popup = GemAndThroughUI::create(1, wornCopies(), false, EquipManager::getGemMaxLevel(EquipManager::getEquipInfos(nullptr, 1)))) {
      popup->show();
    }
    return;
  }
  if (tag == THROUGH_TAG) {
    const int open = featureOpenLevel(MERIDIAN_FEATURE);
    // Reaching the level exactly is enough: with an opening level of 30, level 29 gets the notice
    // and level 30 opens the popup.
    if (playerLevel() < open) {
      MessageTip::ShowNotice(std::to_string(open) + "级开放");
      return;
    }
    if (GemAndThroughUI* popup = GemAndThroughUI::create(2, wornCopies(), false, SkillManager::getMinJingMaiLevel())) {
      popup->show();
      // The callback owns a reference to this layer, so the layer is still there whenever the
      // popup closes.
      RefPtr<ActorEquipsUI> self(this);
      popup->m_CloseCallback = [self](bool) { self->refreshThrough(); };
    }
    return;
  }
  if (tag == SLOT_TAG_BASE + TOKEN_POSITION) {
    const TokenInfo* token = TokenManager::WeardToken.get();
    // With no token worn there are no details to open, so the prompt is shown and no refresh is
    // attached.
    if (token == nullptr || token->id == 0) {
      Switchboard::get().social.openPrompt(FriendPromptArgs(kTokenPromptMode), nullptr);
      return;
    }
    if (PopUI* popup = Switchboard::get().character.openToken(token->id, false, 1)) {
      RefPtr<ActorEquipsUI> self(this);
      popup->m_CloseCallback = [self](bool changed) {
        if (changed) self->refreshEquipData();
      };
    }
    return;
  }
  // Both bounds are exclusive, so the token slot and foreign tags do not get through. Tag
  // SLOT_TAG_BASE + 3 opens position 3.
  if (tag > SLOT_TAG_BASE && tag < SLOT_TAG_BASE + TOKEN_POSITION) openSlot(tag - SLOT_TAG_BASE);
}

// Opens the details of the piece worn at a position, or the picker when the slot is empty.
void ActorEquipsUI::openSlot(int position) {
  auto& hints = EquipManager::HintPosi;
  // The hint is forgotten as soon as the slot is opened, while its marker stays until the popup
  // closes. If refreshTip runs in between, it removes the marker itself and dropMarker then finds
  // nothing to count down.
  hints.erase(std::remove(hints.begin(), hints.end(), position), hints.end());
  RefPtr<ActorEquipsUI> self(this);
  EquipInfo* piece = EquipManager::getEquipInfo([position](const EquipInfo* e) { return positionOf(e) == position; }, 1);
  if (piece != nullptr) {
    EquipmentDetailsUI* details = EquipmentDetailsUI::create(piece, false, false, position, false);
    if (details == nullptr) return;
    details->show();
    details->m_CloseCallback = [self, position](bool changed) {
      // Looking at the piece is enough to drop the marker; the slots are redrawn only if the popup
      // reports a change.
      self->dropMarker(position);
      if (changed) self->refreshEquipData();
    };
    return;
  }
  SelectEquipUI* picker = SelectEquipUI::create(position, {}, 1, nullptr, false);
  if (picker == nullptr) return;
  picker->show();
  picker->m_CloseCallback = [self, position](bool) { self->dropMarker(position); };
  // The picker runs its own confirm: a plain pointer, so that it does not keep itself alive.
  picker->onConfirm = [self, picker] { self->wearChosen(picker); };
}

// Checks the picked piece and asks the server to wear it. Nothing changes locally here: the picker
// closes and the slots are redrawn when the reply arrives.
void ActorEquipsUI::wearChosen(SelectEquipUI* picker) {
  if (picker == nullptr) return;
  // Confirming without a choice just closes the picker.
  if (picker->chosenIds.empty()) {
    picker->closeLayer();
    return;
  }
  // The picker hands over ids, so the piece is looked up again and may no longer be found; the
  // method then returns with the picker still open.
  const EquipInfo* chosen = EquipManager::getEquipInfo(picker->chosenIds.front(), 0);
  Dictionary* row = chosen != nullptr ? EquipManager::getBaseData(chosen->configId) : nullptr;
  if (row == nullptr) return;
  // Checked before a request is built. The picker stays open after the notice, so the player can
  // choose another piece.
  if (!canWear(configInt(row, "grade"), playerLevel())) {
    MessageTip::ShowNotice("不能装备大于自身100级以上的装备");
    return;
  }
  auto request = std::make_unique<ReqWearEquipMessage>();
  request->equipId = chosen->id;
  // A negative result means the request did not go out, so no reply handler is registered and the
  // picker stays open.
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request)) < 0 || m_Receiver == nullptr) return;
  // A key of its own, so that the lasting handler below stays registered.
  RefPtr<ActorEquipsUI> self(this);
  // The reply comes later, so the handler holds its own reference to the picker it has to close.
  RefPtr<SelectEquipUI> heldPicker(picker);
  m_Receiver->registerMsgHandle(MessageHandle(ResPlayerWearEquipMessage::_ID, [self, heldPicker](Message*) {
    heldPicker->closeLayer();
    self->refreshEquipData();
  }, m_Key + ".wear", true));
}

void ActorEquipsUI::onEnter() {
  Layer::onEnter();
  // The callback captures a plain pointer to this layer, which is why onExit has to clear it.
  EquipManager::refreshTipEquip = [this] { refreshTip(); };
  m_Receiver = MessageReciver::Reciver;
  // m_Receiver is a plain pointer, so the scene's token is kept beside it to tell onExit whether
  // the scene still exists.
  if (auto* scene = dynamic_cast<SceneBase*>(m_Receiver)) m_ReceiverAlive = scene->getAliveToken();
  // The address keeps the keys of layers that exist together apart. The key is made once, so
  // entering again reuses it.
  if (m_Key.empty()) m_Key = "ActorEquipsUI." + std::to_string(reinterpret_cast<uintptr_t>(this));
  if (m_Receiver != nullptr) {
    m_Receiver->registerMsgHandle(MessageHandle(ResPlayerWearEquipMessage::_ID, [this](Message*) { refreshEquipData(); }, m_Key));
  }
}

void ActorEquipsUI::onExit() {
  EquipManager::refreshTipEquip = nullptr;
  // The receiver is touched only if its token is still alive or it is still the current one. A
  // receiver that is not a SceneBase has no token, so for it the second test decides.
  if (m_Receiver != nullptr && (!m_ReceiverAlive.expired() || MessageReciver::Reciver == m_Receiver)) {
    m_Receiver->removeMsgHandle(m_Key);
    // An unanswered wear request leaves this handler registered, with references to the layer and
    // the picker, so removing it also lets go of those.
    m_Receiver->removeMsgHandle(m_Key + ".wear");
  }
  m_Receiver = nullptr;
  m_ReceiverAlive.reset();
  TextureCache::getInstance()->removeTextureForKey("Images/Images38.pvr.ccz");
  Layer::onExit();
}
