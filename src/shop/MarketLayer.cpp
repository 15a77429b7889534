/*
 * Shows the market store's goods as a grid of cells and turns taps into purchases, refreshes and
 * card payments. refresh() copies the store's list into m_Goods and rebuilds the cells; a button's
 * tag encodes its goods' index in that list, so the list and the cells must change together. A tap
 * is decoded from its tag and leads to buy() or showDetail(), and a purchase marks the copy and
 * drops the store's entry once its request is out. Server messages come back through handlers that
 * live from onEnter() to onExit() and mostly end in another refresh(). The countdown runs down
 * locally once a second between the server's updates and decides whether a refresh is free.
 */
#include "shop/MarketLayer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "battle/model/ExchangeManager.h"
#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/device/MobClickCpp.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "protocol/ShopMessages.h"
#include "shop/ChargeUI.h"
#include "shop/model/MarketManger.h"
#include "shop/MarketVipInfoAlert.h"
#include "shop/ShopClock.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/ImageTextMessageUI.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kBlueOutline(23, 57, 125, 255);
const Color4B kRedOutline(122, 23, 101, 255);
constexpr int kBuySuccessCode = 10301;
constexpr int kBuyAllMode = 12;
constexpr int kPaidRefreshMode = 11;

// Each entry is registered under its own name, and the tick key serves both schedule() and
// unschedule(), so the two must use the same constant.
const char* const kAttrHandler = "MarketLayerAttributeMsg";
const char* const kAttrUpHandler = "MarketLayerAttributeUpMsg";
const char* const kCodeHandler = "MarketLayerMsgCode";
const char* const kSellGoodsHandler = "MarketLayerSellGoodsMsg";
const char* const kBuySuccessHandler = "MarketLayerBuySuccessMsgCode";
const char* const kRefreshTimeHandler = "MarketLayerRefreshTimeMsg";
const char* const kTickKey = "MarketLayer.tickDown";


// A missing row or key reads as an empty string, which lets callers pass a lookup's result
// straight in without testing it first.
std::string text(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

// Same tolerance as text(): a missing row or key counts as 0. showDetail() leans on this when the
// VIP table has no row for the player's level.
int number(Dictionary* row, const char* key) {
  if (row == nullptr) return 0;
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->intValue() : 0;
}

// Gold sits at index 1 of the player's values and silver at index 0. Without a current player both
// read 0, so buy() then turns down goods that cost either currency.
int32_t gold() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[1] : 0;
}

int32_t silver() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->values[0] : 0;
}

// ExchangeManager describes SellGoods records, not the page's copies. Building one from the copy
// keeps the detail box working after buy() has removed the store's own entry. The sold flag has no
// counterpart and is dropped.
SellGoods toRecord(const MarketLayer::Goods& goods) {
  SellGoods record;
  record.slot = goods.slot;
  record.itemId = goods.itemId;
  record.priceType = goods.priceType;
  record.discount = goods.discount;
  record.price = goods.price;
  return record;
}

// Takes over the request and reports true when the socket's result is 0. The callers in this file
// ignore the result: a refresh or time request that fails simply leaves the page as it is.
bool sent(std::unique_ptr<Message> request) { return SocketThread::getInstance()->sendOrDestroy(std::move(request), false) == 0; }

// A block of goods' tags: a thousand cell tags, then a thousand picture tags.
constexpr int kTagBlockGoods = 1000;
// Works out to 2000 − 1000 + 1000 = 2000 tags per thousand goods.
constexpr int kTagBlock = MarketLayer::PICTURE_TAG_BASE - MarketLayer::CELL_TAG_BASE + kTagBlockGoods;

// The default value, None with index −1, is the answer for a tag that belongs to no goods.
struct TaggedGoods {
  enum Kind { None, Cell, Picture } kind = None;
  int index = -1;
};

