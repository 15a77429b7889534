/*
 * Shows the held ores as a scrolling grid and hands the tapped one to a callback. init builds the
 * panel, the scroll view and a touch listener, and refresh fills the grid from the backpack, both
 * at the end of init and on entering. Cells and the stored item ids share one index, carried in
 * the cell's tag, and onTouchEnded uses it to get from a touched cell back to an item.
 */
#include "events/ChoiceMaterial.h"

#include <algorithm>
#include <cmath>

#include "core/ConfigTable.h"
#include "events/MineText.h"
#include "inventory/model/PropsManager.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BackpackMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

std::vector<ItemInfo*> ChoiceMaterial::heldOres() {
  std::vector<ItemInfo*> ores = PropsManager::getItemInfos(
      [](const ItemInfo* item) { return item != nullptr && configInt(PropsManager::getBaseData(item->configId), "effect") == ORE_EFFECT; });
  // The stable sort leaves stacks of the same config id in the order the backpack gave them, so
  // the grid does not shuffle between refreshes.
  std::stable_sort(ores.begin(), ores.end(), [](const ItemInfo* a, const ItemInfo* b) { return a->configId > b->configId; });
  return ores;
}

ChoiceMaterial* ChoiceMaterial::create() { return createWithInit<ChoiceMaterial>(); }

Node* ChoiceMaterial::getBackground() { return mine::board("imgPopupBoard2.png", 628, 685); }

Node* ChoiceMaterial::getTitle() { return Sprite::createWithSpriteFrameName("choicemarket.png"); }

bool ChoiceMaterial::init() {
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(538, 518), Vec2(0, 0), Vec2(47, 64), nullptr);
  // From here on a widget that cannot be made ends the build but not the popup: it still opens,
  // without a list, and m_Built stays false so onEnter leaves the grid alone.
  if (panel == nullptr) return true;
  addChild(panel, true);
  m_Container = Layer::create();
  if (m_Container == nullptr) return true;
  m_Container->setContentSize(Size(500, 460));
  m_ScrollView = ScrollView::create(Size(500, 480), m_Container);
  if (m_ScrollView == nullptr) return true;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_ScrollView->setPosition(Vec2(269, 259));
  panel->addChild(m_ScrollView);
  auto* listener = EventListenerTouchOneByOne::create();
  // Touches are passed on, so that the scroll view can still drag while this listener watches for
  // taps.
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](Touch*, Event*) {
    m_Drag = Vec2(0, 0);
    // Returning true claims the touch; without it the moved and ended callbacks would not run.
    return true;
  };
  // Adds up signed deltas, so m_Drag is the net shift and not the path length: 30 points right and
  // 25 back leaves 5, which still counts as a tap.
  listener->onTouchMoved = [this](Touch* touch, Event*) { m_Drag = m_Drag + touch->getDelta(); };
  listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_Container);
  refresh();
  m_Built = true;
  return true;
}

void ChoiceMaterial::onEnter() {
  PopUI::onEnter();
  if (m_Built) refresh();
}

void ChoiceMaterial::refresh() {
  if (m_Container == nullptr || m_ScrollView == nullptr) return;
  // These pointers are used within this call only; what outlives it is the list of ids in m_Ores.
  const std::vector<ItemInfo*> ores = heldOres();
  m_Ores.clear();
  m_Container->removeAllChildren();
  const size_t n = ores.size();
  // (n + 3) / 4 rounds up to whole rows of 140. 5 ores need 2 rows, 280, and get the minimum of
  // 460; 13 ores need 4 rows and get 560.
  const float height = std::max(460.0f, static_cast<float>((n + 3) / 4) * 140.0f);
  m_Container->setContentSize(Size(500, height));
  // Holds the container's top edge at 460 in the view for any height, so the list starts at its
  // first row: a height of 560 gives an offset of -100.
  m_ScrollView->setContentOffset(Vec2(0, 460 - height));
  for (size_t k = 0; k < n; ++k) {
    const ItemInfo* ore = ores[k];
    // Stored before the cell is made, so that index k stays in step with the tag even when a cell
    // is skipped.
    m_Ores.push_back(ore->id);
    // Rows run downwards from the container's top. For k = 5 the column is 1 and the row is 1,
    // giving x 188 and y height - 200.
    Sprite* cell = NodeTool::addSprite("imgGoodBg5.png", Vec2(0.5f, 0.5f),
                                       Vec2(60 + static_cast<float>(k % 4) * 128, height - 60 - static_cast<float>(k / 4) * 140), m_Container);
    if (cell == nullptr) continue;
    cell->setTag(CELL_TAG_BASE + static_cast<int>(k));
    const Dictionary* row = PropsManager::getBaseData(ore->configId);
    if (row == nullptr) {
      messageBox("can not find prop:" + std::to_string(ore->configId), "");
      continue;
    }
    if (Sprite* icon = NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(58, 56), cell)) {
      icon->setTag(10);
      icon->setScale(0.9f);
    }
    if (Label* count = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(ore->count), Color4B(255, 255, 255, 255), 18, Vec2(0.5f, 0),
                                          Vec2(96, 8), cell)) {
      count->setTag(20);
    }
    if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), Color4B(57, 13, 4, 255), 18, Vec2(0.5f, 0.5f),
                                         Vec2(cell->getContentSize().width / 2, -12), cell)) {
      name->setTag(30);
    }
  }
}

void ChoiceMaterial::onTouchEnded(Touch* touch) {
  if (m_Drag.length() >= TAP_TRAVEL || !isVisible() || m_ScrollView == nullptr || m_Container == nullptr) return;
  const Vec2 inView = m_ScrollView->convertToNodeSpace(touch->getLocation());
  const Size view = m_ScrollView->getViewSize();
  // The container reaches beyond the view, so without this test a touch outside the view could hit
  // an ore that is scrolled out of sight.
  if (!Rect(0, 0, view.width, view.height).containsPoint(inView)) return;
  // Cell boxes are in container coordinates, which move with the scrolling, so the touch is
  // converted a second time.
  const Vec2 inContainer = m_Container->convertToNodeSpace(touch->getLocation());
  for (size_t k = 0; k < m_Ores.size(); ++k) {
    Node* cell = m_Container->getChildByTag(CELL_TAG_BASE + static_cast<int>(k));
    if (cell == nullptr || !cell->getBoundingBox().containsPoint(inContainer)) continue;
    cell->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
    // Keeps the popup alive until this method ends, even if the callback releases it; closeLayer
    // still needs it.
    RefPtr<ChoiceMaterial> hold(this);
    // The item is looked up again by id, as the backpack may have changed since the grid was
    // built. If it is gone the callback is skipped, but the popup closes all the same.
    const ItemInfo* ore = PropsManager::getItemInfo(static_cast<long long>(m_Ores[k]));
    if (ore != nullptr && m_PickCallback) m_PickCallback(ore);
    closeLayer();
    return;
  }
}
