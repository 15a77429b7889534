/*
 * Runs the boss page of the battle panel: it turns the player's stage into a boss or elite row,
 * draws that row and sends the challenge, sweep and copy change requests from its buttons.
 * onEnter() registers the message handlers, which set the countdown and rates or redraw the page,
 * and onExit() takes them out again. The stage itself lives in PlayerInfo, while the page's own
 * mode flag picks the row and rate that refresh() shows. A global success hook asks for the boss
 * rates after a success and passes the message on to the hook it replaced.
 */
#include "battle/BattleBoseInfoUI.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "battle/model/BattleManager.h"
#include "battle/BattleScene.h"
#include "battle/PurchaseTimesUI.h"
#include "battle/SweepUI.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr const char* kTickKey = "bossTickDown";
constexpr const char* kStaleKey = "bossRatesStale";
// Marks the unlock action so that lockButton() can find and stop one that is still waiting.
constexpr int kPressLockAction = 901;
const Color4B kCaption(255, 235, 190, 255);
const Color4B kValue(255, 255, 255, 255);
const Color4B kRate(113, 218, 0, 255);
const Color4B kTime(255, 90, 60, 255);
const Color4B kBlueOutline(23, 57, 125, 255);
const Color4B kRedOutline(122, 23, 101, 255);
const Size kButtonSize(97, 50);

// The Part's handler names, made unique to this panel.
std::string handlerKeyOf(const char* name, const std::string& own) { return std::string(name) + "#" + own; }


PlayerInfo* player() { return PlayerManager::getCurrentPlayer(); }

// Gives 0 when there is no current player; onTriggerChallenge() takes that as no copy to fight in
// and sends nothing.
int32_t currentStage() {
  const PlayerInfo* p = player();
  return p != nullptr ? p->stage : 0;
}

// Callers test the result for null: onButton() uses it to see whether the copy after the current
// one exists.
Dictionary* copyRow(int64_t id) {
  GlobalData* data = GlobalData::getInstance();
  return data != nullptr ? configRow(data->m_GameCopyConfig, id) : nullptr;
}


void sendEnterMap(int32_t stage) {
  auto request = std::make_unique<ReqEnterMapMessage>();
  request->copyId = stage;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

// The director's scheduler rather than the layer's own, because the stale timer has to fire after
// the panel has left the screen. Null without a director, in which case onExit() drops the rates
// at once.
Scheduler* frameTimers() {
  Director* director = Director::getInstance();
  return director != nullptr ? director->getScheduler() : nullptr;
}

// One ask for the boss rates at a time, shared by the success hook and the panel coming on
// screen: a success that brings the panel on screen, or a success heard twice, asks once.
// Result codes are other requests' refusals, never this one's.
void askBossRates() {
  static PendingRequest* const ask = new PendingRequest(nullptr, false);  // kept to the end of the process
  ask->send(std::make_unique<ReqFindBossRateMessage>(),
            AwaitedAnswer().answer(ResFightBossRateMessage::_ID).codesRefuse(false));
}

// The success hook the panel puts in place: asks for the boss rates after every success, then
// hands the message on to the hook that was there before.
struct BossRateHook {
  // Only compared, to tell whose hook is in place, and not followed, so a hook that outlives its
  // panel does not touch freed memory.
  const BattleBoseInfoUI* panel = nullptr;
  MessageHandleManager::MsgHandler previous;

  void operator()(Message* message) const {
    // Copied to a local first, so the call below does not depend on this hook still existing if a
    // handler replaces the registered one while it runs.
    MessageHandleManager::MsgHandler next = previous;
    askBossRates();
    if (next) next(message);
  }
};

}  // namespace

// Cancels the stale timer as well as the hook, because its callback holds a bare pointer to this
// panel and would otherwise write to it after its end.
BattleBoseInfoUI::~BattleBoseInfoUI() {
  removeRateHook();
  if (Scheduler* timers = frameTimers()) timers->unschedule(kStaleKey, &m_RatesCurrent);
}

