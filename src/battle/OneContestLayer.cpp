/*
 * Lays out the solo ladder page: the player's own board, the first place, the opponents and a
 * bottom row of buttons. init puts placeholders into the boards, and refresh later fills them by
 * looking up child labels by name. The opponents are handed in through setCandidates, which stores
 * clones but draws nothing, so refreshCandidatesInfo has to follow. Button presses meet in
 * onBtnTouch and are sorted by tag. Handlers for the purchase and the fight result are registered
 * when the player starts either one, and onExit removes them.
 */
#include "battle/OneContestLayer.h"

#include <algorithm>
#include <iterator>

#include "battle/model/BattleKind.h"
#include "battle/ContentFightLogUI.h"
#include "battle/ContestText.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/GlobalData.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/FriendMessages.h"
#include "net/GameMsgRecver.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

const Color4B kBrown(100, 39, 10, 255);
const Color4B kTitle(179, 16, 143, 255);

const char* const kProfileKey = "otherOneContest";
const char* const kBuyKey = "lastSoloMatchTime";
const char* const kResultKey = "OneContestResult";

// Rank bands from the top.
const contest::RankReward kRewards[] = {
    {1, 500000, 400},    {2, 475000, 380},    {3, 450000, 360},    {4, 425000, 340},    {5, 400000, 320},
    {6, 380000, 300},    {7, 360000, 280},    {8, 340000, 260},    {9, 320000, 240},    {10, 300000, 200},
    {20, 280000, 190},   {30, 260000, 180},   {40, 240000, 170},   {50, 220000, 160},   {70, 200000, 140},
    {100, 180000, 120},  {200, 150000, 110},  {300, 125000, 100},  {400, 100000, 90},   {500, 80000, 80},
    {700, 70000, 70},    {1000, 60000, 60},   {2000, 50000, 50},   {3000, 40000, 40},   {4000, 30000, 30},
    {5000, 20000, 24},   {10000, 10000, 24},  {contest::kEveryRank, 5000, 24},
};
}  // namespace

OneContestLayer::OneContestLayer() : m_Handlers(std::make_unique<PageHandlers>()) {}

OneContestLayer::~OneContestLayer() = default;

OneContestLayer* OneContestLayer::create() { return createWithInit<OneContestLayer>(); }

void OneContestLayer::calculateAwardAndHonorByRank(int rank, int actorType, std::string& silver, std::string& honour) {
  const contest::RankReward reward = contest::rewardByRank(rank, kRewards, std::size(kRewards));
  int honourValue = reward.honour;
  // Actor type 7 gets 15 percent more honour, while silver is the same for all types.
  if (actorType == 7) {
    // Single precision on purpose: 400 gives 460 here, where a double would give 459.
    const float raised = static_cast<float>(honourValue) * 1.15f;
    // The cast cuts off the fraction: 190 becomes 218.5 and is paid as 218.
    honourValue = static_cast<int>(raised);
  }
  silver = std::to_string(reward.silver);
  honour = std::to_string(honourValue);
}

bool OneContestLayer::init() {
  if (!TabLayer::init()) return false;
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  // The page is measured first, because the add functions below place their nodes from m_Height
  // and m_Scale.
  contest::sizePage(this, 450.0f, m_Height, m_Scale);
  NodeTool::addScale9Sprite("friendBg01.png", Rect::ZERO, Size(w - 20, m_Height - 190), Vec2(0, 0), Vec2(10, 10), this);
  // The ornament repeats every 78 units until the width is covered; a width of 640 takes nine, the
  // last at x 624.
  for (float x = 0; x < w; x += 78) NodeTool::addSprite("equipBgFlowerDown.png", Vec2(0, 0), Vec2(x, m_Height - 170), this);
  // These calls create nodes with starting values. The player's rank, power and reward read 0
  // until refreshMyInfo runs.
  addMyInfo();
  addFirstInfo();
  addOtherLayer();
  addBottomRow();
  return true;
}

