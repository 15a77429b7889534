/*
 * Shows the goods of one activity as a three-column scrolling grid and sends the purchases. init
 * takes the offered ids from the table in GlobalData and asks the server for the offer; the answer
 * reaches showOffer through the pending request or, once the page has been entered, through a
 * handler. showOffer replaces m_Goods and calls resfresh, which sizes the content and leaves it to
 * fillItems to build just the cells near the visible stretch. Taps come back as indexes into
 * m_Goods and are turned into goods ids before buying or showing details.
 */
#include "shop/ActityShopPage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigRecords.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kGoodsHandler = "ResActivityGoodsMessage";
const char* const kOneGoodsHandler = "ResOneActivityGoodsMessage";
const char* const kSuccessHandler = "onActityShopSuccess";


// Must stay the height of the cells getOneItem makes: resfresh and fillItems work out the row step
// from it, while fillItems places cells by their own size.
constexpr float kItemHeight = 293.0f;

}  // namespace

ActityShopPage* ActityShopPage::create() { return createWithInit<ActityShopPage>(); }

// An id counts as offered only if init collected it and its row still belongs to ACTIVITY. The
// table owns the returned row, so use the pointer at once and do not store it.
const ActivityShopInfo* ActityShopPage::entry(int32_t id) const {
  if (std::find(m_Offer.begin(), m_Offer.end(), id) == m_Offer.end()) return nullptr;
  for (const auto& info : GlobalData::getInstance()->m_ActivityShopGoods) {
    if (info != nullptr && info->id == id && info->activity_id == ACTIVITY) return info.get();
  }
  return nullptr;
}

bool ActityShopPage::init() {
  if (!TabLayer::init()) return false;
  for (const auto& info : GlobalData::getInstance()->m_ActivityShopGoods) {
    if (info != nullptr && info->activity_id == ACTIVITY) m_Offer.push_back(info->id);
  }
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  // 353 points are left to the rest of the screen. A screen 1280 high gives h = 927 and so a scale
  // of 1.
  const float h = std::floor(static_cast<float>(GlobalData::ScreenHeight) - 353.0f);
  if (!buildBoard(width, h, h / 927.0f)) return false;
  // Built with the market scene whatever its first tab: the offer is asked for even while hidden.
  auto request = std::make_unique<ReqOpenActivityShopMessage>();
  request->shopType = 1;
  // An offer that comes before the page is on screen (and listens) is drawn all the same.
  m_Open.send(std::move(request), AwaitedAnswer().answer(ResActivityGoodsMessage::_ID),
              [this](PendingRequest::Outcome outcome, Message* answer) {
                if (outcome == PendingRequest::Outcome::Answered && !isRunning()) showOffer(answer);
              });
  return true;
}

void ActityShopPage::resfresh() {
  if (m_Content == nullptr) return;
  m_Content->removeAllChildren();
  m_Built.clear();
  // Rounds up to whole rows: 7 goods give 9 / 3 = 3 rows, and none give 0.
  const int rows = (static_cast<int>(m_Goods.size()) + 2) / 3;
  // Rows are 305 apart in the content's height but placed a step of 17 s + 293 (310 at s = 1)
  // apart: past a few rows the last ones would hang below the content, out of reach. The content
  // grows to hold them, with the 10-point margin of the top below the last row too.
  const float step = 17.0f * m_Scale + kItemHeight;
  float height = static_cast<float>(rows) * 305.0f + 34.0f;
  // At scale 1, 3 rows take 949 from the line above against 933 here, so the first wins; 7 rows
  // take 2169 against 2173, and this one does.
  if (rows > 0) height = std::max(height, 10.0f + static_cast<float>(rows - 1) * step + kItemHeight + 10.0f);
  // fillItems reads this height, so it is set before the scroll view is changed, which may already
  // report a scroll.
  m_GridHeight = height;
  const float width = m_Content->getContentSize().width;
  m_ScrollView->setDelegate(this);
  m_ScrollView->setContainerSize(Size(width, height));
  // Brings the top of the content to the top of the view: a view of 900 over a content of 949
  // gives an offset of -49.
  m_ScrollView->setContentOffset(Vec2(0, m_ScrollView->getViewSize().height - height));
  fillItems();
}

