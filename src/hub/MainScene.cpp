/*
 * Builds the hub screen, decides which of its buttons are open, and keeps their badges and newbie
 * guides in step with player, guild and activity state. init lays out the nodes; onEnter then
 * hooks up message handlers before it sends its requests, so the answers arrive at refreshData,
 * which recomputes the badges from the managers' current values. Presses check level and guild
 * first, then go through Switchboard to open a popup or cross-fade to another scene. Popup
 * callbacks carry an alive token, because a popup's close can come after the scene is gone. Guide
 * tips share persistent counters in GlobalData, which stop a guide from being shown twice, and
 * onExit undoes what onEnter registered.
 */
#include "hub/GameBattleUI.h"
#include "hub/MainScene.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "battle/model/BattleManager.h"
#include "character/ActorLevelBar.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "events/WorldBossUI.h"
#include "guild/model/GangManager.h"
#include "core/FeatureTable.h"
#include "hub/ActivitiesUI.h"
#include "hub/model/ActivityManager.h"
#include "hub/LevelUpGiftUI.h"
#include "hub/NewbieGuideUI.h"
#include "hub/PromotionUI.h"
#include "inventory/model/EquipManager.h"
#include "net/MessageReciver.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ImageButton.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/TaskMessages.h"
#include "social/model/FriendsManager.h"
#include "social/model/MailManager.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/PageViews.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneChange.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"

using namespace platform;
using platform::umeng::MobClickCpp;

namespace {

const char* const kSheet = "Images/Images5.plist";
const char* const kTexture = "Images/Images5.pvr.ccz";
const char* const kLeaveTexture = "Images/Images22.pvr.ccz";
const char* const kPage = "主页";
const char* const kUpgradeKey = "MainScenePlayerUpgrade";
// registerHandlers picks these by index, 0 to 4, and removeHandlers walks the whole array. A new
// handler needs its key here as well, or it stays registered after the scene has left.
const char* const kHandlerKeys[] = {"AttbuteUpMessageRes", "AttbuteMessageRes", "Gangmessage", "ResEnterList",
                                    "maingetAllActivity"};
constexpr float kFade = 0.15f;
constexpr float kDesignWidth = 720.0f;
const Color3B kTipColour(230, 205, 153);

int counter(int id) { return GlobalData::getInstance()->m_NewbieTipCounts[id]; }

// The save call is given just the id, so the new value has to be in the array before it runs.
void setCounter(int id, int value) {
  GlobalData* data = GlobalData::getInstance();
  data->m_NewbieTipCounts[id] = value;
  data->saveNewbieTipInfo(id);
}

// Without a player the level is 0, which fails any gate with a positive open level.
int playerLevel() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->level : 0;
}

bool inGuild() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr && player->hasGang != 0;
}

// Looks at direct children of the scene only; a popup nested deeper is not found.
bool popupOpen(Node* scene) {
  for (Node* child : scene->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr) return true;
  }
  return false;
}

float screenHeight() { return static_cast<float>(GlobalData::ScreenHeight); }


// The level-gate tip from a format that may come from the language file: only its first "%d"
// is replaced, so the text is never used as a format.
void levelTip(const std::string& format, int level) {
  std::string text = format;
  const size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(level));
  MessageTip::ShowNotice(text);
}

void openLevelTip(int level) { levelTip("%d级开放", level); }

// False (with the tip) when the feature's row is missing or the player is below its level.
bool passesGate(int feature, const std::string& format = "%d级开放") {
  const int open = MainScene::featureOpenLevel(feature);
  // With no row there is no level to put into the tip, so this case ends silently. The check must
  // come before the comparison: -1 would otherwise count as a level that any player has reached.
  if (open < 0) return false;
  if (playerLevel() < open) {
    levelTip(format, open);
    return false;
  }
  return true;
}

void changeScene(Scene* next) { SceneChange::crossFade(kFade).to(next, "MainScene"); }

// A button carries at most one badge, found by BADGE_TAG. Whatever is attached first stays until
// removeBadge, so asking for a red dot on a glowing button changes nothing.
void addBadge(Node* button, Node* badge, const Vec2& at) {
  if (button == nullptr || badge == nullptr) return;
  if (button->getChildByTag(MainScene::BADGE_TAG) != nullptr) return;
  badge->setPosition(at);
  button->addChild(badge, 0, MainScene::BADGE_TAG);
}

// The tag is tested here as well as in addBadge, so that no effect is created just to be dropped
// when a badge is already there. addRedDot does the same for its sprite.
void addGlow(Node* button, const Vec2& at) {
  if (button == nullptr || button->getChildByTag(MainScene::BADGE_TAG) != nullptr) return;
  addBadge(button, SpecialUse::getInstance()->getEffect(1), at);
}

void addRedDot(Node* button, const Vec2& at) {
  if (button == nullptr || button->getChildByTag(MainScene::BADGE_TAG) != nullptr) return;
  addBadge(button, Sprite::createWithSpriteFrameName("imgMainBoo.png"), at);
}

void removeBadge(Node* button) {
  if (button == nullptr) return;
  if (Node* badge = button->getChildByTag(MainScene::BADGE_TAG)) button->removeChild(badge);
}

// Safe to repeat on each refresh: showing keeps an existing badge and hiding a missing one does
// nothing. It does not swap kinds, so a glow turns into a red dot only after a call with shown
// false in between.
void setBadge(Node* button, bool shown, bool glow, const Vec2& at) {
  if (!shown) {
    removeBadge(button);
  } else if (glow) {
    addGlow(button, at);
  } else {
    addRedDot(button, at);
  }
}