// Inverse of goodsTag(). Tag 4002 has offset 3002, which is block 1, place 1002; a place of 1000
// or more means a picture, so this is the picture of goods 1 * 1000 + 2 = 1002. Tags under 1000,
// such as those of the buy-all and refresh buttons, give a negative offset and yield None, so new
// fixed tags must stay below CELL_TAG_BASE.
TaggedGoods goodsTagged(int tag) {
  const int offset = tag - MarketLayer::CELL_TAG_BASE;
  if (offset < 0) return {};
  const int block = offset / kTagBlock;
  const int place = offset % kTagBlock;
  const bool picture = place >= kTagBlockGoods;
  return {picture ? TaggedGoods::Picture : TaggedGoods::Cell, block * kTagBlockGoods + place % kTagBlockGoods};
}

// The division comes first and is meant to truncate: goods 1002 with base 1000 gives 1000 + 1 *
// 2000 + 2 = 3002, while goods 5 gives 1005. A change here must be matched in goodsTagged().
int goodsTag(int base, int i) { return base + i / kTagBlockGoods * kTagBlock + i % kTagBlockGoods; }

}  // namespace

MarketLayer* MarketLayer::create() { return createWithInit<MarketLayer>(); }

int MarketLayer::cellTag(int i) { return goodsTag(CELL_TAG_BASE, i); }

int MarketLayer::pictureTag(int i) { return goodsTag(PICTURE_TAG_BASE, i); }

// Zero counts as run out, in step with onBtnTouch(), which sends the free request when the
// countdown is below 1.
std::string MarketLayer::countdownText(int32_t seconds) {
  if (seconds <= 0) return "当前可免费刷新";
  return ShopWidgets::clockText(seconds) + "后免费刷新";
}

// A use record's count is returned as it stands, as the uses left; the VIP row's number matters
// only while there is no record. With medicine 5 and no records, pill 20003 gives 5 and pill 20012
// gives 15, since the group 20011 to 20014 starts ten higher.
int MarketLayer::pillUsesLeft(int32_t itemId, int medicine, const std::vector<const PropUseNum*>& uses) {
  if (itemId >= 20011 && itemId <= 20014) {
    // The four share one count.
    for (const PropUseNum* use : uses) {
      // The first record of any of the four ids answers for the whole group, even if it is not the
      // id asked for. Null entries are skipped.
      if (use != nullptr && use->itemId >= 20011 && use->itemId <= 20014) return use->useCount;
    }
    return medicine + 10;
  }
  for (const PropUseNum* use : uses) {
    if (use != nullptr && use->itemId == itemId) return use->useCount;
  }
  return medicine;
}

// Order matters: m_Scale and m_CardPanels are set before anything is placed by them, and refresh()
// comes last because it fills m_Board.
bool MarketLayer::init() {
  if (!TabLayer::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // The scale is 1 at a screen height of 1280, as (1280 − 353) / 927, and about 0.65 at 960.
  // Vertical places and heights are multiplied by it, while most widths stay fixed.
  m_Scale = (height - 353.0f) / 927.0f;
  const float s = m_Scale;
  // Only the lowest bit decides: 3 turns the card panels on, 2 leaves them off.
  m_CardPanels = (GlobalData::iosindex & 1) != 0;

  // The board hangs from its top edge, so making room for the card panels just lowers that edge by
  // 220 scaled units.
  const float boardTop = (height - 353.0f) - (m_CardPanels ? 220.0f * s : 0.0f);
  m_Board = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect(35, 31, 1, 1), Size(653, 600 * s), Vec2(0.5f, 1.0f),
                                      Vec2(width / 2.0f, boardTop), this);
  if (m_Board != nullptr) m_Board->setTag(BOARD_TAG);

  NodeTool::addNode(Size(322, 194 * s), Vec2(0.5f, 0.5f), Vec2(width / 2.0f - 170.0f, 830.0f * s), this);
  if (m_CardPanels) {
    addCardPanel(true, width / 2.0f - 170.0f);
    addCardPanel(false, width / 2.0f + 170.0f);
  }

  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  ShopWidgets::titledButton("btnBackgroundBlue.png", "全部购买", 32, kBlueOutline, 3, Size(188, 50), BUY_ALL_TAG,
                            Vec2(200, 45 * s), this, handler);
  m_CountdownLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(117, 2, 2, 255), 20, Vec2(0.5f, 0.5f),
                                        Vec2(width - 200.0f, 91.0f * s), this);
  if (m_CountdownLabel != nullptr) {
    m_CountdownLabel->setTag(COUNTDOWN_TAG);
    // Hidden until the first tickDown(), which sets a text and shows it; before that the label
    // would be blank.
    m_CountdownLabel->setVisible(false);
  }
  ShopWidgets::titledButton("btnBackgroundBlue.png", "刷  新", 32, kBlueOutline, 3, Size(188, 50), REFRESH_TAG,
                            Vec2(width - 200.0f, 45 * s), this, handler);
  refresh();
  return true;
}