void OneContestLayer::addMyInfo() {
  m_MyInfo = contest::myInfoBoard(this, m_Height);
  // m_MyInfo stays null if the board could not be made, and the labels are then left out.
  if (m_MyInfo == nullptr) return;
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  // Level and player name are written once here; refreshMyInfo does not update them.
  contest::label(m_MyInfo, std::to_string(me != nullptr ? me->level : 0) + "级  ", 22, kBrown, Vec2(0.5f, 0.5f), Vec2(80, 25), "Lv");
  contest::label(m_MyInfo, me != nullptr ? me->name : std::string(), 24, kBrown, Vec2(0, 0.5f), Vec2(150, 135), "Name");
  contest::label(m_MyInfo, "", 20, kTitle, Vec2(0, 0.5f), Vec2(330, 135), "Title");
  contest::label(m_MyInfo, "排名：", 22, kBrown, Vec2(0, 0.5f), Vec2(150, 100));
  // The last argument names the label. refreshMyInfo looks up "Rank", "Fight", "Reward", "Honor"
  // and "Title", so a name has to change in both places.
  contest::label(m_MyInfo, "0", 22, kBrown, Vec2(0, 0.5f), Vec2(215, 100), "Rank");
  contest::label(m_MyInfo, "战力：", 22, kBrown, Vec2(0, 0.5f), Vec2(380, 100));
  contest::label(m_MyInfo, "0", 22, kBrown, Vec2(0, 0.5f), Vec2(445, 100), "Fight");
  contest::label(m_MyInfo, "结算奖励：", 22, kBrown, Vec2(0, 0.5f), Vec2(150, 65));
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(260, 65), m_MyInfo);
  contest::label(m_MyInfo, "×0", 22, kBrown, Vec2(0, 0.5f), Vec2(300, 65), "Reward");
  contest::label(m_MyInfo, "荣誉", 22, kBrown, Vec2(0, 0.5f), Vec2(450, 65), "Honor");
  contest::label(m_MyInfo, "每日21:00点结算，第二天凌晨4点刷新挑战次数", 18, kBrown, Vec2(0, 0.5f), Vec2(150, 28));
}

void OneContestLayer::addFirstInfo() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  Sprite* reel = NodeTool::addSprite("contentReelBg2.png", Vec2(0.5f, 0.5f), Vec2(w / 2, m_Height - 310), this);
  // The member is set even when the reel is null; refreshFirstInfo checks for that before it
  // writes.
  m_FirstInfo = reel;
  if (reel == nullptr) return;
  const Size size = reel->getContentSize();
  NodeTool::addSprite("txtOnePrice.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height - 20), reel);
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* head = NodeTool::addBtn(nullptr, "imgTeamHeadBox.png", Size(92.8f, 92), Vec2(0.5f, 0.5f),
                                             Vec2(size.width / 2 - 150, size.height / 2 - 10), reel)) {
    // refreshFirstInfo finds the button by this name to change the face, while the tag is what
    // onBtnTouch goes by.
    head->setName("Head");
    head->setTag(FIRST_HEAD_TAG);
    head->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    contest::setHead(head, me != nullptr ? me->values[5] : 0, 1.0f);
  }
  // The player's own name and head fill the reel until a first place is known.
  contest::label(reel, me != nullptr ? me->name : std::string(), 24, kBrown, Vec2(0, 0.5f), Vec2(size.width / 2 - 90, size.height / 2 + 20), "Name");
  contest::label(reel, "结算奖励：", 20, kBrown, Vec2(0, 0.5f), Vec2(size.width / 2 - 90, size.height / 2 - 15));
  NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0, 0.5f), Vec2(size.width / 2 + 10, size.height / 2 - 15), reel);
  contest::label(reel, "×0", 20, kBrown, Vec2(0, 0.5f), Vec2(size.width / 2 + 50, size.height / 2 - 15), "Reward");
  NodeTool::addSprite("gangForce.png", Vec2(0, 0.5f), Vec2(size.width / 2 - 90, size.height / 2 - 48), reel);
  contest::label(reel, "0", 20, kBrown, Vec2(0, 0.5f), Vec2(size.width / 2 - 50, size.height / 2 - 48), "Fight");
  contest::label(reel, "荣誉", 20, kBrown, Vec2(0, 0.5f), Vec2(size.width / 2 + 60, size.height / 2 - 48));
  contest::label(reel, "0", 20, kBrown, Vec2(0, 0.5f), Vec2(size.width / 2 + 110, size.height / 2 - 48), "Honor");
}

void OneContestLayer::addOtherLayer() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  // The scale is capped at 1, so a tall screen does not stretch the panel beyond 470.
  // getOneCandidate and refreshCandidatesInfo use the same cap, and the three must agree for the
  // rows to fit.
  const float s = std::min(m_Scale, 1.0f);
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect::ZERO, Size(630, 470 * s), Vec2(0.5f, 0.5f),
                                                  Vec2(w / 2, 310 * s), this);
  m_OtherLayer = panel;
  if (panel == nullptr) return;
  for (int i = 0; i < CANDIDATES; ++i) getOneCandidate(i);
}

