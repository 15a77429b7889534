/*
 * Shows a gem beside the one it upgrades into, with material, gold, silver and luck, and sends
 * single or one-key upgrades. init() builds empty nodes with tags once; refresh() finds them by
 * tag, fills them from the stack's record and config row, and decides m_CanUpgrade, which
 * upgrade() relies on. Answers come back through the handlers set in onEnter(): a success moves
 * the popup on to the next gem's stack, a failure redraws the same one. m_StackId and m_ConfigId
 * describe the gem on show and change together. m_Waiting holds back a second request until an
 * answer or a timeout.
 */
#include "inventory/GemUpgradeUI.h"

#include <algorithm>
#include <string>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "uikit/CaptionButton.h"
#include "inventory/GemChangeUI.h"
#include "inventory/PropActions.h"
#include "inventory/model/PropsManager.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CornerCloseButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kBrown(88, 49, 31, 255);
const Color4B kGreen(18, 166, 18, 255);
const Color4B kRed(227, 32, 32, 255);
const Color4B kMaterial(100, 38, 8, 255);
const Color4B kSilver(100, 39, 9, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kOutline(23, 57, 125, 255);

// Slot 0 of the player's values is silver and slot 1, read below, is gold. With no current player
// both count as 0, so a positive cost cannot be met.
int64_t playerSilver() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[0] : 0;
}
int64_t playerGold() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[1] : 0;
}

}  // namespace

GemUpgradeUI* GemUpgradeUI::create(const ItemInfo* stack) { return createWithInit<GemUpgradeUI>(stack); }

Node* GemUpgradeUI::getBackground() {
  return NodeTool::createCentredPopupBoard("imgPopupBoard2.png");
}

Node* GemUpgradeUI::getTitle() { return Sprite::createWithSpriteFrameName("title_baoshisengji.png"); }

