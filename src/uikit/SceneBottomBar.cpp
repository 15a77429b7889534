/*
 * Builds a strip of six buttons, switches scenes when they are pressed, and keeps their badges in
 * step with the stores. On entry the bar places the selection mark, refreshes the badges, installs
 * its store hooks and registers a handler with the current message receiver; on exit it undoes the
 * last two. A press goes through onButton, which asks the Switchboard for the next scene and hands
 * it to changeScene. A file-wide owner pointer settles which bar may clear the hooks when two bars
 * overlap during a scene change.
 */
#include "uikit/SceneBottomBar.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "character/model/SkillManager.h"
#include "core/FeatureTable.h"
#include "core/GlobalData.h"
#include "hub/model/ActivityManager.h"
#include "hub/model/TaskManager.h"
#include "inventory/model/EquipManager.h"
#include "net/MessageReciver.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/engine/Transition.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/SceneBase.h"
#include "uikit/SoundHelper.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

struct ButtonSpec {
  int tag;
  const char* frame;
  float x;
};
// The array position is the index used by getButton, onButton and setCurrentIndex, so reordering
// rows changes what each button does. Go by the index, not the picture name: row 4 shows
// btnGoodsAliance.png and opens the kung-fu scene.
const ButtonSpec kButtons[6] = {{10, "btnGoodsHomePage.png", 7.0f},  {20, "btnGoodsFight.png", 130.0f},
                                {30, "btnGoodsEquipment.png", 246.0f}, {40, "btnGoodsBackpack.png", 363.0f},
                                {50, "btnGoodsAliance.png", 479.0f},   {60, "btnGoodsTask.png", 596.0f}};
constexpr float kButtonY = 101.0f;
constexpr float kSelectStep = 119.0f;
constexpr int kQiInjectedTag = 59;
constexpr int kKongfuFeature = 1;

// The bar that holds the stores' badge hooks now; only it may take them off again.
SceneBottomBar* s_hookOwner = nullptr;

// Brings the badge to the wanted state and does nothing when it is already there, so repeated
// refreshes neither stack badges nor rebuild one. `make` runs only when a badge is missing, and
// may return null, which leaves the button bare.
void setBadge(Node* button, bool show, const std::function<Node*()>& make, const Vec2& at) {
  if (button == nullptr) return;
  Node* badge = button->getChildByTag(SceneBottomBar::BADGE_TAG);
  if (show && badge == nullptr) {
    if (Node* made = make()) {
      made->setPosition(at);
      button->addChild(made, 0, SceneBottomBar::BADGE_TAG);
    }
  } else if (!show && badge != nullptr) {
    button->removeChild(badge, true);
  }
}

void changeScene(Scene* next) {
  if (next == nullptr) return;
  Director::getInstance()->replaceScene(TransitionFade::create(0.0f, next));
}

ScreenId runningScreen() { return SceneBase::screenIdOf(Director::getInstance()->getRunningScene()); }

}  // namespace

SceneBottomBar* SceneBottomBar::create(int index) { return createWithInit<SceneBottomBar>(index); }

SceneBottomBar::~SceneBottomBar() {
  // Only the pointer is reset here; taking the hooks off the stores is the work of onExit.
  if (s_hookOwner == this) s_hookOwner = nullptr;
}

bool SceneBottomBar::init(int index) {
  if (!Layer::init()) return false;
  m_CurrentIndex = index;
  const auto width = static_cast<float>(GlobalData::ScreenWidth);
  setContentSize(Size(width, HEIGHT));
  setName(NAME);
  setLocalZOrder(Z_ORDER);
  if (Node* bulletin = Switchboard::get().hub.marquee()) {
    // The extra reference keeps the marquee alive between leaving its old parent and joining this
    // bar. Passing false leaves its actions and timers in place across the move.
    bulletin->retain();
    bulletin->removeFromParentAndCleanup(false);
    addChild(bulletin);
    bulletin->release();
  }
  Sprite* strip = Sprite::createWithSpriteFrameName("imgGoodsBtnBg.png");
  if (strip == nullptr) return true;  // no art: a bar without buttons
  strip->setAnchorPoint(Vec2(0.5f, 0.0f));
  strip->setPosition(Vec2(width / 2, 0.0f));
  addChild(strip, 0, STRIP_TAG);
  m_SelectSprite = Sprite::createWithSpriteFrameName("imgBottomSel.png");
  if (m_SelectSprite != nullptr) {
    m_SelectSprite->setAnchorPoint(Vec2(0.0f, 0.0f));
    strip->addChild(m_SelectSprite);
  }
  for (int i = 0; i < 6; ++i) {
    CustomButton* button = CustomButton::createWithSprite(kButtons[i].frame, Vec2(0.0f, 1.0f));
    // A button that could not be made leaves its member pointer null; getButton then returns null
    // for that index, and setBadge accepts that.
    if (button == nullptr) continue;
    button->setPosition(Vec2(kButtons[i].x, kButtonY));
    button->m_Callback = [this, i, button] { onButton(i, button); };
    strip->addChild(button, 0, kButtons[i].tag);
    if (i == 0) m_HomeButton = button;
    if (i == 1) m_FightButton = button;
    if (i == 3) m_BackpackButton = button;
    if (i == 4) m_KongfuButton = button;
  }
  return true;
}

