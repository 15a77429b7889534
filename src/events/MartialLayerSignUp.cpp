/*
 * Shows the sign-up stage of the event and keeps one set of nodes whose visibility and text follow
 * the current state. All nodes are built once in init, and refreshData then chooses among them by
 * m_State and the shared applied flag. Signing up sends a request whose success message sets that
 * flag and redraws the page. The ranking button first asks for the current state and goes on in
 * onLastState, while the bracket button hands over to the owner through m_Callback.
 */
#include "events/MartialLayerSignUp.h"

#include "core/GlobalData.h"
#include "events/MartialCommon.h"
#include "events/MartialLayerRank.h"
#include "platform/engine/Ref.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageHandlers.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
const Color4B kWhite(255, 255, 255, 255);
const char* const kFirstSeason = "首届武林大会将在本周六21点开始报名！个人比武排名在所有报名选手中排前十六名即可参加。";
const char* const kSigned = "周一的21:00点会以个人比武的排名从报名选手中选出十六人参战。";
const char* const kFirstText = "周一的21:00点停止报名，并以个人比武的排名从报名的选手中选出十六人参战。";
const char* const kNotSigned = "周一的21:00点停止报名，并以个人比武的排名从报名选手中选出十六人参战。";
const char* const kNotQualified =
    "    真遗憾，你未能获得本届武林大会的参赛资格，预选赛在本周二开始，你可以前来观看预选赛的积分排名情况，淘汰在周四开始，你可以观看对阵表和观战，进行有奖竞猜和鼓励选手！";
const char* const kCancelled =
    "    真遗憾，本次武林大会中你所在的分组报名人数不足，所以取消本期比试，预选赛在本周二开始，你可以前来观看其他分组的预选赛积分排名情况，淘汰在周四开始，你可以观看对阵表和观战，进行有奖竞猜和鼓励选手！";
}  // namespace

MartialLayerSignUp::MartialLayerSignUp() : m_Handlers(std::make_unique<PageHandlers>("MartialLayerSignUp")) {}
MartialLayerSignUp::~MartialLayerSignUp() = default;

MartialLayerSignUp* MartialLayerSignUp::create(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup) {
  return createWithInit<MartialLayerSignUp>(state, entryStatus, rankGroup, finalGroup);
}

bool MartialLayerSignUp::init(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup) {
  if (!Layer::init()) return false;
  m_State = WulinStateInfo{state, entryStatus, rankGroup, finalGroup};
  const float s = martial::layoutScale();
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  // Button and badge share nearly the same spot, at x 256 and 277, and refreshData shows at most
  // one of them.
  m_SignUp = martial::button("activityBtnBg1.png", Size(212, 78), "报 名", NodeTool::kTitleFont, 42, Vec2(0, 0), SIGN_UP_TAG, this, handler);
  if (m_SignUp != nullptr) {
    // The anchor moves to the top left corner, so the position is measured down from the top of
    // the screen like that of the badge.
    m_SignUp->setAnchorPoint(Vec2(0, 1));
    m_SignUp->setPosition(Vec2(256, height - 500 * s));
  }
  m_Badge = NodeTool::addSprite("imgBattleLevelBg.png", Vec2(0, 1), Vec2(277, height - 504 * s), this);
  if (m_Badge != nullptr) {
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "已报名", Color4B(240, 255, 0, 255), 32, Vec2(0, 1),
                                          Vec2(38, m_Badge->getContentSize().height + 10), m_Badge)) {
      label->enableOutline(Color4B(255, 0, 0, 255), 1);
    }
    m_Badge->setVisible(false);
  }
  m_Notice = NodeTool::addLabel(NodeTool::kTitleFont, kFirstText, kWhite, 30, Vec2(0.5f, 0.5f), Vec2(width / 2, 463 * s + 110), this);
  if (m_Notice != nullptr) {
    m_Notice->setDimensions(width - 172, 0);
    m_Notice->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
  }
  m_Review = NodeTool::addLabel(NodeTool::kTitleFont, "上期回顾：", kWhite, 30, Vec2(0, 0), Vec2(41, 125 * s + 110), this);
  m_RankButton = martial::button("btnBackgroundBlue.png", Size(163, 49), "积分排名", NodeTool::kTitleFont, 25, Vec2(224, 91 * s + 110),
                                 RANK_TAG, this, handler);
  // The bracket button goes 110 beyond the ranking button's width: 224 + 163 + 110 = 497. The
  // fallback width keeps that place if the ranking button couldn't be made.
  const float rankWidth = m_RankButton != nullptr ? m_RankButton->getContentSize().width : 163.0f;
  m_BracketButton = martial::button("btnBackgroundBlue.png", Size(163, 49), "淘汰赛", NodeTool::kTitleFont, 25,
                                    Vec2(224 + rankWidth + 110, 91 * s + 110), BRACKET_TAG, this, handler);
  // Comes last, because it sets the visibility of the nodes built above.
  refreshData();
  return true;
}

