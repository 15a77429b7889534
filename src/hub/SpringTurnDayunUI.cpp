/*
 * Runs a prize wheel page inside a parent node: it shows the day's points and rank, sends single
 * or tenfold spins and presents the result. onBtnTouch checks the price and hands the request to
 * sendSpin, whose outcome goes to onPrizes or giveUpSpin. A single spin keeps the pointer turning
 * until the answer names a sector, then slows it onto that sector; several prizes go straight to
 * an award popup. m_Idle is false from the start of a single spin until showItemView, and the
 * button states depend on it. Message handlers and the guide's touch listener live from onEnter to
 * onExit.
 */
#include "hub/SpringTurnDayunUI.h"

#include <cmath>
#include <vector>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/NewbieGuideUI.h"
#include "uikit/PageHandlers.h"
#include "hub/SprintTurnDayunRankUI.h"
#include "net/SocketThread.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

constexpr short kFreeSpinUsed = 102;
constexpr int kGuideStep = 17;
const Color4B kCaptionColour(244, 231, 230, 255);
const Color4B kOutline(91, 0, 0, 255);
const Color4B kDarkRed(112, 0, 0, 255);

// Without a current player this is 0, so a paid spin is refused while a free one still passes the
// price check.
int ingots() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[1] : 0;
}

// The label has no parent yet; the caller adds it to a button.
Label* spinCaption(const std::string& text) {
  Label* label = NodeTool::addLabel(NodeTool::kTitleFont, text, kCaptionColour, 18, Vec2(0, 0.5f), Vec2(0, 0), nullptr);
  if (label != nullptr) label->enableOutline(kOutline, 3);
  return label;
}

// Centres the caption and the picture after it on the button, moved `shift` right.
void centreOn(Node* button, Label* caption, Sprite* icon, float shift) {
  if (button == nullptr || caption == nullptr) return;
  const float captionWidth = caption->getContentSize().width;
  // Content size ignores a node's own scale, so the icon's is multiplied in.
  const float iconWidth = icon != nullptr ? icon->getContentSize().width * icon->getScaleX() : 0.0f;
  const Size size = button->getContentSize();
  // Caption and icon are anchored at their left edge. On a button 243 wide, a caption of 100, an
  // icon of 43 and a shift of 5 give left = 50 + 5 = 55, and the icon starts at 155.
  const float left = (size.width - captionWidth - iconWidth) / 2.0f + shift;
  caption->setPosition(Vec2(left, size.height / 2.0f));
  if (icon != nullptr) icon->setPosition(Vec2(left + captionWidth, size.height / 2.0f));
}

}  // namespace

SpringTurnDayunUI::~SpringTurnDayunUI() = default;

// init adds the page to `parent` itself, so the caller must not add it again.
SpringTurnDayunUI* SpringTurnDayunUI::create(Node* parent) { return createWithInit<SpringTurnDayunUI>(parent); }

// The pointer's angle for sectors 1 to 9, or -1 for any other number. The angles are the nine
// multiples of 40 from 360 to 680, so each includes one full turn.
int SpringTurnDayunUI::stopAngle(int sector) {
  static const int kAngles[9] = {520, 440, 480, 640, 400, 360, 560, 680, 600};
  return sector >= 1 && sector <= 9 ? kAngles[sector - 1] : -1;
}

// Drops the part turn already made and adds the sector's angle. At rotation 750 and sector 1 this
// is 720 + 520 = 1240. Because each angle is at least 360, the target lies ahead of any rotation
// from 0 up: at 1079 and sector 5 it is 1080. An unknown sector returns the current whole degrees,
// which means no turn.
int SpringTurnDayunUI::stopRotation(float rotation, int sector) {
  const int angle = stopAngle(sector);
  const int degrees = static_cast<int>(rotation);
  if (angle < 0) return degrees;
  return degrees / 360 * 360 + angle;
}

ControlButton* SpringTurnDayunUI::getButton(int tag) const { return dynamic_cast<ControlButton*>(getChildByTag(tag)); }

