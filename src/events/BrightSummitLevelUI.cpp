/*
 * Presents one level and lets the player sweep or challenge it. create fixes the level and whether
 * it is free, and init derives the cost from that and the config row. onEnter asks for the win
 * rate and the rest time, registers the answer handlers and starts a one-second tick that counts
 * m_RestSeconds down. A press runs through a static refusal function, which either gives a notice
 * to show or lets the request go out; the outcome arrives later as a message. A sweep's answer
 * opens the result popup and closes this one, while a battle result opens the battle log screen.
 */
#include "events/BrightSummitLevelUI.h"

#include <cstdio>

#include "battle/model/BattleManager.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitSweepUI.h"
#include "events/BrightSummitText.h"
#include "hub/model/BattleUIType.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/SummitMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {
const Color4B kHeading(55, 60, 178, 255);
const Color4B kBody(85, 35, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const char* const kTickKey = "BrightSummitLevelUI.tick";

// Whether the level before `levelId` is still to be won.
bool previousNotPassed(int32_t maxPassed, int32_t levelId) {
  // With maxPassed at kSummitLevelIdBase + 4, level + 5 gives false and + 6 gives true. With 0,
  // nothing won, only the first level after the base gives false; 0 needs its own branch because
  // ids count from the base.
  return (maxPassed != 0 && maxPassed + 1 < levelId) || (maxPassed == 0 && levelId > kSummitLevelIdBase + 1);
}
}  // namespace

// Free wins over the type: a free boss level costs 0, otherwise 3. Level types other than normal
// and boss cost 0 too, and a cost of 0 lets an empty token count pass the checks below.
int BrightSummitLevelUI::costOf(bool free, int levelType) {
  if (free) return 0;
  if (levelType == summit::kNormalLevel) return 1;
  if (levelType == summit::kBossLevel) return 3;
  return 0;
}

std::string BrightSummitLevelUI::sweepRefusal(int32_t maxPassed, int32_t levelId, int64_t tokens, int cost) {
  // Levels are won in order, so the highest id won stands for every level below it. With maxPassed
  // at base + 5, level + 5 can be swept and + 6 cannot. This test comes first, so a player who
  // also lacks tokens is told about the win.
  if (maxPassed < levelId) return "挑战成功后才能扫荡";
  if (tokens < cost) return "拥有的圣火令数量不足";
  return std::string();
}

std::string BrightSummitLevelUI::challengeRefusal(int32_t maxPassed, int32_t levelId, bool battleBusy, int32_t restSeconds,
                                                  int64_t tokens, int cost) {
  if (previousNotPassed(maxPassed, levelId)) return "请先通关前一个关卡";
  // The level right after the highest one won is a first win and takes no tokens. With maxPassed
  // at base + 4, level + 5 goes ahead with 0 tokens, while repeating boss level + 3 with 2 tokens
  // against a cost of 3 is refused.
  const bool next = (maxPassed == 0 && levelId == kSummitLevelIdBase + 1) || maxPassed + 1 == levelId;
  // The order of the checks decides which notice shows when several apply: progress, then a
  // running battle, then the rest time, and tokens last.
  if (battleBusy) return "请等待当前战斗结束再执行此操作！";
  if (restSeconds > 0) return "请休息一会再挑战";
  if (!next && tokens < cost) return "拥有的圣火令数量不足";
  return std::string();
}

std::string BrightSummitLevelUI::countdownText(int32_t seconds) {
  // Negative input shows as 00:00. Minutes are not split into hours: 65 gives 01:05 and 3725 gives
  // 62:05.
  if (seconds < 0) seconds = 0;
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

BrightSummitLevelUI* BrightSummitLevelUI::create(int levelId, bool free) { return createWithInit<BrightSummitLevelUI>(levelId, free); }

Node* BrightSummitLevelUI::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 673, 882); }

