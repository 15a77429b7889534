/*
 * Builds the match list of the two preselection days and turns its buttons into requests. Entering
 * the page either shows a fixed notice, when the player has no part in the event, or registers the
 * message handlers and then asks for the fights. The answer is copied into m_Fights, and
 * refreshData redraws the rows from it and from m_State. Row buttons carry an entry index in their
 * tag, which the touch handlers turn back into a fight through entry. Replies reach the page
 * through the handlers of onEnter, which stay registered until onExit.
 */
#include "events/MartialLayerPreselection.h"

#include "battle/model/BattleManager.h"
#include "core/GlobalData.h"
#include "events/MartialCommon.h"
#include "events/MartialLayerRank.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Ref.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {
const Color4B kWhite(255, 255, 255, 255);
const Color4B kOpen(254, 245, 0, 255);
const Color4B kDone(148, 148, 148, 255);
// Row 17 is the lowest Tuesday row: rows 17 to 33 belong to Tuesday, rows 0 to 16 to Wednesday.
constexpr int kTuesdayClose = 17;

// A sender that is no node gives -1, which matches neither page button and, with or without a tag
// base taken off, leads to no entry.
int tagOf(Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  return node != nullptr ? node->getTag() : -1;
}
}  // namespace

// Rows count upwards from the bottom while entries count down from the top. Row 33 gives 33 - 33 =
// 0 and row 18 gives 15, the last Tuesday entry. Below row 17 one row has been spent on the
// closing line, hence 32: row 16 gives 16 and row 1 gives 31.
int MartialLayerPreselection::entryOfRow(int row) {
  if (row <= 0 || row == kTuesdayClose || row >= ROWS) return -1;
  return row > kTuesdayClose ? 33 - row : 32 - row;
}

MartialLayerPreselection::MartialLayerPreselection() : m_Handlers(std::make_unique<PageHandlers>("MartialLayerPreselection")) {}
MartialLayerPreselection::~MartialLayerPreselection() = default;

MartialLayerPreselection* MartialLayerPreselection::create(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup) {
  return createWithInit<MartialLayerPreselection>(state, entryStatus, rankGroup, finalGroup);
}

bool MartialLayerPreselection::init(int8_t state, int8_t entryStatus, int8_t rankGroup, int8_t finalGroup) {
  if (!Layer::init()) return false;
  m_State = WulinStateInfo{state, entryStatus, rankGroup, finalGroup};
  const float s = martial::layoutScale();
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg47.png", Rect(26, 22, 1, 1), Size(621, 812 * s), Vec2(0.5f, 0),
                                                  Vec2(width / 2, 188 * s + 105), this);
  // Without a board the page is still created, but m_List stays null, and for that reason the
  // drawing methods check it first.
  if (board == nullptr) return true;
  board->setName("mainColor");
  const Size boardSize = board->getContentSize();
  if (Sprite* title = NodeTool::addSprite("DH_title1.png", Vec2(0.5f, 1), Vec2(boardSize.width / 2, boardSize.height), board)) {
    title->setScale(0.7f);
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  martial::button("btnBackgroundBlue.png", Size(189, 62), "积分排名", NodeTool::kTitleFont, 28, Vec2(226, 97 * s + 110), RANK_TAG, this, handler);
  martial::button("btnBackgroundBlue.png", Size(189, 62), "淘汰赛", NodeTool::kTitleFont, 28, Vec2(488, 97 * s + 110), BRACKET_TAG, this,
                  handler);
  m_List = ScrollView::create(Size(boardSize.width - 20, boardSize.height - 75));
  if (m_List != nullptr) {
    m_List->setDirection(ScrollView::Direction::VERTICAL);
    m_List->setBounceable(true);
    m_List->setAnchorPoint(Vec2(0.5f, 0));
    m_List->setPosition(Vec2(boardSize.width / 2, 10));
    board->addChild(m_List);
  }
  return true;
}

