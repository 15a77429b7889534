/*
 * Builds the lucky-draw tab, sends its draw requests and opens the prize popup. init() lays out
 * the nodes, and onEnter() registers the message handlers and then asks the server for the
 * free-draw state. That answer sets m_FreeWait, which decides the single button's label and
 * whether a press sends a free or a paid draw. Prizes arrive through a separate message handler
 * and not through the callback of draw(). The guide overlay has its own touch listener, and
 * onExit() takes down the timer, the handlers and that listener.
 */
#include "shop/LuckDrawUI.h"

#include <memory>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/model/ActivityManager.h"
#include "net/SocketThread.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ActivityMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/GetLotteryAward.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const char* const kDrawHandler = "msgChouJiang";
const char* const kTimesHandler = "msgRefreshTimes";
// The same key is used to schedule and to unschedule the label timer, so onExit() stops just that
// one.
const char* const kTickKey = "LuckDrawUI.tickDown";
const Color4B kLabel(244, 231, 230, 255);
const Color4B kLabelOutline(91, 0, 0, 255);

// Needs no page, so the prize popup can call it from its close callback even when the page is
// gone. The answer is taken by the ResRefrensTimeMessage handler set up in onEnter().
void askFreeDraw() { SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqRefrensTimeMessage>(), false); }

}  // namespace

LuckDrawUI* LuckDrawUI::create(Node* parent) {
  if (parent == nullptr) return nullptr;
  return createWithInit<LuckDrawUI>(parent);
}

// Adds the page to the parent itself, so a caller of create() must not add it again. The parent is
// used without a check here, as create() has already turned null away.
bool LuckDrawUI::init(Node* parent) {
  if (!TabLayer::init()) return false;
  const Size size = parent->getContentSize();
  setContentSize(size);
  parent->addChild(this);
  const float w = size.width;
  const float h = size.height;
  if (Sprite* brush = NodeTool::addSprite("activityBrush.png", Vec2(0, 1), Vec2(207, h - 5.0f), this)) brush->setScale(1.1f);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "琅嬛福地", Color4B(255, 151, 50, 255), 35, Vec2(0.5f, 1), Vec2(w / 2.0f, h), this)) {
    title->enableOutline(Color4B(255, 13, 13, 255), 1);
  }
  if (Sprite* dragon = NodeTool::addSprite("activityDragon.png", Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 497), this)) {
    const Size d = dragon->getContentSize();
    if (Sprite* back = NodeTool::addSprite("imgGoodsBg.png", Vec2(0.5f, 0.5f), Vec2(d.width / 2.0f, d.height / 2.0f), dragon)) back->setTag(110);
    NodeTool::addSprite("10010.png", Vec2(0.5f, 0.5f), Vec2(d.width / 2.0f, d.height / 2.0f), dragon);
  }
  if (Label* line = NodeTool::addLabel(NodeTool::kTitleFont, "所有绝世武功秘籍", Color4B(211, 0, 0, 255), 28, Vec2(0.5f, 0), Vec2(w / 2.0f, 388), this)) {
    line->setTag(130);
  }
  if (Sprite* roll = NodeTool::addSprite("activityRoll.png", Vec2(0.5f, 0), Vec2(w / 2.0f, 97), this)) {
    const Size r = roll->getContentSize();
    NodeTool::addSprite("activityExplain.png", Vec2(0.5f, 0), Vec2(r.width / 2.0f, 239), roll);
    const Activity* activity = ActivityManager::getBaseData(ACTIVITY);
    // The rules are the server's text: shown as it is, never used as a format.
    if (Label* rules = NodeTool::addLabel(NodeTool::kSystemFont, activity != nullptr ? activity->texts[0] : std::string(),
                                          Color4B(107, 49, 3, 255), 23, Vec2(0.5f, 0.5f), Vec2(r.width / 2.0f, r.height / 2.0f), roll)) {
      rules->setDimensions(454, 170);
      rules->setTag(130);
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_Single = createControlButton("activityBtnBg1.png", nullptr, nullptr, this, handler, Size(243, 87), true, SINGLE_TAG, 1, 1);
  if (m_Single != nullptr) {
    m_Single->setPosition(Vec2(w / 2.0f - 133.0f, 65));
    // The button stays hidden and disabled until the server's times arrive. m_FreeWait starts at
    // 0, which reads as "a free draw is due", so a press before that answer would ask for a free
    // draw.
    m_Single->setVisible(false);
    m_Single->setEnabled(false);
    addChild(m_Single);
    m_SingleLabel = NodeTool::addLabel(NodeTool::kTitleFont, "抽一次300", kLabel, 24, Vec2(0, 0.5f), Vec2(35, 41), m_Single);
    if (m_SingleLabel != nullptr) {
      m_SingleLabel->enableOutline(kLabelOutline, 1);
      // The ingot follows the text, so its position depends on the label's width: a label 110 wide
      // puts it at 145. It is made only when the label exists, which is why later uses check it
      // for null.
      m_SingleIngot = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0, 0.5f), Vec2(35.0f + m_SingleLabel->getContentSize().width, 41), m_Single);
    }
  }
  // The ten-draw button is usable at once, because its price does not depend on m_FreeWait.
  if (ControlButton* ten = createControlButton("activityBtnBg1.png", nullptr, nullptr, this, handler, Size(243, 87), true, TEN_TAG, 1, 1)) {
    ten->setPosition(Vec2(w / 2.0f + 133.0f, 65));
    addChild(ten);
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "十连抽2700", kLabel, 24, Vec2(0, 0.5f), Vec2(30, 41), ten)) {
      label->enableOutline(kLabelOutline, 1);
      NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0, 0.5f), Vec2(30.0f + label->getContentSize().width, 41), ten);
    }
    const Size t = ten->getContentSize();
    NodeTool::addSprite("img9zhe.png", Vec2(1, 1), Vec2(t.width, t.height), ten);
  }
  return true;
}

