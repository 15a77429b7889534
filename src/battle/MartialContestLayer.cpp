/*
 * Lays out the sect ladder page and keeps it in step with MartialManager through message handlers.
 * init creates the fixed nodes and fills in the player's rank and the top three; onEnter draws the
 * opponents and registers the handlers, and onExit drops them again. The handlers mostly take a
 * message as a signal and read the values from the managers, which therefore have to process it
 * first. Button presses meet in onBtnTouch, which tells them apart by tag, so the tag ranges must
 * not overlap.
 */
#include "battle/MartialContestLayer.h"

#include <algorithm>
#include <iterator>

#include "battle/ContentFightLogUI.h"
#include "battle/ContestText.h"
#include "battle/model/MartialManager.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/GlobalData.h"
#include "net/GameMsgRecver.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/FriendMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/Switchboard.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

const Color4B kDark(64, 24, 14, 255);

const char* const kProfileKey = "otherMenpaiContest";
const char* const kMatchKey = "onRefreshMartialMatch";
const char* const kFirstKey = "onRefreshMartialFirstInfo";
const char* const kTimesKey = "lastMenpaiTime";
const char* const kResultKey = "MenpaiContestResult";

// Rank bands from the top.
const contest::RankReward kRewards[] = {
    {1, 50000, 100},  {2, 42000, 85},   {3, 37000, 75},  {10, 32000, 65}, {20, 25000, 50},             {50, 20000, 40},
    {100, 15000, 35}, {200, 10000, 25}, {500, 5000, 15}, {1000, 3000, 5}, {contest::kEveryRank, 2000, 3},
};
}  // namespace

MartialContestLayer::MartialContestLayer() : m_Handlers(std::make_unique<PageHandlers>()) {}

MartialContestLayer::~MartialContestLayer() = default;

MartialContestLayer* MartialContestLayer::create() { return createWithInit<MartialContestLayer>(); }

void MartialContestLayer::calculateAwardAndHonorByRank(int rank, std::string& silver, std::string& reputation) {
  // Sect ranks are paid from this file's own band table, passed together with its length.
  const contest::RankReward reward = contest::rewardByRank(rank, kRewards, std::size(kRewards));
  silver = std::to_string(reward.silver);
  reputation = std::to_string(reward.honour);
}

bool MartialContestLayer::init() {
  if (!TabLayer::init()) return false;
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  // This has to come before the nodes: they are placed from m_Height and m_Scale, which start as 0
  // and 1.
  contest::sizePage(this, 400.0f, m_Height, m_Scale);
  const PlayerInfo* me = PlayerManager::getCurrentPlayer();
  NodeTool::addScale9Sprite("friendBg01.png", Rect::ZERO, Size(w - 20, m_Height - 20), Vec2(0.5f, 0), Vec2(w / 2, 10), this);
  NodeTool::addSprite("contentReelBg.png", Vec2(0.5f, 0.5f), Vec2(w / 2, m_Height - 200), this);
  // The picture is picked by values[5]: 3 gives "m3_1.png", and without a current player the name
  // is "m0_1.png".
  NodeTool::addSprite("m" + std::to_string(me != nullptr ? me->values[5] : 0) + "_1.png", Vec2(0.5f, 0.5f), Vec2(w / 2, m_Height - 60), this);
  // The top three get a container of their own, so that refreshFirstInfo can empty it without
  // touching the rest of the page.
  m_TopNode = NodeTool::addNode(Size(w, TOP_HEIGHT), Vec2(0, 0), Vec2(0, m_Height - TOP_HEIGHT), this);
  if (Label* rank = NodeTool::addLabel(NodeTool::kTitleFont, "我的排名：0", Color4B(218, 0, 0, 255), 18, Vec2(0, 0.5f), Vec2(100, 615 * m_Scale), this)) {
    // refreshMyInfo finds the label again by this tag. The first top-three head also has tag 10,
    // but it is a child of m_TopNode while this label sits directly on the page.
    rank->setTag(RANK_TAG);
  }
  contest::label(this, "每日21:00结算,第二天凌晨刷新挑战次数", 18, kDark, Vec2(0, 0.5f), Vec2(100, 585 * m_Scale));
  addOtherLayer();
  addBottomRow();
  // Both refreshes write into nodes made above, so they come last. The opponents are left to
  // onEnter.
  refreshMyInfo();
  refreshFirstInfo();
  return true;
}

void MartialContestLayer::addOtherLayer() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float s = m_Scale;
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect::ZERO, Size(630, 470 * s), Vec2(0.5f, 0),
                                                  Vec2(w / 2, 115 * s), this);
  m_OtherLayer = panel;
  // Without the panel there is nothing to hang the rows on, so none are made.
  if (panel == nullptr) return;
  for (int i = 0; i < CANDIDATES; ++i) getOneCandidate(i);
}