ControlButton* SpringTurnDayunUI::addButton(const char* frame, const Size& size, int tag, const Vec2& at) {
  ControlButton* button = createControlButton(frame, nullptr, nullptr, this,
                                              [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                              size, true, tag, 1.0f, 1.0f);
  if (button == nullptr) return nullptr;
  button->setPosition(at);
  // Order 2 draws the buttons above the pictures and labels, which are added without an order.
  addChild(button, 2, tag);
  return button;
}

bool SpringTurnDayunUI::init(Node* parent) {
  if (parent == nullptr || !Layer::init()) return false;
  m_Parent = parent;
  // Must exist before the page is added to the parent: a parent already on screen enters its new
  // child at once, and onEnter uses m_Handlers.
  m_Handlers = std::make_unique<PageHandlers>("TurnDayun");
  const Size size = parent->getContentSize();
  const float w = size.width;
  const float h = size.height;
  setContentSize(size);
  parent->addChild(this);

  if (Sprite* brush = NodeTool::addSprite("activityBrush.png", Vec2(0, 1), Vec2(207, h - 5), this)) brush->setScale(1.15f);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "好运转转转", Color4B(255, 151, 50, 255), 35, Vec2(0.5f, 1), Vec2(w / 2, h), this)) {
    title->enableOutline(Color4B(255, 13, 13, 255), 1);
  }
  Sprite* wheel = NodeTool::addSprite("spritePan.png", Vec2(0.5f, 0.5f), Vec2(w / 2, 91), this);
  if (wheel != nullptr) {
    // Lifts the centre by half the height so the wheel's bottom edge rests at y 91; a wheel 400
    // high is centred at 291.
    wheel->setPositionY(91 + wheel->getContentSize().height / 2.0f);
    // The anchor is the middle of the pointer's bottom edge, set on the wheel's centre, so
    // rotation swings the tip around the wheel.
    m_Pointer = NodeTool::addSprite("spritePoint.png", Vec2(0.5f, 0), wheel->getPosition(), this);
    if (m_Pointer != nullptr) m_Pointer->setTag(POINTER_TAG);
  }
  if (Sprite* fu = NodeTool::addSprite("spriteFu.png", Vec2(0.5f, 0.5f), Vec2(w / 2, 220), this)) {
    fu->setPositionY(220 + fu->getContentSize().height / 2.0f);
  }
  m_CentreCaption = NodeTool::addLabel(NodeTool::kTitleFont, "本次免费", kCaptionColour, 25, Vec2(0.5f, 0.5f), Vec2(w / 2, 223), this);
  if (m_CentreCaption != nullptr) m_CentreCaption->setTag(CENTRE_CAPTION_TAG);
  m_ScoreLabel = NodeTool::addLabel(NodeTool::kTitleFont, "今日积分：0", kDarkRed, 25, Vec2(0, 0), Vec2(30, 553), this);
  m_RankLabel = NodeTool::addLabel(NodeTool::kTitleFont, "今日排行：0", kDarkRed, 25, Vec2(0, 0), Vec2(30, 581), this);

  const struct {
    int tag;
    float y;
    const char* text;
  } sideButtons[] = {{RANKING_TAG, 508, "txtActivityScoreRank.png"},
                     {RANK_REWARDS_TAG, 408, "txtActivityRankReward.png"},
                     {EXCHANGE_TAG, 308, "txtActivityExchange.png"}};
  for (const auto& side : sideButtons) {
    if (ControlButton* button = addButton("imgActivityBtnBg.png", Size(83, 81), side.tag, Vec2(636, side.y))) {
      NodeTool::addSprite(side.text, Vec2(0.5f, 0.5f), Vec2(41.5f, 40.5f), button);
    }
  }
  if (Label* note = NodeTool::addLabel(NodeTool::kTitleFont, "每日凌晨4点刷新免费抽奖", kDarkRed, 22, Vec2(0.5f, 0.5f), Vec2(w / 2, 85), this)) {
    note->setDimensions(300, 33);
    note->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
  }

  m_OneButton = addButton("activityBtnBg1.png", Size(243, 87), ONE_SPIN_TAG, Vec2(222, 38));
  m_TenButton = addButton("activityBtnBg1.png", Size(243, 87), TEN_SPINS_TAG, Vec2(475, 38));
  for (ControlButton* button : {m_OneButton, m_TenButton}) {
    // The scale also shrinks the captions, which are children; 243 by 87 shows as about 170 by 61.
    if (button != nullptr) button->setScale(0.7f);
  }
  if (m_TenButton != nullptr) {
    // The price is fixed text, so a change of TEN_SPINS_PRICE needs this caption changed too.
    Label* caption = spinCaption("转10次725");
    Sprite* icon = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0, 0.5f), Vec2(0, 0), nullptr);
    if (icon != nullptr) icon->setScale(0.7f);
    if (caption != nullptr) m_TenButton->addChild(caption, 5);
    if (icon != nullptr) m_TenButton->addChild(icon, 5);
    centreOn(m_TenButton, caption, icon, 10.0f);
  }
  if (m_OneButton != nullptr) {
    // Left empty here; the refresh at the end of init writes the text and centres it.
    m_OneCaption = spinCaption("");
    if (m_OneCaption != nullptr) m_OneButton->addChild(m_OneCaption, 5);
  }
  refresh();
  return true;
}