// Builds the gold card's or the supreme card's panel. Both share this layout and differ in
// pictures, caption and button tags, and those tags are what onBtnBuyVipTouch() tells the cards
// apart by. A picture that cannot be made is left out and the rest of the panel still appears.
void MarketLayer::addCardPanel(bool goldCard, float x) {
  const float s = m_Scale;
  Node* group = NodeTool::addNode(Size(322, 194 * s), Vec2(0.5f, 0.5f), Vec2(x, 830.0f * s), this);
  if (group == nullptr) return;
  if (Sprite* back = NodeTool::addSprite("yuekaBg.png", Vec2(0, 0), Vec2(0, 0), group)) back->setScaleY(s);
  if (Sprite* frame = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 0.5f), Vec2(85, 100 * s), group)) {
    const Size size = frame->getContentSize();
    NodeTool::addSprite(goldCard ? "imgMarketCard.png" : "imgMarketCard2.png", Vec2(0.5f, 0.5f),
                        Vec2(size.width / 2.0f, size.height / 2.0f), frame);
  }
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, goldCard ? "25元金卡" : "268元至尊卡",
                                          Color4B(255, 214, 150, 255), 24, Vec2(0.5f, 0.5f), Vec2(85, 22 * s), group)) {
    caption->setDimensions(200, 0);
  }
  // These buttons have a handler of their own, so their tags 1 to 4 never reach the tag decoding
  // in onBtnTouch().
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnBuyVipTouch(sender, event); };
  if (ControlButton* info = ShopWidgets::titledButton("btnBackgroundBlue.png", "说明", 28, kBlueOutline, 3, Size(115, 46),
                                                      goldCard ? GOLD_CARD_INFO_TAG : SUPREME_CARD_INFO_TAG,
                                                      Vec2(162, 99 * s), group, handler)) {
    info->setAnchorPoint(Vec2(0, 0));
  }
  if (ControlButton* buy = ShopWidgets::titledButton("btnBackgroundRed.png", "购买", 28, kRedOutline, 3, Size(115, 46),
                                                     goldCard ? GOLD_CARD_BUY_TAG : SUPREME_CARD_BUY_TAG,
                                                     Vec2(162, 32 * s), group, handler)) {
    buy->setAnchorPoint(Vec2(0, 0));
  }
}