// Bounds check for indexes taken from tags and rows: closing rows pass -1, and a short answer
// leaves fewer than 32 entries. The pointer belongs to m_Fights and dies when the next answer
// clears it, so use it at once and don't store it.
const WulinFightLog1* MartialLayerPreselection::entry(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Fights.size())) return nullptr;
  return m_Fights[static_cast<size_t>(index)].get();
}

// Replaces whatever the list shows with one text. The container is cut back to the view size,
// since refreshData may have left it 2244 high and the label is placed by view coordinates. The
// centred flag also picks the colour.
void MartialLayerPreselection::showNotice(const std::string& text, int fontKind, bool centred) {
  if (m_List == nullptr) return;
  m_List->getContainer()->removeAllChildren();
  const Size view = m_List->getViewSize();
  m_List->setContainerSize(view);
  Label* label = NodeTool::addLabel(fontKind, text, centred ? kWhite : Color4B(255, 222, 190, 255), 32, Vec2(0.5f, 0.5f),
                                    Vec2(view.width / 2, view.height / 2), m_List);
  if (label == nullptr) return;
  label->setDimensions(view.width - 100, 0);
  label->setAlignment(centred ? TextHAlignment::CENTER : TextHAlignment::LEFT, TextVAlignment::CENTER);
}

void MartialLayerPreselection::refreshData1() { showNotice("预选赛还未开始", NodeTool::kSystemFont, true); }

void MartialLayerPreselection::refreshData2() {
  const char* text = m_State.WulinEntryStatus == WULIN_ENTRY_NOT_QUALIFIED
                         ? "真遗憾，你未能获得本届武林大会的参赛资格，你可以查看积分排名以及周四开始的淘汰赛战况！"
                         : "真遗憾，本次武林大会中你所在的分组报名人数不足，所以取消本期比试，你可以查看积分排名以及周四开始的淘汰赛战况！";
  showNotice(text, NodeTool::kTitleFont, false);
}

