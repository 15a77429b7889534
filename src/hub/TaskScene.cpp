/*
 * Hosts the task pages together with a shared tab bar and currency strip. init builds the fixed
 * frame, and onTabSelected swaps one page at a time into m_CurLayer. refreshData fills the two
 * amounts from the current player at init, on entering, and whenever a handler registered in
 * onEnter fires. onExit removes those handlers again by the same keys.
 */
#include "hub/TaskScene.h"

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/TaskDailyLayer.h"
#include "hub/TaskRiversLayer.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PageViews.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabLayer.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {
const char* const kPage = "任务页";
const char* const kUpgradeKey = "TaskScenePlayerUpgrade";
// The two attribute handlers go by names of this scene's own: the hub's names are empty too, and
// an empty name would take the hub's entries off with these.
const char* const kAttributeKeys[] = {"TaskSceneAttributeUp", "TaskSceneAttribute"};
}  // namespace

const char* const TaskScene::kSheet = "Images/Images15.plist";
const char* const TaskScene::kTexture = "Images/Images15.pvr.ccz";

TaskScene* TaskScene::create() { return platform::createWithInit<TaskScene>(); }

bool TaskScene::init() {
  // Loaded before anything is built, so the sheet's frames can be found by name from the base init
  // onward.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!SceneBase::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);

  if (LayerColor* background = LayerColor::create(Color4B(253, 241, 228, 255), width, height)) addChild(background, -1);
  SceneTitleBar::create(this, "imgTaskText.png");
  const float titleHeight = static_cast<float>(SceneTitleBar::Height);

  // The caption order fixes the indexes 0 to 3 that onTabSelected handles; the closing nullptr
  // ends the list.
  m_TabBar = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "日常任务", "成长任务",
                              "江湖任务", "江湖奇遇", nullptr);
  if (m_TabBar != nullptr) {
    m_TabBar->setPosition(Vec2(0, height - 181.0f));
    addChild(m_TabBar, TAB_Z_ORDER);
  }

  // Scales heights to the screen: at a height of 1280, 1280 - 201 = 1079, so f is 1 and the
  // strip's top sits at 955 + 110 = 1065.
  const float f = (height - titleHeight - 201.0f) / (1079.0f - titleHeight);
  if (Sprite* strip = Sprite::createWithSpriteFrameName("imgMineBar1.png")) {
    strip->setScale(0.8f);
    // The content size ignores the node's scale, so the drawn size is worked out here. Icons and
    // amounts go on the holder, not on the strip, and so escape its 0.8 scale.
    const Size size(strip->getContentSize().width * 0.8f, strip->getContentSize().height * 0.8f);
    Node* holder = NodeTool::addNode(size, Vec2(0.5f, 1.0f), Vec2(width / 2.0f, 955.0f * f + 110.0f), nullptr);
    addChild(holder, TAB_Z_ORDER);
    strip->setAnchorPoint(Vec2(0, 0));
    holder->addChild(strip);
    const float y = size.height / 2.0f + 5.0f;
    for (float x : {310.0f, 520.0f}) {
      NodeTool::addScale9Sprite("dragon2.png", Rect(70, 10, 73, 11), Size(150, 35), Vec2(0, 0.5f), Vec2(x, y), holder);
    }
    const Color4B white(255, 255, 255, 255);
    // The label's place depends on the icon's width, so it is made only together with the icon;
    // refreshData skips a label left null. The gold ingot below works the same way.
    if (Sprite* silver = NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(310, y), holder)) {
      m_SilverLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0", white, 24, Vec2(0, 0.5f),
                                         Vec2(310 + silver->getContentSize().width + 18.0f, y), holder);
    }
    if (Sprite* ingot = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0.5f, 0.5f), Vec2(520, y), holder)) {
      m_IngotLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0", white, 24, Vec2(0, 0.5f),
                                        Vec2(520 + ingot->getContentSize().width + 20.0f, y), holder);
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "每日凌晨4点刷新任务", Color4B(44, 10, 3, 255), 24, Vec2(0, 0.5f), Vec2(20, y), holder);
  }

  m_BottomBar = SceneBottomBar::create(5);
  if (m_BottomBar != nullptr) addChild(m_BottomBar, SceneBottomBar::Z_ORDER);
  refreshData();
  return true;
}

bool TaskScene::onTabSelected(int index) {
  TabLayer* page = nullptr;
  switch (index) {
    // Daily tasks pass 1 and growth tasks 0, the reverse of their tab indexes.
    case 0: page = TaskDailyLayer::create(1); break;
    case 1: page = TaskDailyLayer::create(0); break;
    case 2: page = TaskRiversLayer::create(); break;
    default:
      MessageTip::Show("暂未开放,敬请期待", MessageTip::NOTICE_COLOR, 1.0f);
      return false;
  }
  // The old page is still in place here, so a failed creation leaves it showing.
  if (page == nullptr) return false;
  m_PrevLayer = m_CurLayer;
  m_CurLayer = page;
  addChild(page);
  page->setActivited(true);
  // The new page is already added and activated when the old one goes. The pointer is cleared
  // because removal may free the page. On the first selection there is no old page to remove.
  if (m_PrevLayer != nullptr) {
    m_PrevLayer->removeFromParent();
    m_PrevLayer = nullptr;
  }
  return true;
}

// Without a current player both amounts read 0.
void TaskScene::refreshData() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (m_SilverLabel != nullptr) m_SilverLabel->setString(std::to_string(player != nullptr ? player->values[0] : 0));
  if (m_IngotLabel != nullptr) m_IngotLabel->setString(std::to_string(player != nullptr ? player->values[1] : 0));
}

void TaskScene::onEnter() {
  SceneBase::onEnter();
  page_views::enter(kPage, {}, {"武功页", "背包页", "装备页", "战斗页", "主页"});
  registerMsgHandle(MessageHandle(ResAttbuteUpMessage::_ID, [this](Message*) { refreshData(); }, kAttributeKeys[0]));
  registerMsgHandle(MessageHandle(ResAttbuteMessage::_ID, [this](Message*) { refreshData(); }, kAttributeKeys[1]));
  registerMsgCodeHandle(MessageCodeHandle(3001, [this] { refreshData(); }, kUpgradeKey));
  // Catches changes made between init and the registrations above.
  refreshData();
}

void TaskScene::onExit() {
  removeMsgCodeHandle(kUpgradeKey);
  // The keys must be those used in onEnter, or the handlers would stay registered with a `this`
  // that may be gone.
  for (const char* key : kAttributeKeys) removeMsgHandle(key);
  SceneBase::onExit();
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  page_views::leave(kPage);
}