// The rate is the index into eleven phrases, the number of wins in ten fights: 7 gives "十战七胜" and
// 10 gives "十战全胜". The range check keeps other values from reading past the table.
std::string BattleBoseInfoUI::getRateOfWin(int rate) {
  static const char* const kWords[] = {"一败涂地", "十战一胜", "十战两胜", "十战三胜", "十战四胜", "十战五胜",
                                       "十战六胜", "十战七胜", "十战八胜", "十战九胜", "十战全胜"};
  if (rate < 0 || rate > 10) return std::string();
  return kWords[rate];
}

// Takes 10000 off a stage above 109999, then adds the offset of the mode. Stages 100005 and 110005
// both come down to copy 100005, so boss mode gives 110005 and elite mode 120005.
int32_t BattleBoseInfoUI::bossCopyFor(int32_t stage, bool bossMode, int32_t previous) {
  const int32_t copy = stage > 109999 ? stage - 10000 : stage;
  if (copy <= 109999) return copy + (bossMode ? 10000 : 20000);
  // Reached by stages 120000 to 129999: stage 120005 comes down to 110005, and elite mode leads
  // back to 120005. Boss mode has no rule for these and keeps the previous row.
  if (!bossMode && copy >= 110000 && copy <= 119999) return copy + 10000;
  return previous;
}

// Brings the stage down to its base copy before adding the offset of the mode: 100005, 110005 and
// 120005 all become 100005, which gives 110005 in boss mode and 120005 in elite mode.
int32_t BattleBoseInfoUI::sweepCopyFor(int32_t stage, bool bossMode) {
  int32_t copy = stage;
  if (stage > 120000) {
    copy = stage - 20000;
  } else if (stage >= 110001 && stage <= 119999) {
    copy = stage - 10000;
  }
  return copy + (bossMode ? 10000 : 20000);
}