// Brings the labels and the single-spin button in line with the points, the rank and the free-spin
// attribute. It can run at any time, since it checks each part for null before using it.
void SpringTurnDayunUI::refresh() {
  if (m_ScoreLabel != nullptr) m_ScoreLabel->setString("今日积分：" + std::to_string(m_Score));
  if (m_RankLabel != nullptr) {
    // The rank counts from 0 and is shown from 1, but only from 50 points up: 50 points at rank 0
    // shows 1, while 49 points shows no rank. Widening before the addition keeps the largest
    // 32-bit rank from overflowing.
    m_RankLabel->setString(m_Score > 49 ? "今日排行：" + std::to_string(static_cast<int64_t>(m_Rank) + 1) : std::string("今日排行：暂无"));
  }
  const bool free = PlayerManager::getAttribute(kFreeSpinUsed) <= 0;
  if (m_OneCaption != nullptr) m_OneCaption->setString(free ? "本次免费" : "转一次80");
  if (m_CentreCaption != nullptr) m_CentreCaption->setString(free ? "本次免费" : "转一次80元宝");
  // The icon is made the first time a spin costs something; after that it is only hidden and
  // shown.
  if (!free && m_IngotIcon == nullptr && m_OneButton != nullptr) {
    m_IngotIcon = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0, 0.5f), Vec2(0, 0), nullptr);
    if (m_IngotIcon != nullptr) {
      m_IngotIcon->setScale(0.7f);
      m_OneButton->addChild(m_IngotIcon, 5);
    }
  }
  // With a free spin the icon is passed as null, so its width does not push the caption off
  // centre.
  centreOn(m_OneButton, m_OneCaption, free ? nullptr : m_IngotIcon, free ? 0.0f : 5.0f);
  if (m_IngotIcon != nullptr) m_IngotIcon->setVisible(!free);
}

void SpringTurnDayunUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // A touch on any of the page's buttons also dismisses the guide.
  hideNewbieTips();
  switch (button->getTag()) {
    case ONE_SPIN_TAG: {
      // The free spin counts as price 0, so it goes through with no ingots at all.
      const int price = PlayerManager::getAttribute(kFreeSpinUsed) > 0 ? ONE_SPIN_PRICE : 0;
      if (ingots() < price) {
        MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
        break;
      }
      auto request = std::make_unique<ReqYaoJiangMessage>();
      request->mode = 0;
      // The spinning state starts only once the request is out; otherwise the pointer would turn
      // with no answer due to stop it.
      if (!sendSpin(std::move(request))) break;
      m_PrizeId = 0;
      m_Idle = false;
      if (m_Pointer != nullptr) {
        Action* spin = RepeatForever::create(RotateBy::create(TURN_SECONDS, 360.0f));
        // The tag lets the endless turn be stopped by itself, without a stored pointer to the
        // action.
        spin->setTag(SPIN_ACTION_TAG);
        m_Pointer->runAction(spin);
      }
      break;
    }
    case TEN_SPINS_TAG: {
      if (ingots() < TEN_SPINS_PRICE) {
        MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
        break;
      }
      auto request = std::make_unique<ReqYaoJiangMessage>();
      // m_Idle stays true and the pointer still, because a tenfold spin shows its result in a
      // popup.
      request->mode = 1;
      sendSpin(std::move(request));
      break;
    }
    case EXCHANGE_TAG:
      Switchboard::get().shop.openPatchExchange(4);
      break;
    case RANKING_TAG:
      Switchboard::get().battle.openRanking(4);  // on the points
      break;
    case RANK_REWARDS_TAG:
      if (SprintTurnDayunRankUI* rewards = SprintTurnDayunRankUI::create()) rewards->show();
      break;
    default:
      break;
  }
}

// Returns false with both buttons unchanged when the request was not sent. On success both go off,
// and the outcome callback turns them on again before it handles the answer.
bool SpringTurnDayunUI::sendSpin(std::unique_ptr<Message> request) {
  // Only its own prizes end the spin; a refusal or no answer within the time-out gives it up.
  // One spin at a time: both buttons stay off until this one's outcome.
  m_Spin.setSpinner(false);
  const bool sent = m_Spin.send(std::move(request), AwaitedAnswer().answer(ResYaoJiangItemMessage::_ID),
                                [this](PendingRequest::Outcome outcome, Message* answer) {
                       if (m_TenButton != nullptr) m_TenButton->setEnabled(true);
                       // A single spin gives its button back once the pointer stops.
                       if (m_Idle && m_OneButton != nullptr) m_OneButton->setEnabled(true);
                       if (outcome == PendingRequest::Outcome::Answered) {
                         onPrizes(answer);
                       } else {
                         giveUpSpin();
                       }
                     });
  if (!sent) return false;
  if (m_OneButton != nullptr) m_OneButton->setEnabled(false);
  if (m_TenButton != nullptr) m_TenButton->setEnabled(false);
  return true;
}

// Ends a spin without a prize: the pointer stops where it is and both buttons work again.
void SpringTurnDayunUI::giveUpSpin() {
  if (m_Pointer != nullptr) m_Pointer->stopActionByTag(SPIN_ACTION_TAG);
  if (m_TenButton != nullptr) m_TenButton->setEnabled(true);
  showItemView();
}

// The number of prizes, not the mode requested, decides what is shown: none gives the spin up, one
// turns the pointer, more open the award popup.
void SpringTurnDayunUI::onPrizes(Message* message) {
  auto* answer = dynamic_cast<ResYaoJiangItemMessage*>(message);
  if (answer == nullptr) return;
  // These pointers are borrowed from the answer, which keeps ownership; null entries are skipped
  // and not counted.
  std::vector<YaoJiangGoods*> prizes;
  for (const auto& prize : answer->goods) {
    if (prize) prizes.push_back(prize.get());
  }
  if (prizes.empty()) {
    giveUpSpin();
  } else if (prizes.size() == 1) {
    if (m_Pointer != nullptr) {
      // The endless turn has to end before the final one starts, or the two rotations would add
      // up.
      m_Pointer->stopActionByTag(SPIN_ACTION_TAG);
      const float rotation = m_Pointer->getRotation();
      const int target = stopRotation(rotation, prizes.front()->equipId);
      // Taken from whole degrees: at rotation 750.6 the turn is 1240 - 750 = 490, so the pointer
      // stops within a degree of the target.
      const int turn = target - static_cast<int>(rotation);
      // A prize without a sector on the wheel skips the final turn but still ends the spin;
      // otherwise the single-spin button would stay off.
      if (stopAngle(prizes.front()->equipId) < 0 || turn <= 0) {
        showItemView();
      } else {
        m_Pointer->runAction(Sequence::create(
            EaseOut::create(RotateBy::create(static_cast<float>(turn) / 360.0f * TURN_SECONDS, static_cast<float>(turn)), 2.0f),
            CallFunc::create([this] { showItemView(); })));
      }
    } else {
      showItemView();
    }
  } else {
    if (m_TenButton != nullptr) m_TenButton->setEnabled(true);
    Switchboard::get().shop.openLotteryAward(prizes);
  }
  refresh();
}

