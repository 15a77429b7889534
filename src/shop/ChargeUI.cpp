/*
 * Lists the recharge rows as a scrolling grid and turns a press on one into a purchase request.
 * init puts the ids into m_Items, and the index in that list ties everything together: the cell
 * tag, both button tags and the id that is sent all come from it. onBtnTouch sends through
 * sendPurchase, while the order, the payment confirmation and the first-charge update come back
 * through the handlers that onEnter registers. The set of reported order texts is shared by the
 * whole process, not held by a page.
 */
#include "shop/ChargeUI.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "net/MessageHandleManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/PlayerMessages.h"
#include "protocol/RechargeMessages.h"
#include "shop/ShopClock.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PaymentLinks.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

constexpr float kCellWidth = 180.0f;
constexpr float kCellHeight = 210.0f;
const char* const kFirstChargeHandler = "ChargeUIFirstChargeMsg";

// Order texts already reported: a confirmation heard twice (two pages, a repeat) counts once.
std::set<std::string>& reportedOrders() {
  // Made on first use and kept until the process ends, so it outlives each page; only
  // forgetReportedPayments empties it.
  static std::set<std::string> orders;
  return orders;
}

// A missing row or key reads as 0, which is neither card type, so such a row is listed as a pack.
int number(Dictionary* row, const char* key) {
  if (row == nullptr) return 0;
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->intValue() : 0;
}

}  // namespace

ChargeUI* ChargeUI::create() { return createWithInit<ChargeUI>(); }

// Takes the two cards out of the table while collecting the packs, and puts them back only when
// `cardsOn`. With packs 30 and 6, gold card 25 and supreme card 50 the list is 25, 50, 6, 30, or
// just 6, 30 with cards off. An id of 0 stands for a card not found; if several rows share a card
// type, the last one read is kept.
std::vector<int32_t> ChargeUI::listItems(Dictionary* table, bool cardsOn) {
  std::vector<int32_t> items;
  if (table == nullptr) return items;
  int32_t goldCard = 0;
  int32_t supremeCard = 0;
  for (const std::string& key : table->allKeys()) {
    const int32_t id = std::atoi(key.c_str());
    platform::log("mon %d", id);
    const int type = number(table->dictionaryForKey(key), "type");
    if (type == 1) {
      goldCard = id;
    } else if (type == 2) {
      supremeCard = id;
    } else {
      items.push_back(id);
    }
  }
  // Sorted before the cards go in, since they must stay in front whatever their ids are.
  std::sort(items.begin(), items.end());
  if (cardsOn) {
    // Each insert goes to the very front, so the supreme card has to come first for the gold card
    // to end up ahead of it.
    if (supremeCard != 0) items.insert(items.begin(), supremeCard);
    if (goldCard != 0) items.insert(items.begin(), goldCard);
  }
  return items;
}

// Clamps to 1..9, so the tenth pack and later ones reuse recharge9.png.
std::string ChargeUI::packPicture(int n) { return "recharge" + std::to_string(std::min(std::max(n, 1), 9)) + ".png"; }

