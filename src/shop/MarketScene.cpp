/*
 * Holds the market scene's four pages, its tab bar and the header with the player's gold and
 * silver. init() builds all the pages at once and parks the hidden ones off screen; choosing a tab
 * only moves pages and switches their active flag, which pages such as the market one test before
 * reacting to messages. Tabs are numbered from 1 in m_Tab and from 0 in the tab bar. The header's
 * amounts are read from the player at the start and again on each attribute message.
 */
#include "shop/MarketScene.h"

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "hub/model/ActivityManager.h"
#include "net/MessageHandle.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "shop/ActityShopPage.h"
#include "shop/BuyDragonUI.h"
#include "shop/MarketLayer.h"
#include "shop/MoneyTreeLayer.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/TabUIBar.h"

using namespace platform;

namespace {

const char* const kAttrHandler = "MarketSceneAttrMsg";
const Color4B kHeaderText(255, 214, 150, 255);

}  // namespace

MarketScene* MarketScene::create(int tab) { return createWithInit<MarketScene>(tab); }

// Returns false only when the base scene fails; a page or bar that cannot be created is left null,
// and the later code checks for that.
bool MarketScene::init(int tab) {
  if (!SceneBase::init()) return false;
  // Comes before the widgets are built so that the sheet's frames are already in the cache when
  // they are asked for by name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET, TEXTURE);
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);

  NodeTool::addLayerColor(Color4B(253, 241, 228, 255), width, height, Vec2(0, 0), this);
  SceneTitleBar::create(this, "txtMarketTop.png");

  m_TabBar = TabUIBar::create(this, Size(169, 68), "btnGoodsChecked1.png", "btnGoodsNotChecked1.png", "交易市场",
                              "摇钱树", "龙魂宝店", "特惠商城", nullptr);
  if (m_TabBar != nullptr) {
    m_TabBar->setPosition(Vec2(0, height - static_cast<float>(TabUIBar::Height) - static_cast<float>(SceneTitleBar::Height)));
    addChild(m_TabBar, 10);
    // Index 3 is the fourth tab. Without the activity just its button is hidden; the page behind
    // it is still created below.
    if (ControlButton* special = m_TabBar->getButton(3)) {
      special->setVisible(ActivityManager::getActivity(SPECIAL_OFFER_ACTIVITY) != nullptr);
    }
  }

  // Every page is built whatever the first tab: the hidden ones run their timers and requests too.
  m_MarketLayer = MarketLayer::create();
  if (m_MarketLayer != nullptr) {
    // The market page starts out active and in place whatever `tab` is; the switch at the end of
    // init() corrects this for another first tab.
    m_MarketLayer->setActivited(true);
    m_MarketLayer->setPosition(Vec2(0, PAGE_Y));
    addChild(m_MarketLayer);
  }
  m_MoneyTreeLayer = MoneyTreeLayer::create();
  if (m_MoneyTreeLayer != nullptr) {
    m_MoneyTreeLayer->setActivited(false);
    // Parked one screen width to the right. The next two pages are parked a screen height above
    // their shown place instead, matching the two ways refreshCurLayer() moves pages.
    m_MoneyTreeLayer->setPosition(Vec2(width, PAGE_Y));
    addChild(m_MoneyTreeLayer);
  }
  m_DragonLayer = BuyDragonUI::create();
  if (m_DragonLayer != nullptr) {
    m_DragonLayer->setActivited(false);
    m_DragonLayer->setPositionY(height + PAGE_Y);
    addChild(m_DragonLayer);
  }
  m_SpecialOfferLayer = ActityShopPage::create();
  if (m_SpecialOfferLayer != nullptr) {
    m_SpecialOfferLayer->setActivited(false);
    m_SpecialOfferLayer->setPositionY(height + PAGE_Y);
    addChild(m_SpecialOfferLayer);
  }

  if (SceneBottomBar* bar = SceneBottomBar::create(10)) {
    bar->setPosition(Vec2(0, 0));
    addChild(bar, 10);
    m_BottomBar = bar;
  }
  addHeader();
  // Has to follow addHeader(), which creates the two labels that this fills.
  refreshData();

  m_Tab = tab;
  // The bar counts from 0, so tab 1 is index 0; onTabSelected() adds the 1 back.
  if (m_TabBar != nullptr) m_TabBar->SetCurrentIndex(tab - 1);
  // The pages were just laid out for the market tab, so only another first tab needs them moved.
  if (tab != TAB_MARKET) refreshCurLayer();
  return true;
}