// Builds the widgets with empty or placeholder text; the values come with the first refresh().
// Positions are fixed points inside the 720 by 146 panel.
bool BattleBoseInfoUI::init() {
  if (!Layer::init()) return false;
  setContentSize(Size(WIDTH, HEIGHT));
  const Vec2 middle(WIDTH / 2.0f, HEIGHT / 2.0f);
  m_ChatBackground = NodeTool::addScale9Sprite("imgBossInfoBg.png", Rect(20, 20, 1, 1), Size(WIDTH, HEIGHT),
                                               Vec2(0.5f, 0.5f), middle, this);
  m_BattleBackground = NodeTool::addScale9Sprite("imgBattleBossInfoBg.png", Rect(20, 20, 1, 1), Size(WIDTH, HEIGHT),
                                                 Vec2(0.5f, 0.5f), middle, this);

  // The boss picture on its frame, captioned "BOSS"; the elite toggle over its corner.
  if (Sprite* frame = NodeTool::addSprite("imgBossBg.png", Vec2(0.5f, 0.5f), Vec2(66, 73), this)) {
    const Size size = frame->getContentSize();
    // Starts with the frame's own image as a placeholder until refresh() finds a picture name in
    // the boss row.
    m_BossPicture = NodeTool::addSprite("imgBossBg.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), frame);
    if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "BOSS", kTime, 22, Vec2(0.5f, 0.0f),
                                            Vec2(size.width / 2, 2), frame)) {
      caption->enableOutline(Color4B(0, 0, 0, 255), 2);
    }
  }
  if (ControlButton* toggle = createControlButton(
          "imgBtnElit.png", nullptr, nullptr, this, [this](Ref*, Control::EventType) { onButton(ELITE_TAG); },
          Size(56, 40), false, NODE_TAG_BASE + ELITE_TAG, 1.0f, 1.0f)) {
    toggle->setPosition(Vec2(30, 124));
    // Matches m_BossMode, which starts true; the two must agree, as onButton() later sets the
    // selected state from the flag.
    toggle->setSelected(true);
    addChild(toggle, 2, NODE_TAG_BASE + ELITE_TAG);
    m_EliteToggle = toggle;
  }

  m_CopyLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kValue, 20, Vec2(0, 0.5f), Vec2(132, 138), this);
  m_RateLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kRate, 18, Vec2(0, 0.5f), Vec2(330, 138), this);
  m_NameLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kTime, 18, Vec2(0, 0.5f), Vec2(132, 114), this);
  NodeTool::addLabel(NodeTool::kSystemFont, "进入下个副本条件", kCaption, 16, Vec2(0, 0.5f), Vec2(132, 90), this);
  m_OpenLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kValue, 16, Vec2(0, 0.5f), Vec2(132, 68), this);
  if (m_OpenLabel != nullptr) m_OpenLabel->setName("openTime");
  NodeTool::addLabel(NodeTool::kSystemFont, "首胜礼包：", kCaption, 16, Vec2(0, 0.5f), Vec2(132, 44), this);
  m_RewardLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kValue, 16, Vec2(0, 0.5f), Vec2(132, 20), this);
  if (m_RewardLabel != nullptr) m_RewardLabel->setName("fistReward");

  m_TimeCaption = NodeTool::addLabel(NodeTool::kSystemFont, "挑战倒计时", kCaption, 16, Vec2(0.5f, 0.5f), Vec2(572, 132), this);
  m_TimeLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kTime, 18, Vec2(0.5f, 0.5f), Vec2(572, 110), this);
  if (m_TimeCaption != nullptr) {
    m_TimeCaption->setName("labelTime");
    m_TimeCaption->setVisible(false);
  }
  if (m_TimeLabel != nullptr) {
    m_TimeLabel->setName("labelTime02");
    m_TimeLabel->setVisible(false);
  }
  if (Sprite* box = NodeTool::addSprite("imgBattleRemainTimesBg.png", Vec2(0.5f, 0.5f), Vec2(572, 74), this)) {
    box->setScale(1.0f);
  }
  // The 3 is a placeholder that refresh() overwrites with the player's counter.
  m_RemainLabel = NodeTool::addLabel(NodeTool::kSystemFont, "剩余次数：3", kValue, 15, Vec2(0.5f, 0.5f), Vec2(572, 74), this);

  // The challenge sits where the boss guide points (669, 206 on the battle screen).
  addButton(CHALLENGE_TAG, "btnBackgroundBlue.png", "挑战", Vec2(669, 96));
  addButton(BUY_TAG, "btnBackgroundRed.png", "购 买", Vec2(669, 36));
  addButton(SWEEP_TAG, "btnBackgroundBlue.png", "扫 荡", Vec2(572, 28));
  addButton(PREVIOUS_TAG, "btnBackgroundBlue.png", "上个副本", Vec2(50, 171));
  addButton(NEXT_TAG, "btnBackgroundBlue.png", "下个副本", Vec2(150, 171));
  // Both backgrounds lie on the same spot, so one has to be hidden before the panel is first
  // drawn.
  setBossInfoBg(false);
  return true;
}

// Stretches the picture to the common button size and scales the caption by the inverse, so the
// text keeps its shape. A picture of 194 by 100 gets 0.5 both ways and its label 2.0. Returns null
// when the button can't be created.
CustomButton* BattleBoseInfoUI::addButton(int tag, const char* frame, const char* caption, const Vec2& at) {
  CustomButton* button = CustomButton::createWithSprite(frame, Vec2(0.5f, 0.5f));
  if (button == nullptr) return nullptr;
  if (Sprite* picture = button->getSprite()) {
    const Size size = picture->getContentSize();
    // A picture without width or height keeps scale 1, which avoids dividing by zero here and in
    // the label's inverse scale.
    const float sx = size.width > 0 ? kButtonSize.width / size.width : 1.0f;
    const float sy = size.height > 0 ? kButtonSize.height / size.height : 1.0f;
    picture->setScaleX(sx);
    picture->setScaleY(sy);
    Label* label = Label::createWithTTF(caption, "fonts/SIMLI.TTF", 22);
    if (label != nullptr) {
      label->enableOutline(tag == BUY_TAG ? kRedOutline : kBlueOutline, 2);
      button->setLabel(label);
      label->setScaleX(1.0f / sx);
      label->setScaleY(1.0f / sy);
    }
  }
  button->setPosition(at);
  button->m_Callback = [this, tag] { onButton(tag); };
  addChild(button, 2, NODE_TAG_BASE + tag);
  return button;
}