void ActityShopPage::scrollViewDidScroll(ScrollView* view) {
  if (view == m_ScrollView) fillItems();
}

// Keeps the cells in the visible rows with a margin row on either side, removes the others and
// builds the missing ones. It can run on every scroll step, as cells already listed in m_Built are
// not made again.
void ActityShopPage::fillItems() {
  if (m_Content == nullptr || m_ScrollView == nullptr) return;
  const int count = static_cast<int>(m_Goods.size());
  const float itemHeight = kItemHeight;
  const float step = 17.0f * m_Scale + itemHeight;
  // The container's stretch in sight; row r's items hang from height - 10 - r * step.
  const float bottom = -m_ScrollView->getContentOffset().y;
  const float top = bottom + m_ScrollView->getViewSize().height;
  // With 20 goods at scale 1 the height is 2173 and the step 310. A view of 900 at the top sees
  // 1273 to 2173, which gives firstRow 0 after clamping and lastRow 3 + 1 = 4, so cells 0 to 14
  // are built.
  const int firstRow = std::max(0, static_cast<int>(std::floor((m_GridHeight - 10.0f - itemHeight - top) / step)) - 1);
  const int lastRow = static_cast<int>(std::ceil((m_GridHeight - 10.0f - bottom) / step)) + 1;
  const int first = firstRow * 3;
  // With no goods last is -1 and the building loop does not run.
  const int last = std::min(count - 1, lastRow * 3 + 2);
  std::vector<int> kept;
  for (int i : m_Built) {
    if (i >= first && i <= last) {
      kept.push_back(i);
    } else if (Node* item = getItem(i)) {
      item->removeFromParent();
    }
  }
  const float width = m_Content->getContentSize().width;
  for (int i = first; i <= last; ++i) {
    if (std::find(kept.begin(), kept.end(), i) != kept.end()) continue;
    Node* item = getOneItem(i);
    if (item == nullptr) continue;
    const Size size = item->getContentSize();
    // The remainder picks the column, -1, 0 or 1 from the middle, and the quotient the row: cell 5
    // goes to the right column of the second row.
    item->setPosition(Vec2(width / 2.0f + static_cast<float>(i % 3 - 1) * (size.width + 54.0f),
                           std::floor(m_GridHeight - 10.0f - static_cast<float>(i / 3) * (17.0f * m_Scale + size.height))));
    m_Content->addChild(item);
    kept.push_back(i);
  }
  m_Built = std::move(kept);
}

// The count and price come from the server's goods, the name and picture from the table. Goods
// without an offered table row still get a cell, with an empty name and no picture.
Node* ActityShopPage::getOneItem(int i) {
  const Goods& goods = m_Goods[static_cast<size_t>(i)];
  const ActivityShopInfo* e = entry(goods.goodsId);
  Node* item = makeItem(Size(182, kItemHeight), i, "imgEquipBg1.png");
  const Color4B brown(68, 31, 14, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, e != nullptr ? e->name : std::string(), brown, 22, Vec2(0.5f, 0.5f), Vec2(91, 265), item);
  if (e != nullptr) NodeTool::addSprite(std::to_string(e->icon) + ".png", Vec2(0.5f, 0.5f), Vec2(91, 187), item);
  NodeTool::addLabel(NodeTool::kSystemFont, "剩余：" + std::to_string(goods.remaining), brown, 22, Vec2(0.5f, 0.5f), Vec2(91, 110), item);
  if (Sprite* coin = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(1.0f, 0.5f), Vec2(82, 77), item)) coin->setScale(0.8f);
  NodeTool::addLabel(NodeTool::kSystemFont, "×" + std::to_string(goods.price), Color4B(215, 46, 13, 255), 22, Vec2(0, 0.5f),
                     Vec2(82, 77), item);
  return item;
}

