/*
 * Builds a popup that shows another player's profile: name plate, worn equipment, kungfu,
 * attribute sheet and action buttons. init() keeps its own copy of the profile message and builds
 * every view from it, while equipment, token and kungfu arrive later in separate messages and are
 * drawn by handlers registered in onEnter(). Builders and handlers are tied together by tags: a
 * builder tags each frame, button or label with a base plus a position or id, and the handlers and
 * onBtnTouch() work back from the same sums. The equipment and kungfu views share one area and are
 * shown in turn, and the sheet lies above both. onExit() undoes the touch listener and releases
 * the sheets' textures.
 */
#include "character/PersonViewUI.h"

#include <cstdio>
#include <map>

#include "battle/model/BattleManager.h"
#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "character/model/TitleManager.h"
#include "character/TokenInfoUI.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "hub/model/BattleUIType.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ArenaMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/TeamMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"
#include "uikit/TextInputUI.h"

using namespace platform;

namespace {

const char* const kSheets[] = {"Images/Images33", "Images/Images32", "Images/Images26", "Images/Images38"};
const Color4B kWhite(255, 255, 255, 255);
const Color4B kPlateOutline(87, 43, 19, 255);
const Color4B kNameColour(54, 10, 11, 255);
const Color4B kSheetText(255, 235, 207, 255);
const Color4B kLevelOutline(141, 46, 0, 255);
// Marks the content drawn inside a slot, so that one removeChildByTag() empties it without
// touching the slot's button or frame.
constexpr int kFaceTag = 77;
constexpr int kEffectTag = 5;
constexpr float kSheetSeconds = 0.3f;

// One equipment slot. The position is the key that links the slot's frame tag, its button tag, the
// "position" column of the equipment table and the m_Equips entry, so a change here has to match
// all of them.
struct Slot {
  int position;
  const char* placeholder;
  float x;  // negative: from the view's centre, by -x - 1000
  float y;
};
const Slot kSlots[] = {{1, "txtHelmet.png", 67, 566},   {2, "txtShoulder.png", 67, 410}, {8, "txtBelt.png", 67, 254},
                       {4, "txtWeapons.png", 67, 98},   {7, "txtNecklace.png", 554, 566}, {9, "txtRing.png", 554, 410},
                       {3, "txtShoes.png", 554, 254},   {10, "txtToken.png", 554, 98},    {6, "txtClothes.png", -82, 98},
                       {5, "txtFetish.png", 82, 98}};
// The first index is the sheet's column and the second its row. The id is the attribute id sent by
// the server: buildSheet() puts it in the value label's tag and fillAttributes() finds the label
// by it.
const struct {
  const char* name;
  int id;
} kSheetRows[3][4] = {{{"力量：", 5}, {"体质：", 6}, {"耐力：", 8}, {"智力：", 7}},
                      {{"攻击：", 13}, {"内力：", 15}, {"命中：", 17}, {"暴击：", 19}},
                      {{"防御：", 14}, {"格挡：", 16}, {"闪避:", 18}, {"韧性：", 20}}};


// The format must take exactly one int. The result is cut to 63 characters, so this suits short
// captions and not text of unknown length.
std::string typed(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

}  // namespace

PersonViewUI* PersonViewUI::create(const ResOtherPlayerMessage* message) { return createWithInit<PersonViewUI>(message); }

PersonViewUI::~PersonViewUI() = default;

Node* PersonViewUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* PersonViewUI::getTitle() { return Sprite::createWithSpriteFrameName("TitleEquip.png"); }

// Gives 0 when there is no message or the attribute was not sent, so a caller can't tell a missing
// attribute from one whose value is 0. The value is narrowed to 32 bits.
int32_t PersonViewUI::getAttributeValue(int16_t id) const {
  if (m_Message == nullptr) return 0;
  for (const auto& attribute : m_Message->attributes) {
    if (attribute != nullptr && attribute->attrId == id) return static_cast<int32_t>(attribute->value);
  }
  return 0;
}

// Joins the titles without separators, each in its own brackets. An id with no table row still
// shows up as its number: id 7 without a row gives "[-7-]". No ids give an empty string, which
// buildPlate() uses to choose its layout.
std::string PersonViewUI::titleLine(const std::vector<int32_t>& ids) {
  std::string line;
  for (int32_t id : ids) {
    Dictionary* row = TitleManager::getBaseData(static_cast<short>(id));
    line += row != nullptr ? "[" + configText(row, "name") + "]" : typed("[-%d-]", id);
  }
  return line;
}

// Ids below SELF_KUNGFU_FIRST are named by their table row. From there on the player's own name
// for the kungfu is used, and the last digit of the id holds the level counted from 0: an id
// ending in 3 reads as the name followed by "4级".
std::string PersonViewUI::kungfuLabel(int32_t id, const std::string& rowName, const std::string& selfName) {
  if (id < SELF_KUNGFU_FIRST) return rowName;
  return selfName + std::to_string(id % 10 + 1) + "级";
}

// False when either side is unknown, so callers that block actions on oneself let the action
// through in that case.
bool PersonViewUI::ownProfile() const {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const OtherPlayerInfo* info = getInfo();
  return player != nullptr && info != nullptr && info->playerId == player->playerId;
}

// The pointer is borrowed from m_Equips. The next equipment answer clears that map, so callers
// must not keep it.
const EquipInfo* PersonViewUI::getEquipAt(int position) const {
  auto it = m_Equips.find(position);
  return it != m_Equips.end() ? it->second.get() : nullptr;
}

bool PersonViewUI::isSheetShown() const { return m_Sheet != nullptr && m_Sheet->isVisible(); }

void PersonViewUI::loadSheets() {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (const char* sheet : kSheets) cache->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".pvr.ccz");
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // values[5] is compared with the viewed player's actorType, so it has to hold the same kind of
  // number. Without a current player it counts as 0.
  const int own = player != nullptr ? player->values[5] : 0;
  const int viewed = getInfo() != nullptr ? getInfo()->actorType : 0;
  // The extra sheet is loaded only when the viewed type differs from the player's own. The flag
  // records this for unloadSheets(). A viewed type of 2 loads "Images/Images52".
  if (viewed != own) {
    m_LoadedTypeSheet = true;
    const std::string sheet = "Images/Images5" + std::to_string(viewed);
    cache->addSpriteFramesWithFile(sheet + ".plist", sheet + ".pvr.ccz");
  }
}

