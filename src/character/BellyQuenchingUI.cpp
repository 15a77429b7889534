/*
 * Shows the capacity of the player's current dantian level and of the next one, with the price of
 * the upgrade, and sends the upgrade request when the button is tapped. Level, rows and discount
 * are read afresh both for drawing and for a tap, so nothing is cached between the two. The tap
 * only sends the request; the box closes when the matching success message arrives through the
 * handler that onEnter registers and onExit removes.
 */
#include "character/BellyQuenchingUI.h"

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "hub/model/ActivityManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/MeridianMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kReenableKey = "BellyQuenchingReenable";

bool discounted() { return ActivityManager::getActivity(BellyQuenchingUI::DISCOUNT_ACTIVITY) != nullptr; }

int dantianLevel() { return static_cast<int>(PlayerManager::getAttribute(104)); }

}  // namespace

// Multiplies first and then drops the fraction: 99 becomes 792 / 10 = 79. The label and the
// balance check both use this, so they follow the same rounding.
int64_t BellyQuenchingUI::price(int64_t gold, bool discount) { return discount ? gold * 8 / 10 : gold; }

BellyQuenchingUI* BellyQuenchingUI::create() { return createWithInit<BellyQuenchingUI>(); }

Node* BellyQuenchingUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* BellyQuenchingUI::getTitle() { return Sprite::createWithSpriteFrameName("DellyQuenching.png"); }

bool BellyQuenchingUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float w = getSize().width;
  const float h = getSize().height;
  Node* root = NodeTool::addNode(getSize(), Vec2(0, 0), Vec2(0, 0), nullptr);
  if (root == nullptr) return false;
  addChild(root, true);
  const Vec2 mid(0.5f, 0.5f);
  const Vec2 left(0, 0.5f);
  const Color4B green(45, 136, 54, 255);
  const Color4B rose(201, 93, 80, 255);
  NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(576, 364), mid, Vec2(w / 2, h * 4 / 7), root);
  if (Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(546, 340), mid,
                                                      Vec2(w / 2, h * 4 / 7), root)) {
    NodeTool::addLabel(NodeTool::kTitleFont, "升级消耗：", green, 28, left, Vec2(47, 66), inner);
    NodeTool::addSprite("imgMainSceneGoldIngot.png", mid, Vec2(254, 66), inner);
    m_Price = NodeTool::addLabel(NodeTool::kTitleFont, "", green, 28, left, Vec2(307, 66), inner);
    m_Activity = NodeTool::addLabel(NodeTool::kTitleFont, "活动", Color4B(227, 0, 0, 255), 28, left, Vec2(420, 66), inner);
    if (m_Activity != nullptr) m_Activity->setVisible(false);
  }
  NodeTool::addScale9Sprite("expDollatBoard02.png", Rect(10, 10, 1, 1), Size(494, 164), mid, Vec2(w / 2, h * 5 / 8), root);
  NodeTool::addLabel(NodeTool::kTitleFont, "当前真气容量：", Color4B(76, 27, 12, 255), 28, left, Vec2(101, h * 5 / 8 + 41), root);
  m_Current = NodeTool::addLabel(NodeTool::kTitleFont, "", rose, 28, left, Vec2(363, h * 5 / 8 + 41), root);
  NodeTool::addLabel(NodeTool::kTitleFont, "下级真气容量：", rose, 28, left, Vec2(101, h * 5 / 8 - 41), root);
  m_Next = NodeTool::addLabel(NodeTool::kTitleFont, "", rose, 28, left, Vec2(363, h * 5 / 8 - 41), root);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_Button = createBlueCaptionButton("淬 炼", 32, Size(188, 70), QUENCH_TAG, this, handler);
  if (m_Button != nullptr) {
    if (Label* title = m_Button->getTitleLabel()) title->enableOutline(Color4B(23, 57, 125, 255), 2);
    m_Button->setPosition(Vec2(w / 2, 105));
    root->addChild(m_Button);
  }
  // Comes last because it writes into the labels made above.
  refresh();
  return true;
}

// The price comes from the current level's row, and the next row gives only the capacity: at level
// 3 the box shows the gold of row 3 and the maxair of row 4. Without a next row the level is the
// highest, so next capacity, price and activity mark are all blanked.
void BellyQuenchingUI::refresh() {
  const int level = dantianLevel();
  Dictionary* current = SkillManager::getDanTianLevelBaseData(level);
  Dictionary* next = SkillManager::getDanTianLevelBaseData(level + 1);
  // A level without a row holds nothing.
  const std::string cap = configText(current, "maxair");
  if (m_Current != nullptr) m_Current->setString(cap.empty() ? "0" : cap);
  const bool discount = discounted();
  if (m_Activity != nullptr) m_Activity->setVisible(discount && next != nullptr);
  if (next == nullptr) {
    if (m_Next != nullptr) m_Next->setString("");
    if (m_Price != nullptr) m_Price->setString("");
    return;
  }
  if (m_Next != nullptr) m_Next->setString(configText(next, "maxair"));
  if (m_Price != nullptr) m_Price->setString(std::to_string(price(configInt64(current, "gold"), discount)));
}

void BellyQuenchingUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr || button->getTag() != QUENCH_TAG) return;
  // Stops quick repeat taps. The button comes back after half a second whatever the outcome, so
  // the early returns below need not enable it again.
  button->setEnabled(false);
  scheduleOnce(
      [this](float) {
        if (m_Button != nullptr) m_Button->setEnabled(true);
      },
      0.5f, kReenableKey);
  SoundHelper::playBtnEffect();
  const int level = dantianLevel();
  if (SkillManager::getDanTianLevelBaseData(level + 1) == nullptr) {
    MessageTip::Show("已经达到最高等级", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // Worked out again at the tap instead of read from the label, so a discount that began or ended
  // since the box was drawn counts. Without a player the balance is taken as 0.
  const int64_t cost = price(configInt64(SkillManager::getDanTianLevelBaseData(level), "gold"), discounted());
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if ((player != nullptr ? player->values[1] : 0) < cost) {
    MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqUpDanTianMessage>());
}

void BellyQuenchingUI::onEnter() {
  PopUI::onEnter();
  // Success messages with a tag other than 61 are ignored. Both flags are set before closeLayer so
  // that they already hold while it runs.
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        // Closing again would run the opener's callback twice.
        if (static_cast<ResSucceedMessage*>(message)->tag != 61 || m_Closing) return;
        m_Closing = true;
        m_ClosedByAction = true;
        closeLayer();
      },
      uniqueKey("ReqUpDanTian")));
}

void BellyQuenchingUI::onExit() {
  // The handler captures this box, so it must not stay registered after the box has left the
  // scene. onEnter registers it again on the next entry.
  removeOwnHandles();
  PopUI::onExit();
}