// Rebuilds the rows from scratch instead of updating them, so the container is cleared first. A
// missing entry leaves its slot blank and doesn't move the others, because the position comes from
// the row number.
void MartialLayerPreselection::refreshData() {
  if (m_List == nullptr) return;
  m_List->getContainer()->removeAllChildren();
  const float width = m_List->getViewSize().width;
  const Size rowSize(width - 20, ROW_HEIGHT);
  const auto info = [this](Ref* sender, Control::EventType event) { onBtnPlayerInfoTouch(sender, event); };
  const auto challenge = [this](Ref* sender, Control::EventType event) { onBtnChallengeTouch(sender, event); };
  const auto video = [this](Ref* sender, Control::EventType event) { onBtnVideoTouch(sender, event); };
  for (int i = 0; i < ROWS; ++i) {
    const int index = entryOfRow(i);
    const WulinFightLog1* fight = entry(index);
    // Only the opponents the answer holds get a row.
    if (index >= 0 && fight == nullptr) continue;
    // The bottom edge lies at 66 times the row: row 17 at 1122 and row 33 at 2178, which fills the
    // container height of 34 * 66 = 2244 set after the loop.
    Node* row = NodeTool::addNode(rowSize, Vec2(0.5f, 0), Vec2(width / 2, ROW_HEIGHT * i), m_List);
    if (row == nullptr) continue;
    NodeTool::addScale9Sprite("imgBg49.png", Rect::ZERO, Size(rowSize.width, 5), Vec2(0.5f, 0), Vec2(rowSize.width / 2, 2.5f), row);
    const bool tuesday = i >= kTuesdayClose;
    const float mid = ROW_HEIGHT / 2;
    const bool open = fight != nullptr && fight->fightState == 1;
    const Color4B colour = fight == nullptr ? kWhite : (open ? kOpen : kDone);
    NodeTool::addLabel(NodeTool::kSystemFont, tuesday ? "[周二]" : "[周三]", colour, 26, Vec2(0, 0.5f), Vec2(0, mid), row);
    // Entries without a fight were skipped above, so a null fight here means a closing row, which
    // gets no buttons.
    if (fight == nullptr) {
      NodeTool::addLabel(NodeTool::kSystemFont, "23点结束挑战并自动挑战未挑战的对手", kWhite, 26, Vec2(0, 0.5f), Vec2(90, mid), row);
      continue;
    }
    NodeTool::addLabel(NodeTool::kSystemFont, "vs " + fight->opponentName, colour, 26, Vec2(0, 0.5f), Vec2(90, mid), row);
    const auto add = [row, mid](const char* frame, const char* title, int fontKind, float x, int tag, Control::Handler handler) {
      if (ControlButton* button = martial::button(frame, Size(90, 50), title, fontKind, 24, Vec2(0, 0), tag, row, std::move(handler))) {
        button->setAnchorPoint(Vec2(0, 0.5f));
        button->setPosition(Vec2(x, mid));
      }
    };
    // A fight can be challenged only in its own day's state. In WULIN_DAY1_OPEN an open entry 3
    // (row 30) gets the challenge button, while entry 20 (row 12) is Wednesday's and gets just the
    // look at the opponent.
    const bool dayOpen = (tuesday && m_State.WulinState == WULIN_DAY1_OPEN) || (!tuesday && m_State.WulinState == WULIN_DAY2_OPEN);
    // Tested before fightState, so in this state no row shows a result or a challenge.
    if (m_State.WulinState == WULIN_SIGN_UP_CLOSED) {
      add("btnBackgroundBlue.png", "查看", NodeTool::kTitleFont, 485, index + VIEW_TAG_BASE, info);
    } else if (!open) {
      if (Sprite* result = NodeTool::addSprite(fight->won != 0 ? "DH_Victory.png" : "DH_Failure.png", Vec2(0.5f, 0.5f), Vec2(435, mid), row)) {
        result->setScale(0.5f);
      }
      add("btnBackgroundRed.png", "战况", NodeTool::kSystemFont, 485, index, video);
    } else if (dayOpen) {
      add("btnBackgroundBlue.png", "查看", NodeTool::kSystemFont, 389, index + VIEW_TAG_BASE, info);
      // The tag ranges overlap: 122 is the view tag of entry 12 and the challenge tag of entry 2.
      // This works because each kind of button has its own handler that takes off its own base, so
      // base and handler must be kept paired. The replay button uses the bare index.
      add("btnBackgroundBlue.png", "挑战", NodeTool::kSystemFont, 485, index + CHALLENGE_TAG_BASE, challenge);
    } else {
      add("btnBackgroundBlue.png", "查看", NodeTool::kSystemFont, 485, index + VIEW_TAG_BASE, info);
    }
  }
  m_List->setContainerSize(Size(width, ROW_HEIGHT * ROWS));
  // The list opens on Tuesday, at the top.
  m_List->jumpToTop();
}

void MartialLayerPreselection::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  const int tag = tagOf(sender);
  if (tag == RANK_TAG) {
    if (MartialLayerRank* rank = MartialLayerRank::create(m_State.defaultRankType())) rank->show();
  } else if (tag == BRACKET_TAG && m_Callback) {
    // The scene takes this page down from inside the call.
    RefPtr<MartialLayerPreselection> keep(this);
    // Called through a copy, so that replacing m_Callback during the call doesn't destroy the
    // function while it runs.
    const auto callback = m_Callback;
    callback(m_State.defaultFinalType());
  }
}

void MartialLayerPreselection::onBtnPlayerInfoTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  const WulinFightLog1* fight = entry(tagOf(sender) - VIEW_TAG_BASE);
  if (fight == nullptr) return;
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = fight->opponentId;
  const bool sent = m_ProfileWait.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID),
                                       [this](PendingRequest::Outcome outcome, Message*) {
                                         // A wait that ends without an answer withdraws the flag,
                                         // so that a profile asked for elsewhere isn't opened here
                                         // later. After an answer the flag is left for onProfile,
                                         // which needs it and clears it.
                                         if (outcome != PendingRequest::Outcome::Answered) m_AwaitingProfile = false;
                                       });
  if (sent) m_AwaitingProfile = true;
}