bool GemUpgradeUI::init(const ItemInfo* stack) {
  // The pointer is read only in init(). refresh() fetches the record again by m_StackId each time,
  // which is how new luck values reach the display.
  if (stack == nullptr || !PopUI::init()) return false;
  m_StackId = stack->id;
  m_ConfigId = stack->configId;
  m_CloseButtonCloses = false;
  const Size size = getSize();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  addCornerCloseButton(this, size, CLOSE_TAG, handler);
  const Size outer(590, 580);
  Scale9Sprite* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), outer, Vec2(0.5f, 0.5f),
                                                 Vec2(size.width / 2.0f, size.height / 2.0f + 40.0f), nullptr);
  // Where a frame sprite is not available, a plain node of the same size takes its place, here and
  // for the panel and boxes below, so positions worked out from the parent's size still hold.
  Node* holder = back != nullptr ? static_cast<Node*>(back)
                                 : NodeTool::addNode(outer, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f + 40.0f), nullptr);
  addChild(holder, true);
  const Size inner(570, 554);
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), inner, Vec2(0.5f, 0.5f),
                                                  Vec2(outer.width / 2.0f, outer.height / 2.0f), holder);
  m_Panel = panel != nullptr ? static_cast<Node*>(panel)
                             : NodeTool::addNode(inner, Vec2(0.5f, 0.5f), Vec2(outer.width / 2.0f, outer.height / 2.0f), holder);
  m_Panel->setTag(PANEL_TAG);
  const float w = inner.width;
  const float h = inner.height;

  if (Label* hint = NodeTool::addLabel(NodeTool::kSystemFont, "升级失败会增加幸运值，幸运值越高，升级成功率越高", kRed, 20, Vec2(0.5f, 0.5f),
                                       Vec2(w / 2.0f, h - 28.0f), m_Panel)) {
    hint->setDimensions(566, 56);
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "升级消耗:", kGreen, 30, Vec2(0, 0.5f), Vec2(24, 200), m_Panel);

  // Builds one gem column: a frame with an empty picture holder in it, and two empty labels below.
  // The labels are direct children of m_Panel but the holder is a child of the frame, which is why
  // setText() looks one level down and setPicture() two.
  auto gemBox = [this](float x, int pictureTag, int nameTag, int descriptionTag) {
    const float y = 390.0f;
    Sprite* frame = NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(x, y), m_Panel);
    Node* box = frame != nullptr ? static_cast<Node*>(frame) : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), Vec2(x, y), m_Panel);
    // A node of zero size at the frame's centre, so setPicture() can add any icon at (0, 0) and
    // have it centred.
    Node* picture = NodeTool::addNode(Size(0, 0), Vec2(0.5f, 0.5f), Vec2(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f), box);
    picture->setTag(pictureTag);
    if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 22, Vec2(0.5f, 0.5f), Vec2(x, y - 80.0f), m_Panel)) name->setTag(nameTag);
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, "", kGreen, 22, Vec2(0.5f, 0.5f), Vec2(x, y - 110.0f), m_Panel)) {
      text->setTag(descriptionTag);
    }
  };
  gemBox(130.0f, PICTURE_TAG, NAME_TAG, DESCRIPTION_TAG);
  NodeTool::addSprite("imgGemUp2.png", Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 390.0f), m_Panel);
  gemBox(w - 130.0f, NEXT_PICTURE_TAG, NEXT_NAME_TAG, NEXT_DESCRIPTION_TAG);

  Sprite* materialFrame = NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(200, 200), m_Panel);
  Node* material = materialFrame != nullptr ? static_cast<Node*>(materialFrame)
                                            : NodeTool::addNode(Size(116, 116), Vec2(0.5f, 0.5f), Vec2(200, 200), m_Panel);
  // The scale also applies to the children, so the icon shrinks with its frame: 116 units show as
  // about 81. The holder's position below is therefore given in unscaled units.
  material->setScale(0.7f);
  Node* materialPicture = NodeTool::addNode(Size(0, 0), Vec2(0.5f, 0.5f),
                                            Vec2(material->getContentSize().width / 2.0f, material->getContentSize().height / 2.0f), material);
  materialPicture->setTag(MATERIAL_PICTURE_TAG);
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, "", kMaterial, 22, Vec2(0, 0.5f), Vec2(250, 215), m_Panel)) label->setTag(MATERIAL_TAG);
  m_Checkbox = createControlButton("imgHookBox03.png", nullptr, nullptr, this, handler, Size(52, 50), false, CHECKBOX_TAG, 1.0f, 1.0f);
  if (m_Checkbox != nullptr) {
    m_Checkbox->setPosition(Vec2(276, 170));
    m_Panel->addChild(m_Checkbox);
  }
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, "", kMaterial, 22, Vec2(0, 0.5f), Vec2(306, 170), m_Panel)) label->setTag(GOLD_TAG);
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(276, 120), m_Panel);
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, "", kSilver, 24, Vec2(0, 0.5f), Vec2(306, 120), m_Panel)) label->setTag(SILVER_TAG);

  NodeTool::addLabel(NodeTool::kTitleFont, "幸运值：", kBrown, 28, Vec2(0, 0.5f), Vec2(24, 50), m_Panel);
  // The trough, the moving bar and the luck text share this centre so that they lie on top of each
  // other.
  const Vec2 barCentre(300, 50);
  NodeTool::addScale9Sprite("expDollatNei.png", Rect(28, 13, 1, 1), Size(293, 28), Vec2(0.5f, 0.5f), barCentre, m_Panel);
  if (Sprite* line = Sprite::createWithSpriteFrameName("expDollatBarLine.png")) {
    m_LuckBar = ProgressTimer::create(line);
    if (m_LuckBar != nullptr) {
      m_LuckBar->setType(ProgressTimer::Type::BAR);
      // The midpoint at the left edge and a change rate in x alone make the bar grow from left to
      // right at full height; at 25 percent the left quarter of the sprite shows.
      m_LuckBar->setMidpoint(Vec2(0, 0.5f));
      m_LuckBar->setBarChangeRate(Vec2(1, 0));
      m_LuckBar->setPercentage(0.0f);
      m_LuckBar->setPosition(barCentre);
      m_LuckBar->setTag(LUCK_BAR_TAG);
      m_Panel->addChild(m_LuckBar);
    }
  }
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 22, Vec2(0.5f, 0.5f), barCentre, m_Panel)) {
    label->setTag(LUCK_TAG);
    // Keeps the figures drawn above the bar they share a position with.
    label->setLocalZOrder(2);
  }

  const struct {
    const char* caption;
    const char* frame;
    int tag;
    float x;
  } buttons[] = {{"一键升级", "btnBackgroundRed.png", ONE_KEY_TAG, size.width / 2.0f - 210.0f},
                 {"升级", "btnBackgroundBlue.png", UPGRADE_TAG, size.width / 2.0f},
                 {"转化", "btnBackgroundBlue.png", CHANGE_TAG, size.width / 2.0f + 210.0f}};
  for (const auto& b : buttons) {
    if (ControlButton* button = createCaptionButton(b.frame, b.caption, 32, Size(189, 70), kOutline, b.tag, this, handler)) {
      button->setPosition(Vec2(b.x, 90));
      addChild(button, true);
    }
  }
  // Has to come last, since it fills the nodes created above and gives m_CanUpgrade its first
  // value.
  refresh();
  return true;
}