// The sign has a tag of its own, apart from BADGE_TAG, so a button can show both the activity sign
// and a badge. Like the badges it is added once and removed when the activity is no longer found.
void setActivitySign(Node* button, int tag, bool running, const Vec2& at) {
  if (button == nullptr) return;
  Node* sign = button->getChildByTag(tag);
  if (!running) {
    if (sign != nullptr) button->removeChild(sign);
    return;
  }
  if (sign != nullptr) return;
  if (Sprite* made = Sprite::createWithSpriteFrameName("imgActivity.png")) {
    made->setRotation(30.0f);
    made->setPosition(at);
    button->addChild(made, 100, tag);
  }
}

template <typename Request>
void send() {
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<Request>(), false);
}

// One framed button of the hub. The anchor is set to the top left corner, so x and y give the left
// and top edges. With y = 982 the top edge is at 982 on a 1280 high screen and at about 871.5 on
// one of 1136; x = -230 lands on 490 when the screen is 720 wide. The bobbing values are repeated
// in featureBobbing, which restarts the movement later, so change both together.
struct FeatureButton {
  const char* image;
  int tag;
  int feature;  // 0: no row, always open
  float x;      // negative: from the right edge
  float y;      // multiplied by H / 1280
  float width;
  float height;
  float bobbing;
};

// In the order they are built.
const FeatureButton kFeatureButtons[] = {
    {"btnMainLight.png", MainScene::SUMMIT_TAG, MainScene::FEATURE_SUMMIT, 168, 982, 57, 111, 0.35f},
    {"btnMainSceneOrganizationTeam01.png", MainScene::TEAM_COPY_TAG, MainScene::FEATURE_TEAM_COPY, 17, 955, 56, 136, 0.4f},
    {"btnMainMine01.png", MainScene::MINE_TAG, MainScene::FEATURE_MINE, 548, 949, 66, 93, 0.35f},
    {"btnMainSceneSpecialEvent01.png", MainScene::CONVENTION_TAG, MainScene::FEATURE_CONVENTION, 254, 872, 58, 142, 0.2f},
    {"btnMainSceneOrganizationPVP01.png", MainScene::GUILD_FIGHT_TAG, MainScene::FEATURE_GUILD_FIGHT, 14, 721, 60, 94, 0.2f},
    {"btnMainSceneOrganizationPVE01.png", MainScene::FAMOUS_SECT_TAG, MainScene::FEATURE_FAMOUS_SECT, 640, 745, 62, 139, 0.3f},
    {"imgMainScenePVP01.png", MainScene::CONTEST_TAG, MainScene::FEATURE_CONTEST, -230, 646, 59, 141, 0.45f},
    {"btnMainSceneTranscript.png", MainScene::SMELT_TAG, 0, 103, 441, 58, 97, 0.5f},
    {"btnMainSceneMarket.png", MainScene::MARKET_TAG, 0, 645, 437, 56, 141, 0.1f},
};

// Changes the picture of the normal state and nothing else. A grey button still takes presses,
// which is how the player gets to see the level tip from onButtonClick.
void setGrey(ControlButton* button, bool grey) {
  if (button == nullptr) return;
  if (Scale9Sprite* frame = button->getBackgroundSpriteForState(Control::State::NORMAL)) {
    frame->setState(grey ? Scale9Sprite::State::GRAY : Scale9Sprite::State::NORMAL);
  }
}

// Whether the build-time gate of a framed button passes, and whether the open button floats.
void buildGate(const FeatureButton& entry, bool& open, bool& floats) {
  const int level = playerLevel();
  open = true;
  floats = true;
  if (entry.feature == 0) return;
  int needed = MainScene::featureOpenLevel(entry.feature);
  // Team copy falls back to level 30 when its row is missing, the same limit its press uses. For
  // other features a missing row means closed.
  if (entry.feature == MainScene::FEATURE_TEAM_COPY && needed < 0) needed = 30;
  open = needed >= 0 && level >= needed;
  if (entry.feature == MainScene::FEATURE_CONVENTION) {
    // The convention needs bit 0x20 of iosindex on top of the level; the press and
    // onFeaturesOpenAt test the same bit.
    open = open && (GlobalData::iosindex & 0x20) != 0;
  } else if (entry.feature == MainScene::FEATURE_GUILD_FIGHT) {
    // The last digit of Version_OpenTo steers the guild fight: 20 gives 0 and shuts it at any
    // level, 21 gives 1 and lets it open and float, 22 gives 2 and lets it open but stay still.
    const int digit = GlobalData::Version_OpenTo % 10;
    open = open && digit != 0;
    floats = digit == 1;
  }
  // A closed button stays still, whatever the rules above chose for floating.
  floats = floats && open;
}

}  // namespace

// ---- Building -----------------------------------------------------------------------------------

MainScene::MainScene() { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture); }

// Drops the texture that the constructor loaded together with its sprite sheet.
MainScene::~MainScene() { TextureCache::getInstance()->removeTextureForKey(kTexture); }

MainScene* MainScene::create(int guideStep) { return createWithInit<MainScene>(guideStep); }