void PersonViewUI::unloadSheets() {
  TextureCache* textures = TextureCache::getInstance();
  for (const char* sheet : kSheets) textures->removeTextureForKey(std::string(sheet) + ".pvr.ccz");
  // Only a type sheet that loadSheets() added is dropped. When both types are equal the flag stays
  // unset and the texture for the player's own type is left alone.
  if (m_LoadedTypeSheet && getInfo() != nullptr) {
    textures->removeTextureForKey("Images/Images5" + std::to_string(getInfo()->actorType) + ".pvr.ccz");
  }
}

bool PersonViewUI::init(const ResOtherPlayerMessage* message) {
  // A message without a player is refused here, which is why the builders below use getInfo()
  // without checking it.
  if (message == nullptr || message->player == nullptr) return false;
  // The popup works on its own copy, so it doesn't depend on how long the caller keeps the
  // message. This comes before loadSheets(), which needs the viewed player's type.
  m_Message = message->clone();
  // The sheets have to be in the frame cache before anything is created by frame name, including
  // the background and the title.
  loadSheets();
  if (!PopUI::init()) return false;
  // buildEquipView() and buildSheet() create the nodes that fillAttributes() and the message
  // handlers use later without building them again, so all builders must have run before
  // onEnter().
  buildPlate();
  buildEquipView();
  buildKungfuView();
  buildSheet();
  buildButtons();
  return true;
}

void PersonViewUI::buildPlate() {
  const float w = getSize().width;
  const OtherPlayerInfo* info = getInfo();
  Sprite* plate = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1), Vec2(w / 2.0f, 946), nullptr);
  Node* plateNode = plate;
  if (plate != nullptr) {
    plate->setScale(0.9165f, 0.67f);
  } else {
    // If the plate picture is missing, a plain node takes its place, so the badge and both text
    // lines still have a parent to sit in.
    plateNode = NodeTool::addNode(Size(600, 90), Vec2(0.5f, 1), Vec2(w / 2.0f, 946), nullptr);
  }
  addChild(plateNode, true);
  // Local z-orders stack the top area: plate 10, details button 15, attribute sheet 20. The opened
  // sheet therefore covers the other two.
  plateNode->setLocalZOrder(10);
  if (Sprite* badgeBack = NodeTool::addSprite("imgZhiyeBg.png", Vec2(0, 0.5f), Vec2(0, plateNode->getContentSize().height / 2.0f), plateNode)) {
    const Size size = badgeBack->getContentSize();
    NodeTool::addSprite("1810" + std::to_string(info->actorType) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), badgeBack);
  }
  const std::string titles = titleLine(m_Message->titleIds);
  m_TitleLine = NodeTool::addLabel(NodeTool::kSystemFont, titles, kWhite, 24, Vec2(0, 0.5f), Vec2(98.2f, 21), plateNode);
  if (m_TitleLine != nullptr) m_TitleLine->enableOutline(kPlateOutline, 3);
  char line[160];
  // Only the level goes through the fixed buffer. The name is appended as a string afterwards, so
  // a long name can't be cut off or overrun it.
  std::snprintf(line, sizeof(line), "%d级   ", info->level);
  m_NameLine = NodeTool::addLabel(NodeTool::kSystemFont, std::string(line) + info->name, kNameColour, 24, Vec2(0, 0.5f),
                                  titles.empty() ? Vec2(101.5f, 42) : Vec2(101.5f, 63), plateNode);
  if (m_NameLine != nullptr && titles.empty()) m_NameLine->setSystemFontSize(26);

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* details = createBlueCaptionButton("查看详细", 22, Size(122, 48), SHEET_TAG, this, handler)) {
    details->setPosition(Vec2(w / 2.0f - 140.0f, 914));
    addChild(details, true);
    details->setLocalZOrder(15);
  }
}