void MartialLayerPreselection::onBtnChallengeTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  platform::log("BattleLevel %d", martial::battleLevel());
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束");
    return;
  }
  const WulinFightLog1* fight = entry(tagOf(sender) - CHALLENGE_TAG_BASE);
  if (fight == nullptr) return;
  auto request = std::make_unique<ReqFightWuLinPlayerMessage>();
  request->fightNo = fight->fightNo;
  PendingRequest::sendWithoutWait(std::move(request));
}

void MartialLayerPreselection::onBtnVideoTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  platform::log("BattleLevel %d", martial::battleLevel());
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束");
    return;
  }
  const WulinFightLog1* fight = entry(tagOf(sender));
  if (fight == nullptr) return;
  auto request = std::make_unique<ReqPlayFightLogMessage>();
  // A replay is asked for by logId, a challenge by fightNo.
  request->logId = fight->logId;
  PendingRequest::sendWithoutWait(std::move(request));
}

// A failed cast in the handler arrives here as null. The flag is cleared before the profile opens,
// so one request opens at most one profile.
void MartialLayerPreselection::onProfile(const ResOtherPlayerMessage* message) {
  // Only the profile this page asked for.
  if (message == nullptr || !m_AwaitingProfile) return;
  m_AwaitingProfile = false;
  // On this page: the delayed step goes with it.
  Switchboard::get().character.openProfile(this, *message);
}

// With either of these two statuses nothing is registered or requested, and m_Fights stays empty.
// Otherwise the handlers go in before the request is sent, so that the reply finds them in place.
void MartialLayerPreselection::onEnter() {
  Layer::onEnter();
  if (m_State.WulinEntryStatus == WULIN_ENTRY_NOT_QUALIFIED || m_State.WulinEntryStatus == WULIN_ENTRY_GROUP_CANCELLED) {
    refreshData2();
    return;
  }
  const std::string key = m_Handlers->key();
  m_Handlers->add(MessageHandle(ResWulinFight1Message::_ID,
                                [this](Message* message) {
                                  auto* answer = dynamic_cast<ResWulinFight1Message*>(message);
                                  if (answer == nullptr) return;
                                  m_Fights.clear();
                                  for (const auto& fight : answer->fights) {
                                    // Null records are dropped and the rest close up; records
                                    // beyond 32 are ignored. The position in m_Fights decides the
                                    // day, the first sixteen being Tuesday's. The page keeps
                                    // clones because touches read them long after the message was
                                    // handled.
                                    if (fight != nullptr && m_Fights.size() < ENTRIES) m_Fights.push_back(fight->clone());
                                  }
                                  refreshData();
                                },
                                key + "messageOk"));
  m_Handlers->add(MessageHandle(ResPlayerWulinFightLogMessage::_ID, [](Message*) { martial::playQueuedBattle(); }, key + "getWLDHFightMsg"));
  m_Handlers->add(MessageHandle(ResOtherPlayerMessage::_ID,
                                [this](Message* message) { onProfile(dynamic_cast<ResOtherPlayerMessage*>(message)); }, key + "reqOtherPlayer"));
  m_Handlers->add(MessageHandle(ResFailureMessage::_ID,
                                [this](Message* message) {
                                  auto* answer = dynamic_cast<ResFailureMessage*>(message);
                                  // A failure with another tag belongs to some other request and
                                  // leaves the list as it is.
                                  if (answer != nullptr && answer->tag == NOT_STARTED) refreshData1();
                                },
                                key + "resFailure"));
  m_FightsWait.send(std::make_unique<ReqWulinFight1Message>(), AwaitedAnswer().answer(ResWulinFight1Message::_ID).failure(NOT_STARTED));
}

void MartialLayerPreselection::onExit() {
  // The handlers capture this, so none may stay behind once the page is off the stage. Entering
  // again registers them anew and repeats the request.
  m_Handlers->removeAll();
  Layer::onExit();
}
