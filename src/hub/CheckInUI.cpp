/*
 * Draws a check-in card over its parent and sends the check-in. The stamps are worked out from two
 * player attributes: refresh draws those of the days done, and onSucceed adds the new one when the
 * confirmation arrives. The button is switched off once a request is out and comes back if that
 * request fails. m_Stamped ties these together: once today is stamped, no second stamp is drawn
 * and a late failure does not reopen the button.
 */
#include "hub/CheckInUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "uikit/PageHandlers.h"
#include "net/SocketThread.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr short kDoneToday = 60;
constexpr short kNextDay = 62;

// The card has 30 days: a later day is taken as the last; a day below 1 has no stamp at all.
int64_t cycleDay(int64_t nextDay) { return std::min<int64_t>(nextDay, 30); }

}  // namespace

// Defined here because the unique_ptr needs the complete PageHandlers type to delete it, and the
// header only declares that type.
CheckInUI::~CheckInUI() = default;

CheckInUI* CheckInUI::create(Node* parent) { return createWithInit<CheckInUI>(parent); }

Size CheckInUI::getSize() const { return m_Parent != nullptr ? m_Parent->getContentSize() : Size(0, 0); }

std::vector<Vec2> CheckInUI::stampPositions(int64_t doneToday, int64_t nextDay) {
  const int64_t day = cycleDay(nextDay);
  // The days done are those before the next one, so next day 8 gives 7 stamps. Next day 1 is
  // ambiguous: with today done the 30th day has just closed the card and all 30 show, otherwise
  // the card is empty. A day below 1 gives a negative count and the loop does not run.
  const int64_t count = day == 1 && doneToday != 0 ? 30 : day - 1;
  std::vector<Vec2> out;
  for (int64_t i = 0; i < count; ++i) {
    out.emplace_back(static_cast<float>(88 + 101 * (i % 6)), static_cast<float>(580 - 110 * (i / 6)));
  }
  return out;
}

std::optional<Vec2> CheckInUI::todayStampPosition(int64_t nextDay) {
  const int64_t day = cycleDay(nextDay);
  if (day < 1) return std::nullopt;
  // The day just done precedes the next one: next day 8 means day 7, index 6, so column 0 of row 1
  // at (88, 472). Next day 1 means day 30, column 5 of row 4 at (598, 139).
  const int64_t done = day == 1 ? 30 : day - 1;
  return Vec2(static_cast<float>(88 + 102 * ((done - 1) % 6)), static_cast<float>(583 - 111 * ((done - 1) / 6)));
}

bool CheckInUI::init(Node* parent) {
  if (parent == nullptr || !Layer::init()) return false;
  m_Parent = parent;
  // Created before addChild, since joining a parent that is already on screen can run onEnter at
  // once, and onEnter uses the handlers.
  m_Handlers = std::make_unique<PageHandlers>("checkinSuccess");
  const Size size = getSize();
  setContentSize(size);
  parent->addChild(this);

  NodeTool::addLabel(NodeTool::kTitleFont, "签到中断，须从头再来", Color4B(221, 0, 0, 255), 20, Vec2(0, 0), Vec2(10, 52), this);
  NodeTool::addSprite("signTu.png", Vec2(0.5f, 0), Vec2(size.width / 2.0f, 77), this);
  m_Button = createControlButton("signBtnOn.png", nullptr, "signBtnOff.png", this,
                                 [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                 Size(117, 57), true, BUTTON_TAG, 1.0f, 1.0f);
  if (m_Button != nullptr) {
    m_Button->setPosition(Vec2(size.width / 2.0f, 29));
    addChild(m_Button, 2);
  }
  m_Stamped = PlayerManager::getAttribute(kDoneToday) == 1;
  if (m_Stamped && m_Button != nullptr) m_Button->setEnabled(false);
  refresh();
  return true;
}

void CheckInUI::refresh() {
  // The stamps of the done days are drawn anew; today's own stamp stays.
  while (Node* old = getChildByTag(STAMP_TAG)) old->removeFromParent();
  for (const Vec2& position : stampPositions(PlayerManager::getAttribute(kDoneToday), PlayerManager::getAttribute(kNextDay))) {
    if (Sprite* stamp = NodeTool::addSprite("signChapter.png", Vec2(0.5f, 0.5f), position, this)) stamp->setTag(STAMP_TAG);
  }
}

void CheckInUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr || button->getTag() != BUTTON_TAG) return;
  SoundHelper::playBtnEffect();
  const bool sent = m_SignIn.send(std::make_unique<ReqMySignInMessage>(), AwaitedAnswer().success(OP_CHECK_IN),
                                  [this](PendingRequest::Outcome outcome, Message*) {
                                    // Refused or unanswered: today is still open to a check-in.
                                    if (outcome != PendingRequest::Outcome::Answered && m_Button != nullptr && !m_Stamped) {
                                      m_Button->setEnabled(true);
                                    }
                                  });
  // Nothing went out, so the button stays enabled for another try.
  if (!sent) return;
  if (m_Button != nullptr) {
    m_Button->setEnabled(false);
    if (SpriteFrame* off = SpriteFrameCache::getInstance()->getSpriteFrameByName("signBtnOff.png")) {
      m_Button->setBackgroundSpriteFrameForState(off, Control::State::DISABLED);
    }
  }
  refresh();
}

void CheckInUI::onSucceed(int op) {
  if (op != OP_CHECK_IN) return;
  if (!m_Stamped) {
    // The position is that of the day before attribute 62, so this counts on the attribute having
    // moved on before the confirmation is handled: at 8 the stamp goes on day 7.
    const std::optional<Vec2> position = todayStampPosition(PlayerManager::getAttribute(kNextDay));
    Sprite* stamp = position ? NodeTool::addSprite("signChapter.png", Vec2(0.5f, 0.5f), *position, this) : nullptr;
    if (stamp != nullptr) stamp->setTag(TODAY_STAMP_TAG);
    if (m_Button != nullptr) m_Button->setEnabled(PlayerManager::getAttribute(kDoneToday) == 0);
  }
  m_Stamped = true;
}

// The handler captures the page, so it is held only between onEnter and onExit; success answers
// for other operations also reach it and are dropped by onSucceed.
void CheckInUI::onEnter() {
  Layer::onEnter();
  m_Handlers->add(ResSucceedMessage::_ID, [this](Message* message) {
    if (auto* answer = dynamic_cast<ResSucceedMessage*>(message)) onSucceed(answer->tag);
  });
}

void CheckInUI::onExit() {
  m_Handlers->removeAll();
  Layer::onExit();
}
