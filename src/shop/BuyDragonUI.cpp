/*
 * Sells the dragon table's rows 1 to ROWS in a three-column grid. The row number is the key
 * throughout: cells are made from it, and onBuy and showDetail look the row up again by it. Price
 * and vip level come from that row, while name, icon and description come from the base data of
 * the prop it names. onBuy checks the player's means before sending the request, and the handler
 * added in onEnter reports success.
 */
#include "shop/BuyDragonUI.h"

#include <cmath>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/ShopMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kSuccessHandler = "onBuyDragonSuccess";

// A missing row or key reads as 0, so a row without a vip entry has no vip limit, and showDetail
// can pass on a null row.
int number(Dictionary* row, const char* key) {
  if (row == nullptr) return 0;
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->intValue() : 0;
}

std::string text(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

}  // namespace

BuyDragonUI* BuyDragonUI::create() { return createWithInit<BuyDragonUI>(); }

Dictionary* BuyDragonUI::row(int n) { return configRow(GlobalData::getInstance()->m_DragonConfig, n); }

// The last decimal digit of the prop id picks the frame: 30017 gives 7 and imgEquipBg9.png, and -3
// is brought to 7 as well.
std::string BuyDragonUI::framePicture(int32_t prop) {
  // A negative id would give a negative remainder; the frames run from 2 to 11.
  const int32_t digit = ((prop % 10) + 10) % 10;
  return "imgEquipBg" + std::to_string(digit + 2) + ".png";
}

bool BuyDragonUI::init() {
  if (!TabLayer::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float h = static_cast<float>(GlobalData::ScreenHeight) - 353.0f;
  const float s = h / 927.0f;
  NodeTool::addLayerColor(Color4B(90, 47, 31, 255), width, h, Vec2(0, 0), this);
  if (!buildBoard(width, h, s)) return false;
  resfresh();
  return true;
}

// Builds all the rows at once in a content of fixed height, so CONTENT_HEIGHT has to hold ROWS
// cells.
void BuyDragonUI::resfresh() {
  if (m_Content == nullptr) return;
  m_Content->removeAllChildren();
  const Size content(m_Content->getContentSize().width, CONTENT_HEIGHT);
  m_ScrollView->setContainerSize(content);
  for (int n = 1; n <= ROWS; ++n) {
    Node* item = getOneItem(n);
    // The place depends on n and not on the cells made so far, so a missing row leaves a gap and
    // the others keep their places.
    if (item == nullptr) continue;
    const Size size = item->getContentSize();
    // Rows count from 1, hence n - 1: n = 5 gives the middle column of the second row, which at
    // scale 1 hangs 17 + 253 = 270 below the first.
    const float x = content.width / 2.0f + static_cast<float>((n - 1) % 3 - 1) * (size.width + 54.0f);
    const float y = std::floor(CONTENT_HEIGHT - 10.0f - static_cast<float>((n - 1) / 3) * (17.0f * m_Scale + size.height));
    item->setPosition(Vec2(x, y));
    m_Content->addChild(item);
  }
  m_ScrollView->setContentOffset(Vec2(0, m_ScrollView->getViewSize().height - CONTENT_HEIGHT));
}

Node* BuyDragonUI::getOneItem(int n) {
  Dictionary* r = row(n);
  if (r == nullptr) return nullptr;
  const int32_t prop = number(r, "prop");
  Node* item = makeItem(Size(182, 253), n, framePicture(prop));
  Dictionary* data = PropsManager::getBaseData(prop);
  if (data != nullptr) NodeTool::addSprite(text(data, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(91, 187), item);
  const int vip = number(r, "vip");
  if (vip > 0) {
    if (Sprite* badge = NodeTool::addSprite("imgMarketPromotion.png", Vec2(0.5f, 0.5f), Vec2(111, 227), item)) {
      badge->setRotation(30);
      const Size size = badge->getContentSize();
      // The label is a child of the badge, so it turns with it and is centred on the badge's own
      // size.
      NodeTool::addLabel(NodeTool::kSystemFont, "vip" + std::to_string(vip) + "以上", Color4B(255, 255, 255, 255), 23,
                         Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), badge);
    }
  }
  // A prop without data shows its row's id instead of a name it does not have.
  const std::string name = data != nullptr ? text(data, "name") : std::to_string(prop);
  NodeTool::addLabel(NodeTool::kSystemFont, name + "×1", Color4B(68, 31, 14, 255), 22, Vec2(0.5f, 0.5f), Vec2(91, 110), item);
  if (Sprite* coin = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(1.0f, 0.5f), Vec2(82, 77), item)) coin->setScale(0.8f);
  NodeTool::addLabel(NodeTool::kSystemFont, "×" + std::to_string(number(r, "dollar")), Color4B(215, 46, 13, 255), 22,
                     Vec2(0, 0.5f), Vec2(82, 77), item);
  return item;
}

// The vip level is checked before the gold, so a player short of both sees just the vip notice.
// Without a current player both count as 0.
void BuyDragonUI::onBuy(int n) {
  Dictionary* r = row(n);
  if (r == nullptr) return;
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int vip = player != nullptr ? player->vipLevel : 0;
  const int32_t gold = player != nullptr ? player->values[1] : 0;
  if (vip < number(r, "vip")) {
    MessageTip::Show("vip等级不够", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  if (gold < number(r, "dollar")) {
    MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqBuyLongHunMessage>();
  // The server is sent the row number, not the prop id.
  request->dragonId = n;
  m_Buy.send(std::move(request), AwaitedAnswer().success(SUCCESS_CODE));
}

// The sound plays even when the prop has no data and no box opens.
void BuyDragonUI::showDetail(int n) {
  SoundHelper::playBtnEffect();
  Dictionary* data = PropsManager::getBaseData(number(row(n), "prop"));
  if (data == nullptr) return;
  MessageUI::Show(text(data, "description"), "确认", MESSAGEUI_OK);
}

void BuyDragonUI::onEnter() {
  GoodsGridPage::onEnter();
  m_Handlers.add(MessageHandle(ResSucceedMessage::_ID, [this](Message* message) {
    // A success that arrives while another tab is active shows no notice here, nor does one with
    // another tag.
    if (!isActivited() || static_cast<ResSucceedMessage*>(message)->tag != SUCCESS_CODE) return;
    MessageTip::Show("购买成功", MessageTip::NOTICE_COLOR, 1.0f);
  }, kSuccessHandler));
}

// The success handler captures this page, so it is removed on leaving; onEnter adds it again.
void BuyDragonUI::onExit() {
  m_Handlers.removeAll();
  GoodsGridPage::onExit();
}