// If the strip cannot be made, both labels stay null and refreshData() skips them.
void MarketScene::addHeader() {
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  Scale9Sprite* strip = NodeTool::addScale9Sprite("imgBg33.png", Rect(19, 19, 1, 1), Size(width, 55), Vec2(0, 0),
                                                  Vec2(0, height - 243), this);
  if (strip == nullptr) return;
  const float middle = 55.0f / 2.0f;
  const int64_t vip = PlayerManager::getAttribute(AttributeId::VipLevel);
  // Level 0 shows no plate. The level picks the picture, so 3 gives "fontvip3.png". It is read
  // only here, so a level gained while the scene is open does not change the plate.
  if (vip != 0) {
    if (Sprite* plate = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(140, middle), strip)) {
      const Size size = plate->getContentSize();
      NodeTool::addSprite("fontvip" + std::to_string(vip) + ".png", Vec2(0.5f, 0.5f),
                          Vec2(size.width / 2.0f, size.height / 2.0f), plate);
    }
  }
  // The text starts 10 units after the icon: an icon 40 wide puts the label at x = 50, a missing
  // one at 10. The "0" is a placeholder until refreshData() runs.
  auto group = [strip, middle](const char* name, float x, const char* picture) -> Label* {
    Node* box = NodeTool::addNode(Size(172, 41), Vec2(0, 0.5f), Vec2(x, middle), strip);
    if (box == nullptr) return nullptr;
    box->setName(name);
    float labelX = 10.0f;
    if (Sprite* icon = NodeTool::addSprite(picture, Vec2(0, 0.5f), Vec2(0, 20.5f), box)) {
      labelX += icon->getContentSize().width;
    }
    return NodeTool::addLabel(NodeTool::kSystemFont, "0", kHeaderText, 24, Vec2(0, 0.5f), Vec2(labelX, 20.5f), box);
  };
  m_GoldLabel = group("yuanbaocontent", 540, "imgMainSceneGoldIngot.png");
  m_SilverLabel = group("yinliangcontent", 320, "imgMainSceneSilverIngot.png");
}

bool MarketScene::onTabSelected(int index) {
  m_Tab = index + 1;
  refreshCurLayer();
  return true;
}

// Each case sets the place and active flag of all four pages, so the result does not depend on
// which tab was shown before. A new page must be added to each case. An unknown tab number moves
// nothing.
void MarketScene::refreshCurLayer() {
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  // A full screen height above the shown place, and so off the screen.
  const float below = static_cast<float>(GlobalData::ScreenHeight) + PAGE_Y;
  auto side = [](TabLayer* page, bool active, float x) {
    if (page == nullptr) return;
    page->setActivited(active);
    page->setPositionX(x);
  };
  auto upDown = [](TabLayer* page, bool active, float y) {
    if (page == nullptr) return;
    page->setActivited(active);
    page->setPositionY(y);
  };
  switch (m_Tab) {
    case TAB_MARKET:
      side(m_MarketLayer, true, 0);
      side(m_MoneyTreeLayer, false, width);
      upDown(m_DragonLayer, false, below);
      upDown(m_SpecialOfferLayer, false, below);
      break;
    case TAB_MONEY_TREE:
      side(m_MoneyTreeLayer, true, 0);
      side(m_MarketLayer, false, width);
      upDown(m_DragonLayer, false, below);
      upDown(m_SpecialOfferLayer, false, below);
      break;
    case TAB_DRAGON:
      upDown(m_DragonLayer, true, PAGE_Y);
      side(m_MarketLayer, false, width);
      side(m_MoneyTreeLayer, false, width);
      upDown(m_SpecialOfferLayer, false, below);
      break;
    case TAB_SPECIAL_OFFER:
      upDown(m_SpecialOfferLayer, true, PAGE_Y);
      upDown(m_DragonLayer, false, below);
      side(m_MarketLayer, false, width);
      side(m_MoneyTreeLayer, false, width);
      break;
    default:
      break;
  }
}

// Index 1 is gold and index 0 is silver. Without a current player both labels show 0.
void MarketScene::refreshData() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (m_GoldLabel != nullptr) m_GoldLabel->setString(std::to_string(player != nullptr ? player->values[1] : 0));
  if (m_SilverLabel != nullptr) m_SilverLabel->setString(std::to_string(player != nullptr ? player->values[0] : 0));
}

// Keeps the header current from here on, whichever tab is open. The handler is registered under
// the name that onExit() removes it by.
void MarketScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  // On the scene's own receiver: the entry goes with the scene.
  registerMsgHandle(MessageHandle(ResAttbuteMessage::_ID, [this](Message*) { refreshData(); }, kAttrHandler));
}

void MarketScene::onExit() {
  removeMsgHandle(std::string(kAttrHandler));
  // Drops the cache's hold on the texture that init() loaded along with the sheet.
  TextureCache::getInstance()->removeTextureForKey(TEXTURE);
  SceneBase::onExit();
}