// Nodes are created back to front: the background goes in first so that later children are drawn
// over it. m_TopStrip has to exist before buildTopStrip, which adds its buttons to the strip and
// not to the scene. guideStep is kept for showLevelGuide, where a matching step replaces the level
// condition.
bool MainScene::init(int guideStep) {
  if (!SceneBase::init()) return false;
  m_GuideStep = guideStep;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // The type picks a second sprite sheet by number: type 3 loads Images/Images53.plist with its
  // texture. Without a player it is type 0.
  const int actorType = player != nullptr ? player->values[5] : 0;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images5" + std::to_string(actorType) + ".plist",
                                                          "Images/Images5" + std::to_string(actorType) + ".pvr.ccz");
  log("..    %d .... %lld", playerLevel(), static_cast<long long>(player != nullptr ? player->playerId : 0));
  MobClickCpp::setUserLevel(playerLevel());

  const float h = screenHeight();
  if (Sprite* background = Sprite::createWithSpriteFrameName("imgMainSceneBG02.png")) {
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(Vec2(0, 0));
    addChild(background);
  }
  m_LevelBar = ActorLevelBar::create();
  if (m_LevelBar != nullptr) {
    m_LevelBar->setPosition(Vec2(0, h - 234));
    addChild(m_LevelBar);
  }
  m_TopStrip = Layer::create();
  m_TopStrip->setPosition(Vec2(0, h - 211));
  addChild(m_TopStrip);
  buildTopStrip();
  buildFeatureButtons();
  if (WorldBossUI* boss = WorldBossUI::create()) addChild(boss);
  buildLowerRow();
  m_BottomBar = SceneBottomBar::create(0);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  return true;
}

// Needs the player's level at build time, since buildGate decides here between grey and open.
// Later openings go through refreshFeatureState, which finds the button again by the tag given
// here.
void MainScene::buildFeatureButtons() {
  const float s = screenHeight() / 1280.0f;
  for (const FeatureButton& entry : kFeatureButtons) {
    bool open = true;
    bool floats = true;
    buildGate(entry, open, floats);
    ControlButton* button = createControlButton(
        entry.image, nullptr, nullptr, this, [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); },
        Size(entry.width, entry.height), true, entry.tag, 1.0f, 1.0f);
    if (button == nullptr) continue;
    setGrey(button, !open);
    button->setAnchorPoint(Vec2(0, 1));
    const float x = entry.x < 0 ? static_cast<float>(GlobalData::ScreenWidth) + entry.x : entry.x;
    button->setPosition(Vec2(x, entry.y * s));
    button->setPreferredSize(Size(entry.width, entry.height));
    addChild(button);
    if (floats) SpecialUse::getInstance()->runMove(button, entry.bobbing);
  }
}

// The returned pointers are children of the scene and may be null if a picture fails to load; the
// badge helpers accept null for that reason. A tag is set just where one is passed:
// badgeGuildOnLevelUp, for example, finds the guild button by GUILD_ENTRY_TAG.
void MainScene::buildLowerRow() {
  auto make = [this](const char* image, int tag, float x, float y, std::function<void()> press) {
    ImageButton* button = ImageButton::create(image);
    if (button == nullptr) return button;
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(Vec2(x, y));
    if (tag != 0) button->setTag(tag);
    button->addClickEventListener([press](Ref*) { press(); });
    addChild(button);
    return button;
  };
  m_ChatBtn = make("btnMainSceneBank.png", CHAT_TAG, 14, 184, [this] { pressChat(); });
  m_FriendsBtn = make("btnMainSceneFriends.png", 0, 134, 195, [this] { pressFriends(); });
  m_TeamBtn = make("btnGoodsBattleArray.png", 0, 258, 198, [this] { pressTeam(); });
  m_GuildBtn = make("btnMainSceneOrganization.png", GUILD_ENTRY_TAG, 385, 197, [this] { pressGuild(); });
  m_RankBtn = make("btnMainSceneRanking.png", 0, 498, 196, [this] { pressRanking(); });
  m_MailBtn = make("btnMainSceneMail.png", 0, 626, 193, [this] { pressMail(); });
}

// Coordinates are relative to m_TopStrip, which sits 211 below the top of the screen, so the row
// stays at the top for any screen height. Most popups opened here use refreshOnClose(false) and so
// refresh just when they report a change.
void MainScene::buildTopStrip() {
  auto make = [this](const char* image, float x, float y, std::function<void()> press) {
    ImageButton* button = ImageButton::create(image);
    if (button == nullptr) return button;
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(Vec2(x, y));
    button->addClickEventListener([press](Ref*) { press(); });
    m_TopStrip->addChild(button);
    return button;
  };
  m_PracticeBtn = make("btnMainSceneXiulian1.png", 40, 4, [this] {
    SoundHelper::playBtnEffect();
    Switchboard::get().character.openPractice();
  });
  m_RebateBtn = make("btnMainSceneRebate.png", 293, 1, [this] {
    if (ActivitiesUI* popup = ActivitiesUI::create(2, 0)) {
      popup->show();
      popup->m_CloseCallback = refreshOnClose(false);
    }
  });
  m_SignBtn = make("btnMainSceneSign.png", 378, 6, [this] {
    SoundHelper::playBtnEffect();
    if (ActivitiesUI* popup = ActivitiesUI::create(1, 10003)) {
      popup->show();
      popup->m_CloseCallback = refreshOnClose(false);
    }
  });
  m_LevelGiftBtn = make("btnMainSceneLevel.png", 466, 0, [this] {
    SoundHelper::playBtnEffect();
    if (LevelUpGiftUI* popup = LevelUpGiftUI::create()) {
      popup->show();
      // The popup may close after the scene has been destroyed. The token is tested before this is
      // touched; the gift glow needs its own call because refreshData does not cover it.
      std::weak_ptr<const char> alive = getAliveToken();
      popup->m_CloseCallback = [this, alive](bool changed) {
        if (alive.expired() || !changed) return;
        checkLevelGift();
        refreshData();
      };
    }
  });
  m_EventBtn = make("btnMainSceneEvent.png", 552, 1, [this] { pressEvents(); });
  m_RechargeBtn = make("btnMainSceneRecharge.png", 634, 2, [this] {
    SoundHelper::playBtnEffect();
    if (PopUI* popup = Switchboard::get().shop.openCharge(1)) popup->m_CloseCallback = refreshOnClose(false);
  });
  if (m_PracticeBtn != nullptr) {
    ImageButton* practice = m_PracticeBtn;  // the action runs on the button and dies with it
    // The names are string literals, so the plain pointers stay valid for as long as the action
    // repeats. One round takes 0.5 s: picture 2 shows for 0.1 s, picture 3 for 0.3 s, then picture
    // 1 for the 0.1 s delay that starts the next round.
    auto frame = [practice](const char* name) { return CallFunc::create([practice, name] { practice->loadTextureNormal(name); }); };
    practice->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.1f), frame("btnMainSceneXiulian2.png"), DelayTime::create(0.1f),
        frame("btnMainSceneXiulian3.png"), DelayTime::create(0.3f), frame("btnMainSceneXiulian1.png"))));
  }
  if (m_EventBtn != nullptr) {
    // This dot has no BADGE_TAG, so removeBadge does not find it and it stays for the life of the
    // button.
    if (Sprite* dot = Sprite::createWithSpriteFrameName("imgMainBoo.png")) {
      dot->setPosition(Vec2(60, 60));
      m_EventBtn->addChild(dot);
    }
  }
}