void PersonViewUI::buildEquipView() {
  const OtherPlayerInfo* info = getInfo();
  const std::string body = "1920" + std::to_string(info->actorType) + ".jpg";
  Sprite* stencil = Sprite::createWithSpriteFrameName(body);
  ClippingNode* clip = ClippingNode::create(stencil);
  Sprite* view = Sprite::createWithSpriteFrameName(body);
  if (clip == nullptr || view == nullptr) {
    // Without the body picture the view becomes an empty node of the same size and place.
    // m_EquipView is thus set on both paths, and the slots below can be laid out the same way.
    m_EquipView = NodeTool::addNode(Size(607, 700), Vec2(0, 0), Vec2(30, 185), nullptr);
    addChild(m_EquipView, true);
  } else {
    // The stencil is the picture at the view's size.
    stencil->setAnchorPoint(Vec2(0, 0));
    stencil->setContentSize(Size(607, 700));
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(Vec2(30, 185));
    addChild(clip, true);
    view->setContentSize(Size(607, 700));
    view->setAnchorPoint(Vec2(0, 0));
    clip->addChild(view);
    m_EquipView = view;
  }
  Node* v = m_EquipView;
  const Size size = v->getContentSize();
  NodeTool::addSprite("dragon.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), v);
  m_PowerLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", kWhite, 24, Vec2(1, 0), Vec2(size.width - 30.0f, size.height - 45.0f), v);
  if (m_PowerLabel != nullptr) m_PowerLabel->setName("force");
  if (Sprite* figure = NodeTool::addSprite("1820" + std::to_string(info->actorType) + ".png", Vec2(0.5f, 0.5f),
                                           Vec2(getSize().width / 2.0f, 350), v)) {
    figure->setScale(0.85f);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (const Slot& slot : kSlots) {
    // Positions 5 and 6 hold an offset from the middle of the view, the others a plain x. With a
    // width of 607, position 6 at -82 lands on 221.5 and position 5 at 82 on 385.5.
    const float x = slot.position == 6 || slot.position == 5 ? size.width / 2.0f + slot.x : slot.x;
    Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(x, slot.y), v);
    Node* holder = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(107, 108), Vec2(0.5f, 0.5f), Vec2(x, slot.y), v);
    // The frame carries one tag and the button inside it another, so the handlers find a slot in
    // two steps: the frame in the view, then the button in the frame. The button's face is the
    // placeholder that remains visible while the slot is empty.
    holder->setTag(SLOT_FRAME_BASE + slot.position);
    ControlButton* button = createControlButton(slot.placeholder, nullptr, nullptr, this, handler, Size(107, 108), true,
                                                SLOT_BUTTON_BASE + slot.position, 1.0f, 1.0f);
    if (button == nullptr) continue;
    const Size frameSize = holder->getContentSize();
    button->setPosition(Vec2(frameSize.width / 2.0f, frameSize.height / 2.0f));
    holder->addChild(button);
  }
  auto picture = [&](const char* frameName, int tag, float x) {
    ControlButton* button = createControlButton(frameName, nullptr, nullptr, this, handler, Size(0, 0), true, tag, 1.0f, 1.0f);
    if (button == nullptr) return button;
    button->setPosition(Vec2(x, 185));
    v->addChild(button);
    return button;
  };
  m_GemButton = picture("equipGemBtn.png", GEM_TAG, size.width / 2.0f - 150.0f);
  if (ControlButton* through = picture("equipJingmaiBtn.png", THROUGH_TAG, size.width / 2.0f + 150.0f)) {
    // This effect is set once, because its level comes with the profile. The effect on the gem
    // button depends on the worn pieces and is set in onOtherEquip().
    if (Node* effect = SpecialUse::getInstance()->getGemAndThroughSpecial(m_Message->gemBonusLevel, 5)) {
      const Size s = through->getContentSize();
      effect->setPosition(Vec2(s.width / 2.0f, s.height / 2.0f));
      through->addChild(effect);
    }
  }
  NodeTool::addScale9Sprite("RankUP.png", Rect(0, 0, 0, 0), Size(610, 360), Vec2(0, 0), Vec2(0, 337), v);
  NodeTool::addScale9Sprite("RankDOWN.png", Rect(0, 0, 0, 0), Size(610, 340), Vec2(0, 1), Vec2(0, 340), v);
}