// Brings the single button in line with m_FreeWait, every 0.3 seconds while the page is entered.
// It does not change the value itself, which is set by the ResRefrensTimeMessage handler. The paid
// text has another width and start than the free one, so label and ingot are both placed again.
void LuckDrawUI::tickDown(float /*dt*/) {
  if (m_SingleLabel == nullptr) return;
  if (m_FreeWait > 0) {
    m_SingleLabel->setString("抽一次300");
    m_SingleLabel->setPosition(Vec2(35, 41));
    if (m_SingleIngot != nullptr) {
      m_SingleIngot->setVisible(true);
      m_SingleIngot->setPositionX(35.0f + m_SingleLabel->getContentSize().width);
    }
  } else {
    m_SingleLabel->setString("免费抽取");
    m_SingleLabel->setPosition(Vec2(55, 41));
    if (m_SingleIngot != nullptr) m_SingleIngot->setVisible(false);
  }
}

// Sends one draw under the spinner. A null report means nothing is to be reported, as with the
// free draw; price serves the report alone and is not sent to the server.
void LuckDrawUI::draw(int8_t mode, const char* report, int32_t price) {
  auto request = std::make_unique<ReqChouJiangMessage>();
  request->mode = mode;
  // Reported once, for this draw's own goods, whatever became of the page.
  PendingRequest::Done reported;
  if (report != nullptr) {
    // The name is copied into a string and the page is not captured, so the callback stays valid
    // after the page is gone. A ten-fold draw is reported as one purchase of "十连抽" for 2700, and
    // any outcome other than Answered reports nothing.
    reported = [name = std::string(report), price](PendingRequest::Outcome outcome, Message*) {
      if (outcome == PendingRequest::Outcome::Answered) umeng::MobClickCpp::buy(name, 1, price);
    };
  }
  m_Draw.send(std::move(request), AwaitedAnswer().answer(ResChouJiangGoodsMessage::_ID), {}, reported);
}

void LuckDrawUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // Any button press dismisses the guide, even one that is then refused for level or ingots.
  hideNewbieTips();
  // A missing player counts as level 0 with no ingots and is stopped by the level check below.
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int level = player != nullptr ? player->level : 0;
  const int32_t gold = player != nullptr ? player->values[1] : 0;
  if (button->getTag() != SINGLE_TAG && button->getTag() != TEN_TAG) return;
  if (level < LEVEL) {
    MessageTip::Show("等级达到18级才可以进行抽奖", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  // Mode 3 is the free draw, 1 the paid single draw and 0 the ten-fold one. With m_FreeWait at 0 a
  // player holding 50 ingots still draws, since the balance is not looked at. With a wait of 120
  // and 299 ingots the press ends in the refusal message.
  if (button->getTag() == SINGLE_TAG) {
    if (m_FreeWait == 0) {
      draw(3, nullptr, 0);
    } else if (gold >= 300) {
      draw(1, "花费元宝抽奖一次", 300);
    } else {
      MessageUI::Show("元宝不足，无法抽奖", "", MESSAGEUI_OK);
    }
  } else if (gold >= 2700) {
    draw(0, "十连抽", 2700);
  } else {
    MessageUI::Show("元宝不足，无法抽奖", "", MESSAGEUI_OK);
  }
}

void LuckDrawUI::showNewbieTips() {
  GlobalData* data = GlobalData::getInstance();
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Goes on only when this step has not been counted yet and the player is level 18 or above, the
  // same level that onBtnTouch() asks for.
  if (data->m_NewbieTipCounts[GUIDE_STEP] != 0 || player == nullptr || player->level <= 17) return;
  m_Guide = Switchboard::get().hub.showGuide(this, GUIDE_STEP, nullptr);
  // Both the page's step and the entry step are marked and saved, so neither is due again. This
  // happens even if showGuide() returned null; in that case m_GuideShowing stays false and the
  // listener lets touches pass.
  data->m_NewbieTipCounts[GUIDE_STEP] = 1;
  data->m_NewbieTipCounts[GUIDE_ENTRY_STEP] = 1;
  data->saveNewbieTipInfo(GUIDE_STEP);
  data->saveNewbieTipInfo(GUIDE_ENTRY_STEP);
  m_GuideShowing = m_Guide != nullptr;
}

// Empties the overlay but keeps the node in m_Guide. The flag is what tells the touch listener
// that the guide is over, and calling this without a guide does no harm.
void LuckDrawUI::hideNewbieTips() {
  if (m_Guide != nullptr) m_Guide->removeAllChildren();
  m_GuideShowing = false;
}

// The order matters: the handlers are added before askFreeDraw(), so its answer finds them in
// place. onExit() undoes these steps.
void LuckDrawUI::onEnter() {
  TabLayer::onEnter();
  m_Handlers.add(MessageHandle(ResChouJiangGoodsMessage::_ID, [](Message* message) {
    // The same prizes again while their popup is up open no second one.
    if (GetLotteryAward* open = PopUI::getPopUI<GetLotteryAward*>(); open != nullptr && !open->isClosing()) return;
    // The pointers are borrowed from the message and are needed only during this call, because
    // create() copies the values into the popup.
    std::vector<ActivitGoods*> goods;
    for (const auto& record : static_cast<ResChouJiangGoodsMessage*>(message)->goods) goods.push_back(record.get());
    if (GetLotteryAward* popup = GetLotteryAward::create(goods)) {
      popup->show();
      // The draw may have used up the free one, so closing the popup asks for the times again and
      // the single button gets its new state.
      popup->m_CloseCallback = [](bool) { askFreeDraw(); };
    }
  }, kDrawHandler));
  m_Handlers.add(MessageHandle(ResRefrensTimeMessage::_ID, [this](Message* message) {
    // The fifth entry of times is the wait this page uses. The ingot is updated right away, while
    // the text follows at the next tick.
    m_FreeWait = static_cast<ResRefrensTimeMessage*>(message)->times[4];
    if (m_Single != nullptr) {
      m_Single->setEnabled(true);
      m_Single->setVisible(true);
    }
    if (m_SingleIngot != nullptr) m_SingleIngot->setVisible(m_FreeWait > 0);
  }, kTimesHandler));
  askFreeDraw();
  schedule([this](float dt) { tickDown(dt); }, 0.3f, kTickKey);
  m_Listener = EventListenerTouchOneByOne::create();
  m_Listener->setSwallowTouches(true);
  // With swallowing on, returning true claims the touch: it is kept from what lies below, and
  // lifting the finger hides the guide. Returning false lets it through, so the highlighted
  // control can be pressed while the guide is up.
  m_Listener->onTouchBegan = [this](Touch* touch, Event*) {
    if (!m_GuideShowing || m_Guide == nullptr) return false;
    // The highlighted part: the circle, else the text box the arrow points from.
    Switchboard::Hub& hub = Switchboard::get().hub;
    Node* highlight = hub.guideCircle(m_Guide);
    if (highlight == nullptr) highlight = hub.guideTextBox(m_Guide);
    if (highlight == nullptr) highlight = m_Guide;
    Node* parent = highlight->getParent();
    if (parent == nullptr) return false;
    // Touches on the highlighted area go through to what lies under it.
    return !highlight->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
  };
  m_Listener->onTouchEnded = [this](Touch*, Event*) { hideNewbieTips(); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener, this);
  showNewbieTips();
}

void LuckDrawUI::onExit() {
  unschedule(kTickKey);
  // The times handler captures this page, so the handlers have to be gone before the page is.
  m_Handlers.removeAll();
  if (m_Listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_Listener);
    m_Listener = nullptr;
  }
  TabLayer::onExit();
}