bool ChargeUI::init() {
  if (!TabLayer::init()) return false;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images13.plist", TEXTURE);
  setContentSize(Size(590, 815));
  Dictionary* table = GlobalData::getInstance()->m_RechargeConfig;
  m_Items = listItems(table, (GlobalData::iosindex & 1) != 0);

  m_Content = Node::create();
  m_ScrollView = ScrollView::create(Size(580, 698), m_Content);
  if (m_ScrollView == nullptr) return false;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setTouchEnabled(true);
  m_ScrollView->setPosition(Vec2(5, 5));
  addChild(m_ScrollView);

  // Rounds up to whole rows: 10 items make 4 rows and a height of 3 * 218 + 230 = 884.
  const int rows = (static_cast<int>(m_Items.size()) + 2) / 3;
  const float height = static_cast<float>(rows - 1) * 218.0f + 230.0f;
  m_ScrollView->setContainerSize(Size(580, height));
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  for (size_t m = 0; m < m_Items.size(); ++m) {
    const int32_t id = m_Items[m];
    Dictionary* row = table != nullptr ? table->dictionaryForKey(std::to_string(id)) : nullptr;
    const int type = number(row, "type");
    Node* cell = getSellItem(static_cast<int>(m), id, number(row, "gold"), type);
    if (cell == nullptr) continue;
    cell->setTag(static_cast<int>(m) + CELL_TAG_BASE);
    cell->setAnchorPoint(Vec2(0.5f, 1.0f));
    // The column becomes -1, 0 or 1, giving centres at 104, 290 and 476; the cast to int comes
    // before the subtraction because m is unsigned and 0 - 1 would wrap. The anchor is the top
    // edge, so with a height of 884 the rows hang from 874, 656, 438 and 220, which leaves 10
    // below the last one.
    cell->setPosition(Vec2(580.0f / 2.0f + static_cast<float>(static_cast<int>(m % 3) - 1) * (kCellWidth + 6.0f),
                           static_cast<float>(static_cast<int>(height - 10.0f - static_cast<float>(m / 3) * (kCellHeight + 8.0f)))));
    m_Content->addChild(cell);
    // Cards carry no first-charge badge, so the rest of the loop is for packs.
    if (type == 1 || type == 2) continue;
    if (Sprite* badge = NodeTool::addSprite("imgMarketPromotion2.png", Vec2(0.5f, 0.5f), Vec2(137, 172), cell)) {
      badge->setTag(BADGE_TAG);
      badge->setScale(0.8f);
      const Size size = badge->getContentSize();
      if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, "首充翻倍", Color4B(255, 255, 255, 255), 20, Vec2(0.5f, 0.5f),
                                           Vec2(size.width / 2.0f + 20.0f, size.height / 2.0f + 20.0f), badge)) {
        text->setRotation(45);
      }
      // The badge is hidden only by a record for this id that is marked used; no player or no
      // record leaves it showing.
      bool used = false;
      if (player != nullptr) {
        for (const auto& first : player->firstCharges) {
          if (first != nullptr && first->chargeId == id && first->used != 0) used = true;
        }
      }
      badge->setVisible(!used);
    }
  }
  // Lines up the top of the content with the top of the 698 high view, so the list opens at its
  // first row: a height of 884 gives an offset of -186.
  m_ScrollView->setContentOffset(Vec2(0, 698.0f - height));
  return true;
}

// Builds one cell without attaching it; init places and adds it. Calls have to follow the list
// order, because m_PackCount numbers the packs as they come.
Node* ChargeUI::getSellItem(int m, int id, int gold, int type) {
  Node* cell = Node::create();
  cell->setContentSize(Size(kCellWidth, kCellHeight));
  NodeTool::addScale9Sprite("imgBg45.png", Rect(20, 20, 1, 1), Size(kCellWidth, kCellHeight), Vec2(0.5f, 0.5f),
                            Vec2(kCellWidth / 2.0f, kCellHeight / 2.0f), cell);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* picture = createControlButton("rechargeBox.png", nullptr, nullptr, this, handler, Size(110, 110), true,
                                                   PICTURE_TAG_BASE + m, 1.0f, 1.0f)) {
    picture->setPosition(Vec2(90, 150));
    cell->addChild(picture);
  }
  std::string caption;
  if (type == 1) {
    if (Sprite* card = NodeTool::addSprite("imgMarketCard.png", Vec2(0.5f, 0.5f), Vec2(90, 150), cell)) card->setScale(0.76f);
    caption = "金卡";
  } else if (type == 2) {
    if (Sprite* card = NodeTool::addSprite("imgMarketCard2.png", Vec2(0.5f, 0.5f), Vec2(90, 150), cell)) card->setScale(0.76f);
    caption = "至尊卡";
  } else {
    // Only packs are counted, so the first pack gets recharge1.png whether or not cards stand
    // before it.
    ++m_PackCount;
    NodeTool::addSprite(packPicture(m_PackCount), Vec2(0.5f, 0.5f), Vec2(90, 150), cell);
    caption = std::to_string(gold) + "元宝";
  }
  // Without the strip the caption goes straight onto the cell, at the point where the strip's
  // centre would be.
  if (Sprite* strip = NodeTool::addSprite("imgMarketCelltiao.png", Vec2(0.5f, 0.5f), Vec2(90, 85), cell)) {
    const Size size = strip->getContentSize();
    NodeTool::addLabel(NodeTool::kSystemFont, caption, Color4B(255, 255, 255, 255), 20, Vec2(0.5f, 0.5f),
                       Vec2(size.width / 2.0f, size.height / 2.0f), strip);
  } else {
    NodeTool::addLabel(NodeTool::kSystemFont, caption, Color4B(255, 255, 255, 255), 20, Vec2(0.5f, 0.5f), Vec2(90, 85), cell);
  }
  // The recharge id doubles as the price shown.
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(id) + "￥", Color4B(221, 0, 0, 255), 20, Vec2(0.5f, 0),
                     Vec2(90, 48), cell);
  ShopWidgets::titledButton("btnBackgroundBlue.png", "立即购买", 20, Color4B(0, 0, 0, 0), 0, Size(131, 43), BUY_TAG_BASE + m,
                            Vec2(90, 28), cell, handler);
  return cell;
}