void PersonViewUI::buildKungfuView() {
  const float w = getSize().width;
  m_KungfuView = NodeTool::addNode(Size(607, 700), Vec2(0, 0), Vec2((w - 612.0f) / 2.0f, 185), nullptr);
  addChild(m_KungfuView, true);
  m_KungfuView->setVisible(false);
  Node* v = m_KungfuView;
  NodeTool::addSprite("txtMkf.png", Vec2(0.5f, 0.5f), Vec2(305, 622), v);
  NodeTool::addScale9Sprite("internal_box.png", Rect(0, 0, 0, 0), Size(594, 200), Vec2(0.5f, 0.5f), Vec2(305, 470), v);
  NodeTool::addSprite("txtRkf.png", Vec2(0.5f, 0.5f), Vec2(305, 287), v);
  NodeTool::addScale9Sprite("internal_box.png", Rect(0, 0, 0, 0), Size(594, 200), Vec2(0.5f, 0.5f), Vec2(305, 135), v);
  const float width = v->getContentSize().width;
  // Slots 0 to 3 form the upper row and 4 to 7 the lower one. The number is also the index into
  // the id list that onOtherKungfu() receives, so the order of the list decides the place.
  for (int k = 0; k < 8; ++k) {
    const bool martial = k < 4;
    // Puts each slot in the middle of a quarter of the width. With a width of 607, slot 0 lands at
    // 607 * 1 / 8, about 75.9, and slot 5, second in the lower row, at 607 * 3 / 8, about 227.6.
    const float x = width * static_cast<float>(2 * (k % 4) + 1) / 8.0f;
    const float y = martial ? 475.0f : 140.0f;
    Sprite* frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(x, y), v);
    Node* holder = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(107, 108), Vec2(0.5f, 0.5f), Vec2(x, y), v);
    holder->setTag(KUNGFU_FRAME_BASE + k);
    if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, "", kSheetText, 22, Vec2(0.5f, 0.5f), Vec2(x, y - 85.0f), v)) {
      label->setTag(KUNGFU_LABEL_BASE + k);
    }
  }
}

void PersonViewUI::buildSheet() {
  const float w = getSize().width;
  // The anchor lies on the top edge, so the vertical scaling in showSheet() unrolls the sheet
  // downwards from a fixed line.
  Scale9Sprite* back = NodeTool::addScale9Sprite("jmUpBg02.png", Rect(16, 15, 1, 1), Size(613, 200), Vec2(0.5f, 1), Vec2(w / 2.0f, 891), nullptr);
  m_Sheet = back != nullptr ? static_cast<Node*>(back) : NodeTool::addNode(Size(613, 200), Vec2(0.5f, 1), Vec2(w / 2.0f, 891), nullptr);
  addChild(m_Sheet, true);
  m_Sheet->setLocalZOrder(20);
  m_Sheet->setVisible(false);
  NodeTool::addSprite("imgAttribXueQi.png", Vec2(0.5f, 0.5f), Vec2(50, 165), m_Sheet);
  m_HpLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0/0", kSheetText, 20, Vec2(0.5f, 0.5f), Vec2(190, 165), m_Sheet);
  NodeTool::addSprite("txtContesLine.png", Vec2(0.5f, 0.5f), Vec2(307, 140), m_Sheet);
  NodeTool::addSprite("imgAttribFali.png", Vec2(0.5f, 0.5f), Vec2(365, 165), m_Sheet);
  m_MpLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0/0", kSheetText, 20, Vec2(0.5f, 0.5f), Vec2(505, 165), m_Sheet);
  const float nameX[] = {18, 238, 458};
  const float valueX[] = {90, 310, 530};
  const float rowY[] = {108, 81, 54, 27};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 4; ++row) {
      NodeTool::addLabel(NodeTool::kTitleFont, kSheetRows[column][row].name, kSheetText, 24, Vec2(0, 0.5f),
                         Vec2(nameX[column], rowY[row]), m_Sheet);
      if (Label* value = NodeTool::addLabel(NodeTool::kSystemFont, "", kSheetText, 24, Vec2(0, 0.5f), Vec2(valueX[column], rowY[row]), m_Sheet)) {
        value->setTag(SHEET_VALUE_BASE + kSheetRows[column][row].id);
      }
    }
  }
}

