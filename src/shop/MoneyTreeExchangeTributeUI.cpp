/*
 * Lists the held props that can be turned into tribute value and sends the chosen amount.
 * refreshData rebuilds m_Props and the grid together, and a button's tag is its index into that
 * list, so the two must change as a pair. A tap opens a dialog that carries just the object id;
 * handIn looks the prop up again and sends the request. The grid is not touched at that point: it
 * is redrawn when an item message arrives.
 */
#include "shop/MoneyTreeExchangeTributeUI.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BackpackMessages.h"
#include "protocol/PlayerMessages.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// Height of the visible window; refreshData also uses it to line up the top of the content with
// the top of the view.
constexpr float kViewHeight = 530.0f;

// A missing row or key gives "", which offer() turns into 0, so props without table data drop out
// of the list.
std::string column(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

int offer(Dictionary* row) { return std::atoi(column(row, "offer").c_str()); }

// Looks the prop up by id at each use. Ids are kept instead of pointers because the held items can
// change between drawing the grid and answering the dialog.
const ItemInfo* held(int64_t objectId) {
  return PropsManager::getItemInfo([objectId](const ItemInfo* item) { return item->id == objectId; });
}

}  // namespace

std::vector<MoneyTreeExchangeTributeUI::Prop> MoneyTreeExchangeTributeUI::offeredProps() {
  std::vector<Prop> props;
  for (const ItemInfo* item : PropsManager::getItemInfos([](const ItemInfo* item) {
         return offer(PropsManager::getBaseData(item->configId)) > 0;
       })) {
    props.push_back(Prop{item->id, item->configId});
  }
  // The stable sort keeps stacks of the same configuration id in the order the inventory gave
  // them, so they do not swap places between refreshes.
  std::stable_sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.configId < b.configId; });
  return props;
}

// Rounds up to full rows of three: 7 props make (7 + 2) / 3 = 3 rows, 3 * 172 + 2 * 17 = 550 high.
// No props give 0, not a negative gap.
float MoneyTreeExchangeTributeUI::contentHeight(size_t n) {
  const int rows = static_cast<int>((n + 2) / 3);
  return rows > 0 ? static_cast<float>(rows) * 172.0f + static_cast<float>(rows - 1) * 17.0f : 0.0f;
}

MoneyTreeExchangeTributeUI* MoneyTreeExchangeTributeUI::create() { return createWithInit<MoneyTreeExchangeTributeUI>(); }

Node* MoneyTreeExchangeTributeUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

bool MoneyTreeExchangeTributeUI::init() {
  if (!PopUI::init()) return false;
  const Size size = getSize();
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height - 50.0f), nullptr)) {
    addChild(plate, true);
    const Size p = plate->getContentSize();
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "兑换贡奉值", Color4B(255, 250, 150, 255), 50, Vec2(0.5f, 0.5f),
                                          Vec2(p.width / 2.0f, p.height / 2.0f), plate)) {
      title->enableOutline(Color4B(84, 22, 0, 255), 2);
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(size.width - 37.0f, size.height - 42.0f));
    addChild(close, true);
  }
  if (Node* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(589, 550), Vec2(0.5f, 0), Vec2(size.width / 2.0f, 150), nullptr)) {
    addChild(frame, true);
    m_Grid = Node::create();
    m_Grid->setContentSize(Size(579, 0));
    m_ScrollView = ScrollView::create(Size(579, kViewHeight), m_Grid);
    if (m_ScrollView != nullptr) {
      m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
      m_ScrollView->setPosition(Vec2(5, 10));
      frame->addChild(m_ScrollView);
    }
  }
  if (Label* hint = NodeTool::addLabel(NodeTool::kTitleFont, "提示：点击道具图标即可进行兑换", Color4B(42, 10, 6, 255), 22, Vec2(0, 1), Vec2(37, 142), nullptr)) {
    addChild(hint, true);
  }
  if (ControlButton* bottom = ShopWidgets::titledButton("btnBackgroundBlue.png", "关 闭", 30, Color4B(0, 0, 0, 0), 0, Size(126, 45),
                                                        BOTTOM_CLOSE_TAG, Vec2(size.width / 2.0f, 71), nullptr, handler)) {
    addChild(bottom, true);
  }
  // Comes after the grid and scroll view are made, since it fills both and returns early if either
  // is missing.
  refreshData();
  return true;
}

