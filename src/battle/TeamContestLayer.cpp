/*
 * Draws the team ladder page and runs its match and purchase actions. init lays out boards with
 * placeholder texts under node names; refresh later finds those names and fills them from
 * TeamManager and the two team records in GlobalData. Button presses meet in onBtnTouch and branch
 * by tag. A match or a purchase first registers its handlers in m_Handlers and then starts the
 * exchange, and the answers update the score and the remaining attempts. onExit drops the
 * handlers, which hold a pointer to this layer.
 */
#include "battle/TeamContestLayer.h"

#include "battle/AwardDescriptionUI.h"
#include "battle/model/BattleKind.h"
#include "battle/ContestText.h"
#include "battle/model/BattleManager.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/LadderMessages.h"
#include "protocol/FriendMessages.h"
#include "social/model/TeamManager.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageHandlers.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

const Color4B kBrown(100, 39, 10, 255);

// Keys under which onMatch and onBuy register their handlers. They are kept distinct so that one
// registration does not take the place of another.
const char* const kResultKey = "TeamContestResult";
const char* const kBuyKey = "lastTeamMatchTime";
const char* const kNoMatchKey = "TeamContestNoMatch";

Label* label(Node* parent, const std::string& text, int size, const Vec2& anchor, const Vec2& at, const char* name = nullptr) {
  return contest::label(parent, text, size, kBrown, anchor, at, name);
}

// Gives 0 when there is no current player, which matchRefusal then treats as no attempts left. On
// this page, index 3 is the number of attempts left and index 11 is the number shown after the
// slash. The int8_t is promoted to int by std::to_string, so it prints as a number, not a
// character.
int8_t counter(size_t index) {
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  return me != nullptr ? me->counters[index] : 0;
}

}  // namespace

TeamContestLayer::TeamContestLayer() : m_Handlers(std::make_unique<PageHandlers>()) {}

// Defined here, where PageHandlers.h is included, because destroying the owned PageHandlers needs
// its complete type.
TeamContestLayer::~TeamContestLayer() = default;

TeamContestLayer* TeamContestLayer::create() { return createWithInit<TeamContestLayer>(); }

bool TeamContestLayer::init() {
  if (!TabLayer::init()) return false;
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  // Done before anything is placed, since many of the positions below are measured from m_Height.
  contest::sizePage(this, 450.0f, m_Height, m_Scale);
  // Starting at 20 and 40 narrower than the screen, the panel keeps a margin of 20 on both sides:
  // at a width of 640 it runs from 20 to 620.
  NodeTool::addLayerColor(Color4B(226, 197, 157, 255), w - 40, m_Height - 210, Vec2(20, 20), this);
  NodeTool::addSprite("fightMap.png", Vec2(0.5f, 0), Vec2(w / 2, 10), this);
  // Repeats the ornament every 78 until the screen width is reached. A width of 640 takes nine
  // sprites, at x 0 to 624.
  for (float x = 0; x < w; x += 78) NodeTool::addSprite("equipBgFlowerDown.png", Vec2(0, 0), Vec2(x, m_Height - 170), this);
  addMyInfo();
  addFirstInfo();
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  Label* caption = Label::createWithSystemFont("匹配战斗", "DroidSansFallback", 30);
  if (ControlButton* match = NodeTool::addBtn(caption, "activityBtnBg1.png", Size(185, 75), Vec2(0.5f, 0.5f), Vec2(w / 2, 215), this)) {
    match->setTag(MATCH_TAG);
    match->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
  }
  label(this, "自动匹配战斗力相近的队伍", 22, Vec2(0.5f, 0.5f), Vec2(w / 2, 140));
  addBottomRow();
  return true;
}

