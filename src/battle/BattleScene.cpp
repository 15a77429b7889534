/*
 * Builds the battle screen and runs the change of copy. `init` lays out the background, statistics
 * button and bottom bar, and each entry takes the shared header and lower panel from whatever
 * parent holds them. To change copy, `exitBattle` opens the world map, a pressed card's tag
 * becomes the player's stage, and `enterBattle` sends that stage to the server.
 * `GlobalData::m_FightBgName` holds the background last asked for, so asking for the same one
 * again does nothing. Saved newbie-tip counters decide which guide is offered.
 */
#include "battle/BattleScene.h"

#include "battle/BattleBoseInfoUI.h"
#include "battle/BattleSceneHeaderUI.h"
#include "battle/BattleViews.h"
#include "battle/BattleStatisticsUI.h"
#include "battle/BattleWorldMap.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "hub/GameBattleUI.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BattleMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/PageViews.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/Switchboard.h"

using platform::Vec2;

namespace {

constexpr const char* kSheet = "Images/Images24.plist";
constexpr const char* kSheetTexture = "Images/Images24.pvr.ccz";
constexpr const char* kBackgroundKey = "battleBackground";
// Both ends belong to the range. `worldMapPage` turns such an id into the id of an ordinary copy
// before it looks for a page.
constexpr int32_t kEliteFirst = 110001;
constexpr int32_t kEliteLast = 199999;

// Changes the counter in memory and saves it at once; `offerGuide` tests for 0, so a guide marked
// here is not offered again.
void setCounter(int counter, int value) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[counter] = value;
  data->saveNewbieTipInfo(counter);
}

int32_t currentStage() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->stage : 0;
}

// Without a player the level is 0, which passes the `level <= 4` test in `offerGuide` and fails
// the `> 6` and `> 8` ones.
int playerLevel() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

}  // namespace

BattleScene* BattleScene::create(int guideStep) { return platform::createWithInit<BattleScene>(guideStep); }

std::string BattleScene::copyBackground() {
  const int32_t stage = currentStage();
  if (stage == 0) return DEFAULT_BACKGROUND;
  // A text of "21005" gives "21005.png"; an empty text ends at the default picture, as stage 0
  // does above.
  const std::string name = configText(configRow(GlobalData::getInstance()->m_GameCopyConfig, stage), "fightbg");
  return name.empty() ? std::string(DEFAULT_BACKGROUND) : name + ".png";
}

int BattleScene::worldMapPage(int32_t stage) {
  GlobalData* data = GlobalData::getInstance();
  // An elite id goes through its boss's team to the id on that team's card. If either lookup
  // fails, the id stays as it is and, unless a card carries it, the number rule at the end
  // decides: 110001 - 100023 is 9978, so page 3.
  if (stage >= kEliteFirst && stage <= kEliteLast) {
    auto elite = data->m_WorldMapBossInfos.find(stage);
    if (elite != data->m_WorldMapBossInfos.end() && elite->second != nullptr) {
      auto map = data->m_WorldMapInfos.find(elite->second->team);
      if (map != data->m_WorldMapInfos.end() && map->second != nullptr) stage = map->second->id;
    }
  }
  // The page of the card that holds the copy, so the map opens where its card is.
  for (const auto& [team, info] : data->m_WorldMapInfos) {
    if (info != nullptr && info->id == stage && team >= BattleWorldMap::FIRST_MAP && team <= BattleWorldMap::LAST_MAP) {
      return BattleWorldMap::pageOfMap(team);
    }
  }
  // A copy of no card: by its number.
  if (stage < 100023) return 1;
  // 100023 to 100043 give page 2, since 100043 - 100023 is 20; 100044 and above give page 3.
  // Smaller numbers have already returned.
  return stage - 100023 <= 20 ? 2 : 3;
}

bool BattleScene::init(int guideStep) {
  if (!SceneBase::init()) return false;
  setName(NAME);
  m_GuideStep = guideStep;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // The sheet has to be in the frame cache before any sprite below is created by frame name.
  platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);

  const std::string background = copyBackground();
  m_Background = platform::Sprite::createWithSpriteFrameName(background);
  // An empty sprite stands in for a missing frame, so the calls below and later background changes
  // still have a node to work on.
  if (m_Background == nullptr) m_Background = platform::Sprite::create();
  m_Background->setAnchorPoint(Vec2(0.5f, 1.0f));
  m_Background->setPosition(Vec2(width / 2, height));
  addChild(m_Background);
  // Records what this scene now shows, because `setIsSpecialBattle` compares the next name with
  // it.
  GlobalData::getInstance()->m_FightBgName = background;

  // The lambda reads `m_Statistics` through `this` when the button is pressed, so it may be
  // written before the button exists.
  auto press = [this](platform::Ref*, platform::Control::EventType) {
    // A press of a button of this scene removes the quick-battle guide first.
    hideQuickBattleGuide();
    if (m_Statistics != nullptr) {
      // The button rests for 0.8 s, so a quick double press opens one statistics window. The wait
      // is an action of the button itself and ends with it.
      m_Statistics->setEnabled(false);
      platform::ControlButton* button = m_Statistics;
      m_Statistics->runAction(platform::Sequence::create(platform::DelayTime::create(0.8f),
                                                         platform::CallFunc::create([button] { button->setEnabled(true); })));
    }
    if (BattleStatisticsUI* statistics = BattleStatisticsUI::create()) statistics->show();
  };
  m_Statistics = createControlButton("imgBattleIcon.png", nullptr, nullptr, this, press, platform::Size(102, 38), false,
                                     STATISTICS_TAG, 1.0f, 1.0f);
  if (m_Statistics != nullptr) {
    m_Statistics->setAnchorPoint(Vec2(0, 1));
    m_Statistics->setPosition(Vec2(600, height - 28));
    addChild(m_Statistics, 20, STATISTICS_TAG);
  }

  m_BottomBar = SceneBottomBar::create(1);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}

void BattleScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  page_views::enter("战斗页", {"任务页", "武功页", "背包页", "装备页"}, {"主页"});

  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // BattleViews holds both views; the scene they leave must not clean their timers up.
  if (BattleSceneHeaderUI* header = BattleViews::m_BattleHeaderUI; header != nullptr && header->getParent() != this) {
    // Leaving the old parent gives up that parent's reference, so this extra one keeps the header
    // alive until `addChild` takes its own.
    header->retain();
    header->removeFromParentAndCleanup(false);
    header->setVisible(true);
    header->setAnchorPoint(Vec2(0, 1));
    header->setPosition(Vec2(0, height));
    addChild(header, 10);
    header->release();
  }
  GameBattleUI* panel = BattleViews::m_GameBattleUI;
  if (panel != nullptr && panel->getParent() != this) {
    panel->retain();
    panel->removeFromParentAndCleanup(false);
    // The panel stands on top of the bottom bar, or at the screen's lower edge without one.
    panel->setPosition(Vec2(0, m_BottomBar != nullptr ? m_BottomBar->getContentSize().height : 0.0f));
    addChild(panel);
    panel->release();
  }
  // Comes after the panel has been taken in: guide 5 points at a button inside it and guide 11
  // switches its layout.
  offerGuide();

  m_TouchListener = platform::EventListenerTouchOneByOne::create();
  m_TouchListener->setSwallowTouches(true);
  // Returning false lets the touch go on to what lies below. Returning true swallows it and leads
  // to `onTouchEnded`, which closes the guides, so a touch beside the circle only dismisses. With
  // both flags set, the quick-battle guide's circle is the one tested.
  m_TouchListener->onTouchBegan = [this](platform::Touch* touch, platform::Event*) {
    if (!guideShown()) return false;
    platform::Node* guide = m_QuickGuideShown ? m_QuickGuide : m_ElitGuide;
    platform::Node* circle = guide != nullptr ? Switchboard::get().hub.guideCircle(guide) : nullptr;
    if (circle != nullptr && circle->getParent() != nullptr) {
      // A bounding box is in the parent's coordinates, so the touch is converted to the parent's
      // space, not the circle's own.
      const Vec2 local = circle->getParent()->convertToNodeSpace(touch->getLocation());
      if (circle->getBoundingBox().containsPoint(local)) return false;  // the highlighted button takes it
    }
    return true;
  };
  m_TouchListener->onTouchEnded = [this](platform::Touch*, platform::Event*) {
    hideQuickBattleGuide();
    hideSwitchToElitGuide();
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_TouchListener, this);
  resume();
}

void BattleScene::onExit() {
  // The panel outlives this scene, so its actions are stopped here and do not go on with it into
  // the next one.
  if (GameBattleUI* panel = BattleViews::m_GameBattleUI) panel->stopAllActions();
  platform::log(">>>>>>>>>>>>>   exit BattleScene");
  page_views::leave("战斗页");
  if (m_TouchListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_TouchListener);
    m_TouchListener = nullptr;
  }
  platform::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
  SceneBase::onExit();
}

// Offers at most one guide per entry, trying 5, then 13, then 11. At level 9 with guide step 0 and
// counters 13 and 11 both 0, this entry shows guide 13 and a later one shows guide 11.
void BattleScene::offerGuide() {
  GlobalData* data = GlobalData::getInstance();
  const int level = playerLevel();
  if (data->m_NewbieTipCounts[5] == 0 && (m_GuideStep == 1 || level <= 4)) {
    // The guide's circle presses the boss panel's own challenge button for the player.
    GameBattleUI* panel = BattleViews::m_GameBattleUI;
    BattleBoseInfoUI* boss = panel != nullptr ? panel->getBossPanel() : nullptr;
    // This overlay is not kept in a member, so `guideShown` stays false and the touch listener
    // lets every touch through.
    Switchboard::get().hub.showGuide(this, 5, boss != nullptr ? boss->getButton(BattleBoseInfoUI::CHALLENGE_TAG) : nullptr);
    setCounter(5, 1);
    setCounter(1, 1);
    return;
  }
  if (data->m_NewbieTipCounts[13] == 0 && (m_GuideStep == 12 || level > 6)) {
    showSwitchToElitGuide();
  } else if (data->m_NewbieTipCounts[11] == 0 && (m_GuideStep == 10 || level > 8)) {
    showQuickBattleGuide();
  }
}