// Where a single spin ends, whether it won, was given up or had no sector to stop at.
void SpringTurnDayunUI::showItemView() {
  // No answer carries a prize id, so the prize popup of a won item never opens from here.
  m_Idle = true;
  if (m_OneButton != nullptr) m_OneButton->setEnabled(true);
}

void SpringTurnDayunUI::showNewbieTips() {
  GlobalData* data = GlobalData::getInstance();
  // A step's count stays nonzero once its guide was shown, so the guide does not come back.
  if (data->m_NewbieTipCounts[kGuideStep] != 0) return;
  m_Guide = NewbieGuideUI::create(this, kGuideStep, nullptr);
  // Step 15 is marked as done along with this one, and both are saved even if the guide could not
  // be created.
  for (int step : {kGuideStep, 15}) {
    data->m_NewbieTipCounts[step] = 1;
    data->saveNewbieTipInfo(step);
  }
  m_GuideShown = m_Guide != nullptr;
}

// Can be called repeatedly: after the first call the pointer is null and nothing is left to
// remove.
void SpringTurnDayunUI::hideNewbieTips() {
  if (m_Guide != nullptr) m_Guide->removeFromParent();
  m_Guide = nullptr;
  m_GuideShown = false;
}

void SpringTurnDayunUI::onEnter() {
  Layer::onEnter();
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqOpenLuckMessage>(), false);
  m_Handlers->add(ResOpenLuckMessage::_ID, [this](Message* message) {
    auto* luck = dynamic_cast<ResOpenLuckMessage*>(message);
    if (luck == nullptr) return;
    m_Score = luck->score;
    // The points are also written to GlobalData, where code outside this page can read them.
    GlobalData::getInstance()->m_TurnDayunScore = luck->score;
    m_Rank = luck->rank;
    refresh();
  });
  // The spin has no operation of its own in the failure answer: any failure while one waits ends it.
  m_Handlers->add(ResFailureMessage::_ID, [this](Message*) {
    // Two tests are needed: m_Idle covers a single spin up to the pointer's stop, and isPending
    // covers a tenfold one, which leaves m_Idle true. A failure with neither running is ignored.
    if (!m_Idle || m_Spin.isPending()) {
      m_Spin.cancel();
      giveUpSpin();
    }
  });
  showNewbieTips();
  m_GuideListener = EventListenerTouchOneByOne::create();
  m_GuideListener->setSwallowTouches(true);
  m_GuideListener->onTouchBegan = [this](Touch* touch, Event*) {
    if (!m_GuideShown || m_Guide == nullptr) return false;
    Node* box = m_Guide->getTextBox();
    // The touch is converted to the guide's space, where its text box is placed. A touch outside
    // the box is claimed and dismisses the guide when it ends; one inside is passed on. Without a
    // box, any touch dismisses it.
    return box == nullptr || !box->getBoundingBox().containsPoint(m_Guide->convertToNodeSpace(touch->getLocation()));
  };
  m_GuideListener->onTouchEnded = [this](Touch*, Event*) { hideNewbieTips(); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_GuideListener, this);
}

// Undoes what onEnter set up, so the page can be entered again without a second listener or
// doubled handlers. The spin is cancelled too, because its callback works on this page.
void SpringTurnDayunUI::onExit() {
  if (m_GuideListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_GuideListener);
    m_GuideListener = nullptr;
  }
  m_Spin.cancel();
  m_Handlers->removeAll();
  Layer::onExit();
}