// The fourth argument of a label is its node name, the handle by which refreshMyInfo and
// refreshMyRealTimeInfo find it again. Renaming one here means renaming it there too. The zeros
// are placeholders until refresh runs; the player's name is written here and not by refresh.
void TeamContestLayer::addMyInfo() {
  m_MyInfo = contest::myInfoBoard(this, m_Height);
  if (m_MyInfo == nullptr) return;
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  label(m_MyInfo, (me != nullptr ? me->name : std::string()) + "的队伍", 24, Vec2(0, 0.5f), Vec2(150, 140), "Name");
  label(m_MyInfo, "当前天梯积分：", 20, Vec2(0, 0.5f), Vec2(150, 108));
  label(m_MyInfo, "0", 20, Vec2(0, 0.5f), Vec2(290, 108), "labCurTianTiScore");
  label(m_MyInfo, "上周天梯积分：", 20, Vec2(0, 0.5f), Vec2(390, 108));
  label(m_MyInfo, "0", 20, Vec2(0, 0.5f), Vec2(530, 108), "TiantiScore");
  label(m_MyInfo, "上周排名：", 20, Vec2(0, 0.5f), Vec2(150, 76));
  label(m_MyInfo, "0", 20, Vec2(0, 0.5f), Vec2(250, 76), "Rank");
  label(m_MyInfo, "上周奖励：", 20, Vec2(0, 0.5f), Vec2(390, 76));
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(490, 76), m_MyInfo);
  label(m_MyInfo, "×0", 20, Vec2(0, 0.5f), Vec2(530, 76), "Reward");
  label(m_MyInfo, "声望", 20, Vec2(0, 0.5f), Vec2(150, 44));
  label(m_MyInfo, "×0", 20, Vec2(0, 0.5f), Vec2(200, 44), "Score");
  label(m_MyInfo, "第二天凌晨4点刷新挑战次数", 18, Vec2(0, 0.5f), Vec2(390, 44));
}

// Draws only the reel, its heading and the empty seat picture. The leading team's own widgets wait
// until refreshFirstInfo has a team to show.
void TeamContestLayer::addFirstInfo() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  Sprite* reel = NodeTool::addSprite("contentReelBg2.png", Vec2(0.5f, 0.5f), Vec2(w / 2, m_Height - 310), this);
  m_FirstInfo = reel;
  if (reel == nullptr) return;
  const Size size = reel->getContentSize();
  NodeTool::addSprite("txtOnePriceDui.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height - 20), reel);
  if (Sprite* empty = NodeTool::addSprite("imgWaitForYou.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), reel)) {
    empty->setName("emptySeat");
  }
}

void TeamContestLayer::addFirstTeamInfo() {
  if (m_FirstInfo == nullptr) return;
  const Size size = m_FirstInfo->getContentSize();
  NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2 - 150, size.height / 2 - 10), m_FirstInfo);
  if (ControlButton* head = NodeTool::addBtn(nullptr, "imgTeamHeadBox.png", Size(92.8f, 92), Vec2(0.5f, 0.5f),
                                             Vec2(size.width / 2 - 150, size.height / 2 - 10), m_FirstInfo)) {
    // This name doubles as the mark that the team's widgets exist: refreshFirstInfo looks for it
    // before calling addFirstTeamInfo, so that a later refresh does not add a second set.
    head->setName("Head");
  }
  label(m_FirstInfo, "", 24, Vec2(0, 0.5f), Vec2(size.width / 2 - 90, size.height / 2 + 20), "TeamName");
  label(m_FirstInfo, "结算奖励：", 20, Vec2(0, 0.5f), Vec2(size.width / 2 - 90, size.height / 2 - 15));
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(size.width / 2 + 10, size.height / 2 - 15), m_FirstInfo);
  label(m_FirstInfo, "0", 20, Vec2(0, 0.5f), Vec2(size.width / 2 + 50, size.height / 2 - 15), "Reward");
  label(m_FirstInfo, "声望", 20, Vec2(0, 0.5f), Vec2(size.width / 2 - 90, size.height / 2 - 48));
  label(m_FirstInfo, "0", 20, Vec2(0, 0.5f), Vec2(size.width / 2 - 40, size.height / 2 - 48), "Honor");
}