// Reaches direct children of m_Panel only. A label that could not be created is skipped silently,
// so callers need no test of their own.
void GemUpgradeUI::setText(int tag, const std::string& text, bool visible) {
  if (auto* label = dynamic_cast<Label*>(m_Panel->getChildByTag(tag))) {
    label->setString(text);
    label->setVisible(visible);
  }
}

// Looks for the holder among the children of each panel child and stops at the first match. The
// old icon is removed before a new one is added; without that, each refresh() would stack another
// sprite. When visible is false the frame name is not used.
void GemUpgradeUI::setPicture(int tag, const std::string& frame, bool visible) {
  Node* holder = nullptr;
  for (Node* child : m_Panel->getChildren()) {
    if ((holder = child->getChildByTag(tag)) != nullptr) break;
  }
  if (holder == nullptr) return;
  holder->removeAllChildren();
  holder->setVisible(visible);
  if (visible) NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), Vec2(0, 0), holder);
}

void GemUpgradeUI::refresh() {
  const ItemInfo* stack = PropsManager::getItemInfo(m_StackId);
  if (stack == nullptr) {
    // During init() the popup has no parent yet, so a vanished stack only ends the refresh there.
    // Once the popup is on screen, the same case closes it.
    if (getParent() != nullptr) closeLayer();
    return;
  }
  Dictionary* row = PropsManager::getBaseData(m_ConfigId);
  const std::string own = configText(row, "icon") + ".png";
  setPicture(PICTURE_TAG, own, true);
  setText(NAME_TAG, configText(row, "name"), true);
  setText(DESCRIPTION_TAG, configText(row, "description"), true);

  // number1 is the config id of the next gem, and three cases follow. Zero means the top level:
  // the gem's own icon fills the second box and m_Highest is set. An id without a config row hides
  // the second gem. Otherwise the next row supplies icon, name and description.
  const int next = configInt(row, "number1");
  Dictionary* nextRow = next != 0 ? PropsManager::getBaseData(next) : nullptr;
  if (next == 0) {
    setPicture(NEXT_PICTURE_TAG, own, true);
    setText(NEXT_NAME_TAG, "", false);
    setText(NEXT_DESCRIPTION_TAG, "", false);
    m_Highest = true;
  } else if (nextRow == nullptr) {
    setPicture(NEXT_PICTURE_TAG, "", false);
    setText(NEXT_NAME_TAG, "", false);
    setText(NEXT_DESCRIPTION_TAG, "", false);
  } else {
    setPicture(NEXT_PICTURE_TAG, configText(nextRow, "icon") + ".png", true);
    setText(NEXT_NAME_TAG, configText(nextRow, "name"), true);
    setText(NEXT_DESCRIPTION_TAG, configText(nextRow, "description"), true);
  }

  const int material = configInt(row, "number2");
  // Counts the held material, 0 when there is none or the row names no material. If the gem is its
  // own material, one is added to the record's count: a count of 2 gives 3.
  int64_t have = 0;
  if (material != 0) {
    if (const ItemInfo* held = PropsManager::getItemInfoByType(material)) have = held->count;
    if (m_ConfigId == material) have += 1;
  }
  const int64_t need = configInt64(row, "neednum");
  Dictionary* materialRow = material != 0 ? PropsManager::getBaseData(material) : nullptr;
  if (materialRow != nullptr) {
    setText(MATERIAL_TAG, configText(materialRow, "name") + "×" + std::to_string(need), true);
    setPicture(MATERIAL_PICTURE_TAG, configText(materialRow, "icon") + ".png", true);
  } else {
    setText(MATERIAL_TAG, "", true);
    setPicture(MATERIAL_PICTURE_TAG, "", false);
  }
  // Only the missing pieces are priced in gold. With 5 needed and 3 held, m_Gold is 2 *
  // GOLD_PER_MATERIAL; with enough held it is 0.
  if (have < need) {
    m_CanUpgrade = false;
    m_Gold = (need - have) * GOLD_PER_MATERIAL;
  } else {
    m_CanUpgrade = true;
    m_Gold = 0;
  }
  setText(GOLD_TAG, "材料不足用" + std::to_string(m_Gold) + "元宝代替", true);
  // With the box ticked, the gold balance replaces the material test. If nothing is missing,
  // m_Gold is 0 and a balance of 0 is enough. This must follow the computation of m_Gold and
  // precede the two tests below, which can only turn the permission off; placed after them it
  // could turn it on again despite too little silver.
  if (m_UseGold) m_CanUpgrade = playerGold() >= m_Gold;
  const int64_t silverNeeded = configInt64(row, "needmoney");
  setText(SILVER_TAG, std::to_string(playerSilver()) + "/" + std::to_string(silverNeeded), true);
  if (playerSilver() < silverNeeded) m_CanUpgrade = false;
  if (m_Highest) m_CanUpgrade = false;

  // number4 is the luck that fills the bar: 30 of 120 gives 25 percent, and luck beyond the mark
  // stays at 100.
  const int64_t full = configInt64(row, "number4");
  setText(LUCK_TAG, std::to_string(stack->luck) + "/" + std::to_string(full), true);
  // A row without a full mark shows an empty bar.
  m_LuckPercent = full > 0 ? std::clamp(static_cast<float>(stack->luck) * 100.0f / static_cast<float>(full), 0.0f, 100.0f) : 0.0f;
  if (m_LuckBar != nullptr) {
    // Refreshes can come closer together than the half second the bar takes to move, so the
    // earlier animation is stopped before a new one starts, or both would drive the percentage.
    m_LuckBar->stopAllActions();
    m_LuckBar->runAction(ProgressTo::create(0.5f, m_LuckPercent));
  }
}