void PersonViewUI::buildButtons() {
  const float w = getSize().width;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  auto make = [&](const char* caption, int tag, const Vec2& at) {
    ControlButton* button = createBlueCaptionButton(caption, 25, Size(158, 56), tag, this, handler);
    if (button == nullptr) return button;
    button->setPosition(at);
    addChild(button, true);
    return button;
  };
  // Mode 1 leaves only the switch button, centred. Mode 0 moves it to the left and adds the
  // actions on the player. Any other mode keeps the left position but adds nothing, so
  // m_FriendButton isn't set there.
  const bool viewOnly = m_Message->viewMode == 1;
  m_SwitchButton = make("查看武功", SWITCH_TAG, viewOnly ? Vec2(w / 2.0f, 100) : Vec2(w / 2.0f - 200.0f, 140));
  if (m_Message->viewMode != 0) return;
  make("私 聊", CHAT_TAG, Vec2(w / 2.0f, 140));
  make("邀请组队", TEAM_TAG, Vec2(w / 2.0f + 200.0f, 140));
  make("留 言", MESSAGE_TAG, Vec2(w / 2.0f - 200.0f, 60));
  m_FriendButton = make("加为好友", FRIEND_TAG, Vec2(w / 2.0f, 60));
  make("切 磋", SPAR_TAG, Vec2(w / 2.0f + 200.0f, 60));
}

void PersonViewUI::fillAttributes() {
  // Each label shows the last value sent for its attribute: one pass to find them, then one
  // label update per attribute, however long the list.
  std::map<int, int32_t> last;
  for (const auto& attribute : m_Message->attributes) {
    // A later entry overwrites an earlier one with the same id: 300 followed by 450 for one
    // attribute leaves 450.
    if (attribute != nullptr) last[attribute->attrId] = static_cast<int32_t>(attribute->value);
  }
  for (const auto& [id, value] : last) {
    if (id == 2 && m_PowerLabel != nullptr) m_PowerLabel->setString(typed("战斗力：%d", value));
    // Attributes that have no row on the sheet find no child with that tag. The cast then gives
    // null and they are skipped.
    if (auto* label = dynamic_cast<Label*>(m_Sheet->getChildByTag(SHEET_VALUE_BASE + id))) label->setString(std::to_string(value));
    // Only one number is sent for each of these two, so it is shown as both current and maximum:
    // 1200 reads "1200/1200".
    const std::string both = std::to_string(value) + "/" + std::to_string(value);
    if (id == 9 && m_HpLabel != nullptr) m_HpLabel->setString(both);
    if (id == 11 && m_MpLabel != nullptr) m_MpLabel->setString(both);
  }
}

void PersonViewUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResPlayerFightLogMessage::_ID, [this](Message*) { onFightLog(); }, uniqueKey("onRecivePlayerFightLog")));
  // The cast gives null if the message is of another type. onOtherEquip() and onOtherKungfu()
  // ignore a null, while onOtherToken() takes it as an empty slot.
  registerMsgHandle(MessageHandle(
      ResOtherWearTokenMessage::_ID, [this](Message* m) { onOtherToken(dynamic_cast<ResOtherWearTokenMessage*>(m)); }, uniqueKey("getOtherToKen")));
  registerMsgHandle(MessageHandle(
      ResOtherEquipMessage::_ID, [this](Message* m) { onOtherEquip(dynamic_cast<ResOtherEquipMessage*>(m)); }, uniqueKey("getOtherEquip")));
  registerMsgHandle(MessageHandle(
      ResOtherKungfuMessage::_ID, [this](Message* m) { onOtherKungfu(dynamic_cast<ResOtherKungfuMessage*>(m)); }, uniqueKey("getOtherKungFu")));
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [](Message* m) {
        auto* success = dynamic_cast<ResSucceedMessage*>(m);
        // The success message is shared by many requests, so the tag is compared to react only to
        // the friend request.
        if (success != nullptr && success->tag == FRIEND_CODE) MessageTip::ShowNotice("发送好友申请成功");
      },
      uniqueKey("onSuccess")));

  m_TouchListener = EventListenerTouchOneByOne::create();
  // While the sheet is open, the first touch anywhere only closes it: the touch is swallowed and
  // doesn't reach the button beneath. With the sheet closed, onTouchBegan returns false and the
  // touch goes on as usual.
  m_TouchListener->setSwallowTouches(true);
  m_TouchListener->onTouchBegan = [this](Touch*, Event*) {
    if (!isSheetShown()) return false;
    m_Sheet->setVisible(false);
    return true;
  };
  // A negative fixed priority puts this listener ahead of those bound to nodes, the buttons among
  // them. Such a listener isn't tied to a node's life, so onExit() has to remove it.
  getEventDispatcher()->addEventListenerWithFixedPriority(m_TouchListener, -1);
  // The labels exist since init(), so the profile's attributes can be filled in at once, without
  // waiting for another message.
  fillAttributes();
}