Node* MartialContestLayer::getOneCandidate(int index) {
  // The last row, index 2, gets head tag 60 and challenge tag 300, and onBtnTouch compares against
  // exactly these values. A fourth row would get challenge tag 400, which is already SHUFFLE_TAG.
  return contest::candidateRow(m_OtherLayer, index, m_Scale, HEAD_TAG_BASE + TOP_TAG_STEP * index, CHALLENGE_TAG_STEP * (index + 1), "声望",
                               this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
}

void MartialContestLayer::addBottomRow() {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float y = 70 * m_Scale;
  contest::ladderButtons(this, y, LOG_TAG, SHUFFLE_TAG, BUY_TAG, this,
                         [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  m_LastTimes = contest::label(this, "挑战次数：" + std::to_string(PlayerManager::getAttribute(AttributeId::SectContestChallengesLeft)), 22,
                               Color4B(255, 255, 255, 255), Vec2(0.5f, 0.5f), Vec2(w / 2 + 80, y), "lastTimes");
}

// With mine false the opponents alone are redrawn and firstOnly has no effect. With mine true the
// top three are redrawn, and the player's rank too unless firstOnly is set.
void MartialContestLayer::refresh(bool mine, bool firstOnly) {
  if (!mine) {
    refreshCandidatesInfo();
    return;
  }
  if (!firstOnly) refreshMyInfo();
  refreshFirstInfo();
}

void MartialContestLayer::refreshMyInfo() {
  if (auto* rank = dynamic_cast<Label*>(getChildByTag(RANK_TAG))) rank->setString("我的排名：" + std::to_string(MartialManager::getRank()));
}

void MartialContestLayer::refreshFirstInfo() {
  if (m_TopNode == nullptr) return;
  // Old entries go first, so repeated calls replace the top three instead of stacking them.
  m_TopNode->removeAllChildren();
  const std::vector<MenPaiBean*> top = MartialManager::getTop3Players();
  if (top.empty()) {
    NodeTool::addSprite("imgWaitForYou.png", Vec2(0.5f, 0.5f), Vec2(m_TopNode->getContentSize().width / 2, TOP_HEIGHT / 2), m_TopNode);
    return;
  }
  // The limit of three matches the places in addTop3Player; a null entry leaves its place blank.
  for (size_t i = 0; i < top.size() && i < 3; ++i) {
    if (top[i] != nullptr) addTop3Player(*top[i], static_cast<int>(i));
  }
}

void MartialContestLayer::addTop3Player(const MenPaiBean& entry, int index) {
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  // Index 0 stands raised in the middle, 1 to the left and 2 to the right. The array is read
  // unchecked, so index must be 0 to 2.
  const Vec2 places[] = {Vec2(w / 2, TOP_HEIGHT / 2 + 30), Vec2(w / 2 - 195, TOP_HEIGHT / 2 - 10), Vec2(w / 2 + 195, TOP_HEIGHT / 2 - 10)};
  const Vec2 at = places[index];
  // The frame follows the entry's rank, not its place; a rank other than 1 or 2 gets the third
  // frame.
  const char* frame = entry.rank == 1 ? "imgMartial1stBg.png" : entry.rank == 2 ? "imgMartial2ndBg.png" : "imgMartial3rdBg.png";
  NodeTool::addSprite(frame, Vec2(0.5f, 0.5f), at, m_TopNode);
  if (ControlButton* head = NodeTool::addBtn(nullptr, contest::headFrame(entry.actorType).c_str(), Size(116, 115), Vec2(0.5f, 0.5f), at, m_TopNode)) {
    head->setName("Head");
    head->setTag(TOP_TAG_STEP * (index + 1));
    head->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
  }
  contest::label(m_TopNode, entry.name, 18, kDark, Vec2(0.5f, 0.5f), Vec2(at.x, at.y - 72));
  contest::label(m_TopNode, TitleManager::getMenpaiTitleString(static_cast<char>(entry.actorType), entry.rank), 18, Color4B(19, 48, 155, 255),
        Vec2(0.5f, 0.5f), Vec2(at.x, at.y - 95));
}

void MartialContestLayer::refreshCandidatesInfo() {
  // The clones keep a tapped row tied to the opponent drawn in it, even after MartialManager has
  // replaced its own list. Leaving out nulls lets onBtnTouch use an entry without checking it.
  m_Candidates.clear();
  for (const MenPaiBean* candidate : MartialManager::getMatchPlayers()) {
    if (candidate != nullptr) m_Candidates.push_back(candidate->clone());
  }
  contest::fillCandidates(m_OtherLayer, CANDIDATES, std::min(m_Scale, 1.0f), m_Candidates,
                          [](const MenPaiBean& candidate, std::string& silver, std::string& reputation) {
                            calculateAwardAndHonorByRank(candidate.rank, silver, reputation);
                          });
}

void MartialContestLayer::refreshLastTimes() {
  if (m_LastTimes != nullptr) {
    m_LastTimes->setString("挑战次数：" + std::to_string(PlayerManager::getAttribute(AttributeId::SectContestChallengesLeft)));
  }
}

void MartialContestLayer::askProfile(int64_t playerId) {
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = playerId;
  // The scene opens the profile; a refusal takes the spinner away.
  m_ProfileAsk.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID));
}

void MartialContestLayer::onBtnTouch(Ref* sender, Control::EventType event) {
  const int tag = NodeTool::pressedTag(sender, event, this, HOLD_SECONDS);
  if (tag == 10 || tag == 20 || tag == 30) {
    const std::vector<MenPaiBean*> top = MartialManager::getTop3Players();
    // Tag 20 gives 20 / 10 - 1 = 1, the second entry.
    const size_t index = static_cast<size_t>(tag / TOP_TAG_STEP - 1);
    // The list is read afresh at the tap and may be shorter than the one drawn, hence the bounds
    // check.
    if (index < top.size() && top[index] != nullptr) askProfile(top[index]->playerId);
  } else if (tag == 40 || tag == 50 || tag == 60) {
    // Opponent heads start at 40, so tag 60 gives 60 / 10 - 4 = 2, the third opponent.
    const size_t index = static_cast<size_t>(tag / TOP_TAG_STEP - 4);
    if (index < m_Candidates.size()) askProfile(m_Candidates[index]->playerId);
  } else if (tag == 100 || tag == 200 || tag == 300) {
    // With no challenges left the tap ends in a notice and no request is sent.
    if (PlayerManager::getAttribute(AttributeId::SectContestChallengesLeft) > 0) {
      onChallenge(sender);
    } else {
      MessageTip::ShowNotice("挑战次数不足");
    }
  } else if (tag == SHUFFLE_TAG) {
    // Nothing waits here; the handler registered in onEnter redraws the opponents when the answer
    // comes.
    PendingRequest::sendWithoutWait(std::make_unique<ReqMenPaiMatchingMessage>());
  } else if (tag == LOG_TAG) {
    if (ContentFightLogUI* log = ContentFightLogUI::create(2)) log->show();
  } else if (tag == BUY_TAG) {
    Switchboard::get().social.openPrompt(FriendPromptArgs(14), nullptr);
  }
}

void MartialContestLayer::onChallenge(Ref* sender) {
  const int64_t playerId = contest::challengedPlayer(sender, CHALLENGE_TAG_STEP, m_Candidates);
  // An id of 0 means there is nobody to challenge, so neither a handler nor a request is set up.
  if (playerId == 0) return;
  auto request = std::make_unique<ReqMenPaiFightMessage>();
  request->playerId = playerId;
  // The handler is registered before the request goes out, so it is in place when the answer
  // arrives.
  m_Handlers->add(MessageHandle(ResMenPaiFightLogMessage::_ID, [this](Message* message) { onBattleResult(message); }, kResultKey));
  // Its own fight ends the wait; a refusal takes the spinner away at once.
  m_ChallengeAsk.send(std::move(request), AwaitedAnswer().answer(ResMenPaiFightLogMessage::_ID, [](const Message& m) {
    // A fight log with another battleType leaves the wait running; onBattleResult makes the same
    // test.
    return static_cast<const ResMenPaiFightLogMessage&>(m).battleType == 2;
  }));
}

void MartialContestLayer::onBattleResult(Message* message) {
  auto* result = dynamic_cast<ResMenPaiFightLogMessage*>(message);
  if (result == nullptr || result->battleType != 2) return;
  // The rank comes from MartialManager, which takes it from this same message, so the manager has
  // to handle the message before this page does.
  refreshMyInfo();
  contest::playBattle();
}

void MartialContestLayer::onEnter() {
  // Each request of the page ends its own wait; a general answer is another request's.
  TabLayer::onEnter();
  m_Handlers->add(MessageHandle(ResMenPaiMatchingMessage::_ID,
                                [this](Message*) {
                                  refreshCandidatesInfo();
                                  refreshMyInfo();
                                },
                                kMatchKey));
  // Opponents already in the store are shown at once, without waiting for a new matching message.
  refreshCandidatesInfo();
  m_Handlers->add(MessageHandle(ResFirstMenpaiMessage::_ID, [this](Message*) { refreshFirstInfo(); }, kFirstKey));
  m_Handlers->add(MessageHandle(ResAttbuteMessage::_ID,
                                [this](Message* message) {
                                  auto* change = dynamic_cast<ResAttbuteMessage*>(message);
                                  // Changes to other attributes arrive under the same message id
                                  // and are ignored.
                                  if (change != nullptr && change->attrId == AttributeId::SectContestChallengesLeft) refreshLastTimes();
                                },
                                kTimesKey));
}

void MartialContestLayer::onExit() {
  // The handlers capture this page, so they must not outlive its time on screen.
  m_Handlers->removeAll();
  // The profile handler lives on the scene, which registered it for this page.
  if (auto* scene = dynamic_cast<GameMsgRecver*>(getParent())) scene->removeMsgHandle(std::string(kProfileKey));
  TabLayer::onExit();
}