Node* OneContestLayer::getOneCandidate(int index) {
  // The tags are multiples of a step, from 1 for the first row. onBtnTouch has cases for the
  // multiples 1 to 3, so more rows would need more cases there.
  return contest::candidateRow(m_OtherLayer, index, std::min(m_Scale, 1.0f), HEAD_TAG_STEP * (index + 1), CHALLENGE_TAG_STEP * (index + 1),
                               "荣誉", this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
}

void OneContestLayer::addBottomRow() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float y = 48 * m_Scale;
  contest::ladderButtons(this, y, LOG_TAG, SHUFFLE_TAG, BUY_TAG, this,
                         [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  // counters[4] is the number of challenges left; the challenge button tests the same counter.
  // Without a current player it shows 0.
  m_Remaining = contest::label(this, "挑战次数：" + std::to_string(me != nullptr ? me->counters[4] : 0), 22, Color4B(255, 255, 255, 255),
                               Vec2(0.5f, 0.5f), Vec2(w / 2 + 80, y), "remainingCount");
}

// The flags work in two stages: mine false redraws the opponents and nothing else, while mine true
// redraws the first place and, unless firstOnly is set, the player's own board.
void OneContestLayer::refresh(bool mine, bool firstOnly) {
  if (!mine) {
    refreshCandidatesInfo();
    return;
  }
  if (!firstOnly) refreshMyInfo();
  refreshFirstInfo();
}

void OneContestLayer::refreshMyInfo() {
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  const int rank = PlayerManager::getRanking();
  contest::setText(m_MyInfo, "Rank", std::to_string(rank));
  contest::setText(m_MyInfo, "Fight", std::to_string(PlayerManager::getAttribute(AttributeId::FightPower)));
  std::string silver;
  std::string honour;
  // values[5] is passed as the actor type, so a player of type 7 sees the raised honour. Without a
  // current player type 0 is used, which earns no bonus.
  calculateAwardAndHonorByRank(rank, me != nullptr ? me->values[5] : 0, silver, honour);
  contest::setText(m_MyInfo, "Reward", "×" + silver);
  contest::setText(m_MyInfo, "Honor", "荣誉×" + honour);
  contest::setText(m_MyInfo, "Title", TitleManager::getTitleString());
}

void OneContestLayer::refreshFirstInfo() {
  const AreaBean* first = GlobalData::getInstance()->m_FirstSoloArea.get();
  // An actor type below 1 counts as no first place yet. Returning here leaves the reel as it was
  // instead of writing empty values into it.
  if (first == nullptr || first->actorType < 1 || m_FirstInfo == nullptr) return;
  contest::setHead(dynamic_cast<ControlButton*>(m_FirstInfo->getChildByName("Head")), first->actorType, 1.0f);
  contest::setText(m_FirstInfo, "Name", first->name);
  contest::setText(m_FirstInfo, "Fight", std::to_string(first->fightPower));
  std::string silver;
  std::string honour;
  // The reward follows the first player's own rank and type, not those of the player looking at
  // the page.
  calculateAwardAndHonorByRank(first->rank, first->actorType, silver, honour);
  contest::setText(m_FirstInfo, "Reward", "×" + silver);
  contest::setText(m_FirstInfo, "Honor", "×" + honour);
}

void OneContestLayer::setCandidates(const std::vector<std::unique_ptr<AreaBean>>& candidates) {
  // The old list is cleared before the new one is read, so the argument must not be m_Candidates
  // itself. Null entries are skipped, which lets the tap handlers use an entry after a bounds
  // check alone.
  m_Candidates.clear();
  for (const auto& candidate : candidates) {
    if (candidate != nullptr) m_Candidates.push_back(candidate->clone());
  }
}

void OneContestLayer::refreshCandidatesInfo() {
  contest::fillCandidates(m_OtherLayer, CANDIDATES, std::min(m_Scale, 1.0f), m_Candidates,
                          [](const AreaBean& candidate, std::string& silver, std::string& honour) {
                            // Unlike on the sect page, the type matters here as well as the rank:
                            // at equal rank an opponent of type 7 is shown more honour than the
                            // others.
                            calculateAwardAndHonorByRank(candidate.rank, candidate.actorType, silver, honour);
                          });
}

void OneContestLayer::refreshRemaining() {
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  if (m_Remaining != nullptr) m_Remaining->setString("挑战次数：" + std::to_string(me != nullptr ? me->counters[4] : 0));
}

void OneContestLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  const int tag = NodeTool::pressedTag(sender, event, this, HOLD_SECONDS);
  switch (tag) {
    case FIRST_HEAD_TAG:
    case HEAD_TAG_STEP:
    case 2 * HEAD_TAG_STEP:
    case 3 * HEAD_TAG_STEP:
      onProfileButton(tag);
      break;
    case CHALLENGE_TAG_STEP:
    case 2 * CHALLENGE_TAG_STEP:
    case 3 * CHALLENGE_TAG_STEP: {
      const PlayerInfo* me = PlayerManager::getCurrentPlayer();
      // A missing player is treated like an empty counter: the notice appears and no request goes
      // out.
      if (me == nullptr || me->counters[4] < 1) {
        MessageTip::ShowNotice("挑战次数不足");
        return;
      }
      onChallenge(sender);
      break;
    }
    case SHUFFLE_TAG:
      // No handler in this class takes the answer; new opponents reach the page through
      // setCandidates.
      PendingRequest::sendWithoutWait(std::make_unique<ReqAreaMatchingMessage>());
      break;
    case LOG_TAG:
      // The solo page asks for log 1, where the sect page asks for log 2.
      if (ContentFightLogUI* log = ContentFightLogUI::create(1)) log->show();
      break;
    case BUY_TAG:
      onBuy();
      break;
    default:
      break;
  }
}

void OneContestLayer::onProfileButton(int tag) {
  int64_t playerId = 0;
  if (tag == FIRST_HEAD_TAG) {
    const AreaBean* first = GlobalData::getInstance()->m_FirstSoloArea.get();
    // Before any first place has arrived the reel shows the player and the tap does nothing.
    if (first == nullptr || first->actorType < 1) return;
    playerId = first->playerId;
  } else {
    // Twice the step gives index 1, the second opponent. A row without an opponent fails the
    // bounds check below, and the tap does nothing.
    const size_t index = static_cast<size_t>(tag / HEAD_TAG_STEP - 1);
    if (index >= m_Candidates.size()) return;
    playerId = m_Candidates[index]->playerId;
  }
  // Ids up to and including LAST_MADE_UP_ID get a notice in place of a profile request.
  if (playerId <= LAST_MADE_UP_ID) {
    MessageTip::ShowNotice("对方实力深不可测");
    return;
  }
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = playerId;
  // The scene opens the profile; a refusal takes the spinner away.
  m_ProfileAsk.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID));
}