bool BrightSummitLevelUI::init(int levelId, bool free) {
  m_LevelId = levelId;
  m_Free = free;
  if (!PopUI::init()) return false;
  Dictionary* row = summit::levelRow(levelId);
  m_Cost = costOf(free, configInt(row, "type"));
  // One config text holds two parts split by a bar: the first-win bonus, then the drops. A part
  // that is not there leaves its text empty, and pieces after the second are ignored.
  const std::vector<std::string> pieces = Tool::splistStr(configText(row, "describtion"), "|");
  const std::string firstWin = pieces.size() > 0 ? pieces[0] : std::string();
  const std::string drops = pieces.size() > 1 ? pieces[1] : std::string();
  const float w = m_Size.width;

  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg43.png", Rect(30, 30, 1, 1), Size(601, 644), Vec2(0.5f, 0.5f), Vec2(w / 2, 461), nullptr);
  if (inner != nullptr) {
    addChild(inner, true);
    const float H = inner->getContentSize().height;
    const float innerWidth = inner->getContentSize().width;
    NodeTool::addSprite("xiulianBg.png", Vec2(0.5f, 0), Vec2(innerWidth / 2, 32), inner);
    if (Sprite* reel = NodeTool::addSprite("contentReelBg.png", Vec2(0.5f, 0.5f), Vec2(300, 567), inner)) {
      reel->setScale(0.98f, 0.56f);
      // The story is a child of the inner board and not of the reel behind it, because the reel's
      // uneven scale would squash the text along with it. Both use the same centre.
      if (Label* story = NodeTool::addLabel(NodeTool::kTitleFont, configText(row, "explain"), Color4B(118, 55, 21, 255), 24,
                                            Vec2(0.5f, 0.5f), Vec2(300, 567), inner)) {
        story->setDimensions(519, 160);
        story->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
      }
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "首胜额外奖励", kHeading, 34, Vec2(0, 1), Vec2(14, H - 205), inner);
    if (Label* text = Label::createWithSystemFont(firstWin, "fonts/SIMLI.TTF", 24)) {
      text->setTextColor(kBody);
      text->setAnchorPoint(Vec2(0, 1));
      text->setPosition(Vec2(34, H - 247));
      text->setDimensions(innerWidth - 53, 109);
      text->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
      inner->addChild(text);
    }
    if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "(胜率：", Color4B(255, 0, 0, 255), 24, Vec2(0, 0.5f), Vec2(429, H - 195), inner)) {
      // The rate is a label of its own, placed at the caption's right edge, so refresh can replace
      // the number alone. The closing bracket belongs to this part and has to be written again
      // with each new value.
      m_RateLabel = NodeTool::addLabel(NodeTool::kTitleFont, "0%)", Color4B(255, 0, 0, 255), 24, Vec2(0, 0.5f),
                                       Vec2(429 + caption->getContentSize().width, H - 195), inner);
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "掉落", kHeading, 34, Vec2(0, 1), Vec2(14, H - 332), inner);
    if (Label* text = Label::createWithSystemFont(drops, "fonts/SIMLI.TTF", 24)) {
      text->setTextColor(kBody);
      text->setAnchorPoint(Vec2(0, 1));
      text->setPosition(Vec2(34, H - 379));
      text->setDimensions(innerWidth - 53, 110);
      text->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
      inner->addChild(text);
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "消耗", kHeading, 34, Vec2(0, 1), Vec2(14, H - 520), inner);
    if (free) {
      NodeTool::addLabel(NodeTool::kSystemFont, "本关卡可以免费挑战或扫荡一次", kRed, 24, Vec2(0, 1), Vec2(34, H - 568), inner);
    } else {
      NodeTool::addLabel(NodeTool::kSystemFont, "圣火令x" + std::to_string(m_Cost) + "(首胜无消耗)", kBody, 24, Vec2(0, 1),
                         Vec2(34, H - 568), inner);
    }
  }

  summit::addTextTitle(this, configText(row, "scean"));
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  summit::addCloseButton(this, CLOSE_TAG, handler);
  summit::addBlueButton(this, "扫 荡", SWEEP_TAG, Size(109, 53), Vec2(0, 0), Vec2(141, 71), handler);
  summit::addBlueButton(this, "挑 战", CHALLENGE_TAG, Size(109, 53), Vec2(0, 0), Vec2(443, 71), handler);
  m_CountdownCaption = NodeTool::addLabel(NodeTool::kTitleFont, "挑战倒计时", kHeading, 24, Vec2(0, 0), Vec2(360, 25), nullptr);
  if (m_CountdownCaption != nullptr) {
    addChild(m_CountdownCaption, true);
    // The caption and the time stay hidden until tickDown finds rest time left. It sets the text
    // before it shows the label, so the starting 00:00:00 is not seen.
    m_CountdownCaption->setVisible(false);
    m_CountdownLabel = NodeTool::addLabel(NodeTool::kSystemFont, "00:00:00", kHeading, 23, Vec2(0, 0),
                                          Vec2(360 + m_CountdownCaption->getContentSize().width + 25, 24), nullptr);
    if (m_CountdownLabel != nullptr) {
      addChild(m_CountdownLabel, true);
      m_CountdownLabel->setVisible(false);
    }
  }
  return true;
}

void BrightSummitLevelUI::refresh() {
  // Touches the win rate only; the countdown is drawn by tickDown. A rate of 45 reads 45%) after
  // the caption.
  if (m_RateLabel != nullptr) m_RateLabel->setString(std::to_string(static_cast<int>(m_WinRate)) + "%)");
}

void BrightSummitLevelUI::tickDown(float) {
  // Read before the decrement, so the last second still shows. Starting from 2, the ticks show
  // 00:01, then 00:00, and the third tick hides both labels. The elapsed time passed in is
  // ignored, so the count is right only while this runs once a second.
  const bool counting = m_RestSeconds > 0;
  if (counting) {
    --m_RestSeconds;
    if (m_CountdownLabel != nullptr) m_CountdownLabel->setString(countdownText(m_RestSeconds));
  }
  if (m_CountdownCaption != nullptr) m_CountdownCaption->setVisible(counting);
  if (m_CountdownLabel != nullptr) m_CountdownLabel->setVisible(counting);
}