// The cast gives null for a tag with no child and for the elite toggle, which is a ControlButton.
CustomButton* BattleBoseInfoUI::getButton(int tag) const {
  return dynamic_cast<CustomButton*>(getChildByTag(NODE_TAG_BASE + tag));
}

void BattleBoseInfoUI::setBossInfoBg(bool chat) {
  m_ChatBg = chat;
  if (m_ChatBackground != nullptr) m_ChatBackground->setVisible(chat);
  if (m_BattleBackground != nullptr) m_BattleBackground->setVisible(!chat);
}

// Takes the scene name from the row of the base copy and the picture, boss name, level condition
// and reward from the boss row. The boss copy id and the allowance are updated before the row
// check, so they change even when the drawing is skipped.
void BattleBoseInfoUI::refresh() {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  const int32_t stage = p->stage;
  const int32_t copy = stage > 109999 ? stage - 10000 : stage;
  m_BossCopyId = bossCopyFor(stage, m_BossMode, m_BossCopyId);
  // Standing on the copy the allowance was for ends it.
  if (m_NextAllowed && copy % 100 + 1000 == m_NextProgress) {
    m_NextAllowed = false;
    m_NextProgress = -1;
  }
  Dictionary* row = copyRow(copy);
  // Leaves before any label is touched, so the earlier texts stay on the page.
  if (row == nullptr) return;
  Dictionary* boss = copyRow(m_BossCopyId);
  if (m_CopyLabel != nullptr) m_CopyLabel->setString(configText(row, "scean"));
  const std::string resources = configText(boss, "resources");
  if (m_BossPicture != nullptr && !resources.empty()) m_BossPicture->setSpriteFrame(resources + ".png");
  m_BossName = configText(boss, "scean");
  const std::string ability = configText(boss, "ability");
  // "无" in the table stands for no ability, so only a real one is added to the name after a dot.
  if (!ability.empty() && ability != "无") m_BossName += "·" + ability;
  if (m_NameLabel != nullptr) m_NameLabel->setString(m_BossName);
  if (m_OpenLabel != nullptr) {
    m_OpenLabel->setString("通关且等级达到" + std::to_string(configInt(boss, "opentime")) + "级可进入下一副本");
  }
  if (m_RewardLabel != nullptr) m_RewardLabel->setString("首胜奖励：元宝x" + configText(boss, "describtion") + "， Boss挑战令x1");
  // Both rates start at 0, so the label reads "一败涂地" until the first answer arrives.
  if (m_RateLabel != nullptr) m_RateLabel->setString("(胜算：" + getRateOfWin(m_BossMode ? m_BossRate : m_EliteRate) + ")");
  if (m_RemainLabel != nullptr) m_RemainLabel->setString("剩余次数：" + std::to_string(p->counters[0]));
  if (m_CopyLabel != nullptr && m_RateLabel != nullptr) {
    // Both labels are anchored at their left edge, so the rate starts 8 points after the copy
    // name: with the name at 132 and 200 wide, it goes to 340. This must follow the setString()
    // above, which changes the width.
    m_RateLabel->setPositionX(m_CopyLabel->getPositionX() + m_CopyLabel->getContentSize().width + 8.0f);
  }
}

