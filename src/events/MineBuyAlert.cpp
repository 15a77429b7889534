/*
 * Offers another hour of mining time at a price that depends on how many purchases remain today.
 * init reads that number once and derives the text, the price and the visible buttons from it. The
 * price travels to onBtnTouch as the confirm button's tag, where it is compared with the player's
 * gold ingots before the request goes out. Cancelling, acknowledging and a sent purchase each
 * close the popup.
 */
#include "events/MineBuyAlert.h"

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "events/MineText.h"
#include "hub/model/ActivityManager.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ShopMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

// Each purchase costs 50 more than the one before: 4 left gives 50, 3 left gives 100 and 1 left
// gives 200. The formula is positive just while `left` is below 5.
int64_t MineBuyAlert::price(int64_t left) { return 250 - 50 * left; }

std::string MineBuyAlert::text(int64_t left) {
  // init shows the single acknowledge button under this same condition, so text and buttons must
  // keep the same limit.
  if (left <= 0) return "今日购买次数已经用完了！";
  return "花费" + std::to_string(price(left)) + "元宝后可以延长1小时挖矿时间，今日还可购买" + std::to_string(left) + "次。";
}

MineBuyAlert* MineBuyAlert::create() { return createWithInit<MineBuyAlert>(); }

Node* MineBuyAlert::getBackground() { return mine::board("imgPopupBoard2.png", 670, 590); }

Node* MineBuyAlert::getTitle() { return Sprite::createWithSpriteFrameName("battleBuy.png"); }

bool MineBuyAlert::init() {
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  const float w = m_Size.width;
  const float h = m_Size.height;
  const int64_t left = PlayerManager::getAttribute(AttributeId::MiningTimePurchasesLeft);
  if (Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect::ZERO, Size(577, 321), Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2), nullptr)) {
    addChild(outer, true);
  }
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, Size(546, 294), Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2), nullptr);
  if (inner != nullptr) {
    addChild(inner, true);
    const Size panel = inner->getContentSize();
    m_Text = NodeTool::addLabel(NodeTool::kSystemFont, text(left), Color4B(0, 0, 0, 255), 30, Vec2(0.5f, 0.5f),
                                Vec2(panel.width / 2, panel.height / 2), inner);
    if (m_Text != nullptr) {
      // The width is 50 less than the panel's, so long text wraps inside the border.
      m_Text->setDimensions(panel.width - 50, panel.height * 0.6f);
      m_Text->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    }
    // While the activity exists, the main text moves up to three quarters of the panel's height to
    // make room for the activity's own text at 0.3.
    if (const Activity* activity = ActivityManager::getActivity(ACTIVITY)) {
      if (m_Text != nullptr) m_Text->setPositionY(panel.height * 0.75f);
      if (Label* offer = NodeTool::addLabel(NodeTool::kSystemFont, activity->content, Color4B(255, 0, 0, 255), 26, Vec2(0.5f, 0.5f),
                                            Vec2(panel.width / 2, panel.height * 0.3f), inner)) {
        offer->setDimensions(panel.width - 50, 80);
      }
    }
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B outline(23, 57, 125, 255);
  const struct {
    const char* title;
    int tag;
    float x;
    // Confirm and cancel show while purchases remain; otherwise the acknowledge button stands
    // alone in the middle. All three are created in both cases.
    bool shown;
  } buttons[] = {{"确定", static_cast<int>(price(left)), w / 2 + 180, left > 0},
                 {"取消", CANCEL_TAG, w / 2 - 180, left > 0},
                 {"知道了", GOT_IT_TAG, w / 2, left <= 0}};
  for (const auto& b : buttons) {
    ControlButton* button = mine::titledButton(b.title, "btnBackgroundBlue.png", Size(188, 70), 32, outline, 3, b.tag, handler);
    if (button == nullptr) continue;
    button->setPosition(Vec2(b.x, h * 0.15f));
    button->setVisible(b.shown);
    addChild(button, true);
    // Confirm is recognised by its place, being the one entry right of the centre. Moving another
    // button to that side would make it m_Confirm too.
    if (b.x > w / 2) {
      button->setName(CONFIRM_NAME);
      m_Confirm = button;
    }
  }
  return true;
}

void MineBuyAlert::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // Compared by pointer and not by tag, because the confirm tag is a price that changes with the
  // purchases left. Any other button just closes the popup.
  if (button != m_Confirm) {
    closeLayer();
    return;
  }
  // Holding exactly the price is enough. With too few ingots the popup stays open after the
  // notice.
  if (PlayerManager::getAttribute(AttributeId::GoldIngots) < button->getTag()) {
    MessageTip::ShowNotice("元宝不足");
    return;
  }
  auto request = std::make_unique<ReqBuyNumberMessage>();
  request->kind = BUY_KIND;
  // If the request cannot be sent the popup stays open, so the player can try again.
  if (!PendingRequest::sendWithoutWait(std::move(request))) return;
  closeLayer();
}
