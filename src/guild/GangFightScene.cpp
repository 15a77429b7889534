/*
 * Shows the guild tournament: a rewards panel, a turning view of the zone champions, and a
 * scrolling schedule with sign-up state and replay buttons. init builds the nodes and asks for the
 * champions; onChampions stores the answer and has refreshData2 fill the pages, while refreshData
 * fills the points line and the schedule from GangManager. The message handlers and the page timer
 * are set up in onEnter and taken down in onExit. Many nodes may be null when they could not be
 * made, so the refresh methods test them before use.
 */
#include "guild/GangFightScene.h"

#include "battle/model/BattleManager.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "guild/PointsRankUI.h"
#include "hub/model/BattleUIType.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

// Each pair is a frame list and its texture; init loads both, and onExit uses the texture path as
// the key to drop it from the cache.
const char* const kSheets[][2] = {{"Images/Images9.plist", "Images/Images9.pvr.ccz"}, {"Images/Images34.plist", "Images/Images34.pvr.ccz"}};
const Color4B kLight(241, 223, 189, 255);
const Color4B kSignedUp(220, 9, 11, 255);
constexpr float kRowHeight = 66.0f;
// These names tie a registration to its removal: onExit takes the handlers and the timer down by
// the strings onEnter used.
const char* const kSucceedKey = "getGangFightMsgBM";
const char* const kChampionsKey = "getNO1";
const char* const kInfosKey = "getGangFightMsg";
const char* const kTurnKey = "gangFightTurn";

struct Zone {
  const char* picture;
  const char* line;
};
// The order matters: entry i describes zone i + 1 and is paired in refreshData2 with champion i
// and page i, so the champions have to arrive in the same order.
const Zone kZones[GangFightScene::ZONES] = {{"fiveGang.png", "麒麟(20-60级)战区第一帮"},
                                            {"forthGang.png", "玄武(61-85级)战区第一帮"},
                                            {"thirdGang.png", "白虎(86-105级)战区第一帮"},
                                            {"secondGang.png", "朱雀(106-115级)战区第一帮"},
                                            {"firstGang.png", "青龙(116-120级)战区第一帮"}};


void showBattle() {
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

}  // namespace

GangFightScene* GangFightScene::create() { return platform::createWithInit<GangFightScene>(); }

// Works backwards from the last round, three rounds to an evening and five evenings to a week. The
// last round has row 0, hence group 9, 周六 at 20:10; the two before it start at 20:05 and 20:00
// that evening. Row 15 falls in group 4, the last evening of the earlier week. A round outside
// 1..ROUNDS gives an empty string.
std::string GangFightScene::roundTime(int round, int firstWeek) {
  static const char* const days[] = {"周一", "周二", "周三", "周五", "周六"};
  static const char* const times[] = {"20:10点开始", "20:05点开始", "20:00点开始"};
  if (round < 1 || round > ROUNDS) return std::string();
  const int row = ROUNDS - round;
  // The 9 fits a schedule of at most thirty rounds: row 30 would give group -1 and a negative
  // index into days.
  const int group = 9 - row / 3;
  std::string day = days[group % 5];
  // The prefix is relative to the current week. In week 2 the groups 0 to 4 lie in the past and
  // get "上"; in week 1 the groups 5 to 9 are still ahead and get "下", as in "下周六". Other week
  // values add no prefix.
  if (group < 5 && firstWeek == 2) day = "上" + day;
  if (group >= 5 && firstWeek == 1) day = "下" + day;
  return day + times[row % 3];
}

// Takes the lowest round that has a replay, or 0 when there is none, which also gives 0. The ends
// snap to 0 and 100; in between the division truncates, so round 10 gives 1000 / 31 = 32.
int GangFightScene::scrollPercent(int firstRound) {
  if (firstRound <= 3) return 0;
  if (firstRound >= 28) return 100;
  return firstRound * 100 / 31;
}