// Counts down before drawing: 125 becomes 124 and shows "02:04". The tick from 1 to 0 still shows
// "00:00", and the next one hides both labels.
void BattleBoseInfoUI::tickDown() {
  if (m_Countdown > 0) {
    --m_Countdown;
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", m_Countdown / 60, m_Countdown % 60);
    if (m_TimeLabel != nullptr) {
      m_TimeLabel->setString(text);
      m_TimeLabel->setVisible(true);
    }
    if (m_TimeCaption != nullptr) m_TimeCaption->setVisible(true);
    return;
  }
  if (m_TimeLabel != nullptr) m_TimeLabel->setVisible(false);
  if (m_TimeCaption != nullptr) m_TimeCaption->setVisible(false);
}

void BattleBoseInfoUI::onTriggerChallenge() {
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束再执行此操作！");
    return;
  }
  if (m_Countdown > 0) {
    MessageTip::ShowNotice("请休息一会再挑战");
    return;
  }
  const PlayerInfo* p = player();
  const int left = p != nullptr ? p->counters[0] : 0;
  // A boss token in the bag stands in for a used-up counter, so the challenge is refused only when
  // both are missing.
  if (left <= 0 && PropsManager::getItemInfoByType(BOSS_TOKEN) == nullptr) {
    MessageTip::ShowNotice("挑战次数不足");
    return;
  }
  const int32_t stage = currentStage();
  if (stage == 0) return;
  // A negative result means the request did not go out, so the challenge is not marked as sent and
  // no event is counted.
  if (SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqFightBossMessage>()) < 0) return;
  m_ChallengeSent = true;
  char line[48];
  std::snprintf(line, sizeof(line), "send Challenge msg%d", static_cast<int>(ReqFightBossMessage::_ID));
  log("%s", line);
  umeng::MobClickCpp::event(std::to_string(GlobalData::serverID) + "服_当前boss", m_BossName);
}

// Disables the button for 0.8 seconds after a press so a quick second tap does not send the
// request twice.
void BattleBoseInfoUI::lockButton(CustomButton* button) {
  if (button == nullptr) return;
  button->m_Enabled = false;
  // Stops an unlock left from an earlier press, which would otherwise enable the button before the
  // new delay is over.
  button->stopActionByTag(kPressLockAction);
  Action* unlock = Sequence::create(DelayTime::create(PRESS_LOCK_SECONDS), CallFunc::create([button] { button->m_Enabled = true; }));
  unlock->setTag(kPressLockAction);
  button->runAction(unlock);
}