// ---- Feature table and pure rules --------------------------------------------------------------

int MainScene::featureButtonTag(int feature) {
  switch (feature) {
    case 3: return CONTEST_TAG;
    case 6: return CONVENTION_TAG;
    case 7: return GUILD_FIGHT_TAG;
    case 8: return FAMOUS_SECT_TAG;
    case 12: return MINE_TAG;
    case 13: return SUMMIT_TAG;
    case 14: return TEAM_COPY_TAG;
    default: return -1;
  }
}

// Repeats the bobbing column of kFeatureButtons for the buttons that featureButtonTag knows, so
// that a button opened later moves like one that was open from the start.
float MainScene::featureBobbing(int feature) {
  switch (feature) {
    case 3: return 0.45f;
    case 6: case 7: return 0.2f;
    case 8: return 0.3f;
    case 12: case 13: return 0.35f;
    case 14: return 0.4f;
    default: return 0.0f;
  }
}

// The leading :: picks the free function of the feature table. Without it the method would call
// itself without end. Callers treat a negative result as a missing row.
int MainScene::featureOpenLevel(int feature) { return ::featureOpenLevel(feature); }

// ---- The scene base's hooks ---------------------------------------------------------------------

namespace {

const char* const kHubPopupKey = "SceneBase.hubPopup";

// The flag is static and outlives the scene, so coming back to the hub does not open the list
// again while it is set. It is set even if the popup could not be created.
void showActivityList() {
  if (ActivitiesUI* list = ActivitiesUI::create(1, 0)) list->show();
  GlobalData::IsAutoShowActivityed = true;
}

// When the promotion was closed by an action of its own, the activity list is not put on top of
// what follows. It comes next only after a plain close.
void onPromotionClosed(bool closedByAction) {
  if (closedByAction) return;
  if (!GlobalData::IsAutoShowActivityed) showActivityList();
}

void showPromotion() {
  if (PromotionUI* promotion = PromotionUI::create(static_cast<int>(PlayerManager::getAttribute(138)))) {
    promotion->show();
    promotion->m_CloseCallback = onPromotionClosed;
  }
  GlobalData::IsAutoShowPromotion = true;
}

// Continues the chain after the offline report: promotion if attribute 138 is positive and it was
// not shown yet, otherwise the activity list if that is still due. This way the popups come one
// after another and not stacked.
void onOfflineReportClosed(bool) {
  if (PlayerManager::getAttribute(138) > 0 && !GlobalData::IsAutoShowPromotion) {
    showPromotion();
  } else if (!GlobalData::IsAutoShowActivityed) {
    showActivityList();
  }
}

}  // namespace

void MainScene::onEnterBeforeReceiver() {
  SceneBase::onEnterBeforeReceiver();
  // Opens at most one popup, half a second after entering; the rest of the chain hangs on the
  // close callbacks. The lambda captures nothing of the scene and works on global state alone.
  scheduleOnce(
      [](float) {
        GlobalData* data = GlobalData::getInstance();
        if (data->m_OffLineResult != nullptr) {
          if (PopUI* report = Switchboard::get().battle.openOfflineReport(data->m_OffLineResult.get())) {
            report->m_CloseCallback = onOfflineReportClosed;
          }
          // Clearing the result keeps the next visit from showing the same report again. It must
          // come after openOfflineReport, which is handed the raw pointer.
          data->m_OffLineResult.reset();
        } else if (PlayerManager::getAttribute(138) > 0 && !GlobalData::IsAutoShowPromotion) {
          showPromotion();
        } else if (!GlobalData::IsAutoShowActivityed) {
          showActivityList();
        }
      },
      0.5f, kHubPopupKey);
}

void MainScene::onFeaturesOpenAt(int level) {
  for (int feature : {FEATURE_SUMMIT, FEATURE_MINE, FEATURE_TEAM_COPY, FEATURE_CONVENTION, FEATURE_FAMOUS_SECT,
                      FEATURE_CONTEST, FEATURE_GUILD_FIGHT}) {
    // Compares for equality, so a feature reacts just at the level where it opens. A missing row
    // gives -1 and matches no real level.
    if (featureOpenLevel(feature) != level) continue;
    if (feature == FEATURE_CONVENTION && (GlobalData::iosindex & 0x20) == 0) continue;
    if (feature == FEATURE_GUILD_FIGHT && GlobalData::Version_OpenTo % 10 != 1) continue;
    refreshFeatureState(feature, true);
  }
}

void MainScene::guideSummitOnLevelUp(Node*) { showBrightSummitTip(); }

void MainScene::guideTeamOnLevelUp(Node*) { showTeamTip(); }