void MarketLayer::refresh() {
  m_Countdown = static_cast<int32_t>(PlayerManager::getAttribute(AttributeId::MarketFreeRefreshSeconds));
  // The new copies start unsold. Goods already bought do not come back through this, because buy()
  // has taken them out of the store, unless the server lists them again.
  m_Goods.clear();
  for (const SellGoods* goods : MarketManger::getSellGoodses(nullptr)) {
    m_Goods.push_back(Goods{goods->slot, goods->itemId, goods->priceType, goods->discount, goods->price, false});
  }
  // The copies and the countdown are renewed even without a board; only the drawing is skipped.
  if (m_Board == nullptr) return;
  // Every cell goes, also those of a longer offer than the board's six.
  std::vector<Node*> cells;
  // The cells are gathered first and removed afterwards, because removing a child changes the list
  // this loop walks.
  for (Node* child : m_Board->getChildren()) {
    if (goodsTagged(child->getTag()).kind == TaggedGoods::Cell) cells.push_back(child);
  }
  for (Node* cell : cells) m_Board->removeChild(cell);
  const Size board = m_Board->getContentSize();
  const float s = m_Scale;
  for (size_t i = 0; i < m_Goods.size(); ++i) {
    // The board has six places: goods past the sixth go to the lower row's place of their
    // column, each over the one before, so only the last of each column shows there.
    if (i >= 3 && i + 3 < m_Goods.size()) continue;
    Node* cell = getSellItem(m_Goods[i], static_cast<int>(i));
    if (cell == nullptr) continue;
    const Size size = cell->getContentSize();
    // The first three goods go above the board's middle and the rest below it. At scale 1 a cell
    // is 182 by 260, so the columns are 182 + 44 = 226 apart and the row centres lie 130 + 18 =
    // 148 from the middle.
    const float d = i < 3 ? 1.0f : -1.0f;
    cell->setPosition(Vec2(board.width / 2.0f + static_cast<float>(static_cast<int>(i % 3) - 1) * (size.width + 44.0f * s),
                           board.height / 2.0f + d * (size.height / 2.0f + 18.0f * s)));
    // The cell has the same tag as the buy button inside it. On the board the tag marks a child
    // for removal at the next rebuild; on the button it names the goods to buy.
    cell->setTag(cellTag(static_cast<int>(i)));
    m_Board->addChild(cell);
  }
}

// Builds one cell without a position or parent, which refresh() supplies. The index goes only into
// the button tags, so it must be the goods' place in m_Goods. Returns null when the background
// cannot be made; a missing picture button just leaves the cell without one.
Node* MarketLayer::getSellItem(const Goods& goods, int i) {
  // Capped at 1: on tall screens the cells keep their natural size and only the space around them
  // grows, while on short ones they shrink with the page.
  const float m = std::min(m_Scale, 1.0f);
  Scale9Sprite* cell = Scale9Sprite::createWithSpriteFrameName("imgBg26.png", Rect(26, 25, 1, 1));
  if (cell == nullptr) return nullptr;
  cell->setContentSize(Size(182, 260 * m));
  cell->setAnchorPoint(Vec2(0.5f, 0.5f));

  std::string frame = "imgEquipBg4.png";
  std::string name;
  std::string icon;
  // The id is looked up as equipment first and as a prop only if that fails; buy() uses the same
  // order for the name. An id found in neither table gives a cell with the default frame, no name
  // and no icon.
  if (Dictionary* equipment = EquipManager::getBaseData(goods.itemId)) {
    frame = "imgEquipBg" + text(equipment, "type") + ".png";
    name = std::to_string(number(equipment, "grade")) + "级" + text(equipment, "name");
    icon = text(equipment, "icon");
  } else if (Dictionary* prop = PropsManager::getBaseData(goods.itemId)) {
    name = text(prop, "name");
    icon = text(prop, "icon");
    const int iconNumber = number(prop, "icon");
    if (iconNumber == 21100) {
      frame = "imgGoodBg3.png";
    } else if (iconNumber == 21102) {
      frame = "imgGoodBg5.png";
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  ControlButton* picture = createControlButton(frame.c_str(), nullptr, nullptr, this, handler, Size(116, 116), true,
                                               pictureTag(i), 1.0f, 1.0f);
  if (picture != nullptr) {
    if (m_Scale < 1.0f) picture->setScale(m);
    picture->setPosition(Vec2(91, 191 * m));
    cell->addChild(picture);
    if (!icon.empty()) {
      if (Sprite* image = NodeTool::addSprite(icon + ".png", Vec2(0.5f, 0.5f), Vec2(58, 58), picture)) image->setScale(m);
    }
  }
  // A discount of 10 means full price and gets no badge; 8 is shown as "8折促销".
  if (goods.discount != 10) {
    if (Sprite* badge = NodeTool::addSprite("imgMarketPromotion.png", Vec2(0.5f, 0.5f), Vec2(111, 231 * m), cell)) {
      badge->setRotation(30);
      badge->setScale(m);
      const Size size = badge->getContentSize();
      NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(goods.discount) + "折促销", Color4B(255, 255, 255, 255), 23,
                         Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), badge);
    }
  }
  NodeTool::addLabel(NodeTool::kSystemFont, name, Color4B(68, 31, 14, 255), 20, Vec2(0.5f, 0.5f), Vec2(91, 114 * m), cell);
  // Types 1 and 2 match the gold and silver checks in buy(). Another type shows a bare price
  // without a coin.
  const char* currency = goods.priceType == 1 ? "imgMainSceneGoldIngot.png"
                         : goods.priceType == 2 ? "imgMainSceneSilverIngot.png"
                                                : nullptr;
  if (currency != nullptr) {
    if (Sprite* coin = NodeTool::addSprite(currency, Vec2(1.0f, 0.5f), Vec2(82, 81 * m), cell)) coin->setScale(0.8f);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "×" + std::to_string(goods.price), Color4B(219, 40, 31, 255), 23, Vec2(0, 0.5f),
                     Vec2(82, 81 * m), cell);
  ShopWidgets::titledButton("btnBackgroundBlue.png", "购 买", 24, kBlueOutline, 3, Size(118, 36), cellTag(i),
                            Vec2(91, 40 * m), cell, handler);
  return cell;
}

