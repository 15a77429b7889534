/*
 * Shows the goods of one exchange as a two-column scrolling grid and sends the purchases. init
 * picks the matching rows from the global shop table, sizes the scroll container for them and
 * gives each card a button whose tag encodes the row id. onBtnTouch decodes that tag and sends the
 * request through m_Buy. The handler added in onEnter reports an accepted purchase, and onExit
 * removes it again.
 */
#include "events/MineExchange.h"

#include "core/GlobalData.h"
#include "events/MineText.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

MineExchange* MineExchange::create() { return createWithInit<MineExchange>(); }

bool MineExchange::init() {
  if (!TabLayer::init()) return false;
  const float w = static_cast<float>(GlobalData::ScreenWidth);
  const float h = static_cast<float>(GlobalData::ScreenHeight);
  // Hung by its top edge at h - 330 with a height of h - 380, so its lower edge lies 50 above the
  // bottom at any screen height.
  Scale9Sprite* back = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect::ZERO, Size(666, h - 380), Vec2(0.5f, 1), Vec2(w / 2, h - 330), this);
  // From here on a part that cannot be made ends the layout but not the page: init still returns
  // true, and m_ScrollView may stay null.
  if (back == nullptr) return true;
  const Size bg = back->getContentSize();
  Layer* inner = Layer::create();
  if (inner == nullptr) return true;
  const Size view(bg.width - 28, bg.height - 40);
  m_ScrollView = ScrollView::create(view, inner);
  if (m_ScrollView == nullptr) return true;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setAnchorPoint(Vec2(0.5f, 1));
  m_ScrollView->setPosition(Vec2(bg.width / 2, bg.height - 20));
  back->addChild(m_ScrollView);

  // These pointers refer to rows owned by GlobalData and are used just within init. What outlasts
  // it are the ids in m_Goods and in the button tags.
  std::vector<const ActivityShopInfo*> goods;
  for (const auto& row : GlobalData::getInstance()->m_ActivityShopGoods) {
    if (row != nullptr && row->activity_id == ACTIVITY) goods.push_back(row.get());
  }
  const size_t n = goods.size();
  // Rounds up to full rows, so 5 goods take (5 + 1) / 2 = 3 rows and 675 of height.
  const float innerHeight = static_cast<float>((n + 1) / 2) * 225.0f;
  m_ScrollView->setContainerSize(Size(view.width, innerHeight));
  // Lines up the container's top with the top of the view, so the page opens at the first row.
  // When the goods are shorter than the view the offset is positive and they still start at the
  // top.
  m_ScrollView->setContentOffset(Vec2(0, view.height - innerHeight));
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Size card(view.width / 2 - 5, 220);
  for (size_t i = 0; i < n; ++i) {
    const ActivityShopInfo& row = *goods[i];
    m_Goods.push_back(row.id);
    // Even positions go to the left column, centred at a quarter of the width, and odd ones to the
    // right, at three quarters.
    const float x = i % 2 == 0 ? view.width / 2 - view.width / 4 : view.width / 2 + view.width / 4;
    // This is the card's top edge, as its anchor is (0.5, 1). Rows are 220 apart after a gap of 5:
    // goods 0 and 1 start 5 below the top, goods 2 and 3 start 225 below it.
    const float y = innerHeight - (static_cast<float>(i / 2) * 220 + 5);
    Scale9Sprite* plate = NodeTool::addScale9Sprite("imgBg45.png", Rect::ZERO, card, Vec2(0.5f, 1), Vec2(x, y), inner);
    // The id is already in m_Goods, so that list can hold an entry that has no card.
    if (plate == nullptr) continue;
    NodeTool::addLabel(NodeTool::kTitleFont, row.name, Color4B(68, 31, 14, 255), 28, Vec2(0.5f, 0.5f), Vec2(card.width / 2, card.height - 20), plate);
    if (Sprite* frame = NodeTool::addSprite("imgEquipBg6.png", Vec2(0.5f, 0.5f), Vec2(240, card.height / 2), plate)) {
      frame->setScale(0.9f);
      const Size size = frame->getContentSize();
      NodeTool::addSprite(std::to_string(row.icon) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), frame);
    }
    Label* caption = Label::createWithTTF("兑换", "fonts/SIMLI.TTF", 23);
    Scale9Sprite* red = Scale9Sprite::createWithSpriteFrameName("btnBackgroundRed.png", Rect(15, 11, 98, 24));
    if (red != nullptr) {
      // Without a caption the button is still made from its background alone.
      ControlButton* buy = caption != nullptr ? ControlButton::create(caption, red) : ControlButton::create(red);
      if (buy != nullptr) {
        buy->setPreferredSize(Size(77, 36));
        buy->setPosition(Vec2(card.width / 2, 27));
        // onBtnTouch subtracts TAG_BASE again: row id 12 becomes tag 112 and is sent as 12. Both
        // places must use the same offset.
        buy->setTag(row.id + TAG_BASE);
        buy->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
        plate->addChild(buy);
      }
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "购买条件:", Color4B(215, 0, 0, 255), 22, Vec2(0, 0.5f), Vec2(28, card.height / 2 + 50), plate);
    NodeTool::addLabel(NodeTool::kSystemFont, "荣誉X500", Color4B(115, 65, 0, 255), 20, Vec2(0, 0.5f), Vec2(68, card.height / 2 + 20), plate);
  }
  return true;
}

void MineExchange::onEnter() {
  TabLayer::onEnter();
  m_Handlers.add(MessageHandle(ResSucceedMessage::_ID,
                               [](Message* message) {
                                 auto* success = dynamic_cast<ResSucceedMessage*>(message);
                                 // Other successes arrive as the same message type, so the code
                                 // decides whether the notice belongs to a purchase here.
                                 if (success == nullptr || success->tag != BOUGHT_CODE) return;
                                 MessageTip::ShowNotice("购买道具成功");
                               },
                               m_Handlers.key() + "messageCode"));
}

void MineExchange::onExit() {
  // Removed on leaving, so a page that is not shown gives no purchase notice; onEnter adds the
  // handler anew.
  m_Handlers.removeAll();
  TabLayer::onExit();
}

void MineExchange::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // Tags up to TAG_BASE cannot come from a row id of 1 or more, so no request is built for them.
  if (button->getTag() <= TAG_BASE) return;
  auto request = std::make_unique<ReqBuyActivityGoodsMessage>();
  request->shopType = SHOP_KIND;
  request->goodsId = button->getTag() - TAG_BASE;
  // The awaited success carries the same code that the handler in onEnter checks for its notice.
  m_Buy.send(std::move(request), AwaitedAnswer().success(BOUGHT_CODE));
}