// Locks the pressed button, hides the guides and then runs the action of the tag. The lock comes
// first, so it holds whichever way the action ends, a refusal included.
void BattleBoseInfoUI::onButton(int tag) {
  if (tag == ELITE_TAG) {
    // The toggle is a ControlButton with its own enabled state, so it is locked here and not by
    // lockButton().
    if (ControlButton* toggle = m_EliteToggle) {
      toggle->setEnabled(false);
      toggle->runAction(Sequence::create(DelayTime::create(PRESS_LOCK_SECONDS),
                                         CallFunc::create([toggle] { toggle->setEnabled(true); })));
    }
  } else {
    lockButton(getButton(tag));
  }
  SoundHelper::playBtnEffect();
  // The panel can stand in another scene; the cast is then null and there are no guides to hide.
  if (auto* battle = dynamic_cast<BattleScene*>(getScene())) {
    battle->hideQuickBattleGuide();
    battle->hideSwitchToElitGuide();
  }
  PlayerInfo* p = player();
  const int32_t stage = p != nullptr ? p->stage : 0;
  switch (tag) {
    case CHALLENGE_TAG:
      if (BattleManager::isBusy()) {
        MessageTip::ShowNotice("请等待当前战斗结束再执行此操作！");
      } else if (m_BossMode) {
        // Boss mode has further checks on countdown and challenges left, which
        // onTriggerChallenge() makes; elite mode sends its request after the busy check alone.
        onTriggerChallenge();
      } else if (SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqEliteBossMessage>()) >= 0) {
        m_ChallengeSent = true;
      }
      break;
    case SWEEP_TAG: {
      if (BattleManager::isBusy()) {
        MessageTip::ShowNotice("请等待当前战斗结束再执行此操作！");
        break;
      }
      auto request = std::make_unique<ReqShaoDangMessage>();
      request->copyId = sweepCopyFor(stage, m_BossMode);
      char line[32];
      std::snprintf(line, sizeof(line), "msg   %d", static_cast<int>(request->copyId));
      log("%s", line);
      SocketThread::getInstance()->sendOrDestroy(std::move(request));
      break;
    }
    case BUY_TAG:
      if (PurchaseTimesUI* buy = PurchaseTimesUI::create(PurchaseTimesUI::BOSS)) buy->show();
      break;
    case NEXT_TAG: {
      if (BattleManager::isBusy()) {
        MessageTip::ShowNotice("请等待当前战斗结束再执行此操作！");
        break;
      }
      if (p == nullptr) break;
      // The last two digits number the copy within its series, and 55 is the last one that can be
      // left only backwards.
      if (stage % 100 == 55) {
        MessageTip::ShowNotice("敬请期待");
        break;
      }
      // bestStage counts from 1000: on stage 100005 the left side is 1005, so a bestStage of 1005
      // is refused and 1006 passes. The allowance from NEXT_COPY_CODE lifts this check but not the
      // level check below.
      if (stage % 100 + 1000 >= p->bestStage && !m_NextAllowed) {
        MessageTip::ShowNotice("尚未通关当前副本");
        break;
      }
      if (copyRow(stage + 1) == nullptr) break;
      // Reads the same field of the same row that refresh() shows as the level condition.
      if (p->level < configInt(copyRow(m_BossCopyId), "opentime")) {
        MessageTip::ShowNotice("等级不足无法进入");
        break;
      }
      p->stage = stage + 1;
      sendEnterMap(p->stage);
      break;
    }
    case PREVIOUS_TAG:
      if (p == nullptr) break;
      // Copy 1 is the first of its series; one step further back would leave the series.
      if (stage % 100 == 1) {
        MessageTip::ShowNotice("苦海无涯，回头是岸");
        break;
      }
      p->stage = stage - 1;
      sendEnterMap(p->stage);
      break;
    case ELITE_TAG:
      m_BossMode = !m_BossMode;
      if (m_EliteToggle != nullptr) m_EliteToggle->setSelected(m_BossMode);
      if (!m_BossMode) {
        const int32_t copy = stage > 109999 ? stage - 10000 : stage;
        // Serves as the previous value that refresh() hands to bossCopyFor(), which replaces it
        // wherever it has a rule for the stage.
        m_BossCopyId = copy + 20000;
      }
      refresh();
      break;
    default:
      break;
  }
}

// Puts the panel's hook in front of the one in place and keeps that one to call afterwards. If the
// panel's own hook is already there, it takes over what that hook kept; chaining it to itself
// would ask for the rates twice per success.
void BattleBoseInfoUI::installRateHook() {
  MessageHandleManager* manager = MessageHandleManager::getInstance();
  BossRateHook hook;
  hook.panel = this;
  hook.previous = manager->getGlobalMsgHandle(ResSucceedMessage::_ID);
  // Coming on screen again replaces only the panel's own hook.
  if (const BossRateHook* own = hook.previous.target<BossRateHook>(); own != nullptr && own->panel == this) {
    // Copied out first, because own points into hook.previous and the assignment below destroys
    // what it points to.
    MessageHandleManager::MsgHandler before = own->previous;
    hook.previous = std::move(before);
  }
  manager->registerGlobalMsgHandle(ResSucceedMessage::_ID, std::move(hook));
}

void BattleBoseInfoUI::removeRateHook() {
  MessageHandleManager* manager = MessageHandleManager::getInstance();
  // Held as a copy, so ours stays valid while the manager replaces or removes its own entry.
  MessageHandleManager::MsgHandler current = manager->getGlobalMsgHandle(ResSucceedMessage::_ID);
  const BossRateHook* ours = current.target<BossRateHook>();
  if (ours == nullptr || ours->panel != this) return;
  if (ours->previous) {
    manager->registerGlobalMsgHandle(ResSucceedMessage::_ID, ours->previous);
  } else {
    manager->removeGlobalMsgHandle(ResSucceedMessage::_ID);
  }
}