// Runs once a second from onEnter() on. The count stops at 0 and stays there until refresh() or
// the refresh-time message loads a new value.
void MarketLayer::tickDown(float /*dt*/) {
  m_Countdown = m_Countdown > 0 ? m_Countdown - 1 : 0;
  if (m_CountdownLabel == nullptr) return;
  m_CountdownLabel->setVisible(true);
  m_CountdownLabel->setString(countdownText(m_Countdown));
}

// One handler serves the two page buttons and those in the cells, so the fixed tags are tested
// first and the rest are decoded as goods.
void MarketLayer::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  ShopWidgets::holdButton(button, 1.0f);
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == BUY_ALL_TAG) {
    Switchboard::get().social.openPrompt(FriendPromptArgs(kBuyAllMode), nullptr);
  } else if (tag == REFRESH_TAG) {
    // A countdown of 0 sends the free request at once. Otherwise the paid prompt opens, but only
    // if the store gives a cost above 0; without one the tap does nothing more.
    if (m_Countdown < 1) {
      auto request = std::make_unique<ReqRefreshGoodsMessage>();
      request->shopKind = 1;
      sent(std::move(request));
    } else if (MarketManger::getRefreshCost() > 0) {
      // The page lives as long as its scene.
      Switchboard::get().social.openPrompt(FriendPromptArgs(kPaidRefreshMode), [this, alive = ShopWidgets::sceneToken()](bool) {
        if (!alive.expired()) refresh();
      });
    }
  } else {
    const TaggedGoods goods = goodsTagged(tag);
    if (goods.kind == TaggedGoods::Picture) {
      showDetail(goods.index);
    } else if (goods.kind == TaggedGoods::Cell) {
      buy(goods.index);
    }
  }
}