bool GangFightScene::init() {
  for (const auto& sheet : kSheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], sheet[1]);
  if (!SceneBase::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // Heights are laid out for a design area of 1170 above the bottom 110 points and stretched to
  // the real screen; widths are not scaled. At a screen height of 1280 s is 1, and y(1165) is
  // 1275.
  const float s = (height - 110.0f) / 1170.0f;
  auto y = [s](float design) { return 110.0f + s * design; };
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (LayerColor* background = LayerColor::create(Color4B(219, 201, 180, 255), width, height - 110.0f)) {
    background->setPosition(Vec2(0, 110));
    addChild(background, -1);
  }

  // The panel hangs from its top edge, and its contents are placed from 264 * s downwards, so they
  // stay near the top when the panel shrinks.
  if (Scale9Sprite* rewards = NodeTool::addScale9Sprite("imgBg46.png", Rect(19, 17, 1, 1), Size(646, 264 * s), Vec2(0.5f, 1.0f),
                                                        Vec2(width / 2.0f, y(1165)), this)) {
    NodeTool::addLabel(NodeTool::kTitleFont, "【奖励】", Color4B(247, 185, 99, 255), 34, Vec2(0.0f, 0.5f), Vec2(20, 264 * s - 25), rewards);
    if (Label* rules = NodeTool::addLabel(NodeTool::kSystemFont,
                                          "一、若当天三场帮战全胜，战力前三的参战成员将获得功臣礼包，有很大几率奖励绝世内功碎片等奖励！\n"
                                          "二、取得两场或三场胜利全体帮派成员均有很大几率获得绝世武功碎片等奖励。\n"
                                          "三、每期帮战结束后名列前茅的帮派的帮主和成员将获得大量元宝、高级点化符、丹药、称谓等丰厚奖励。",
                                          kLight, 20, Vec2(0.0f, 1.0f), Vec2(25, 264 * s - 50), rewards)) {
      rules->setDimensions(596, 180);
    }
    gang_screens::addBlueButton(rewards, "说 明", Size(124, 55), Vec2(570, 264 * s - 25), HELP_TAG, 26, this, handler);
  }

  Scale9Sprite* lower = NodeTool::addScale9Sprite("imgBg34.png", Rect(10, 10, 1, 1), Size(644, 704 * s), Vec2(0.5f, 0.0f),
                                                  Vec2(width / 2.0f, y(190)), this);
  if (lower != nullptr) lower->setName("downBG01");
  m_PageView = PageView::create();
  if (m_PageView != nullptr) {
    m_PageView->setContentSize(Size(720, 300));
    // The champions fill the top of the lower panel, the schedule its middle.
    m_PageView->setPosition(Vec2(width / 2.0f - 360.0f, y(594)));
    for (int i = 0; i < ZONES; ++i) {
      Node* page = Node::create();
      page->setContentSize(Size(720, 300));
      NodeTool::addScale9Sprite("contentReelBg2.png", Rect(20, 20, 1, 1), Size(700, 290), Vec2(0.5f, 0.5f), Vec2(360, 150), page);
      Node* body = NodeTool::addNode(Size(720, 300), Vec2::ZERO, Vec2::ZERO, page);
      // m_Pages keeps the inner node, not the page: refreshData2 empties it on each refresh, and
      // the reel background beside it has to survive that.
      m_Pages[static_cast<size_t>(i)] = body;
      m_PageView->addPage(page);
    }
    m_PageView->addEventListener([this](Ref* sender, PageView::EventType event) { pageViewEvent(sender, event); });
    addChild(m_PageView);
  }
  // Without the lower panel there is no schedule, points line or button row; their members stay
  // null, and refreshData skips them.
  if (lower != nullptr) {
    Scale9Sprite* box = NodeTool::addScale9Sprite("imgBg47.png", Rect(10, 10, 1, 1), Size(606, 235 * s), Vec2(0.5f, 0.0f),
                                                  Vec2(322, 165 * s), lower);
    if (box != nullptr) {
      box->setName("mainColor");
      buildSchedule(box, 235 * s);
    }
    m_Points = NodeTool::addLabel(NodeTool::kSystemFont, "帮派争霸赛积分：", Color4B(63, 22, 14, 255), 26, Vec2(0.0f, 0.5f),
                                  Vec2(25, 130 * s), lower);
    if (m_Points != nullptr) m_Points->setTag(POINTS_TAG);
    const struct {
      const char* title;
      int tag;
    } buttons[] = {{"帮主报名", SIGN_UP_TAG}, {"积分排行", RANKING_TAG}, {"上期战况", LAST_PERIOD_TAG}};
    for (int i = 0; i < 3; ++i) {
      gang_screens::addBlueButton(lower, buttons[i].title, Size(189, 70), Vec2(122 + 200.0f * i, 50), buttons[i].tag, 32, this, handler);
    }
  }
  if (Node* bar = SceneBottomBar::create(10)) addChild(bar, 10);
  if (Sprite* plate = NodeTool::addSprite("DH_titleback.png", Vec2(0.5f, 1.0f), Vec2(width / 2.0f, height), this)) {
    const Size size = plate->getContentSize();
    if (Sprite* title = NodeTool::addSprite("gangFightText.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), plate)) {
      title->setScale(0.75f);
    }
  }
  // The pages show just their background until this answer reaches onChampions.
  auto request = std::make_unique<ReqSendGangNO1Message>();
  request->value1 = 0;
  listenThenAsk(MessageHandle(ResSendGangNO1Message::_ID, [this](Message* m) { onChampions(m); }, kChampionsKey),
                std::move(request));
  return true;
}

void GangFightScene::onChampions(Message* m) {
  const auto* champions = dynamic_cast<const ResSendGangNO1Message*>(m);
  if (champions == nullptr) return;
  m_Champions.clear();
  // The rows are cloned because m_Champions is read after this call has ended. A null row is kept
  // as null, so that the later rows do not move to another zone's index.
  for (const auto& row : champions->gangs) m_Champions.push_back(row != nullptr ? row->clone() : nullptr);
  refreshData2();
  // A zone outside 1..5 names no page: the view stays where it is.
  if (champions->zone < 1 || champions->zone > ZONES) return;
  // Zones count from 1 and pages from 0, so zone 3 opens page 2.
  m_PageIndex = champions->zone - 1;
  if (m_PageView != nullptr) m_PageView->scrollToPage(m_PageIndex);
}

// Builds ROUNDS + 1 rows from the bottom up: k = 0 is the last round, k = ROUNDS - 1 is round 1,
// and the sign-up row sits on top. The texts set here are the start state, which refreshData
// changes later.
void GangFightScene::buildSchedule(Node* box, float height) {
  NodeTool::addSprite("gangFightTime.png", Vec2(0.5f, 1.0f), Vec2(303, height - 5), box);
  const float viewHeight = height - 60.0f;
  Node* inner = Node::create();
  m_Schedule = ScrollView::create(Size(600, viewHeight), inner);
  if (m_Schedule == nullptr) return;
  m_Schedule->setDirection(ScrollView::Direction::VERTICAL);
  m_Schedule->setPosition(Vec2(3, 5));
  m_Schedule->setContainerSize(Size(600, kRowHeight * (ROUNDS + 1)));
  // The offset is negative by the height that does not fit, which brings the sign-up row at the
  // top into view first.
  m_Schedule->setContentOffset(Vec2(0, viewHeight - kRowHeight * (ROUNDS + 1)));
  box->addChild(m_Schedule);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int k = 0; k <= ROUNDS; ++k) {
    const float y = kRowHeight * static_cast<float>(k) + kRowHeight / 2.0f;
    NodeTool::addSprite("imgBg49.png", Vec2(0.5f, 0.0f), Vec2(300, kRowHeight * static_cast<float>(k)), inner);
    const bool header = k == ROUNDS;
    const int round = ROUNDS - k;
    Label* left = NodeTool::addLabel(NodeTool::kSystemFont, header ? "【报名】" : "【第" + std::to_string(round) + "轮】", kLight, 26,
                                     Vec2(0.0f, 0.5f), Vec2(15, y), inner);
    Label* centre = NodeTool::addLabel(NodeTool::kSystemFont, header ? "周一0点至20点" : roundTime(round, GangManager::m_isFirstWeek),
                                       kLight, 26, Vec2(0.5f, 0.5f), Vec2(300, y), inner);
    Label* right = NodeTool::addLabel(NodeTool::kSystemFont, header ? "未报名" : "未开始", kLight, 26, Vec2(0.5f, 0.5f), Vec2(520, y), inner);
    if (header) {
      // The three labels of the sign-up row are kept apart from the round arrays, because
      // refreshData recolours them together.
      m_Header = {left, centre};
      m_SignUp = right;
      continue;
    }
    // The arrays are indexed by the round itself, from 1 to ROUNDS, so they need ROUNDS + 1 places
    // and place 0 stays empty.
    m_Times[static_cast<size_t>(round)] = centre;
    m_Status[static_cast<size_t>(round)] = right;
    // The button sits on the same spot as the status label. It starts hidden with a tag that
    // matches no action, until refreshData finds a fight for its round.
    ControlButton* replay = gang_screens::addButton(inner, "查看录像", "btnBackgroundBlue.png", Size(133, 59), Vec2(520, y), -1, 24, this, handler);
    if (replay != nullptr) {
      replay->setVisible(false);
      m_Replays[static_cast<size_t>(round)] = replay;
    }
  }
}