void MainScene::guideSpringTurnOnLevelUp() { showSpringTurnDayunTip(); }

void MainScene::guideLuckDrawOnLevelUp() { showLuckDrawTip(); }

void MainScene::badgeGuildOnLevelUp() { addLevelUpBadge(getChildByTag(GUILD_ENTRY_TAG), Vec2(30.0f, 25.0f)); }

void MainScene::onUnseenPrivateChat() { refreshData(); }

// Claimed holds tier levels such as 5 or 10, not indexes. Level 23 gives 23 / 5 = 4 tiers, so 5,
// 10, 15 and 20 are looked up and the first one not claimed returns true. Below level 5 there is
// nothing to check, and from level 75 on the cap of 15 stops the search at tier 75.
bool MainScene::levelGiftWaiting(int level, const std::vector<int16_t>& claimed) {
  const int tiers = std::min(level / 5, 15);
  for (int tier = 5; tier <= tiers * 5; tier += 5) {
    if (std::find(claimed.begin(), claimed.end(), tier) == claimed.end()) return true;
  }
  return false;
}

// Takes seconds in UTC and adds eight hours before gmtime_r, so the result is UTC+8 whatever time
// zone the device uses. Open from Monday 00:00 to 19:59:59: Sunday 16:00 UTC is already Monday
// 00:00 and counts, Monday 12:00 UTC is 20:00 and does not.
bool MainScene::guildFightSignupOpen(int64_t serverTime) {
  const time_t local = static_cast<time_t>(serverTime + 8 * 3600);
  struct tm parts {};
  if (gmtime_r(&local, &parts) == nullptr) return false;
  return parts.tm_wday == 1 && parts.tm_hour <= 19;
}

// Gives null when no child has the tag or when the child is not a ControlButton.
ControlButton* MainScene::getFeatureButton(int tag) const { return dynamic_cast<ControlButton*>(getChildByTag(tag)); }

void MainScene::refreshFeatureState(int feature, bool open) {
  const int tag = featureButtonTag(feature);
  if (tag < 0) return;
  ControlButton* button = getFeatureButton(tag);
  if (button == nullptr) return;
  setGrey(button, !open);
  if (open) {
    // The old movement has to stop first, or a button that already floats would run two at once.
    button->stopAllActions();
    SpecialUse::getInstance()->runMove(button, featureBobbing(feature));
  }
}

// ---- Presses ------------------------------------------------------------------------------------

void MainScene::onButtonClick(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  // Blocks a second press for one second, so that a double tap does not start two scene changes.
  // The timer is scheduled on the button that it captures.
  button->setEnabled(false);
  button->scheduleOnce([button](float) { button->setEnabled(true); }, 1.0f, "MainScene.enable");
  hideSpringTurnDayunTip();
  hideLuckDrawTip();
  hideTeamTip();
  SoundHelper::playBtnEffect();

  const int level = playerLevel();
  switch (button->getTag()) {
    case MARKET_TAG:
      changeScene(Switchboard::get().shop.marketScene(1));
      break;
    case GUILD_FIGHT_TAG:
      // The version check comes first, so a shut guild fight does not promise a level. The empty
      // branch below is intended: passesGate has already shown its tip.
      if (GlobalData::Version_OpenTo % 10 == 0) {
        MessageTip::ShowNotice("暂未开放 敬请期待");
      } else if (!passesGate(FEATURE_GUILD_FIGHT)) {
      } else if (!inGuild()) {
        MessageTip::ShowNotice("请先加入帮派");
      } else if (!Switchboard::get().guild.inGangFightScene()) {
        changeScene(Switchboard::get().guild.gangFightScene());
      }
      break;
    case FAMOUS_SECT_TAG:
      if (!passesGate(FEATURE_FAMOUS_SECT)) {
      } else if (!inGuild()) {
        MessageTip::ShowNotice("请先加入帮派");
      } else {
        changeScene(Switchboard::get().guild.mingmenScene());
      }
      break;
    case SMELT_TAG:
      changeScene(Switchboard::get().inventory.smeltScene(-1, 0, 0));
      break;
    case CONTEST_TAG:
      if (passesGate(FEATURE_CONTEST)) Switchboard::get().battle.openContest();
      break;
    case MINE_TAG:
      if (passesGate(FEATURE_MINE)) changeScene(Switchboard::get().events.mineScene(-1, 0));
      break;
    case SUMMIT_TAG:
      if (passesGate(FEATURE_SUMMIT)) changeScene(Switchboard::get().events.summitScene());
      break;
    case TEAM_COPY_TAG:
      // Tests the fixed level 30 and does not read the feature table.
      if (level > 29) {
        Switchboard::get().social.openTeamCity(0, 0);
      } else {
        openLevelTip(30);
      }
      break;
    case CONVENTION_TAG:
      if ((GlobalData::iosindex & 0x20) == 0) {
        MessageTip::ShowNotice("暂未开放 敬请期待");
      } else if (passesGate(FEATURE_CONVENTION)) {
        changeScene(Switchboard::get().events.conventionScene());
      }
      break;
    default:
      break;
  }
}

// Builds the close callback for popups. It tests the token before it uses this, so a popup that
// outlives the scene does nothing. With always set, the refresh also runs when the popup reports
// no change.
std::function<void(bool)> MainScene::refreshOnClose(bool always) {
  std::weak_ptr<const char> alive = getAliveToken();
  return [this, alive, always](bool changed) {
    if (!alive.expired() && (always || changed)) refreshData();
  };
}

void MainScene::pressChat() {
  SoundHelper::playBtnEffect();
  // The battle screen opens on private chat while a private message waits, else on world chat.
  Switchboard::get().battle.openBattle(GlobalData::HintNewChatMsg ? BATTLE_UI_PRIVATE : BATTLE_UI_WORLD);
}

