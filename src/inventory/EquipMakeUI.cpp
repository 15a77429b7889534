/*
 * Shows the equipment currently on offer for forging and lets the player refresh the offer or
 * forge it. init lays out placeholders, and refresh fills them from the offer held in GlobalData,
 * also recording its id, its cost and the free refreshes left. The two buttons lead through
 * onBtnTouch to newOffer and forge. A forge is answered by the same message type as a refresh, so
 * both end in refresh.
 */
#include "inventory/EquipMakeUI.h"

#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/FriendMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kBrown(88, 49, 31, 255);
const Color4B kGreen(18, 166, 18, 255);
const Color4B kRed(200, 30, 30, 255);
const Vec2 kLeft(0, 0.5f);
// Filled in order by the lines that are shown, whatever their attribute; kExtraNames, in contrast,
// is indexed by attribute type minus 1.
const Vec2 kExtraCells[4] = {{33, 121}, {180, 121}, {33, 85}, {180, 85}};
const char* const kExtraNames[4] = {"力量+", "体质+", "智力+", "耐力+"};


// GlobalData owns the offer and may replace it, so the pointer is fetched for each redraw and not
// stored.
const ResEverydayEquipMessage* currentOffer() {
  GlobalData* data = GlobalData::getInstance();
  return data != nullptr ? data->m_EverydayEquip.get() : nullptr;
}

// Without a player the value is 0, which forgeRefusal turns down for any positive cost.
int smeltValue() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->smeltValue : 0;
}

std::string costLine(int cost) {
  return "打造所需熔炼值：" + std::to_string(cost) + "（当前拥有" + std::to_string(smeltValue()) + "）";
}

}  // namespace

// Only types 4 and 5 have a price. The 0 for the rest is not a free forge: forgeRefusal reads it
// as nothing to forge.
int EquipMakeUI::forgeCost(int type) {
  if (type == 4) return PURPLE_COST;
  if (type == 5) return ORANGE_COST;
  return 0;
}

// The first failing check decides the text, and an empty string means the forge may go ahead.
// Smelt equal to the cost is enough, while 100 items in a bag of 100 are refused. The count is
// cast to a signed type so that the comparison with capacity stays signed.
std::string EquipMakeUI::forgeRefusal(int cost, int64_t smelt, size_t backpackCount, int capacity) {
  if (cost == 0) return "失败：没有可供打造的装备！";
  if (smelt < cost) return "失败：熔炼值不够!";
  if (static_cast<int64_t>(backpackCount) >= capacity) return "失败：背包已满!";
  return std::string();
}

// Id 13 with value 250 gives "攻击+250". An id not listed gives an empty string, which blanks the
// label.
std::string EquipMakeUI::mainAttributeLine(int attributeId, int value) {
  const char* name = nullptr;
  switch (attributeId) {
    case 9: name = "气血+"; break;
    case 11: name = "法力+"; break;
    case 13: name = "攻击+"; break;
    case 14: name = "防御+"; break;
    case 15: name = "内力+"; break;
    case 16: name = "格挡+"; break;
    case 17: name = "命中+"; break;
    case 18: name = "闪避+"; break;
    case 21: name = "速度+"; break;
    default: return std::string();
  }
  return name + std::to_string(value);
}

EquipMakeUI* EquipMakeUI::create() { return createWithInit<EquipMakeUI>(); }

Node* EquipMakeUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* EquipMakeUI::getTitle() { return Sprite::createWithSpriteFrameName("makeEquipTitle.png"); }