// The order of the tests matters: no season yet wins over any state. A state that is neither open
// nor closed for sign-up changes nothing. A closed state with another entry status hides the
// buttons but keeps the last text, which right after init is kFirstText.
void MartialLayerSignUp::refreshData() {
  const auto show = [this](bool signUp, bool badge, bool review) {
    if (m_SignUp != nullptr) m_SignUp->setVisible(signUp);
    if (m_Badge != nullptr) m_Badge->setVisible(badge);
    for (Node* node : {static_cast<Node*>(m_Review), static_cast<Node*>(m_RankButton), static_cast<Node*>(m_BracketButton)}) {
      if (node != nullptr) node->setVisible(review);
    }
  };
  const auto notice = [this](const char* text) {
    if (m_Notice != nullptr) m_Notice->setString(text);
  };
  const int8_t entry = m_State.WulinEntryStatus;
  if (entry == WULIN_ENTRY_NO_SEASON_YET) {
    show(false, false, false);
    notice(kFirstSeason);
  } else if (m_State.WulinState == WULIN_SIGN_UP_OPEN) {
    // The flag lives outside m_State and is read anew on each redraw, so the success handler has
    // only to set it and call refreshData.
    const bool applied = getWulinApplied();
    show(!applied, applied, true);
    notice(applied ? kSigned : kNotSigned);
  } else if (m_State.WulinState == WULIN_SIGN_UP_CLOSED) {
    show(false, false, false);
    if (entry == WULIN_ENTRY_NOT_QUALIFIED) notice(kNotQualified);
    if (entry == WULIN_ENTRY_GROUP_CANCELLED) notice(kCancelled);
  }
}

void MartialLayerSignUp::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case SIGN_UP_TAG:
      // The button is hidden once the player has applied, yet the flag is checked again so that no
      // second application goes out. The wait ends on SIGN_UP_ACCEPTED; the page itself changes
      // through the handler of onEnter.
      if (!getWulinApplied()) m_Apply.send(std::make_unique<ReqWulinApplyMessage>(), AwaitedAnswer().success(SIGN_UP_ACCEPTED));
      break;
    case RANK_TAG:
      m_LastState.send(std::make_unique<ReqWuLinStateMessage>(), AwaitedAnswer().answer(ResWuLinStateMessage::_ID),
                       [this](PendingRequest::Outcome outcome, Message* message) {
                         // Without an answer nothing opens and m_State stays as it was.
                         if (outcome == PendingRequest::Outcome::Answered) onLastState(message);
                       });
      break;
    case BRACKET_TAG:
      if (m_Callback) {
        // The scene takes this page down from inside the call.
        RefPtr<MartialLayerSignUp> keep(this);
        // The copy keeps the function alive even if m_Callback is replaced during the call. Since
        // keep is declared first, it is released last, after the copy.
        const auto callback = m_Callback;
        callback(LAYER_ELIMINATION, m_State.defaultFinalType(), true);
      }
      break;
    default: break;
  }
}

void MartialLayerSignUp::onLastState(Message* message) {
  auto* answer = dynamic_cast<ResWuLinStateMessage*>(message);
  if (answer == nullptr) return;
  // The state is replaced before the test, so the group of the ranking and the redraw below both
  // come from the fresh answer. Only a state of 0 or less opens the ranking; with any positive one
  // the player gets a notice instead.
  m_State = WulinStateInfo::fromMessage(*answer);
  if (m_State.WulinState <= 0) {
    if (MartialLayerRank* rank = MartialLayerRank::create(m_State.defaultRankType())) rank->show();
    return;
  }
  MessageTip::ShowNotice("本届武林大会已经开始，无法查看上期结果");
  refreshData();
}

void MartialLayerSignUp::onEnter() {
  Layer::onEnter();
  m_Handlers->add(MessageHandle(ResSucceedMessage::_ID,
                                [this](Message* message) {
                                  auto* answer = dynamic_cast<ResSucceedMessage*>(message);
                                  // Success messages are told apart by their tag alone, so one for
                                  // another request must not mark the player as signed up.
                                  if (answer == nullptr || answer->tag != SIGN_UP_ACCEPTED) return;
                                  // Set before refreshData, which reads the flag to swap the
                                  // button for the badge.
                                  setWulinApplied(true);
                                  refreshData();
                                },
                                m_Handlers->key() + "getWLDHFightMsg"));
}

void MartialLayerSignUp::onExit() {
  // The handler captures this and must not outlast the page's time on the stage; onEnter adds it
  // again.
  m_Handlers->removeAll();
  Layer::onExit();
}