void MainScene::pressFriends() {
  SoundHelper::playBtnEffect();
  if (PopUI* popup = Switchboard::get().social.openFriends()) popup->m_CloseCallback = refreshOnClose(false);
}

void MainScene::pressTeam() {
  SoundHelper::playBtnEffect();
  std::string format = GlobalData::getInstance()->getLangString("X_LEVEL_OPEN");
  // Falls back to the built-in text when the language file has no entry, so the tip is not blank.
  if (format.empty()) format = "%d级开放";
  if (!passesGate(FEATURE_TEAM, format)) return;
  if (Switchboard::get().social.inTeamScene()) return;
  // Clears the hint behind the team button's glow; the glow itself goes at the next refreshData.
  // pressGuild does the same with GangNew.
  GlobalData::TeamNew = false;
  changeScene(Switchboard::get().social.teamScene());
}

void MainScene::pressGuild() {
  SoundHelper::playBtnEffect();
  // The level is checked before membership, so a player below it sees the tip and not the guild
  // list.
  if (!passesGate(FEATURE_GUILD)) return;
  GlobalData::GangNew = false;
  if (inGuild()) {
    if (!Switchboard::get().guild.inGangScene()) changeScene(Switchboard::get().guild.gangScene());
  } else {
    Switchboard::get().guild.openGangList();
  }
}

void MainScene::pressRanking() {
  SoundHelper::playBtnEffect();
  if (!passesGate(FEATURE_RANKING)) return;
  Switchboard::get().battle.openRanking(0);  // on fight power
}

void MainScene::pressMail() {
  SoundHelper::playBtnEffect();
  // Refreshes on any close, changed or not, so the mail glow is worked out again from
  // MailManager::HintNew.
  if (PopUI* popup = Switchboard::get().social.openMailbox()) popup->m_CloseCallback = refreshOnClose(true);
}

void MainScene::pressEvents() {
  // The active tip decides which activity the popup opens on, with luck draw before spring turn,
  // and 0 when neither is active. The tips are hidden in the close callback, after the flags have
  // been read.
  const int id = m_LuckDrawTipActive ? 10009 : (m_SpringTurnDayunTipActive ? 10013 : 0);
  ActivitiesUI* popup = ActivitiesUI::create(1, static_cast<int>(id));
  if (popup == nullptr) return;
  popup->show();
  std::weak_ptr<const char> alive = getAliveToken();
  popup->m_CloseCallback = [this, alive](bool changed) {
    if (alive.expired()) return;
    if (changed) refreshData();
    hideLuckDrawTip();
    hideSpringTurnDayunTip();
  };
}

// ---- Badges -------------------------------------------------------------------------------------

void MainScene::refreshData() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int level = player != nullptr ? player->level : 0;
  Node* mine = getChildByTag(MINE_TAG);
  Node* teamCopy = getChildByTag(TEAM_COPY_TAG);
  setActivitySign(mine, MINE_ACTIVITY_TAG, ActivityManager::getActivity(10033) != nullptr, Vec2(55, 100));
  setActivitySign(teamCopy, TEAM_COPY_ACTIVITY_TAG, ActivityManager::getActivity(10034) != nullptr, Vec2(55, 140));
  setBadge(m_ChatBtn, GlobalData::HintNewChatMsg, true, Vec2(80, 60));
  setBadge(m_MailBtn, MailManager::HintNew, true, Vec2(64, 60));
  setBadge(m_TeamBtn, GlobalData::TeamNew, true, Vec2(72, 60));
  setBadge(m_GuildBtn, GlobalData::GangNew, true, Vec2(61, 60));
  setBadge(m_FriendsBtn, FriendsManager::HasNewApply, false, Vec2(60, 60));
  setBadge(m_SignBtn, PlayerManager::getAttribute(60) == 0, false, Vec2(60, 60));

  GangBean* gang = GangManager::getMyGang();
  // Runs after the GangNew line above, so the order matters: without a guild even that glow is
  // removed. With one, the red dot appears if attribute 61 or 140 is 0, but a glow already in
  // place wins, since addRedDot leaves an existing badge alone.
  if (gang == nullptr) {
    removeBadge(m_GuildBtn);
  } else if (PlayerManager::getAttribute(61) == 0 || PlayerManager::getAttribute(140) == 0) {
    addRedDot(m_GuildBtn, Vec2(60, 60));
  }

  const int64_t playerId = player != nullptr ? player->playerId : 0;
  // The test for id 0 keeps a missing player from matching a master id that is itself 0.
  const bool leader = gang != nullptr && playerId != 0 &&
                      (playerId == GangManager::getMasterID() || playerId == GangManager::getSecondMasterID());
  // A missing feature row counts as not open: its reminder does not apply.
  const int sectLevel = featureOpenLevel(FEATURE_FAMOUS_SECT);
  if (Node* sect = getChildByTag(FAMOUS_SECT_TAG); gang != nullptr && sectLevel >= 0 && level >= sectLevel && gang->level > 2) {
    const bool declared = gang->challengeId != 0;
    // A leader is reminded until a challenge is declared and the sign-up is done: either one
    // missing shows the dot. Other members get a reminder just for a declared challenge they have
    // not signed up for; with none declared, their badge is left as it was.
    if (leader) {
      setBadge(sect, !(declared && GangManager::SignupMingmen), false, Vec2(62, 139));
    } else if (declared) {
      setBadge(sect, !GangManager::SignupMingmen, false, Vec2(62, 139));
    }
  }
  const int fightLevel = featureOpenLevel(FEATURE_GUILD_FIGHT);
  if (leader && fightLevel >= 0 && level >= fightLevel && gang->level > 1) {
    // Uses the server's time, so changing the device clock does not bring up the reminder. Once
    // signed up, or outside the Monday window, the dot is removed.
    const bool due = !GangManager::SigupBattle && guildFightSignupOpen(GlobalData::getInstance()->m_ServerTime);
    setBadge(getChildByTag(GUILD_FIGHT_TAG), due, false, Vec2(60, 94));
  }
  if (level > 29) setBadge(teamCopy, PlayerManager::getAttribute(90) < 4, false, Vec2(56, 136));
  setBadge(getChildByTag(MARKET_TAG), PlayerManager::getAttribute(68) <= 0, false, Vec2(56, 141));
  if (m_LevelBar != nullptr) m_LevelBar->refreshData();
}

