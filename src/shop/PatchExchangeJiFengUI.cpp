/*
 * Shows the goods of one activity and lets the player buy them with points. init copies the
 * matching entries out of the shared goods table, and addItemLayer lays out a heading with the
 * current points and a grid of boxes. A box's buttons carry their own prop id or goods copy into
 * showPropMessage and exchangeProp. Buying sends a request and leaves the shown points as they
 * are; the label changes when refresh next runs.
 */
#include "shop/PatchExchangeJiFengUI.h"

#include <cstdlib>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/ConfigRecords.h"
#include "core/GlobalData.h"
#include "core/Tool.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ActivityMessages.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kDark(94, 24, 24, 255);
const Color4B kBrown(103, 33, 19, 255);

}  // namespace

PatchExchangeJiFengUI* PatchExchangeJiFengUI::create() { return createWithInit<PatchExchangeJiFengUI>(); }

bool PatchExchangeJiFengUI::init() {
  if (!TabLayer::init()) return false;
  setContentSize(Size(660, 820));
  // Null entries are skipped. The price is taken from number1.
  for (const auto& info : GlobalData::getInstance()->m_ActivityShopGoods) {
    if (info != nullptr && info->activity_id == ACTIVITY) {
      m_Goods.push_back(Goods{info->id, info->name, info->icon, info->prop, info->number1});
    }
  }
  addItemLayer();
  return true;
}

void PatchExchangeJiFengUI::addItemLayer() {
  NodeTool::addSprite("suitBg.png", Vec2(0, 0.5f), Vec2(15, 777), this);
  // x is a running cursor: each heading piece starts where the one before it ended, and a label
  // that could not be made takes no width.
  float x = 30;
  if (Label* heading = NodeTool::addLabel(NodeTool::kTitleFont, "积 分", Color4B(255, 255, 255, 255), 30, Vec2(0, 0.5f), Vec2(x, 777), this)) {
    x += heading->getContentSize().width;
  }
  if (Label* open = NodeTool::addLabel(NodeTool::kTitleFont, "(当前积分", kDark, 30, Vec2(0, 0.5f), Vec2(x, 777), this)) {
    x += open->getContentSize().width;
  }
  m_Points = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(226, 246, 9, 255), 30, Vec2(0, 0.5f), Vec2(x, 777), this);
  if (m_Points != nullptr) m_Points->setName("jiFeng");
  // The points label is still empty here, so the bracket starts at the same x; refresh moves it
  // behind the number.
  m_Close = NodeTool::addLabel(NodeTool::kSystemFont, ")", kDark, 30, Vec2(0, 0.5f), Vec2(x, 777), this);
  const float xs[] = {90, 250, 410, 570};
  // i % 4 picks the column and i / 4 the row, each row 260 lower: item 5 lands at x 250, y 410.
  for (size_t i = 0; i < m_Goods.size(); ++i) {
    Node* box = getItemBox(static_cast<int>(i));
    box->setPosition(Vec2(xs[i % 4], 670.0f - 260.0f * static_cast<float>(i / 4)));
    addChild(box);
  }
  // Must come after both labels exist, as it fills one and places the other.
  refresh();
}

Node* PatchExchangeJiFengUI::getItemBox(int index) {
  // A copy, which the exchange button's handler captures by value in turn, so a press does not
  // depend on m_Goods staying in place.
  const Goods goods = m_Goods[static_cast<size_t>(index)];
  Node* box = Node::create();
  box->setTag(index);
  NodeTool::addLabel(NodeTool::kSystemFont, goods.name, kBrown, 20, Vec2(0.5f, 0.5f), Vec2(0, -85), box);
  NodeTool::addLabel(NodeTool::kSystemFont, "积分×" + std::to_string(goods.price), kBrown, 20, Vec2(0.5f, 0.5f), Vec2(0, -110), box);
  // The first comma-separated piece is the prop id: "21118,5" gives 21118. Empty text gives 0, for
  // which showPropMessage opens nothing.
  const std::vector<std::string> pieces = Tool::splistStr(goods.prop, ",");
  const int32_t prop = !pieces.empty() ? std::atoi(pieces[0].c_str()) : 0;
  if (ControlButton* icon = createControlButton("imgEquipBg4.png", nullptr, nullptr, this,
                                                [this, prop](Ref*, Control::EventType) { showPropMessage(prop); }, Size(0, 0), true,
                                                ICON_TAG, 1, 1)) {
    box->addChild(icon);
    const Size size = icon->getContentSize();
    NodeTool::addSprite(std::to_string(goods.icon) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), icon);
  }
  ShopWidgets::titledButton("btnBackgroundRed.png", "兑   换", 25, Color4B(0, 0, 0, 0), 0, Size(95, 48), EXCHANGE_TAG, Vec2(0, -150), box,
                            [this, goods](Ref*, Control::EventType) { exchangeProp(goods); });
  return box;
}

void PatchExchangeJiFengUI::showPropMessage(int32_t prop) {
  SoundHelper::playBtnEffect();
  // An empty "prop" text names no prop: there is no description to show.
  if (prop == 0) return;
  // A prop without a table row or description still opens the message, with empty text.
  Dictionary* row = PropsManager::getBaseData(prop);
  const String* description = row != nullptr ? row->valueForKey("description") : nullptr;
  MessageUI::Show(description != nullptr ? description->getString() : std::string(), "确认", MESSAGEUI_OK);
}

void PatchExchangeJiFengUI::exchangeProp(const Goods& goods) {
  SoundHelper::playBtnEffect();
  // Points may pass 2^31: compared as 64-bit values.
  if (PlayerManager::getAttribute(POINTS_ATTRIBUTE) < static_cast<int64_t>(goods.price)) {
    MessageTip::Show("积分不足,无法兑换", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqActivityExchangeMessage>();
  // The goods entry's own id is sent, not the prop id inside it.
  request->goodsId = goods.id;
  SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
}

// The text is set before the width is read; going from 99 to 100 widens the label, and the bracket
// has to follow the new edge.
void PatchExchangeJiFengUI::refresh() {
  if (m_Points == nullptr) return;
  m_Points->setString(std::to_string(PlayerManager::getAttribute(POINTS_ATTRIBUTE)));
  if (m_Close != nullptr) m_Close->setPositionX(m_Points->getPositionX() + m_Points->getContentSize().width);
}