// Redraws from GangManager's current values and may be called repeatedly. With fights in slots 12
// and 9, rounds 1 to 11 read "已结束", rounds 9 and 12 show a replay button, and the list scrolls to
// 900 / 31 = 29 percent.
void GangFightScene::refreshData() {
  if (m_Points != nullptr) m_Points->setString("帮派争霸赛积分：" + std::to_string(GangManager::BattleScore));
  // The sign-up row takes a score of 1 or more as signed up.
  const bool signedUp = GangManager::BattleScore >= 1;
  if (m_SignUp != nullptr) m_SignUp->setString(signedUp ? "已报名" : "未报名");
  for (Label* label : {m_Header[0], m_Header[1], m_SignUp}) {
    if (label != nullptr) label->setTextColor(signedUp ? kSignedUp : kLight);
  }
  // A round shows its replay when the guild fought in it, and reads "已结束" once a later round
  // was fought; the list's order does not matter.
  std::vector<bool> fought(ROUNDS + 1, false);
  int last = 0;
  for (const GangFightBean* fight : GangManager::getGangBattles()) {
    // Slots index the arrays below, so a slot outside 1..ROUNDS has to be dropped here.
    if (fight == nullptr || fight->slot < 1 || fight->slot > ROUNDS) continue;
    fought[static_cast<size_t>(fight->slot)] = true;
    if (fight->slot > last) last = fight->slot;
  }
  int first = 0;
  for (int round = 1; round <= ROUNDS; ++round) {
    if (round < last && m_Status[static_cast<size_t>(round)] != nullptr) m_Status[static_cast<size_t>(round)]->setString("已结束");
    if (Label* time = m_Times[static_cast<size_t>(round)]) time->setString(roundTime(round, GangManager::m_isFirstWeek));
    ControlButton* replay = m_Replays[static_cast<size_t>(round)];
    if (replay == nullptr) continue;
    const bool shown = fought[static_cast<size_t>(round)];
    replay->setVisible(shown);
    // The tag carries the round to onBtnTouch; a hidden button gets 0 in place of a round it held
    // before.
    replay->setTag(shown ? REPLAY_TAG + round : 0);
    if (shown && first == 0) first = round;
  }
  m_Percent = scrollPercent(first);
  // At 0 the list is left where it is, so a position the player has scrolled to is kept.
  if (m_Percent != 0 && m_Schedule != nullptr) m_Schedule->scrollToPercentVertical(static_cast<float>(m_Percent), 1.0f, true);
}