// Adds or removes the gift glow to match levelGiftWaiting, and changes nothing if it already fits.
// It uses BADGE_TAG with effect 3, which differs from the effect of addGlow.
void MainScene::checkLevelGift() {
  if (m_LevelGiftBtn == nullptr) return;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const bool wanted = player != nullptr && levelGiftWaiting(player->level, player->levelGifts);
  Node* glow = m_LevelGiftBtn->getChildByTag(BADGE_TAG);
  if (wanted && glow == nullptr) {
    if (Node* made = SpecialUse::getInstance()->getEffect(3)) {
      made->setPosition(Vec2(70, 65));
      m_LevelGiftBtn->addChild(made, 0, BADGE_TAG);
    }
  } else if (!wanted && glow != nullptr) {
    m_LevelGiftBtn->removeChild(glow);
  }
}

// ---- Tips ---------------------------------------------------------------------------------------

bool MainScene::guideShown() const {
  for (Node* child : getChildren()) {
    if (child->getName() == NewbieGuideUI::NAME && child->getChildrenCount() > 0) return true;
  }
  return false;
}

// Shows a guide once: its counter must be 0 and no popup may be open. The level must be above the
// given one, unless the scene was created with the matching step. For the team tip, level 11 is
// enough, while level 10 needs guide step 18. Both counters are then set, so the next call returns
// false.
bool MainScene::showLevelGuide(int guide, int step, int level, RefPtr<NewbieGuideUI>& slot, bool& active) {
  if (popupOpen(this) || counter(guide) != 0) return false;
  if (m_GuideStep != step && playerLevel() <= level) return false;
  slot = NewbieGuideUI::create(this, guide, nullptr);
  active = true;
  setCounter(guide, 1);
  setCounter(step, 1);
  return true;
}

bool MainScene::showBrightSummitTip() { return showLevelGuide(23, 22, 7, m_BrightSummitTip, m_BrightSummitTipActive); }
bool MainScene::showTeamTip() { return showLevelGuide(19, 18, 10, m_TeamTip, m_TeamTipActive); }

// Wants activity 10013 running, bit 0x08 of iosindex and a level from 12 to 17. showLuckDrawTip
// starts at 18, so no level qualifies for both.
bool MainScene::showSpringTurnDayunTip() {
  const int level = playerLevel();
  if (ActivityManager::getActivity(10013) == nullptr || (GlobalData::iosindex & 0x08) == 0 || counter(15) != 0 ||
      level < 12 || level > 17) {
    return false;
  }
  m_SpringTurnDayunTip = NewbieGuideUI::create(this, 15, nullptr);
  m_SpringTurnDayunTipActive = true;
  setCounter(15, 1);
  setCounter(17, 0);
  return true;
}

bool MainScene::showLuckDrawTip() {
  if (ActivityManager::getActivity(10009) == nullptr || counter(14) != 0 || playerLevel() <= 17) return false;
  m_LuckDrawTip = NewbieGuideUI::create(this, 14, nullptr);
  m_LuckDrawTipActive = true;
  setCounter(14, 1);
  setCounter(16, 0);
  return true;
}

namespace {
// Empties the guide but keeps the node and its reference, so repeated calls do no harm. A slot
// that was not filled yet is skipped.
void hideTip(const RefPtr<NewbieGuideUI>& tipNode, bool& active) {
  if (tipNode.get() == nullptr) return;
  tipNode->removeAllChildren();
  active = false;
}
}  // namespace

void MainScene::hideTeamTip() { hideTip(m_TeamTip, m_TeamTipActive); }
void MainScene::hideLuckDrawTip() { hideTip(m_LuckDrawTip, m_LuckDrawTipActive); }
void MainScene::hideSpringTurnDayunTip() { hideTip(m_SpringTurnDayunTip, m_SpringTurnDayunTipActive); }
void MainScene::hideBrightSummitTip() { hideTip(m_BrightSummitTip, m_BrightSummitTipActive); }

// Shows at most one guide per call, the first whose level and counter fit. At level 7 with counter
// 12 already used, the chain falls through to showBrightSummitTip, which then needs guide step 22
// because 7 is not above its limit. The first three point at the fight button, or at nothing
// without a bottom bar.
void MainScene::showNewbieTips() {
  const int level = playerLevel();
  Node* fight = m_BottomBar != nullptr ? m_BottomBar->m_FightButton : nullptr;
  if (counter(1) == 0 && level <= 4) {
    NewbieGuideUI::create(this, 1, fight);
    setCounter(1, counter(1) + 1);
    setCounter(5, 0);
  } else if (counter(12) == 0 && level == 7) {
    NewbieGuideUI::create(this, 12, fight);
    setCounter(12, 1);
    setCounter(13, 0);
  } else if (counter(10) == 0 && level == 9) {
    NewbieGuideUI::create(this, 10, fight);
    setCounter(10, 1);
    setCounter(11, 0);
  } else if (!showBrightSummitTip()) {
    showTeamTip();
  }
}