void BattleScene::showQuickBattleGuide() {
  setChatLay(BATTLE_UI_LOG);
  // Takes down an overlay still up before its pointer is overwritten; otherwise it would stay on
  // the scene with nothing left to remove it.
  hideQuickBattleGuide();
  m_QuickGuide = Switchboard::get().hub.showGuide(this, 11, nullptr);
  setCounter(10, 1);
  setCounter(11, 1);
  m_QuickGuideShown = true;
}

// With no guide up this only resets the pointer and flag, so each button press can call it without
// asking first.
void BattleScene::hideQuickBattleGuide() {
  if (m_QuickGuide != nullptr) m_QuickGuide->removeFromParentAndCleanup(true);
  m_QuickGuide = nullptr;
  m_QuickGuideShown = false;
}

void BattleScene::showSwitchToElitGuide() {
  hideSwitchToElitGuide();
  m_ElitGuide = Switchboard::get().hub.showGuide(this, 13, nullptr);
  setCounter(13, 1);
  setCounter(12, 1);
  m_ElitGuideShown = true;
}

void BattleScene::hideSwitchToElitGuide() {
  if (m_ElitGuide != nullptr) m_ElitGuide->removeFromParentAndCleanup(true);
  m_ElitGuide = nullptr;
  m_ElitGuideShown = false;
}

void BattleScene::setChatLay(int type) {
  if (GameBattleUI* panel = BattleViews::m_GameBattleUI) panel->setLayType(static_cast<BattleUIType>(type));
}

void BattleScene::enterBattle() {
  // The panel is refreshed even when no request follows.
  if (GameBattleUI* panel = BattleViews::m_GameBattleUI) panel->refreshData();
  const int32_t stage = currentStage();
  // Only a real copy: 0 is none and -1 the time before the first.
  if (stage <= 0) return;
  auto request = std::make_unique<ReqEnterMapMessage>();
  request->copyId = stage;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void BattleScene::exitBattle() {
  // A map that is already open stays as it is, so repeated presses do not stack maps.
  if (m_WorldMap != nullptr && m_WorldMap->getParent() != nullptr) return;
  m_WorldMap = BattleWorldMap::create(worldMapPage(currentStage()));
  if (m_WorldMap == nullptr) return;
  m_WorldMap->m_EnterHandler = [this](platform::Node* card, int code) { onEnterMap(card, code); };
  // Forgets the map as it closes, so the check above does not read a pointer to a closed layer.
  m_WorldMap->m_CloseCallback = [this](bool) { m_WorldMap = nullptr; };
  m_WorldMap->show();
}

void BattleScene::onEnterMap(platform::Node* card, int code) {
  if (code != 1002 || card == nullptr) return;
  if (auto* button = dynamic_cast<platform::ControlButton*>(card)) {
    // A card pressed again within its 5 s asks nothing more.
    if (!button->isEnabled()) return;
    button->setEnabled(false);
    button->runAction(platform::Sequence::create(platform::DelayTime::create(5.0f),
                                                 platform::CallFunc::create([button] { button->setEnabled(true); })));
  }
  // The stage must be set before `enterBattle`, which reads it back through `currentStage` to fill
  // the request.
  if (PlayerInfo* player = PlayerManager::getCurrentPlayer()) player->stage = card->getTag();
  if (m_WorldMap != nullptr) m_WorldMap->closeLayer();
  enterBattle();
}

void BattleScene::setIsSpecialBattle(bool special, bool immediately) {
  const std::string name = special ? std::string(SPECIAL_BACKGROUND) : copyBackground();
  GlobalData* data = GlobalData::getInstance();
  // The stored name is the one asked for, perhaps not yet on screen: a repeated request returns
  // here while the first is still waiting out its second.
  if (name == data->m_FightBgName) return;
  data->m_FightBgName = name;
  // Timers do not advance on a scene that is not running, so the change is then made at once.
  applyBackground(name, isRunning() && !immediately);
}

void BattleScene::applyBackground(const std::string& name, bool later) {
  if (m_Background == nullptr) return;
  if (!later) {
    // A delayed change still waiting would otherwise fire later and put the older picture back.
    unschedule(kBackgroundKey);
    m_Background->setSpriteFrame(name);
    return;
  }
  // The name is captured by value because the caller's string may be gone when the timer fires a
  // second later.
  scheduleOnce([this, name](float) { m_Background->setSpriteFrame(name); }, 1.0f, kBackgroundKey);
}