// Several paths can ask to close, among them refresh() when the stack is gone. The flag lets only
// the first through to PopUI and makes onBtnTouch() ignore presses from then on.
void GemUpgradeUI::closeLayer() {
  if (m_Closing) return;
  m_Closing = true;
  PopUI::closeLayer();
}

// Permission comes from the last refresh(), not from a new calculation, so whatever changes the
// gem, the gold choice or the balances shown has to be followed by refresh(). On refusal,
// m_Highest picks which of the two notices appears.
void GemUpgradeUI::upgrade(bool oneKey) {
  if (m_Waiting) return;
  if (!m_CanUpgrade) {
    MessageTip::Show(m_Highest ? "该宝石已到最高等级" : "材料不足或银两不足,无法升级", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // The last two arguments pass the gold choice and one-key mode as 1 or 0. A false result leaves
  // m_Waiting unset, so the player can press again at once.
  if (!PropActions::useGoods(m_StackId, 0, m_UseGold ? 1 : 0, oneKey ? 1 : 0)) return;
  m_Waiting = true;
  // Releases the buttons if no answer arrives within WAIT_SECONDS.
  scheduleOnce([this](float) { m_Waiting = false; }, WAIT_SECONDS, "upgradeWait");
}

// Cancelling the timer matters as much as clearing the flag: a timer left from an answered request
// could fire during the next one and end its wait early.
void GemUpgradeUI::endWait() {
  m_Waiting = false;
  unschedule("upgradeWait");
}

// The config row of the old gem is still needed here, because its number1 names the gem to look
// for; m_ConfigId must not change before this.
void GemUpgradeUI::onUpgraded() {
  endWait();
  Dictionary* row = PropsManager::getBaseData(m_ConfigId);
  const int next = configInt(row, "number1");
  const ItemInfo* nextStack = next != 0 ? PropsManager::getItemInfoByType(next) : nullptr;
  if (nextStack == nullptr && next != 0) {
    // The new gem's record can follow the success: walk on when it comes.
    m_AwaitedNext = next;
    refresh();
    return;
  }
  walkOn(nextStack);
}

// Runs on every item record message and does nothing unless a success is still waiting for its
// gem. If the gem is not among the held items yet, m_AwaitedNext stays set and the next record
// message tries again.
void GemUpgradeUI::onItemRecord() {
  if (m_AwaitedNext == 0) return;
  const ItemInfo* nextStack = PropsManager::getItemInfoByType(m_AwaitedNext);
  if (nextStack == nullptr) return;
  // Cleared before walking on, so later record messages do not repeat the sound and the switch.
  m_AwaitedNext = 0;
  walkOn(nextStack);
}

// Both ids are set before refresh(), which takes the record from one and the config row from the
// other; changing just one would mix two gems on screen. A null stack keeps the current gem and
// plays the other sound.
void GemUpgradeUI::walkOn(const ItemInfo* nextStack) {
  if (nextStack != nullptr) {
    SoundHelper::playSuccessEffect();
    m_StackId = nextStack->id;
    m_ConfigId = nextStack->configId;
  } else {
    SoundHelper::playFailEffect();
  }
  refresh();
}

void GemUpgradeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr || m_Closing) return;
  SoundHelper::playBtnEffect();
  NodeTool::holdButton(sender, this, PRESS_PAUSE);
  switch (node->getTag()) {
    case UPGRADE_TAG: upgrade(false); return;
    case ONE_KEY_TAG: upgrade(true); return;
    case CLOSE_TAG: closeLayer(); return;
    case CHECKBOX_TAG:
      // The choice changes which test decides m_CanUpgrade, so refresh() has to follow the change
      // of tick.
      m_UseGold = !m_UseGold;
      if (m_Checkbox != nullptr) {
        if (m_UseGold) {
          if (Sprite* tick = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f),
                                                 Vec2(m_Checkbox->getContentSize().width / 2.0f, m_Checkbox->getContentSize().height / 2.0f),
                                                 m_Checkbox)) {
            tick->setTag(TICK_TAG);
          }
        } else {
          m_Checkbox->removeChildByTag(TICK_TAG);
        }
      }
      refresh();
      return;
    case CHANGE_TAG: {
      // The conversion popup needs a current record. If the stack is gone, this popup closes
      // without opening the other; otherwise the new one is shown first and then this one closes.
      const ItemInfo* stack = PropsManager::getItemInfo(m_StackId);
      if (stack == nullptr) {
        closeLayer();
        return;
      }
      if (GemChangeUI* change = GemChangeUI::create(stack)) change->show();
      closeLayer();
      return;
    }
    default: return;
  }
}