void MainScene::showActivityNewbieTips() {
  if (guideShown() || popupOpen(this)) return;
  if (!showSpringTurnDayunTip()) showLuckDrawTip();
}

void MainScene::showSmeltNewbieTips() {
  // Reached through EquipManager::showSmeltGuideUI, so it may come at any moment; it gives way to
  // an open popup or guide. The bottom bar is required because the guide points at its backpack
  // button.
  if (guideShown() || popupOpen(this) || m_BottomBar == nullptr) return;
  if (counter(20) != 0) return;
  NewbieGuideUI::create(this, 20, m_BottomBar->m_BackpackButton);
  setCounter(20, 1);
  setCounter(21, 0);
}

void MainScene::installTipListener() {
  m_TipListener = EventListenerTouchOneByOne::create();
  m_TipListener->setSwallowTouches(true);
  // Returning true claims the touch, and with swallowing on it does not reach the nodes below.
  // That happens when the point misses the text box of an active tip, and lifting the finger then
  // hides the tips. Inside the box, or with no active tip, false lets the touch through.
  m_TipListener->onTouchBegan = [this](Touch* touch, Event*) {
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    const std::pair<NewbieGuideUI*, bool> tips[] = {{m_TeamTip.get(), m_TeamTipActive},
                                                    {m_LuckDrawTip.get(), m_LuckDrawTipActive},
                                                    {m_SpringTurnDayunTip.get(), m_SpringTurnDayunTipActive},
                                                    {m_BrightSummitTip.get(), m_BrightSummitTipActive}};
    for (const auto& [guide, active] : tips) {
      if (!active || guide == nullptr) continue;
      Node* box = guide->getTextBox();
      if (box == nullptr || !box->getBoundingBox().containsPoint(at)) return true;
    }
    return false;
  };
  m_TipListener->onTouchEnded = [this](Touch*, Event*) {
    hideTeamTip();
    hideLuckDrawTip();
    hideSpringTurnDayunTip();
    hideBrightSummitTip();
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_TipListener, this);
}

// ---- Entering and leaving -----------------------------------------------------------------------

void MainScene::registerHandlers() {
  // The handlers test isSceneRunning because a message may arrive while the hub is not the running
  // scene.
  registerMsgHandle(MessageHandle(ResAttbuteUpMessage::_ID, [this](Message*) { if (isSceneRunning()) refreshData(); }, kHandlerKeys[0]));
  registerMsgHandle(MessageHandle(ResAttbuteMessage::_ID, [this](Message*) { if (isSceneRunning()) refreshData(); }, kHandlerKeys[1]));
  if (MessageReciver::Reciver != nullptr) {
    registerMsgCodeHandle(MessageCodeHandle(3001, [this] {
      if (!isSceneRunning()) return;
      refreshData();
      checkLevelGift();
    }, kUpgradeKey));
  }
  registerMsgHandle(MessageHandle(ResGangInfoMessage::_ID, [this](Message*) { if (isSceneRunning()) refreshData(); }, kHandlerKeys[2]));
  registerMsgHandle(MessageHandle(ResEnterListMessage::_ID, [this](Message*) { if (isSceneRunning()) refreshData(); }, kHandlerKeys[3]));
  // The tips for activities 10013 and 10009 are tried here and not in showNewbieTips, since they
  // depend on which activities are running. The refresh also updates the activity signs on the
  // mine and team copy buttons.
  registerMsgHandle(MessageHandle(ResAllActivityMessage::_ID, [this](Message*) {
    log("maingetAllActivity");
    if (m_BottomBar != nullptr) m_BottomBar->RefreshTip();
    showActivityNewbieTips();
    refreshData();
  }, kHandlerKeys[4]));
}

void MainScene::removeHandlers() {
  removeMsgCodeHandle(kUpgradeKey);
  for (const char* key : kHandlerKeys) removeMsgHandle(key);
}

// The handlers are registered before the requests go out, so that no answer is missed. The first
// refreshData draws from what is already known; the answers refine it later.
void MainScene::onEnter() {
  SceneBase::onEnter();
  page_views::enter(kPage, {"任务页", "武功页", "背包页", "装备页", "战斗页"});
  std::weak_ptr<const char> alive = getAliveToken();
  // The callback is static and can outlast this scene, so it carries the alive token; onExit
  // clears it as well.
  EquipManager::showSmeltGuideUI = [this, alive] {
    if (!alive.expired()) showSmeltNewbieTips();
  };
  BattleManager::getInstance()->startBattle();
  registerHandlers();
  showNewbieTips();
  refreshData();
  checkLevelGift();

  auto list = std::make_unique<ReqActivityListMessage>();
  list->version = ActivityManager::getActivityVersion();
  SocketThread::getInstance()->sendOrDestroy(std::move(list), false);
  // Guild data is requested for members only, and the enter list just from the sect's open level
  // on.
  if (inGuild()) {
    send<ReqGnagBeanMessage>();
    const int sectLevel = featureOpenLevel(FEATURE_FAMOUS_SECT);
    if (sectLevel >= 0 && playerLevel() >= sectLevel) send<ReqEnterListMessage>();
  }
  installTipListener();
}

void MainScene::onExit() {
  page_views::leave(kPage);
  TextureCache::getInstance()->removeTextureForKey(kLeaveTexture);
  // The listener is dropped and the pointer cleared, because the next onEnter installs a new one;
  // keeping the old one would leave two reacting to each touch.
  if (m_TipListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_TipListener);
    m_TipListener = nullptr;
  }
  SceneBase::onExit();
  removeHandlers();
  EquipManager::showSmeltGuideUI = nullptr;
}