void MoneyTreeExchangeTributeUI::refreshData() {
  // Replaced before the cells are built, because getItem and the button tags both index the new
  // list.
  m_Props = offeredProps();
  if (m_Grid == nullptr || m_ScrollView == nullptr) return;
  m_Grid->removeAllChildren();
  const float height = contentHeight(m_Props.size());
  m_ScrollView->setContainerSize(Size(579, height));
  for (size_t i = 0; i < m_Props.size(); ++i) {
    Node* cell = getItem(static_cast<int>(i));
    if (cell == nullptr) continue;
    // Cells hang from their top centre. The columns lie at 99.5, 289.5 and 479.5, and rows step
    // down by 189, the cell's 172 plus the gap of 17; index 4 lands at 289.5, one row below the
    // top.
    cell->setPosition(Vec2(579.0f / 2.0f + static_cast<float>(i % 3) * 190.0f - 190.0f, height - static_cast<float>(i / 3) * 189.0f));
    m_Grid->addChild(cell);
  }
  // Shows the first row after each rebuild. Content 550 high gets an offset of -20; a single row
  // of 172 gets 358, which holds it at the top of the view instead of the bottom.
  m_ScrollView->setContentOffset(Vec2(0, kViewHeight - height));
}

Node* MoneyTreeExchangeTributeUI::getItem(int index) {
  const Prop& prop = m_Props[static_cast<size_t>(index)];
  Dictionary* row = PropsManager::getBaseData(prop.configId);
  // The list holds no counts, so the number comes from the inventory; a prop that has gone shows
  // 0.
  const ItemInfo* item = held(prop.objectId);
  Sprite* cell = Sprite::createWithSpriteFrameName("imgBg26.png");
  if (cell == nullptr) return nullptr;
  cell->setContentSize(Size(172, 172));
  cell->setAnchorPoint(Vec2(0.5f, 1));
  cell->setTag(CELL_TAG_BASE + index);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* button = createControlButton("imgGoodBg5.png", nullptr, nullptr, this, handler, Size(116, 116), true,
                                                  PROP_TAG_BASE + index, 1, 1)) {
    // The button is centred on this point: 13 units of margin and half its 116 height below the
    // cell's top, at 101.
    button->setPosition(Vec2(86, 172.0f - 13.0f - 58.0f));
    cell->addChild(button);
    NodeTool::addSprite(column(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(58, 58), button);
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(item != nullptr ? item->count : 0), Color4B(255, 255, 255, 255), 16,
                       Vec2(0.5f, 0.5f), Vec2(96, 16), button);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, column(row, "name"), Color4B(48, 0, 156, 255), 18, Vec2(0.5f, 0.5f),
                     Vec2(86, 172.0f - 13.0f - 116.0f - 20.0f), cell);
  return cell;
}

void MoneyTreeExchangeTributeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG || tag == BOTTOM_CLOSE_TAG) {
    closeLayer();
  } else if (tag >= PROP_TAG_BASE) {
    const int index = tag - PROP_TAG_BASE;
    // The index is checked against the current list, as the list may have become shorter since the
    // button was made.
    if (index >= 0 && static_cast<size_t>(index) < m_Props.size()) openDialog(m_Props[static_cast<size_t>(index)]);
  }
}

// Reads the count at the moment of the tap, so the dialog states what is held now; a prop that has
// gone opens nothing.
void MoneyTreeExchangeTributeUI::openDialog(const Prop& prop) {
  const ItemInfo* item = held(prop.objectId);
  if (item == nullptr) return;
  Dictionary* row = PropsManager::getBaseData(prop.configId);
  const std::string name = column(row, "name");
  const std::string text = "每个" + name + "可兑换" + column(row, "offer") + "贡奉值\n\n" + "共拥有" + name +
                           std::to_string(item->count) + "个";
  const int64_t objectId = prop.objectId;
  // The callback captures the id by value and calls a static method, so it does not need this
  // pop-up to be alive when the dialog answers.
  MessageUI* dialog = MessageUI::Show(text, name, MESSAGEUI_OK_CANCEL,
                                      [objectId](int button, int number) { handIn(objectId, button, number); }, true,
                                      MESSAGEUI_CHECK_OK, "请输入兑换数量：", item->count);
  if (dialog != nullptr) {
    dialog->replaceOK("兑换");
    // The cancel button is relabelled as "exchange all", so code 0 from the dialog means the whole
    // stack and not a refusal.
    dialog->replaceCancle("兑换全部");
  }
}

void MoneyTreeExchangeTributeUI::handIn(int64_t objectId, int button, int number) {
  // The answer is for the prop the dialog was opened for, as it is held now.
  const ItemInfo* item = held(objectId);
  // Code 1 hands in the entered number and code 0 the full count held at this moment; any other
  // code sends nothing.
  if (item == nullptr || (button != 1 && button != 0)) return;
  auto request = std::make_unique<ReqDonateValueMessage>();
  request->value1 = objectId;
  request->value2 = button == 1 ? number : item->count;
  SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
}

void MoneyTreeExchangeTributeUI::onEnter() {
  PopUI::onEnter();
  // Item messages rebuild the list, which brings the counts up to date after an exchange and
  // removes props that are used up.
  registerMsgHandle(MessageHandle(ResItemInfoMessage::_ID, [this](Message*) { refreshData(); }, uniqueKey("itemInfoMsg")));
}