void TeamContestLayer::addBottomRow() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const struct {
    const char* caption;
    // The buttons sit 195 to either side of the middle, leaving the centre for the attempts label:
    // at a width of 640 their centres are 125 and 515, and each is 130 wide.
    int tag;
    float x;
    const char* frame;
  } buttons[] = {{"奖励说明", AWARD_TAG, w / 2 - 195, "btnBackgroundBlue.png"}, {"购买次数", BUY_TAG, w / 2 + 195, "btnBackgroundRed.png"}};
  for (const auto& b : buttons) {
    Label* caption = Label::createWithSystemFont(b.caption, "DroidSansFallback", 24);
    if (ControlButton* button = NodeTool::addBtn(caption, b.frame, Size(130, 52), Vec2(0.5f, 0.5f), Vec2(b.x, 55), this)) {
      button->setTag(b.tag);
      button->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    }
  }
  // At first only the attempts left are shown, such as "3". refreshRemaining rewrites the text
  // with the second counter, such as "3/5".
  m_Remaining = label(this, "今日剩余挑战次数：" + std::to_string(counter(3)), 22, Vec2(0.5f, 0.5f), Vec2(w / 2, 55), "remainingCount");
}

void TeamContestLayer::refresh() {
  // Read first, because refreshMyRealTimeInfo prints this stored score and does not ask
  // TeamManager itself.
  m_CurTianTiScore = TeamManager::getTianTiScore();
  refreshMyInfo();
  refreshFirstInfo();
  refreshMyRealTimeInfo();
}

void TeamContestLayer::refreshMyInfo() {
  const TeamAreaBean* mine = GlobalData::getInstance()->m_MyTeamArea.get();
  // Without a record the board keeps the texts it already has.
  if (mine == nullptr || m_MyInfo == nullptr) return;
  const int score = mine->values[0];
  const int rank = mine->values[2];
  // A score or rank of 0 stands for not having fought and is worded so; a rank of 12 prints as
  // "12". The reward values are printed even when they are 0.
  contest::setText(m_MyInfo, "TiantiScore", score == 0 ? std::string("未比武") : std::to_string(score));
  contest::setText(m_MyInfo, "Rank", rank == 0 ? std::string("未比武") : std::to_string(rank));
  contest::setText(m_MyInfo, "Reward", "×" + std::to_string(mine->values[3]));
  contest::setText(m_MyInfo, "Score", std::to_string(mine->values[4]));
}

void TeamContestLayer::refreshFirstInfo() {
  if (m_FirstInfo == nullptr) return;
  const TeamAreaBean* first = GlobalData::getInstance()->m_FirstTeamArea.get();
  Node* empty = m_FirstInfo->getChildByName("emptySeat");
  // A record whose actorType is 0 counts as no leading team, just like a missing record.
  if (first == nullptr || first->actorType == 0) {
    if (empty != nullptr) empty->setVisible(true);
    return;
  }
  if (empty != nullptr) empty->setVisible(false);
  if (m_FirstInfo->getChildByName("Head") == nullptr) addFirstTeamInfo();
  contest::setHead(dynamic_cast<ControlButton*>(m_FirstInfo->getChildByName("Head")), first->actorType, 1.0f);
  contest::setText(m_FirstInfo, "TeamName", first->leaderName + "的队伍");
  contest::setText(m_FirstInfo, "Reward", std::to_string(first->values[3]));
  contest::setText(m_FirstInfo, "Honor", std::to_string(first->values[4]));
}

void TeamContestLayer::refreshMyRealTimeInfo() { contest::setText(m_MyInfo, "labCurTianTiScore", std::to_string(m_CurTianTiScore)); }

void TeamContestLayer::refreshRemaining() {
  if (m_Remaining == nullptr) return;
  m_Remaining->setString("今日剩余挑战次数：" + std::to_string(counter(3)) + "/" + std::to_string(counter(11)));
}

