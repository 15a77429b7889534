/*
 * Draws the world boss panel from the last info message and runs its clock on between server
 * times. init builds the nodes hidden; onEnter registers the message handlers, starts the tick and
 * asks the server for the boss; onInfo stores the answer, shows the panel and calls refresh. The
 * time label is written by tick alone, from m_Clock, which heartbeats correct. Player level,
 * feature switch and m_Fightable together decide whether the boss is drawn grey.
 */
#include "events/WorldBossUI.h"

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "events/DemonKingReturnUI.h"
#include "events/MineText.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BattleMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kMorningEnd = 11 * 3600 + 50 * 60;
constexpr int64_t kEveningEnd = 23 * 3600 + 50 * 60;
const char* const kSwitchedOff = "暂未开放 敬请期待";

int playerLevel() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

}  // namespace

// Later assignments to text win: the switched-off notice replaces the level notice, which replaces
// the window text. At serverTime 0 the UTC+8 second is 28800, so h is 8, closes is 42600 and left
// is 13800, shown as 3:50:0 because the parts are not padded.
std::string WorldBossUI::timeText(int64_t serverTime, int attemptsLeft, bool fightable, int level, bool on) {
  int64_t second = (serverTime + 8 * 3600) % kDay;
  // In C++ the remainder takes the sign of the dividend, so a negative sum gives a negative
  // second; adding a day brings it back into 0 to 86399.
  if (second < 0) second += kDay;
  const int64_t h = second / 3600;
  const int64_t m = second % 3600 / 60;
  // -1 stands for the gaps between windows: 11:50 to 11:59 and 23:50 to 23:59 match neither test
  // below.
  int64_t closes = -1;
  if (h <= 10 || (h == 11 && m <= 49)) closes = kMorningEnd;
  if ((h >= 12 && h <= 22) || (h == 23 && m <= 49)) closes = kEveningEnd;
  std::string text;
  if (closes >= 0 && fightable) {
    const int64_t left = closes - second;
    text = "剩余挑战次数" + std::to_string(attemptsLeft > 0 ? attemptsLeft : 0) + "\n" + "剩余: " + std::to_string(left / 3600) + ":" +
           std::to_string(left % 3600 / 60) + ":" + std::to_string(left % 60);
  } else {
    // At 11:55 h is 11 and the window from noon is named; at 23:55 it is the one from midnight.
    // Time inside a window also lands here when the boss is not fightable.
    text = std::string("下次攻打时间:") + "\n" + (h > 11 ? "00:00--11:50" : "12:00--23:50");
  }
  if (level < OPEN_LEVEL) text = "40级开放";
  if (!on) text = kSwitchedOff;
  return text;
}

// Tests the tens digit: 1205 gives 120 and then 0, which is off; 1210 gives 121 and then 1, which
// is on.
bool WorldBossUI::switchedOn() { return (GlobalData::Version_OpenTo / 10) % 10 != 0; }

float WorldBossUI::hpPercent(int64_t hp, int64_t maxHp) {
  if (maxHp <= 0) return 0.0f;
  // Dividing as double keeps the fraction that integers would drop: 250 of 1000 gives 25, not 0.
  return static_cast<float>(static_cast<double>(hp) / static_cast<double>(maxHp) * 100.0);
}

WorldBossUI* WorldBossUI::create() { return createWithInit<WorldBossUI>(); }

bool WorldBossUI::init() {
  if (!Layer::init()) return false;
  // Used for the boss's y only. The bar and the time plate are placed from the boss's position and
  // size, so they move with it.
  const float s = static_cast<float>(GlobalData::ScreenHeight) / 1280.0f;
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  m_Boss = createControlButton("mine_monster_1.png", "mine_monster_1.png", nullptr, this, handler, Size(0, 0), true, BOSS_TAG, 1, 1);
  if (m_Boss != nullptr) {
    m_Boss->setPosition(Vec2(305, 410 * s));
    addChild(m_Boss);
    const Vec2 at = m_Boss->getPosition();
    const Size size = m_Boss->getContentSize();
    m_BarBg = NodeTool::addSprite("yaowangProgressBg.png", Vec2(0.5f, 0.5f), Vec2(at.x + 20, at.y + size.height / 2 - 40), this);
    if (m_BarBg != nullptr) {
      const Size bg = m_BarBg->getContentSize();
      if (Sprite* fill = Sprite::createWithSpriteFrameName("yaowangProgress.png")) {
        m_Bar = ProgressTimer::create(fill);
        if (m_Bar != nullptr) {
          m_Bar->setType(ProgressTimer::Type::BAR);
          // Midpoint x 0 with a change rate of 1 in x and 0 in y makes the bar grow rightwards
          // from its left edge at full height.
          m_Bar->setMidpoint(Vec2(0, 0.5f));
          m_Bar->setBarChangeRate(Vec2(1, 0));
          m_Bar->setPercentage(0);
          m_Bar->setPosition(Vec2(bg.width / 2, bg.height / 2 - 5));
          m_BarBg->addChild(m_Bar);
        }
      }
      m_HpLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0000", Color4B(255, 255, 255, 255), 26, Vec2(0.5f, 0.5f),
                                     Vec2(bg.width / 2, bg.height / 2 - 5), m_BarBg);
      if (m_HpLabel != nullptr) m_HpLabel->enableOutline(Color4B(0, 0, 0, 255), 1);
    }
    m_TimePlate = NodeTool::addSprite("yaowangTimeBg.png", Vec2(0.5f, 0.5f), Vec2(at.x + 170, at.y - size.height / 2 + 15), this);
    if (m_TimePlate != nullptr) {
      const Size plate = m_TimePlate->getContentSize();
      m_TimeLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(255, 255, 255, 255), 26, Vec2(0.5f, 0.5f),
                                       Vec2(plate.width / 2 - 20, plate.height / 2), m_TimePlate);
    }
  }
  m_Clock = GlobalData::getInstance()->m_ServerTime;
  // onInfo makes the panel visible, so the default member values are not shown before the first
  // answer.
  setVisible(false);
  return true;
}

