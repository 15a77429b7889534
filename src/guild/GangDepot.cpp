/*
 * Builds the depot popup from a contribution line, two tab buttons and two pages that share one
 * content node, and switches between the pages. init makes both pages up front and keeps them, so
 * a tab press changes only which one is active. Presses arrive in onBtnTouch, which goes by the
 * button's tag and hands tab changes to selectTab. Refresh rewrites the contribution line at the
 * end of init and whenever a caller asks.
 */
#include "guild/GangDepot.h"

#include "guild/GangMingmenUI.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "guild/GangShopUI.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {
const Color3B kSelected(255, 238, 137);
const Color3B kNormal(220, 120, 37);
}  // namespace

GangDepot* GangDepot::create() { return platform::createWithInit<GangDepot>(); }

Node* GangDepot::getBackground() { return centredBoard("imgPopupBoard1.png"); }
Node* GangDepot::getTitle() { return Sprite::createWithSpriteFrameName("gangWareTitle.png"); }

bool GangDepot::init() {
  if (!PopUI::init()) return false;
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(613, 700), Vec2(0.5f, 0.5f), Vec2(339, 449), m_Content);
  m_Shop = GangShopUI::create(this);
  m_Warehouse = GangMingmenUI::create(this);
  if (m_Shop == nullptr || m_Warehouse == nullptr) return false;
  m_Content->addChild(m_Shop);
  m_Content->addChild(m_Warehouse);
  // The tabs do not exist yet, so the start state is set on the pages directly; selectTab(true)
  // further down repeats it and brings the tabs in line.
  m_Shop->setActivited(true);
  m_Warehouse->setActivited(false);
  m_Contribution = NodeTool::addLabel(NodeTool::kTitleFont, "你的贡献值为:0", Color4B(112, 32, 26, 255), 30, Vec2(0.0f, 0.5f),
                                      Vec2(50, 830), m_Content);
  if (m_Contribution != nullptr) m_Contribution->setTag(CONTRIBUTION_TAG);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const struct {
    const char* title;
    int tag;
    float x;
  } tabs[] = {{"帮派商店", SHOP_TAB_TAG, 190}, {"仓 库", WAREHOUSE_TAB_TAG, 400}};
  for (const auto& tab : tabs) {
    ControlButton* button = gang_screens::addButton(m_Content, tab.title, "jmUpBtn02.png", Size(200, 64), Vec2(tab.x, 905), tab.tag,
                                                    28, this, handler);
    // A tab that could not be made leaves its member null, which selectTab checks for.
    if (button == nullptr) continue;
    // The DISABLED look doubles as the selected look, because selectTab disables the tab of the
    // open page.
    if (Scale9Sprite* selected = Scale9Sprite::createWithSpriteFrameName("jmUpBtn01.png", Rect(20, 20, 1, 1))) {
      button->setBackgroundSpriteForState(selected, Control::State::DISABLED);
    }
    button->setTitleColorForState(kNormal, Control::State::NORMAL);
    button->setTitleColorForState(kSelected, Control::State::DISABLED);
    if (Label* label = button->getTitleLabel()) {
      label->setTag(TAB_LABEL_TAG);
      label->enableOutline(Color4B(110, 0, 16, 255), 2);
    }
    (tab.tag == SHOP_TAB_TAG ? m_ShopTab : m_WarehouseTab) = button;
  }
  gang_screens::addButton(m_Content, "", "imgBtnClose1.png", Size(80, 80), Vec2(640, 1000), CLOSE_TAG, 20, this, handler);
  selectTab(true);
  Refresh();
  return true;
}

// Disabling the open page's tab marks it as selected and also stops a second press on it.
// selectTab(false), for example, enables the shop tab, disables the warehouse tab and leaves the
// warehouse page as the active one.
void GangDepot::selectTab(bool shop) {
  if (m_ShopTab != nullptr) m_ShopTab->setEnabled(!shop);
  if (m_WarehouseTab != nullptr) m_WarehouseTab->setEnabled(shop);
  if (m_Shop != nullptr) m_Shop->setActivited(shop);
  if (m_Warehouse != nullptr) m_Warehouse->setActivited(!shop);
}

void GangDepot::Refresh() {
  if (m_Contribution != nullptr) m_Contribution->setString("你的贡献值为:" + std::to_string(GangRights::myContribution()));
}

void GangDepot::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case SHOP_TAB_TAG:
      selectTab(true);
      break;
    case WAREHOUSE_TAB_TAG:
      selectTab(false);
      break;
    case CLOSE_TAG:
      closeLayer();
      break;
    default:
      break;
  }
}