Node* SceneBottomBar::getStrip() const { return getChildByTag(STRIP_TAG); }

CustomButton* SceneBottomBar::getButton(int index) const {
  Node* strip = getStrip();
  // The range check comes before kButtons is read, so an index such as 6 or 10, valid for the bar
  // itself, yields null here.
  if (strip == nullptr || index < 0 || index > 5) return nullptr;
  return dynamic_cast<CustomButton*>(strip->getChildByTag(kButtons[index].tag));
}

void SceneBottomBar::setCurrentIndex(int index) {
  m_CurrentIndex = index;
  if (m_SelectSprite == nullptr) return;
  // Indexes from 6 up have no button, so the mark is hidden. Index 3 puts it at 3 * 119 = 357,
  // close to that button's x of 363.
  m_SelectSprite->setVisible(index < 6);
  m_SelectSprite->setPosition(Vec2(static_cast<float>(index) * kSelectStep, 0.0f));
}

void SceneBottomBar::RefreshTip() {
  // The fight badge depends only on activity 10036 and is settled before the backpack check below,
  // which can end the refresh early.
  setBadge(getButton(1), ActivityManager::getActivity(10036) != nullptr,
           [] {
             Sprite* sprite = Sprite::createWithSpriteFrameName("imgActivity1.png");
             if (sprite != nullptr) sprite->setScale(0.9f);
             return sprite;
           },
           Vec2(90.0f, -25.0f));
  Node* strip = getStrip();
  if (strip == nullptr || strip->getChildByTag(BACKPACK_TAG) == nullptr) return;
  // Wraps getEffect in a maker, so an effect is fetched only when setBadge really has to add one.
  auto effect = [](int kind) { return [kind]() -> Node* { return SpecialUse::getInstance()->getEffect(kind); }; };
  setBadge(getButton(3), EquipManager::HintFull, effect(2), Vec2(80.0f, -25.0f));
  setBadge(getButton(2), EquipManager::HintNew, effect(1), Vec2(80.0f, -25.0f));
  setBadge(getButton(5), TaskManager::IsShowTip, effect(3), Vec2(80.0f, -25.0f));
  // The new-skill badge goes when the kung-fu scene is opened, never here.
  if (GlobalData::HintNewSkill) setBadge(getButton(4), true, effect(1), Vec2(80.0f, -25.0f));
}

void SceneBottomBar::onEnter() {
  Layer::onEnter();
  setCurrentIndex(m_CurrentIndex);
  RefreshTip();
  // The latest bar to enter takes over the hooks by overwriting them. A bar with a negative index
  // leaves the current owner's hooks alone.
  if (m_CurrentIndex >= 0) {
    s_hookOwner = this;
    m_OwnsHooks = true;
    EquipManager::refreshTipBottom = [this] { RefreshTip(); };
    TaskManager::refreshTip = [this](bool, bool) { RefreshTip(); };
  }
  refreshQiBadge();
  // Remembered because the global receiver may have changed by the time this bar exits, and the
  // handler must come off the object it was put on.
  m_QiReceiver = MessageReciver::Reciver;
  if (auto* scene = dynamic_cast<SceneBase*>(m_QiReceiver)) m_QiReceiverAlive = scene->getAliveToken();
  if (m_QiReceiver != nullptr) {
    m_QiReceiver->registerMsgHandle(MessageHandle(
        ResSucceedMessage::_ID,
        [this](Message* message) {
          auto* succeed = dynamic_cast<ResSucceedMessage*>(message);
          if (succeed != nullptr && succeed->tag == kQiInjectedTag && getButton(4) != nullptr) {
            getButton(4)->removeChildByTag(BADGE_TAG, true);
          }
        },
        QI_HANDLER_KEY, false));
  }
}