// Returns the reason a match may not start, or an empty string when it may. The first failed check
// decides the text, so a player without attempts and without a team is told about the attempts.
std::string TeamContestLayer::matchRefusal() {
  if (counter(3) <= 0) return "挑战次数不足";
  if (BattleManager::isBusy()) return "请等待当前战斗结束再执行此操作！";
  if (TeamManager::getTeamID() == 0) return "没有队伍";
  // The 3 in the text is written out by hand, so a change to LEAST_MEMBERS needs the text changed
  // with it.
  if (TeamManager::getPlayers(nullptr).size() < static_cast<size_t>(LEAST_MEMBERS)) return "队伍成员至少3人才能进行匹配战斗";
  return std::string();
}

void TeamContestLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  // Other control events are dropped before the sound plays, so one press gives one sound and one
  // action.
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case MATCH_TAG:
      onMatch();
      break;
    case BUY_TAG:
      onBuy();
      break;
    case AWARD_TAG:
      if (AwardDescriptionUI* award = AwardDescriptionUI::create()) award->show();
      break;
    default:
      break;
  }
}

void TeamContestLayer::onMatch() {
  // Checked before any handler is registered or any request sent, so a refused press leaves
  // nothing waiting.
  const std::string refusal = matchRefusal();
  if (!refusal.empty()) {
    MessageTip::ShowNotice(refusal);
    return;
  }
  // Under a key, so a second press replaces the wait instead of stacking it, and leaving removes it.
  m_Handlers->addCode(MessageCodeHandle(NO_MATCH_CODE,
                                        [this]() {
                                          // The attempts are redrawn here too, so the label
                                          // follows the player's counters even when no fight came
                                          // of the request.
                                          refreshRemaining();
                                          platform::log("当前找不到匹配的对手，请稍后再来");
                                        },
                                        kNoMatchKey, true));
  // Registered ahead of the send below, so the handler is in place by the time the fight's result
  // arrives.
  m_Handlers->add(MessageHandle(ResMatchingResultMessage::_ID, [this](Message* message) { onBattleResult(message); }, kResultKey));
  // The fight ends the wait; any result code (no opponent among them) refuses it.
  m_MatchAsk.send(std::make_unique<ReqMatchingMessage>(), AwaitedAnswer().answer(ResMatchingResultMessage::_ID));
}

void TeamContestLayer::onBattleResult(Message* message) {
  auto* result = dynamic_cast<ResMatchingResultMessage*>(message);
  // Results of other kinds of battle are ignored: only a result whose flags[2] is TeamLadder
  // changes this page or starts the playback.
  if (result == nullptr || result->flags[2] != static_cast<int8_t>(BattleKind::TeamLadder)) return;
  // A negative score is raised to 0, so -1 would be shown as 0.
  m_CurTianTiScore = std::max(TeamManager::getTianTiScore(), 0);
  refreshMyRealTimeInfo();
  refreshRemaining();
  // Comes last, so the score and the attempts on the page are already up to date when the playback
  // is started.
  contest::playBattle();
}

void TeamContestLayer::onBuy() {
  // Listens before the prompt opens, so that a change brought by the purchase finds the handler in
  // place.
  m_Handlers->add(MessageHandle(ResAttbuteMessage::_ID,
                                [this](Message* message) {
                                  auto* change = dynamic_cast<ResAttbuteMessage*>(message);
                                  // Attribute changes of other kinds pass through here as well and
                                  // are skipped. The message only tells when to redraw; the
                                  // numbers come from the current player's counters.
                                  if (change == nullptr || change->attrId != AttributeId::TeamContestChallengesLeft) return;
                                  // The purchase's own wait takes its spinner away.
                                  refreshRemaining();
                                },
                                kBuyKey));
  Switchboard::get().social.openPrompt(FriendPromptArgs(16), nullptr);
}

void TeamContestLayer::onExit() {
  // The registered lambdas capture this layer, so they have to go before it can be destroyed.
  // onMatch and onBuy register them anew on the next press.
  m_Handlers->removeAll();
  TabLayer::onExit();
}