// Checks run from cheap to final: index, sold flag, balance, then the store. Nothing is changed
// until the request has been sent, so an early return leaves the goods buyable.
void MarketLayer::buy(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Goods.size()) return;
  Goods& goods = m_Goods[static_cast<size_t>(index)];
  if (goods.sold) return;
  // Having exactly the price is enough: 500 gold buys goods at 500, 499 does not. A price type
  // other than 1 or 2 passes without a local check.
  if (goods.priceType == 1 && gold() < goods.price) {
    MessageTip::ShowNotice("元宝不足");
    return;
  }
  if (goods.priceType == 2 && silver() < goods.price) {
    MessageTip::ShowNotice("银两不足");
    return;
  }
  // The store may have dropped the goods (a buy-all empties it): only what it still sells is bought.
  const int8_t slot = goods.slot;
  const int32_t itemId = goods.itemId;
  // Both slot and item must match, since after a store refresh the same slot may hold different
  // goods than the cell shows.
  SellGoods* held = MarketManger::getSellGoods(
      [slot, itemId](const SellGoods* g) { return g->slot == slot && g->itemId == itemId; });
  if (held == nullptr) {
    platform::log("market: goods of slot %d is no longer on sale", slot);
    return;
  }
  std::string name;
  if (Dictionary* equipment = EquipManager::getBaseData(itemId)) {
    name = text(equipment, "name");
  } else {
    name = text(PropsManager::getBaseData(itemId), "name");
  }
  auto request = std::make_unique<ReqShopGoodsMessage>();
  request->slot = slot;
  // The report belongs to this purchase's own confirmation, whatever became of the page.
  PendingRequest::Done report;
  if (goods.priceType == 1) {
    // Name and price are captured by value, so the report needs neither the page nor m_Goods,
    // which a refresh() may have rebuilt by then. Only gold purchases are reported.
    report = [name, price = goods.price](PendingRequest::Outcome outcome, Message* answer) {
      // The wait can also be ended by a new goods list, which does not confirm this purchase, so
      // only an answer that is a code message counts.
      if (outcome == PendingRequest::Outcome::Answered && answer->getId() == ResMsgCodeMessage::_ID) {
        umeng::MobClickCpp::buy(name, 1, price);
      }
    };
  }
  // Settled by the success code or by the store's new list.
  const AwaitedAnswer awaited = AwaitedAnswer().code(kBuySuccessCode).answer(ResSellGoodsMessage::_ID);
  // If the send is refused, the copy and the store both stay as they were and the player can tap
  // again.
  if (!m_Buy.send(std::move(request), awaited, {}, report)) return;
  // The cell remains on the board until the next rebuild, and this flag makes further taps on it
  // do nothing. `held` is not used after its removal from the store.
  goods.sold = true;
  MarketManger::RemoveSellGoods(held, false);
}

// Ids below 20001 have no detail box. Ids 20001 to 20014 get a line with the uses left, and higher
// ids show the plain description.
void MarketLayer::showDetail(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Goods.size()) return;
  const Goods& goods = m_Goods[static_cast<size_t>(index)];
  if (goods.itemId < 20001) return;
  const SellGoods record = toRecord(goods);
  std::string description = ExchangeManager::getDescription(&record);
  const std::string picture = ExchangeManager::getIconName(&record);
  if (goods.itemId <= 20014) {
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    // Borrowed pointers into the player's own records, good only for the call below. Without a
    // player the list is empty and VIP level 0 is used.
    std::vector<const PropUseNum*> uses;
    if (player != nullptr) {
      for (const auto& use : player->itemUses) uses.push_back(use.get());
    }
    const int vip = player != nullptr ? player->vipLevel : 0;
    Dictionary* row = configRow(GlobalData::getInstance()->m_VipConfig, vip);
    const int left = pillUsesLeft(goods.itemId, number(row, "medicine"), uses);
    description += "，此丹药还可服用：" + std::to_string(left) + "次。";
  }
  ImageTextMessageUI::Show("提示", picture, description);
}

void MarketLayer::onBtnBuyVipTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case GOLD_CARD_INFO_TAG:
      if (MarketVipInfoAlert* alert = MarketVipInfoAlert::create(1)) alert->show();
      break;
    case SUPREME_CARD_INFO_TAG:
      if (MarketVipInfoAlert* alert = MarketVipInfoAlert::create(2)) alert->show();
      break;
    case GOLD_CARD_BUY_TAG:
      sendCardRequest(true);
      break;
    case SUPREME_CARD_BUY_TAG:
      sendCardRequest(false);
      break;
    default:
      break;
  }
}