void SceneBottomBar::onExit() {
  // The hooks and the handler capture this bar: none may outlive its time on screen.
  if (m_OwnsHooks && s_hookOwner == this) {
    EquipManager::refreshTipBottom = nullptr;
    TaskManager::refreshTip = nullptr;
    s_hookOwner = nullptr;
  }
  m_OwnsHooks = false;
  // The pointer is used only if its scene still lives or it is still the current receiver. The
  // second test serves a receiver that is no SceneBase: it gave no token, so the weak pointer
  // reads as expired.
  if (m_QiReceiver != nullptr && (!m_QiReceiverAlive.expired() || MessageReciver::Reciver == m_QiReceiver)) {
    m_QiReceiver->removeMsgHandle(QI_HANDLER_KEY);
  }
  m_QiReceiver = nullptr;
  m_QiReceiverAlive.reset();
  Layer::onExit();
}

void SceneBottomBar::refreshQiBadge() {
  CustomButton* kongfu = getButton(4);
  if (kongfu == nullptr) return;
  const int64_t qi = PlayerManager::getAttribute(103);
  Dictionary* row = SkillManager::getDanTianLevelBaseData(static_cast<int>(PlayerManager::getAttribute(104)));
  const String* maxair = row != nullptr ? row->valueForKey("maxair") : nullptr;
  // A missing level row or maxair entry counts as not full.
  const bool full = maxair != nullptr && qi == maxair->int64Value();
  setBadge(kongfu, full, [] { return Sprite::createWithSpriteFrameName("imgMainBoo.png"); }, Vec2(80.0f, -10.0f));
}

void SceneBottomBar::onButton(int index, CustomButton* button) {
  const ScreenId running = runningScreen();
  const int guideStep = button != nullptr ? button->m_GuideStep : 0;
  // Kung-fu leaves early because openKongfu has its own level gate and plays the click sound
  // itself; going on would play it twice.
  if (index == 4) {
    openKongfu();
    return;
  }
  SoundHelper::playBtnEffect();
  Switchboard& board = Switchboard::get();
  switch (index) {
    case 0:
      // The builder is called only when the target differs from the running screen, so pressing
      // the current tab gives the sound and nothing else.
      if (running != ScreenId::Hub) changeScene(board.hub.newHubScene(guideStep));
      break;
    case 1:
      if (running != ScreenId::Battle) changeScene(board.battle.newBattleScene(guideStep));
      break;
    case 2:
      if (running != ScreenId::Equip) changeScene(board.inventory.newEquipScene());
      break;
    case 3:
      if (running != ScreenId::Backpack) changeScene(board.inventory.newBackpackScene(false, guideStep));
      break;
    case 5:
      if (running != ScreenId::Task) changeScene(board.hub.newTaskScene());
      break;
    default:
      break;
  }
}

void SceneBottomBar::openKongfu() {
  SoundHelper::playBtnEffect();
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // No player counts as level 0, which passes only when the open level is 0. With an open level of
  // 10, level 9 gets the notice and level 10 goes on.
  const int level = player != nullptr ? player->level : 0;
  // Without its row the kung-fu feature counts as open.
  const int openLevel = std::max(featureOpenLevel(kKongfuFeature), 0);
  if (level < openLevel) {
    char text[64];
    GlobalData::mySprintf(text, "%d级开放", openLevel);
    MessageTip::ShowNotice(text);
    return;
  }
  if (runningScreen() == ScreenId::Kongfu) return;
  SceneBase* next = Switchboard::get().character.kongfuScene(false, -1);
  // Checked before any state changes, so a scene that could not be built leaves the new-skill hint
  // and the tip count as they were.
  if (next == nullptr) return;
  GlobalData::HintNewSkill = false;
  GlobalData* data = GlobalData::getInstance();
  // Counts the first opening from level 5 up, and saves it; later openings find a nonzero count
  // and skip this.
  if (data->m_NewbieTipCounts[2] == 0 && level > 4) {
    data->m_NewbieTipCounts[2] += 1;
    data->saveNewbieTipInfo(2);
  }
  changeScene(next);
}