void GemUpgradeUI::onEnter() {
  PopUI::onEnter();
  // The success code may arrive before the item record or after it. onUpgraded() covers the first
  // order by noting the awaited gem, which the record handler below then picks up.
  registerMsgCodeHandle(MessageCodeHandle(SUCCESS_CODE, [this] { onUpgraded(); }, uniqueKey("upgradesuccess")));
  registerMsgHandle(MessageHandle(ResItemInfoMessage::_ID, [this](Message*) { onItemRecord(); }, uniqueKey("upgradeRecord")));
  // A failed attempt can change luck and held amounts, so the display and m_CanUpgrade are worked
  // out again for the same gem.
  registerMsgCodeHandle(MessageCodeHandle(FAILED_CODE, [this] {
    endWait();
    refresh();
  }, uniqueKey("upgradefailed")));
  // This handler and the next only end the wait, and only for ANSWER_CODE. Moving to another gem
  // and redrawing are left to the code handlers above.
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    auto* res = dynamic_cast<ResSucceedMessage*>(message);
    if (res != nullptr && res->tag == ANSWER_CODE) endWait();
  }, uniqueKey("waitUp")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [this](Message* message) {
    auto* res = dynamic_cast<ResFailureMessage*>(message);
    if (res != nullptr && res->tag == ANSWER_CODE) endWait();
  }, uniqueKey("waitUpFailed")));
}