void MarketLayer::sendCardRequest(bool goldCard) {
  const int64_t now = ShopClock::nowMillis();
  // Both cards share one gap: after a request at 10000 ms, a tap on either is dropped up to 14999
  // and goes through at 15000. The flag is needed because the clock may still be under 5000 at the
  // first tap, which would look too soon after the initial 0.
  if (m_CardRequested && now - m_LastCardRequest < CARD_REQUEST_GAP_MS) return;
  std::unique_ptr<Message> request;
  if (goldCard) {
    request = std::make_unique<ReqPlayYueKaMessage>();
  } else {
    request = std::make_unique<ReqPlayYearCardMessage>();
  }
  ChargeUI::sendPurchase(std::move(request));
  // The gap starts whatever became of the request, as sendPurchase()'s result is not looked at.
  m_CardRequested = true;
  m_LastCardRequest = now;
}

// Reacts only to a change list that contains the monthly-card attribute, and only while this tab
// is the active one. The cast relies on the handler being registered for this message's id alone.
// Null entries in the list are skipped.
void MarketLayer::onAttributesUp(Message* message) {
  if (!isActivited()) return;
  const auto* up = static_cast<ResAttbuteUpMessage*>(message);
  const bool goldCard = std::any_of(up->attributes.begin(), up->attributes.end(), [](const auto& attribute) {
    return attribute != nullptr && attribute->attrId == AttributeId::MonthlyCardBought;
  });
  if (!goldCard) return;
  MessageUI::Show("您已是金卡玩家，从购买金卡次日起连续30天将以邮件形式每日发送100元宝，别忘了领取哦！", "", MESSAGEUI_OK);
  refresh();
}

// Handlers go in before the time request is sent, so its answer finds them waiting. They capture
// `this` and are taken out again in onExit(); a handler added outside m_Handlers would miss that
// cleanup.
void MarketLayer::onEnter() {
  TabLayer::onEnter();
  ChargeUI::registerPayHandlers(m_Handlers, "MarketLayerPlaySuccessMsg");
  m_Handlers.add(MessageHandle(ResAttbuteMessage::_ID, [this](Message*) {
    if (isActivited()) refresh();
  }, kAttrHandler));
  m_Handlers.add(MessageHandle(ResAttbuteUpMessage::_ID, [this](Message* message) { onAttributesUp(message); }, kAttrUpHandler));
  m_Handlers.add(MessageHandle(ResMsgCodeMessage::_ID, [this](Message* message) {
    if (!isActivited()) return;
    const int32_t code = static_cast<ResMsgCodeMessage*>(message)->code;
    // The card ask shows no spinner; a waiting purchase ends on this code by itself.
    platform::log("yueka   error code  :%d", code);
  }, kCodeHandler));
  // A buy, the buy-all and a refresh each end their own wait on these two.
  m_Handlers.add(MessageHandle(ResSellGoodsMessage::_ID, [this](Message*) {
    if (!isActivited()) return;
    refresh();
  }, kSellGoodsHandler));
  m_Handlers.addCode(MessageCodeHandle(kBuySuccessCode, [this] {
    if (!isActivited()) return;
    refresh();
  }, kBuySuccessHandler));
  // Only the countdown is reloaded here, without rebuilding the cells. The value comes from the
  // player's attribute, not from the message.
  m_Handlers.add(MessageHandle(ResRefrensTimeMessage::_ID, [this](Message*) {
    if (isActivited()) m_Countdown = static_cast<int32_t>(PlayerManager::getAttribute(AttributeId::MarketFreeRefreshSeconds));
  }, kRefreshTimeHandler));
  sent(std::make_unique<ReqRefrensTimeMessage>());
  schedule([this](float dt) { tickDown(dt); }, 1.0f, kTickKey);
}

// Undoes onEnter(): the tick and the handlers both call into this page and must not run once it
// has left the stage.
void MarketLayer::onExit() {
  unschedule(kTickKey);
  m_Handlers.removeAll();
  TabLayer::onExit();
}