void PersonViewUI::onExit() {
  if (m_TouchListener != nullptr) {
    // The callback captures this popup. Left registered, it would be called on a popup that may
    // already be gone.
    getEventDispatcher()->removeEventListener(m_TouchListener);
    m_TouchListener = nullptr;
  }
  unloadSheets();
  PopUI::onExit();
}

void PersonViewUI::onOtherEquip(const ResOtherEquipMessage* message) {
  if (message == nullptr) return;
  m_Equips.clear();
  // The answer is the whole equipment: a slot it leaves out is empty.
  for (const Slot& slot : kSlots) {
    // The token comes in its own message, so clearing its slot here would wipe a token that had
    // arrived first.
    if (slot.position == TOKEN_POSITION) continue;
    if (Node* frame = m_EquipView->getChildByTag(SLOT_FRAME_BASE + slot.position)) {
      if (Node* button = frame->getChildByTag(SLOT_BUTTON_BASE + slot.position)) button->removeChildByTag(kFaceTag);
    }
  }
  std::vector<EquipInfo*> pieces;
  for (const auto& piece : message->equips) {
    if (piece == nullptr) continue;
    // These pointers are borrowed from the message and are used only before this method returns,
    // for the gem level below.
    pieces.push_back(piece.get());
    m_GemList.push_back(piece->clone());
    // The slot comes from the equipment table, not from the message. A piece whose position has no
    // slot isn't drawn, but it still counts towards the gem level and the gem list.
    const int position = configInt(EquipManager::getBaseData(piece->configId), "position");
    Node* frame = m_EquipView->getChildByTag(SLOT_FRAME_BASE + position);
    auto* button = frame != nullptr ? dynamic_cast<ControlButton*>(frame->getChildByTag(SLOT_BUTTON_BASE + position)) : nullptr;
    if (button == nullptr) continue;  // no slot for that position
    // The copy outlives the message, so a later tap on the slot can still open the piece.
    m_Equips[position] = piece->clone();
    EquipInfo* kept = m_Equips[position].get();
    // If two pieces share a position, the later one replaces the earlier both in the map and on
    // screen. Without this the two faces would lie on top of each other.
    button->removeChildByTag(kFaceTag);
    const Size size = button->getContentSize();
    Node* face = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), button);
    face->setTag(kFaceTag);
    const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    NodeTool::getEquipBoxBg(kept, centre, face);
    NodeTool::getEquipIcon(kept, centre, face);
    if (Label* level = NodeTool::addLabel(NodeTool::kSystemFont, typed("%d级", configInt(EquipManager::getBaseData(kept->configId), "grade")),
                                          kWhite, 20, Vec2(0.5f, 0.5f), centre + Vec2(56, -10), face)) {
      level->enableOutline(kLevelOutline, 2);
    }
    SpecialUse::getInstance()->addEquipSpecial(face, kept);
  }
  if (m_GemButton != nullptr) {
    // The old effect goes first, so repeated answers don't stack effects and a lower gem level can
    // leave the button plain.
    m_GemButton->removeChildByTag(kEffectTag);
    if (Node* effect = SpecialUse::getInstance()->getGemAndThroughSpecial(EquipManager::getGemMaxLevel(pieces), 4)) {
      const Size s = m_GemButton->getContentSize();
      effect->setPosition(Vec2(s.width / 2.0f, s.height / 2.0f));
      effect->setTag(kEffectTag);
      m_GemButton->addChild(effect);
    }
  }
}