void BrightSummitLevelUI::onBtnTouch(Ref* sender, Control::EventType event) {
  switch (NodeTool::pressedTag(sender, event, this, summit::kHoldSeconds)) {
    case CLOSE_TAG: closeLayer(); break;
    case SWEEP_TAG: sweep(); break;
    case CHALLENGE_TAG: challenge(); break;
    default: break;
  }
}

void BrightSummitLevelUI::sweep() {
  // The progress and the token count are read at the moment of the press, as both can change while
  // the popup is open; m_Cost stays as init set it.
  const std::string refusal = sweepRefusal(BrightSummitManager::getMaxLevelIdHasPassed(), m_LevelId, summit::flameTokens(), m_Cost);
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return;
  }
  auto request = std::make_unique<ReqFightCustomsMessage>();
  request->mode = 2;
  request->levelId = m_LevelId;
  // The popup stays open after sending. It closes when the ResShaoDangCustomsMessage handler from
  // onEnter gets the answer.
  PendingRequest::sendWithoutWait(std::move(request));
}

void BrightSummitLevelUI::challenge() {
  const std::string refusal = challengeRefusal(BrightSummitManager::getMaxLevelIdHasPassed(), m_LevelId, BattleManager::isBusy(),
                                               m_RestSeconds, summit::flameTokens(), m_Cost);
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return;
  }
  auto request = std::make_unique<ReqFightCustomsMessage>();
  request->mode = 1;
  request->levelId = m_LevelId;
  PendingRequest::sendWithoutWait(std::move(request));
}

void BrightSummitLevelUI::onBattleResult(Message* message) {
  auto* result = dynamic_cast<ResResultMessage*>(message);
  // Battle results also come from elsewhere; only those with a copyId above the summit base open
  // the log screen. The id is not compared with m_LevelId.
  if (result == nullptr || result->copyId <= kSummitLevelIdBase) return;
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

void BrightSummitLevelUI::onEnter() {
  PopUI::onEnter();
  auto rate = std::make_unique<ReqCustomsRateMessage>();
  rate->levelId = m_LevelId;
  m_Wait.send(std::move(rate), AwaitedAnswer().answer(ResCustomsRateMessage::_ID));
  // The rest time is requested only for a player who is in the game. Otherwise m_RestSeconds keeps
  // its value, 0 in a new popup, which does not hold up a challenge.
  if (GlobalData::loginStatus == LOGIN_STATUS_IN_GAME && PlayerManager::getCurrentPlayer() != nullptr) {
    PendingRequest::sendWithoutWait(std::make_unique<ReqRefrensTimeMessage>());
  }
  const std::string timeKey = uniqueKey("onBrightRefrensTimeMessage");
  registerMsgHandle(MessageHandle(ResCustomsRateMessage::_ID,
                                  [this](Message* message) {
                                    auto* answer = dynamic_cast<ResCustomsRateMessage*>(message);
                                    if (!m_OnScreen || answer == nullptr) return;
                                    m_WinRate = answer->rate;
                                    refresh();
                                  },
                                  timeKey));
  registerMsgHandle(MessageHandle(ResRefrensTimeMessage::_ID,
                                  [this](Message* message) {
                                    auto* answer = dynamic_cast<ResRefrensTimeMessage*>(message);
                                    if (!m_OnScreen || answer == nullptr) return;
                                    // Each answer replaces the local count, and tickDown carries
                                    // on from the new value. The labels follow on the next tick.
                                    m_RestSeconds = answer->times[3];
                                  },
                                  timeKey));
  registerMsgHandle(MessageHandle(ResShaoDangCustomsMessage::_ID,
                                  [this](Message* message) {
                                    auto* answer = dynamic_cast<ResShaoDangCustomsMessage*>(message);
                                    if (!m_OnScreen || answer == nullptr) return;
                                    // A sweep of a free level uses up its free turn, so the level
                                    // leaves the manager's free list before the result shows. A
                                    // paid sweep leaves that list alone.
                                    if (m_Free) {
                                      BrightSummitManager::deleteFreeLevelId(answer->levelId);
                                      m_ClosedByAction = true;
                                    }
                                    if (BrightSummitSweepUI* result = BrightSummitSweepUI::create(answer, 1)) result->show();
                                    closeLayer();
                                  },
                                  uniqueKey("onBrightShaoDangResultMessage")));
  registerMsgHandle(MessageHandle(ResResultMessage::_ID, [this](Message* message) { onBattleResult(message); },
                                  uniqueKey("onBrightChallengeResultMsg")));
  schedule([this](float dt) { tickDown(dt); }, 1.0f, kTickKey);
  // From here until onExit the rate, time and sweep handlers act on their answers; outside that
  // span they drop them.
  m_OnScreen = true;
}

void BrightSummitLevelUI::onExit() {
  m_OnScreen = false;
  // Must be the key that onEnter scheduled with. The rest time does not run down while the popup
  // is off screen.
  unschedule(kTickKey);
  PopUI::onExit();
}