// Empties and refills the zone pages from m_Champions. A list shorter than ZONES is fine: a zone
// without an entry gets the waiting picture.
void GangFightScene::refreshData2() {
  for (int i = 0; i < ZONES; ++i) {
    Node* page = m_Pages[static_cast<size_t>(i)];
    if (page == nullptr) continue;
    page->removeAllChildren();
    const Zone& zone = kZones[i];
    NodeTool::addSprite(zone.picture, Vec2(0.5f, 0.5f), Vec2(130, 150), page);
    const GangNO1Bean* champion = static_cast<size_t>(i) < m_Champions.size() ? m_Champions[static_cast<size_t>(i)].get() : nullptr;
    const size_t bar = champion != nullptr ? champion->roster.find('|') : std::string::npos;
    // One missing part is enough for the waiting picture: no entry, an empty name, server 0 or an
    // empty roster.
    if (champion == nullptr || champion->name.empty() || champion->serverId == 0 || champion->roster.empty()) {
      NodeTool::addSprite("imgWaitForYou.png", Vec2(0.5f, 0.5f), Vec2(450, 150), page);
      continue;
    }
    NodeTool::addLabel(NodeTool::kTitleFont, champion->name + "[" + std::to_string(champion->serverId) + "服]", Color4B(219, 30, 38, 255),
                       28, Vec2(0.0f, 0.5f), Vec2(250, 250), page);
    NodeTool::addLabel(NodeTool::kSystemFont, zone.line, Color4B(73, 73, 73, 255), 18, Vec2(0.0f, 0.5f), Vec2(250, 215), page);
    // A roster without its "|" is all master: no member line.
    const std::string master = champion->roster.substr(0, bar);
    // "A|B C" gives the master "A" and the members "B C". A "|" at the very end gives an empty
    // member text, since substr accepts a start equal to the length.
    const std::string members = bar == std::string::npos ? std::string() : champion->roster.substr(bar + 1);
    NodeTool::addLabel(NodeTool::kSystemFont, "帮   主：", Color4B(23, 37, 147, 255), 20, Vec2(0.0f, 0.5f), Vec2(250, 180), page);
    NodeTool::addLabel(NodeTool::kSystemFont, master, Color4B(55, 16, 18, 255), 20, Vec2(0.0f, 0.5f), Vec2(350, 180), page);
    NodeTool::addLabel(NodeTool::kSystemFont, "帮派成员：", Color4B(23, 37, 147, 255), 20, Vec2(0.0f, 0.5f), Vec2(250, 145), page);
    if (Label* list = NodeTool::addLabel(NodeTool::kSystemFont, members, Color4B(55, 16, 18, 255), 20, Vec2(0.0f, 1.0f), Vec2(250, 130), page)) {
      list->setDimensions(400, 0);
    }
  }
}