void PersonViewUI::onOtherToken(const ResOtherWearTokenMessage* message) {
  Node* frame = m_EquipView->getChildByTag(SLOT_FRAME_BASE + TOKEN_POSITION);
  auto* button = frame != nullptr ? dynamic_cast<ControlButton*>(frame->getChildByTag(SLOT_BUTTON_BASE + TOKEN_POSITION)) : nullptr;
  if (button == nullptr) return;
  button->removeChildByTag(kFaceTag);
  // A missing message or token resets m_Token too, so a tap on the emptied slot opens nothing.
  m_Token = message != nullptr && message->token != nullptr ? message->token->clone() : nullptr;
  if (m_Token == nullptr || m_Token->id == 0) return;  // the empty slot keeps its "txtToken.png" face
  const Size size = button->getContentSize();
  Node* face = NodeTool::addNode(size, Vec2(0, 0), Vec2(0, 0), button);
  face->setTag(kFaceTag);
  const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
  NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), centre, face);
  NodeTool::addSprite(std::to_string(configInt(PropsManager::getBaseData(m_Token->configId), "icon")) + ".png", Vec2(0.5f, 0.5f), centre, face);
}

void PersonViewUI::onOtherKungfu(const ResOtherKungfuMessage* message) {
  if (message == nullptr) return;
  // Each list replaces the one before in every slot.
  for (int slot = 0; slot < 8; ++slot) {
    if (Node* frame = m_KungfuView->getChildByTag(KUNGFU_FRAME_BASE + slot)) frame->removeChildByTag(kFaceTag);
    if (auto* label = dynamic_cast<Label*>(m_KungfuView->getChildByTag(KUNGFU_LABEL_BASE + slot))) label->setString("");
  }
  // Entries past the eighth are ignored. A zero or unknown id leaves its own slot empty and the
  // following ids don't move up: with 0 in second place, the third id still goes to slot 2.
  for (size_t i = 0; i < message->kungfuIds.size() && i < 8; ++i) {
    const int32_t id = message->kungfuIds[i];
    if (id == 0) continue;
    Dictionary* row = SkillManager::getBaseData(id);
    if (row == nullptr) continue;
    const int slot = static_cast<int>(i);
    if (Node* frame = m_KungfuView->getChildByTag(KUNGFU_FRAME_BASE + slot)) {
      const Size size = frame->getContentSize();
      Sprite* icon = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), frame);
      if (icon != nullptr) icon->setTag(kFaceTag);
    }
    if (auto* label = dynamic_cast<Label*>(m_KungfuView->getChildByTag(KUNGFU_LABEL_BASE + slot))) {
      label->setString(kungfuLabel(id, configText(row, "name"), message->selfKungfuName));
    }
  }
}

// Gives the gem window pieces of its own, so that it can keep or free them while this popup holds
// on to m_GemList for the next tap.
std::vector<std::unique_ptr<EquipInfo>> PersonViewUI::copyGemList() const {
  std::vector<std::unique_ptr<EquipInfo>> copy;
  for (const auto& piece : m_GemList) copy.push_back(piece->clone());
  return copy;
}

void PersonViewUI::showSheet() {
  if (m_Sheet == nullptr) return;
  // Ends a run still in progress, so a quick second tap starts over instead of having two
  // animations change the same scale and opacity.
  m_Sheet->stopAllActions();
  // Starts almost flat and transparent, then grows and fades in side by side over kSheetSeconds.
  m_Sheet->setScaleY(0.001f);
  m_Sheet->setOpacity(0);
  m_Sheet->setVisible(true);
  m_Sheet->runAction(Spawn::create(ScaleTo::create(kSheetSeconds, 1.0f), FadeIn::create(kSheetSeconds), nullptr));
}

void PersonViewUI::onChat() {
  const OtherPlayerInfo* info = getInfo();
  if (ownProfile()) {
    MessageTip::ShowNotice("不能和自己私聊");
    return;
  }
  // The chat partner is stored before any chat view opens, so the view can find out whom to
  // address.
  GlobalData::m_LastPrivateChatPlayerID = info->playerId;
  GlobalData::m_LastPrivateChatRoleName = info->name;
  Scene* running = Director::getInstance()->getRunningScene();
  auto* shown = dynamic_cast<SceneBase*>(running);
  // If the battle scene is already running, it is switched to private chat in place, and the
  // player picker and this popup are closed to uncover it. From any other scene the battle screen
  // is opened instead.
  if (shown != nullptr && shown->screenId() == ScreenId::Battle) {
    shown->setChatLay(BATTLE_UI_PRIVATE);
    if (Node* picker = running->getChildByName("SelectChatPlayerUI")) {
      if (auto* popup = dynamic_cast<PopUI*>(picker)) popup->closeLayer();
    }
    closeLayer();
    return;
  }
  Switchboard::get().battle.openBattle(BATTLE_UI_PRIVATE);
}