void WorldBossUI::onEnter() {
  Layer::onEnter();
  // Handlers are registered before the request at the end goes out, so its answer finds them in
  // place.
  m_Handlers.add(ResWorldBossInfoMessage::_ID, [this](Message* message) { onInfo(dynamic_cast<ResWorldBossInfoMessage*>(message)); });
  m_Handlers.add(MessageHandle(ResHeartMessage::_ID,
                               [this](Message* message) {
                                 if (auto* heart = dynamic_cast<ResHeartMessage*>(message)) m_Clock = heart->serverTime;
                               },
                               m_Handlers.key() + "ResHeart"));
  schedule([this](float) { tick(); }, 1.0f, TICK_KEY);
  PendingRequest::sendWithoutWait(std::make_unique<ReqWorldBossInfoMessage>());
}

void WorldBossUI::onExit() {
  // The handlers and the tick capture this, so both are taken down when the layer leaves the
  // stage; onEnter sets them up again.
  m_Handlers.removeAll();
  unschedule(TICK_KEY);
  Layer::onExit();
}

void WorldBossUI::onInfo(const ResWorldBossInfoMessage* message) {
  if (message == nullptr) return;
  m_Picture = message->bossId;
  m_Attempts = message->attacksLeft;
  m_MaxHp = message->maxHp;
  m_Hp = message->hp;
  m_Fightable = message->open != 0;
  setVisible(true);
  refresh();
}

void WorldBossUI::setBossPicture(const std::string& frame, bool grey) {
  if (m_Boss == nullptr) return;
  // Each state gets a sprite of its own, since a node can have only one parent. If the frame is
  // missing, the state is left as it was.
  for (Control::State state : {Control::State::NORMAL, Control::State::HIGH_LIGHTED}) {
    Scale9Sprite* picture = Scale9Sprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) continue;
    picture->setState(grey ? Scale9Sprite::State::GRAY : Scale9Sprite::State::NORMAL);
    m_Boss->setBackgroundSpriteForState(picture, state);
  }
}

void WorldBossUI::refresh() {
  const bool low = playerLevel() < OPEN_LEVEL;
  const bool grey = low || !switchedOn() || !m_Fightable;
  setBossPicture("mine_monster_" + std::to_string(m_Picture) + ".png", grey);
  if (m_Bar != nullptr) m_Bar->setPercentage(hpPercent(m_Hp, m_MaxHp));
  if (m_HpLabel != nullptr) m_HpLabel->setString(std::to_string(m_Hp));
  if (m_BarBg != nullptr) m_BarBg->setVisible(!grey);
  // Only a low level disables the button. A switched-off boss stays pressable so that onBtnTouch
  // can show the notice, and one that is merely not fightable still opens the popup.
  if (m_Boss != nullptr) m_Boss->setEnabled(!low);
}

void WorldBossUI::tick() {
  if (m_TimeLabel != nullptr) m_TimeLabel->setString(timeText(m_Clock, m_Attempts, m_Fightable, playerLevel(), switchedOn()));
  // Counts up after the label is written; the next heartbeat overwrites whatever drift the ticks
  // have gathered.
  ++m_Clock;
}

void WorldBossUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr || button->getTag() != BOSS_TAG) return;
  SoundHelper::playBtnEffect();
  if (!switchedOn()) {
    MessageTip::ShowNotice(kSwitchedOff);
    return;
  }
  if (DemonKingReturnUI* popup = DemonKingReturnUI::create(m_Attempts)) popup->show();
}
