/*
 * Builds a popup with six battle figures and a line estimating the time to the next level. init
 * lays out the labels empty; onEnter then registers a handler and sends the request, and an answer
 * is copied into m_Stats and drawn by refresh, which uses it up. The estimate comes from two
 * static functions that touch no popup state, so they can be called without a popup.
 */
#include "battle/BattleStatisticsUI.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kCaption(133, 73, 38, 255);
const Color4B kValue(208, 20, 20, 255);
const Color4B kLevel(76, 27, 18, 255);
const Color4B kLine(88, 33, 9, 255);

std::string perHour(int64_t value) { return std::to_string(value) + "/小时"; }

}  // namespace

BattleStatisticsUI* BattleStatisticsUI::create() { return createWithInit<BattleStatisticsUI>(); }

// Defined here because m_Stats is a unique_ptr to a type the header only forward-declares;
// deleting it needs the full definition, which this source file includes.
BattleStatisticsUI::~BattleStatisticsUI() = default;

// Splits needed / perHour into whole days, hours and minutes, rounding down. For 5050 at 100 an
// hour that is 50.5 hours: 2 days, a rest of 2.5 hours, so 2 hours and 150 % 60 = 30 minutes. Zero
// or negative input leaves all three at 0 and never reaches the division.
BattleStatisticsUI::Estimate BattleStatisticsUI::estimate(int64_t needed, int64_t perHour) {
  Estimate out;
  if (perHour <= 0 || needed <= 0) return out;
  const double h = static_cast<double>(needed) / static_cast<double>(perHour);
  int days = 0;
  double rest = h;
  if (h > 1) {
    days = static_cast<int>(h) / 24;
    rest = h - 24.0 * days;
  }
  out.days = days;
  out.hours = static_cast<int>(rest);
  out.minutes = rest == std::floor(rest) ? 0 : static_cast<int>(rest * 60) % 60;
  return out;
}

std::string BattleStatisticsUI::levelLine(int level, int64_t needed, int64_t perHour) {
  // Past the level's experience there is nothing left to gain.
  if (needed < 0) needed = 0;
  char text[160];
  if (perHour <= 0) {
    std::snprintf(text, sizeof(text), "人物升级至%d级还需要%lld经验", level + 1, static_cast<long long>(needed));
    return text;
  }
  const Estimate e = estimate(needed, perHour);
  // With nothing left to gain but a positive rate, this prints 0 days, 0 hours and 0 minutes. The
  // cast makes the argument match %lld wherever int64_t is a plain long.
  std::snprintf(text, sizeof(text), "人物升级至%d级还需要%lld经验,约%d天%d小时%d分", level + 1, static_cast<long long>(needed),
                e.days, e.hours, e.minutes);
  return text;
}

Node* BattleStatisticsUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* BattleStatisticsUI::getTitle() { return Sprite::createWithSpriteFrameName("battleTongjiTitle.png"); }

bool BattleStatisticsUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  setPressBlankClose(true);
  setPressFormClose(true);
  const float width = getSize().width;
  Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(590, 370), Vec2(0.5f, 0.5f),
                                                  Vec2(width / 2, 280), nullptr);
  // Without a board the popup still opens: init succeeds early, the labels stay null, and refresh
  // checks each pointer.
  if (outer == nullptr) return true;
  addChild(outer, true);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(570, 350), Vec2(0.5f, 0.5f),
                                                  Vec2(295, 185), outer);
  if (inner == nullptr) return true;
  for (float y : {280.0f, 210.0f, 140.0f}) NodeTool::addLayerColor(kLine, 550, 1, Vec2(10, y), inner);
  // Row i shows values[i] of refresh, so both lists must change together. The first three rows
  // form the left column, the last three the right.
  const struct {
    const char* text;
    Vec2 caption;
    Vec2 value;
  } rows[] = {{"战斗次数：", {10, 295}, {120, 295}},     {"银两获得：", {10, 225}, {120, 225}},
              {"经验获得：", {10, 155}, {120, 155}},     {"平均战斗时长：", {295, 295}, {450, 295}},
              {"胜率：", {295, 225}, {360, 225}},        {"真气：", {295, 155}, {360, 155}}};
  for (size_t i = 0; i < 6; ++i) {
    NodeTool::addLabel(NodeTool::kSystemFont, rows[i].text, kCaption, 24, Vec2(0, 0), rows[i].caption, inner);
    m_Values[i] = NodeTool::addLabel(NodeTool::kSystemFont, "", kValue, 24, Vec2(0, 0), rows[i].value, inner);
  }
  Scale9Sprite* box = NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(550, 90), Vec2(0.5f, 0.5f),
                                                Vec2(285, 75), inner);
  if (box != nullptr) {
    m_LevelLine = Label::createWithSystemFont("", "DroidSansFallback", 24, Size(500, 70), TextHAlignment::LEFT,
                                              TextVAlignment::CENTER);
    if (m_LevelLine != nullptr) {
      m_LevelLine->setTextColor(kLevel);
      m_LevelLine->setAnchorPoint(Vec2(0, 0.5f));
      m_LevelLine->setPosition(Vec2(15, 45));
      box->addChild(m_LevelLine);
    }
  }
  return true;
}

void BattleStatisticsUI::refresh(float /*dt*/) {
  if (m_Stats == nullptr) return;
  const ResFightStatiMessage& s = *m_Stats;
  const std::string values[6] = {perHour(s.fightsPerHour),        perHour(s.silverPerHour),
                                 perHour(s.expPerHour),           std::to_string(s.secondsPerFight) + "秒/场",
                                 std::to_string(s.winRate) + "%", perHour(s.trueQiPerHour)};
  for (size_t i = 0; i < 6; ++i) {
    if (m_Values[i] != nullptr) m_Values[i]->setString(values[i]);
  }
  if (m_LevelLine != nullptr) {
    // Without a current player the line is worked out for level 0 and no experience.
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    const int level = player != nullptr ? player->level : 0;
    const int64_t exp = player != nullptr ? player->exp : 0;
    m_LevelLine->setString(levelLine(level, PlayerManager::neededExp(level) - exp, s.expPerHour));
  }
  // An answer is drawn once; another refresh before the next one returns at the top and leaves the
  // texts as they are.
  m_Stats.reset();
}

void BattleStatisticsUI::onEnter() {
  PopUI::onEnter();
  // Registered before the request goes out, so the answer finds its handler. An answer that comes
  // while the popup is not running is ignored.
  registerMsgHandle(MessageHandle(ResFightStatiMessage::_ID, [this](Message* message) {
    auto* stats = dynamic_cast<ResFightStatiMessage*>(message);
    if (stats == nullptr || !isRunning()) return;
    // The popup keeps its own copy, so refresh does not depend on how long the received message
    // lives.
    auto copy = std::make_unique<ResFightStatiMessage>();
    copy->fightsPerHour = stats->fightsPerHour;
    copy->secondsPerFight = stats->secondsPerFight;
    copy->winRate = stats->winRate;
    copy->expPerHour = stats->expPerHour;
    copy->silverPerHour = stats->silverPerHour;
    copy->trueQiPerHour = stats->trueQiPerHour;
    m_Stats = std::move(copy);
    refresh(0);
  }, uniqueKey("BattleRefresh")));
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqOpenFightStatiMessage>());
}