void PersonViewUI::onTeam() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const OtherPlayerInfo* info = getInfo();
  // Both players need level 11: level 10 is turned away and 11 passes. The viewed player is
  // checked first, so only that notice appears when both are too low. The popup closes whether or
  // not a request was sent.
  if (info->level <= 10) {
    MessageTip::ShowNotice("该角色未达到11级");
  } else if (player == nullptr || player->level <= 10) {
    MessageTip::ShowNotice("您的等级未达到11级");
  } else {
    auto request = std::make_unique<ReqJoinTeamMessage>();
    request->playerId = info->playerId;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
  }
  closeLayer();
}

void PersonViewUI::onSpar() {
  if (ownProfile()) {
    MessageTip::ShowNotice("不能和自己切磋");
    return;
  }
  BattleManager* battles = BattleManager::peekInstance();
  // peekInstance() may give null, which counts as no battle running. A state above 1 blocks the
  // request.
  if (battles != nullptr && battles->getState() > 1) {
    MessageTip::ShowNotice("请等待当前战斗结束再执行此操作");
    return;
  }
  auto request = std::make_unique<ReqPlayerPersonageMessage>();
  request->playerId = getInfo()->playerId;
  // The request is tied to the fight log as its answer. The log itself is handled by the handler
  // registered in onEnter(), which opens the battle screen.
  m_Spar.send(std::move(request), AwaitedAnswer().answer(ResPlayerFightLogMessage::_ID));
}

void PersonViewUI::onFightLog() {
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

void PersonViewUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  switch (tag) {
    case GEM_TAG:
      Switchboard::get().inventory.openGems(1, copyGemList(), true, 1);
      return;
    case THROUGH_TAG:
      Switchboard::get().inventory.openGems(2, copyGemList(), true, m_Message->gemBonusLevel);
      return;
    case SWITCH_TAG:
      // The caption names the view that the next tap will show, so it is the opposite of the one
      // now visible.
      m_ShowType = m_ShowType == 1 ? 2 : 1;
      if (m_EquipView != nullptr) m_EquipView->setVisible(m_ShowType == 1);
      if (m_KungfuView != nullptr) m_KungfuView->setVisible(m_ShowType == 2);
      if (m_SwitchButton != nullptr) m_SwitchButton->setTitleForState(m_ShowType == 1 ? "查看武功" : "查看装备", Control::State::NORMAL);
      return;
    case CHAT_TAG:
      onChat();
      return;
    case TEAM_TAG:
      onTeam();
      return;
    case MESSAGE_TAG:
      if (TextInputUI* input = TextInputUI::create(3, static_cast<long long>(getInfo()->playerId))) {
        input->show();
        input->m_CloseCallback = [](bool) {};
      }
      return;
    case FRIEND_TAG: {
      auto request = std::make_unique<ReqApplyFriendMessage>();
      request->playerId = getInfo()->playerId;
      SocketThread::getInstance()->sendOrDestroy(std::move(request));
      button->setEnabled(false);
      // The timer's callback holds a reference to the button, so the button is still there when it
      // is enabled again. Until then it can't send a second request.
      RefPtr<ControlButton> held(button);
      scheduleOnce([held](float) { held->setEnabled(true); }, FRIEND_COOLDOWN, "friendCooldown");
      return;
    }
    case SPAR_TAG:
      onSpar();
      return;
    case SHEET_TAG:
      showSheet();
      return;
    default:
      break;
  }
  // The token's tag also falls into the slot range below, so it has to be handled first. Its data
  // is in m_Token and not in m_Equips.
  if (tag == SLOT_BUTTON_BASE + TOKEN_POSITION) {
    if (m_Token != nullptr && m_Token->id != 0) {
      if (TokenInfoUI* token = TokenInfoUI::createForOther(m_Token.get())) token->show();
    }
    return;
  }
  // Covers positions 1 to 99, and the tag minus the base gives the position back. A slot without a
  // piece finds nothing in m_Equips, so the tap does no more than play the sound.
  if (tag > SLOT_BUTTON_BASE && tag < SLOT_BUTTON_BASE + 100) {
    const int position = tag - SLOT_BUTTON_BASE;
    if (const EquipInfo* piece = getEquipAt(position)) {
      Switchboard::get().inventory.openOtherEquipment(piece, position);
    }
  }
}