void OneContestLayer::onBuy() {
  // The handler is added when the purchase prompt opens, not when the page is entered, and stays
  // until onExit. It is in place before the prompt, so the raised count is noticed when it
  // arrives.
  m_Handlers->add(MessageHandle(ResAttbuteMessage::_ID,
                                [this](Message* message) {
                                  auto* change = dynamic_cast<ResAttbuteMessage*>(message);
                                  // The attribute message serves other attributes too, and those
                                  // must not touch this label.
                                  if (change == nullptr || change->attrId != AttributeId::SoloContestChallengesLeft) return;
                                  // The purchase's own wait takes its spinner away.
                                  refreshRemaining();
                                },
                                kBuyKey));
  Switchboard::get().social.openPrompt(FriendPromptArgs(15), nullptr);
}

void OneContestLayer::onChallenge(Ref* sender) {
  const int64_t playerId = contest::challengedPlayer(sender, CHALLENGE_TAG_STEP, m_Candidates);
  // 0 stands for no opponent behind the button; returning here avoids a wait that no fight would
  // end.
  if (playerId == 0) return;
  auto request = std::make_unique<ReqFightPlayerMessage>();
  request->playerId = playerId;
  // Registering comes before sending, so the result cannot arrive without a handler.
  m_Handlers->add(MessageHandle(ResMatchingResultMessage::_ID, [this](Message* message) { onBattleResult(message); }, kResultKey));
  // Its own fight ends the wait; a refusal takes the spinner away at once.
  m_ChallengeAsk.send(std::move(request), AwaitedAnswer().answer(ResMatchingResultMessage::_ID, [](const Message& m) {
    // flags[2] carries the kind of battle. The message id alone is not enough, since the result of
    // another kind would otherwise end this wait; onBattleResult repeats the test for the same
    // reason.
    return static_cast<const ResMatchingResultMessage&>(m).flags[2] == static_cast<int8_t>(BattleKind::RankedDuel);
  }));
}

void OneContestLayer::onBattleResult(Message* message) {
  auto* result = dynamic_cast<ResMatchingResultMessage*>(message);
  if (result == nullptr || result->flags[2] != static_cast<int8_t>(BattleKind::RankedDuel)) return;
  // Both refreshes read from PlayerManager and not from the message, so the new count and rank
  // show up here if they have been stored there by now.
  refreshRemaining();
  refreshMyInfo();
  contest::playBattle();
}

void OneContestLayer::onExit() {
  // The registered lambdas hold a pointer to this page, so they are removed before it leaves the
  // screen.
  m_Handlers->removeAll();
  // The profile handler lives on the scene, which registered it for this page.
  if (auto* scene = dynamic_cast<GameMsgRecver*>(getParent())) scene->removeMsgHandle(std::string(kProfileKey));
  TabLayer::onExit();
}