void BattleBoseInfoUI::onEnter() {
  Layer::onEnter();
  // Back on screen before the stale timer has fired, the panel keeps its rates and skips the
  // request at the end of this method.
  if (Scheduler* timers = frameTimers()) timers->unschedule(kStaleKey, &m_RatesCurrent);
  m_Handlers.removeAll();
  installRateHook();
  m_Handlers.add(MessageHandle(ResAttbuteMessage::_ID, [this](Message*) {
    if (m_OnScreen) refresh();
  }, handlerKey("onResAttbuteMessage")));
  m_Handlers.add(MessageHandle(ResShaoDangResultMessage::_ID, [this](Message* message) {
    if (!m_OnScreen) return;
    // The same answer heard again while its result is open opens no second one: the open result
    // covers the sweep button, so no other sweep can have been asked for.
    if (SweepUI* open = PopUI::getPopUI<SweepUI*>(); open != nullptr && !open->isClosing() && open->getMode() == SweepUI::SWEEP) return;
    if (SweepUI* sweep = SweepUI::create(dynamic_cast<ResShaoDangResultMessage*>(message), SweepUI::SWEEP, 0)) sweep->show();
  }, handlerKey("onResShaoDangResultMessage")));
  // The countdown stood still while the panel was off screen, so the times are asked for again,
  // but only once the player is in the game.
  if (GlobalData::getLoginStatus() == LOGIN_STATUS_IN_GAME) {
    SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqRefrensTimeMessage>());
  }
  m_Handlers.add(MessageHandle(ResRefrensTimeMessage::_ID, [this](Message* message) {
    auto* times = dynamic_cast<ResRefrensTimeMessage*>(message);
    if (m_OnScreen && times != nullptr) m_Countdown = times->times[2];
  }, handlerKey("onBossResRefrensTimeMessage")));
  m_Handlers.add(MessageHandle(ResFightBossRateMessage::_ID, [this](Message* message) {
    auto* rates = dynamic_cast<ResFightBossRateMessage*>(message);
    if (!m_OnScreen || rates == nullptr) return;
    m_BossRate = rates->bossRate;
    m_EliteRate = rates->eliteRate;
    m_RatesCurrent = true;
    refresh();
  }, handlerKey("BattleBoseRefresh")));
  // Allows the step to the next copy and notes where it ends: on stage 100005 the progress is 5 +
  // 1001 = 1006, which refresh() matches on copy 100006.
  m_Handlers.addCode(MessageCodeHandle(NEXT_COPY_CODE, [this] {
    m_NextAllowed = true;
    m_NextProgress = currentStage() % 100 + 1001;
  }, handlerKey("LevelBelowToNextMap")));
  // Moved straight from one scene to the next, the panel missed no success: its rates still hold.
  if (!m_RatesCurrent) askBossRates();
  schedule([this](float) { tickDown(); }, 1.0f, kTickKey);
  // Set last; until then the handlers that test it ignore what they hear.
  m_OnScreen = true;
}

// Undoes onEnter(), apart from the rates, which stay valid for the moment in case the panel enters
// another scene in the same frame.
void BattleBoseInfoUI::onExit() {
  m_OnScreen = false;
  removeRateHook();
  m_Handlers.removeAll();
  unschedule(kTickKey);
  // Off screen past this frame, successes go unheard and the rates may change meanwhile.
  if (Scheduler* timers = frameTimers()) {
    // The timer uses the address of the flag as its target, the same key with which onEnter() and
    // the destructor cancel it.
    timers->scheduleOnce([this](float) { m_RatesCurrent = false; }, &m_RatesCurrent, 0.0f, false, kStaleKey);
  } else {
    m_RatesCurrent = false;
  }
  Layer::onExit();
}

std::string BattleBoseInfoUI::handlerKey(const char* name) const { return handlerKeyOf(name, m_Handlers.key()); }