// Run by the timer from onEnter every 10 seconds; the modulo leads from the last zone back to the
// first.
void GangFightScene::update(float) {
  if (m_PageView == nullptr) return;
  m_PageIndex = (m_PageIndex + 1) % ZONES;
  m_PageView->scrollToPage(m_PageIndex);
}

// Takes over the page the view has turned to, so that after a swipe by hand the timer goes on from
// there and not from its own old position.
void GangFightScene::pageViewEvent(Ref*, PageView::EventType event) {
  if (event == PageView::EventType::TURNING && m_PageView != nullptr) m_PageIndex = static_cast<int>(m_PageView->getCurrentPageIndex());
}

void GangFightScene::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == HELP_TAG) {
    Switchboard::get().hub.openHelp(9);
  } else if (tag == SIGN_UP_TAG) {
    const int64_t me = GangRights::playerId();
    // The test for 0 comes first because an unset player id would otherwise match a master id that
    // is 0 as well.
    if (me == 0 || (me != GangManager::getMasterID() && me != GangManager::getSecondMasterID())) {
      MessageTip::ShowNotice("权限不够，无法报名!");
    } else if (GangManager::SigupBattle) {
      MessageTip::ShowNotice("不能重复报名!");
    } else {
      // Nothing is awaited here: the confirmation comes in through the success handler registered
      // in onEnter, which also sets the flag that blocks a repeated sign-up.
      PendingRequest::sendWithoutWait(std::make_unique<ReqGangFightApplyMessage>());
    }
  } else if (tag == RANKING_TAG || tag == LAST_PERIOD_TAG) {
    if (PointsRankUI* ranking = PointsRankUI::create(tag == RANKING_TAG ? 1 : 2)) ranking->show();
  } else if (tag > REPLAY_TAG && tag <= REPLAY_TAG + ROUNDS) {
    if (BattleManager::isBusy()) {
      MessageTip::ShowNotice("请等待当前战斗结束");
      return;
    }
    const int64_t battle = GangManager::getBattleID(static_cast<int8_t>(tag - REPLAY_TAG));
    // An id of 0 means there is no battle to replay, so neither the request nor the battle screen
    // follows.
    if (battle == 0) return;
    auto request = std::make_unique<ReqPlayFightLogMessage>();
    request->logId = battle;
    PendingRequest::sendWithoutWait(std::move(request));
    // The battle screen opens right after the request is sent, without waiting for the log.
    showBattle();
  }
}

void GangFightScene::playBattle() {
  // A battle already playing keeps the screen; this one waits in the battle queue.
  if (BattleManager::isBusy()) return;
  showBattle();
}

void GangFightScene::onEnter() {
  SceneBase::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) {
    const auto* success = dynamic_cast<const ResSucceedMessage*>(m);
    // Success messages are shared between actions and told apart by their code, so other codes
    // have to pass without effect.
    if (success == nullptr || success->tag != SIGNED_UP_CODE) return;
    GangManager::SigupBattle = true;
    MessageTip::ShowNotice("报名成功!");
    refreshData();
  }, kSucceedKey));
  registerMsgHandle(MessageHandle(ResGangFightInfosMessage::_ID, [this](Message* m) {
    const auto* infos = dynamic_cast<const ResGangFightInfosMessage*>(m);
    // An answer without fights must not open the battle screen.
    if (infos != nullptr && !infos->fights.empty()) playBattle();
  }, kInfosKey));
  schedule([this](float dt) { update(dt); }, 10.0f, kTurnKey);
}

void GangFightScene::onExit() {
  for (const char* key : {kSucceedKey, kInfosKey}) removeMsgHandle(key);
  for (const auto& sheet : kSheets) TextureCache::getInstance()->removeTextureForKey(sheet[1]);
  unschedule(kTurnKey);
  SceneBase::onExit();
}