void ActityShopPage::onItemBuy(int i) {
  if (i < 0 || static_cast<size_t>(i) >= m_Goods.size()) return;
  const Goods goods = m_Goods[static_cast<size_t>(i)];
  // Refused here because a price of 0 or less would pass the balance check in onBuy.
  if (goods.price <= 0) {
    MessageTip::ShowNotice("价格未知");
    return;
  }
  onBuy(goods.goodsId, goods.price);
}

void ActityShopPage::onItemDetail(int i) {
  if (i < 0 || static_cast<size_t>(i) >= m_Goods.size()) return;
  showDetail(m_Goods[static_cast<size_t>(i)].goodsId);
}

void ActityShopPage::onBuy(int32_t entryId, int32_t price) {
  if (entry(entryId) == nullptr) return;
  // Without a current player the balance counts as 0, so a positive price is refused.
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // The check uses the price the server gave for this goods.
  if ((player != nullptr ? player->values[1] : 0) < price) {
    MessageTip::ShowNotice("元宝不足");
    return;
  }
  auto request = std::make_unique<ReqBuyActivityGoodsMessage>();
  request->shopType = 1;
  request->goodsId = entryId;
  // m_Goods is not touched here; the remaining count changes when the server sends new goods data.
  m_Buy.send(std::move(request), AwaitedAnswer().success(SUCCESS_CODE));
}

void ActityShopPage::showDetail(int32_t entryId) {
  const ActivityShopInfo* e = entry(entryId);
  if (e == nullptr) return;
  SoundHelper::playBtnEffect();
  MessageUI::Show(e->des, "确认", MESSAGEUI_OK);
}

void ActityShopPage::onEnter() {
  GoodsGridPage::onEnter();
  m_Handlers.add(MessageHandle(ResActivityGoodsMessage::_ID, [this](Message* message) { showOffer(message); }, kGoodsHandler));
  // Updates the matching goods in place. An id that is not listed changes nothing, but the grid is
  // rebuilt either way and scrolls back to its top.
  m_Handlers.add(MessageHandle(ResOneActivityGoodsMessage::_ID, [this](Message* message) {
    const ActivityGoods* record = static_cast<ResOneActivityGoodsMessage*>(message)->goods.get();
    if (record == nullptr) return;
    for (Goods& goods : m_Goods) {
      if (goods.goodsId != record->goodsId) continue;
      goods.remaining = record->remaining;
      goods.price = record->price;
    }
    resfresh();
  }, kOneGoodsHandler));
  // Other purchases are confirmed by the same message, BuyDragonUI's among them, so the tag
  // decides whether this notice is due.
  m_Handlers.add(MessageHandle(ResSucceedMessage::_ID, [](Message* message) {
    if (static_cast<ResSucceedMessage*>(message)->tag != SUCCESS_CODE) return;
    MessageTip::ShowNotice("购买特惠商城道具成功");
  }, kSuccessHandler));
}

// The cast is unchecked, so callers must pass a ResActivityGoodsMessage. Its list replaces the old
// one whole; an empty list leaves an empty grid.
void ActityShopPage::showOffer(const Message* message) {
  m_Goods.clear();
  // A single record is an offer of one goods like any other.
  for (const auto& goods : static_cast<const ResActivityGoodsMessage*>(message)->goods) {
    if (goods != nullptr) m_Goods.push_back(Goods{goods->goodsId, goods->remaining, goods->price});
  }
  resfresh();
}

// The handlers capture this page, so they must not outlast its time on screen. The goods stay for
// the next onEnter.
void ActityShopPage::onExit() {
  m_Handlers.removeAll();
  GoodsGridPage::onExit();
}