bool EquipMakeUI::init() {
  if (!PopUI::init()) return false;
  setName("EquipMakeUI");
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float w = m_Size.width;
  const float h = m_Size.height;
  Node* board = NodeTool::addNode(m_Size, Vec2::ZERO, Vec2::ZERO, nullptr);
  addChild(board, true);
  NodeTool::addLabel(NodeTool::kSystemFont, "当前可以打造的装备：", kBrown, 26, kLeft, Vec2(50, h - 90.0f), board);
  const Size backSize(590, 440);
  Node* back = NodeTool::addScale9Sprite("redTextBack.png", Rect(45, 45, 1, 1), backSize, Vec2(0.5f, 1), Vec2(w / 2.0f, h - 120.0f), board);
  // As with m_Box below, a plain node replaces a missing picture so that the contents still have a
  // parent.
  if (back == nullptr) back = NodeTool::addNode(backSize, Vec2(0.5f, 1), Vec2(w / 2.0f, h - 120.0f), board);
  const Size boxSize(566, 416);
  m_Box = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), boxSize, Vec2(0.5f, 0.5f),
                                    Vec2(backSize.width / 2.0f, backSize.height / 2.0f), back);
  if (m_Box == nullptr) m_Box = NodeTool::addNode(boxSize, Vec2(0.5f, 0.5f), Vec2(backSize.width / 2.0f, backSize.height / 2.0f), back);
  m_Frame = NodeTool::addSprite("imgEquipBg1.png", Vec2(0.5f, 0.5f), Vec2(100, 320), m_Box);
  m_Icon = NodeTool::addSprite("10011.png", Vec2(0.5f, 0.5f), Vec2(100, 320), m_Box);
  m_Position = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 22, Vec2(0.5f, 0.5f), Vec2(100, 240), m_Box);
  m_Name = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 26, kLeft, Vec2(190, 360), m_Box);
  NodeTool::addLabel(NodeTool::kSystemFont, "装备评分：", kBrown, 22, kLeft, Vec2(190, 310), m_Box);
  m_Score = NodeTool::addLabel(NodeTool::kSystemFont, "0", kRed, 22, kLeft, Vec2(300, 310), m_Box);
  m_Main = NodeTool::addLabel(NodeTool::kSystemFont, "", kRed, 22, kLeft, Vec2(190, 260), m_Box);
  // The index also reads kExtraNames and kExtraCells, so m_Extras must not grow beyond their four
  // entries.
  for (size_t i = 0; i < m_Extras.size(); ++i) {
    m_Extras[i] = NodeTool::addLabel(NodeTool::kSystemFont, std::string(kExtraNames[i]) + "0", kGreen, 22, kLeft, kExtraCells[i], m_Box);
  }
  m_FreeLine = NodeTool::addLabel(NodeTool::kSystemFont, "今日还可以免费刷新次数：2", kBrown, 24, kLeft, Vec2(50, 230), board);
  m_CostLine = NodeTool::addLabel(NodeTool::kSystemFont, "打造所需熔炼值：0(当前拥有0)", kBrown, 24, kLeft, Vec2(50, 190), board);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const struct {
    const char* caption;
    int tag;
    float x;
  } buttons[] = {{"刷  新", REFRESH_TAG, w / 2.0f - 150.0f}, {"打  造", FORGE_TAG, w / 2.0f + 150.0f}};
  for (const auto& b : buttons) {
    if (ControlButton* button = createBlueCaptionButton(b.caption, 32, Size(189, 70), b.tag, this, handler)) {
      button->setPosition(Vec2(b.x, 90));
      board->addChild(button);
    }
  }
  // The counter is the player's, offer or not: without one a refresh is still free.
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  m_FreeRefreshes = player != nullptr ? player->counters[2] : 0;
  refresh();
  return true;
}

// Redraws the popup from the current offer; it runs from init, after a forge and on the messages
// newOffer listens for. With no offer it leaves the labels and the cost as they were.
void EquipMakeUI::refresh() {
  const ResEverydayEquipMessage* offer = currentOffer();
  if (offer == nullptr) return;
  m_OfferedId = offer->equipConfigId;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  m_FreeRefreshes = player != nullptr ? player->counters[2] : 0;
  Dictionary* row = EquipManager::getBaseData(m_OfferedId);
  if (row == nullptr) return;
  // The new frame and icon take over the old frame's place; if an earlier frame couldn't be made,
  // the layout's (100, 320) is used.
  const Vec2 centre = m_Frame != nullptr ? m_Frame->getPosition() : Vec2(100, 320);
  if (m_Frame != nullptr) m_Frame->removeFromParent();
  m_Frame = NodeTool::addSprite("imgEquipBg" + std::to_string(configInt(row, "type")) + ".png", Vec2(0.5f, 0.5f), centre, m_Box);
  if (m_Icon != nullptr) m_Icon->removeFromParent();
  // Added after the frame so that it is drawn on top of it.
  m_Icon = NodeTool::addSprite(std::to_string(configInt(row, "icon")) + ".png", Vec2(0.5f, 0.5f), centre, m_Box);
  if (m_Position != nullptr) m_Position->setString(EquipManager::getEquipPosiName(m_OfferedId));
  if (m_Name != nullptr) m_Name->setString("Lv" + configText(row, "grade") + configText(row, "name"));
  if (m_Score != nullptr) m_Score->setString(std::to_string(offer->score));
  if (m_Main != nullptr) m_Main->setString(mainAttributeLine(configInt(row, "type1"), configInt(row, "number1")));

  // All are hidden first, since this offer may have fewer lines than the last one.
  for (Label* label : m_Extras) {
    if (label != nullptr) label->setVisible(false);
  }
  size_t shown = 0;
  for (const auto& line : offer->extraAttrs) {
    // Types outside 1 to 4 have no label or name and would index past the arrays.
    if (line == nullptr || line->type < 1 || line->type > 4) continue;
    Label* label = m_Extras[static_cast<size_t>(line->type - 1)];
    if (label == nullptr) continue;
    label->setString(kExtraNames[line->type - 1] + std::to_string(line->value));
    // Zero lines stay hidden and use up no cell: type 3 with 12, type 1 with 0 and type 4 with 7
    // show "智力+12" in cell 0 and "耐力+7" in cell 1. The limit on `shown` guards kExtraCells if
    // types repeat.
    if (line->value == 0 || shown >= 4) continue;
    label->setVisible(true);
    label->setPosition(kExtraCells[shown++]);
  }
  if (m_FreeLine != nullptr) m_FreeLine->setString("今日免费刷新次数：" + std::to_string(m_FreeRefreshes));
  // The price follows the type in the equipment's config row; forge uses this stored value later.
  m_Cost = forgeCost(configInt(row, "type"));
  if (m_CostLine != nullptr) m_CostLine->setString(costLine(m_Cost));
}

void EquipMakeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  // The button pauses before the m_TouchCount test, so even an ignored touch disables it for
  // BUTTON_PAUSE.
  button->setEnabled(false);
  // The timer's callback keeps this reference, so the button it enables still exists when it
  // fires.
  RefPtr<ControlButton> held(button);
  button->scheduleOnce([held](float) { held->setEnabled(true); }, BUTTON_PAUSE, "reenable");
  if (m_TouchCount != 0) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == REFRESH_TAG) {
    newOffer();
  } else if (button->getTag() == FORGE_TAG) {
    forge();
  }
}

// With no free refresh left, this sends no request itself but opens the paid prompt; otherwise it
// asks for a new offer directly. Both ways register the handler first, so that it is in place when
// the offer arrives.
void EquipMakeUI::newOffer() {
  if (m_FreeRefreshes <= 0) {
    // The confirmation's own wait ends on the new offer and takes its spinner away.
    registerMsgHandle(MessageHandle(ResEverydayEquipMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("EquipMakeUI"), true));
    Switchboard::get().social.openPrompt(FriendPromptArgs(PAID_REFRESH_MODE), nullptr);
    return;
  }
  // The flag limits this handler to one registration between exits. It redraws only when the
  // free-refresh attribute changes, since other attributes use the same message.
  if (!m_CountHandlerOn) {
    m_CountHandlerOn = true;
    registerMsgHandle(MessageHandle(ResAttbuteMessage::_ID, [this](Message* message) {
      auto* change = dynamic_cast<ResAttbuteMessage*>(message);
      if (change != nullptr && change->attrId == FREE_REFRESH_ATTRIBUTE) refresh();
    }, uniqueKey("remainFreshEquipCount")));
  }
  registerMsgHandle(MessageHandle(ResEverydayEquipMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("EquipMakeUI"), true));
  auto request = std::make_unique<ReqForgeEquipMessage>();
  // The same request class serves both actions: 1 asks for a new offer, 0 in forge makes the
  // piece.
  request->op = 1;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

// Smelt and bag space are read at the moment of the tap, not taken from what the labels show.
void EquipMakeUI::forge() {
  const std::string refusal = forgeRefusal(m_Cost, smeltValue(), EquipManager::getBackpackCount(), EquipManager::getBagCount());
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return;
  }
  // Remembered now because the answer is itself a new offer, and a refresh may change m_OfferedId
  // before the notice names the forged piece.
  const int forged = m_OfferedId;
  auto request = std::make_unique<ReqForgeEquipMessage>();
  request->op = 0;
  m_Forge.send(std::move(request), AwaitedAnswer().answer(ResEverydayEquipMessage::_ID),
               [this, forged](PendingRequest::Outcome outcome, Message*) {
                 // Any other outcome leaves the offer, the labels and m_ClosedByAction alone.
                 if (outcome != PendingRequest::Outcome::Answered) return;
                 m_ClosedByAction = true;
                 Dictionary* row = EquipManager::getBaseData(forged);
                 MessageTip::ShowNotice("获得新装备：Lv" + configText(row, "grade") + configText(row, "name"));
                 refresh();
               });
}

void EquipMakeUI::onExit() {
  removeOwnHandles();
  // Must be reset along with the removed handles; otherwise newOffer would skip registering the
  // count handler after the popup is entered again.
  m_CountHandlerOn = false;
  PopUI::onExit();
}