Node* ChargeUI::getCell(int m) const {
  return m_Content != nullptr ? m_Content->getChildByTag(m + CELL_TAG_BASE) : nullptr;
}

// Serves both the buy button and the picture of a cell. The sound comes before the gap check, so a
// press that is too early is heard but sends nothing.
void ChargeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int64_t now = ShopClock::nowMillis();
  // m_Requested lets the first press through whatever the clock reads. After a request at 10000, a
  // press at 14999 is dropped and one at 15000 goes out.
  if (m_Requested && now - m_LastRequest < REQUEST_GAP_MS) return;
  // Tag 1003 gives row 3 at once; tag 2003 gives 1003, which is above 999 and so is read again as
  // picture 3. This holds for fewer than 1000 rows, and the range check rejects other tags.
  int m = button->getTag() - BUY_TAG_BASE;
  if (m > 999) m = button->getTag() - PICTURE_TAG_BASE;
  if (m < 0 || static_cast<size_t>(m) >= m_Items.size()) return;
  auto request = std::make_unique<ReqPlayMoneyMessage>();
  request->rechargeId = m_Items[static_cast<size_t>(m)];
  sendPurchase(std::move(request));
  m_Requested = true;
  m_LastRequest = now;
}

// Ids not listed, and cards, which have no badge, are passed over. State 0 means the first charge
// is still open.
void ChargeUI::refreshFirstChargeState(int32_t id, int8_t state) {
  const auto it = std::find(m_Items.begin(), m_Items.end(), id);
  if (it == m_Items.end()) return;
  Node* cell = getCell(static_cast<int>(it - m_Items.begin()));
  Node* badge = cell != nullptr ? cell->getChildByTag(BADGE_TAG) : nullptr;
  if (badge != nullptr) badge->setVisible(state == 0);
}

void ChargeUI::registerPayHandlers(PageHandlers& handlers, const std::string& successKey) {
  // One global handler per id, owned by the hand-off: it stays for an order that comes late.
  MessageHandleManager::getInstance()->registerGlobalMsgHandle(ResPlayMoneyMessage::_ID, [](Message* order) {
    if (PaymentLinks::handleOrder) PaymentLinks::handleOrder(order);
  });
  handlers.add(MessageHandle(ResPlaySuccessMessage::_ID, &ChargeUI::reportPaySuccess, successKey));
}

void ChargeUI::reportPaySuccess(Message* message) {
  // The id is checked before the cast, because the cast itself checks nothing.
  if (message == nullptr || message->getId() != ResPlaySuccessMessage::_ID) return;
  const std::string& order = static_cast<ResPlaySuccessMessage*>(message)->orderText;
  // insert reports false for a text already in the set, which ends a repeat here. An empty text
  // can't identify an order, so it is passed on each time.
  if (!order.empty() && !reportedOrders().insert(order).second) return;
  if (PaymentLinks::reportPaySuccess) PaymentLinks::reportPaySuccess(message);
}

bool ChargeUI::sendPurchase(std::unique_ptr<Message> request) {
  // With no link set the request is dropped and the result is false.
  return PaymentLinks::sendPurchase && PaymentLinks::sendPurchase(std::move(request));
}

void ChargeUI::forgetReportedPayments() { reportedOrders().clear(); }

void ChargeUI::onEnter() {
  TabLayer::onEnter();
  registerPayHandlers(m_Handlers, "ChargeUIPlaySuccessMsg");
  // The handler captures this page, so onExit has to take it out again through m_Handlers.
  m_Handlers.add(MessageHandle(ResUpFirstPlayMessage::_ID, [this](Message* message) {
    const auto* update = static_cast<ResUpFirstPlayMessage*>(message);
    if (update->firstPlay != nullptr) refreshFirstChargeState(update->firstPlay->chargeId, update->firstPlay->used);
  }, kFirstChargeHandler));
}

void ChargeUI::onExit() {
  m_Handlers.removeAll();
  TextureCache::getInstance()->removeTextureForKey(TEXTURE);
  TabLayer::onExit();
}
