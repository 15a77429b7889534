/*
 * Shows one tab of the exchange popup at a time and turns presses into server requests. The arrows
 * change m_CurrentTab and call showLayer(), which compares it with m_PreviousTab, drops the old
 * page and builds the new one. The pill tab is built here in a scroll view of item boxes, while
 * the other tabs are pages of their own classes. A press on a pill's exchange button only sends a
 * request; the counts on screen change later, when a success message arrives and refresh() runs.
 */
#include "shop/PatchExchangeUI.h"

#include <memory>

#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/ChatMessages.h"
#include "shop/PatchExchangeJiFengUI.h"
#include "shop/PatchExchangeLonghunUI.h"
#include "shop/PatchExchangePage.h"
#include "shop/PatchExchangeShiChongUI.h"
#include "shop/PatchExchangeWugongUI.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/TabLayer.h"

using namespace platform;

namespace {

// Runs parallel to kPillPlaces: entry i is the pill and kPillPlaces[i] its spot, so a pill added
// to one needs a place in the other and a price in pillCost(). refresh() walks this list too, to
// find the boxes by prop.
const int32_t kPills[] = {20011, 20012, 20013, 20014, 20002, 20003, 20004, 20001};
const Vec2 kPillPlaces[] = {{90, 670}, {250, 670}, {410, 670}, {570, 670}, {90, 410}, {250, 410}, {410, 410}, {570, 410}};
const Color4B kBrown(103, 33, 19, 255);

// Gives an empty string for a missing row or a missing key, so callers can use the result without
// a check.
std::string column(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

// Held against needed: with 7 fragments in hand and prop 20011, which costs 10, the text is
// "(7/10)".
std::string countText(int32_t prop) {
  return "(" + std::to_string(PatchExchangePage::heldCount(PatchExchangeUI::PILL_FRAGMENT)) + "/" +
         std::to_string(PatchExchangeUI::pillCost(prop)) + ")";
}

}  // namespace

int32_t PatchExchangeUI::pillCost(int32_t prop) {
  if (prop >= 20011 && prop <= 20014) return 10;
  if (prop == 20002 || prop == 20003) return 17;
  if (prop == 20004 || prop == 20001) return 25;
  return 0;
}

const char* PatchExchangeUI::titleOf(int tab) {
  static const char* const titles[] = {"武 功", "丹 药", "龙 魂", "十重武功", "积 分"};
  return tab >= 0 && tab < TABS ? titles[tab] : "";
}

PatchExchangeUI* PatchExchangeUI::create(int tab) { return createWithInit<PatchExchangeUI>(tab); }

Node* PatchExchangeUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

Node* PatchExchangeUI::getTitle() { return Sprite::createWithSpriteFrameName("patchExchangeTitle.png"); }

// An out-of-range tab falls back to 0. The title label is made before showLayer() runs, since that
// call writes the tab's name into it.
bool PatchExchangeUI::init(int tab) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images14.plist", TEXTURE);
  m_CurrentTab = tab >= 0 && tab < TABS ? tab : 0;
  if (!PopUI::init()) return false;
  const float w = getSize().width;
  const float h = getSize().height;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("ssBtn.png", nullptr, nullptr, this, handler, Size(52, 49), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(w - 32.0f, h - 35.0f));
    addChild(close, true);
  }
  if (Sprite* bar = NodeTool::addSprite("suitTextBg.png", Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 870), nullptr)) {
    addChild(bar, true);
    const Size b = bar->getContentSize();
    // Made empty as a child of the bar, so its position is the middle of the bar's own size rather
    // than a point in the popup.
    m_TabTitle = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(255, 255, 255, 255), 40, Vec2(0.5f, 0.5f), Vec2(b.width / 2.0f, b.height / 2.0f), bar);
    if (m_TabTitle != nullptr) m_TabTitle->setTag(TITLE_TAG);
  }
  // Both arrows use the same picture; the negative horizontal factor flips this one to point the
  // other way.
  if (ControlButton* previous = createControlButton("btnNextNew.png", nullptr, nullptr, this, handler, Size(51, 72), true, PREVIOUS_TAG, -1.2f, 1.2f)) {
    previous->setPosition(Vec2(w / 2.0f - 243.0f, 870));
    addChild(previous, true);
  }
  if (ControlButton* next = createControlButton("btnNextNew.png", nullptr, nullptr, this, handler, Size(51, 72), true, NEXT_TAG, 1.2f, 1.2f)) {
    next->setPosition(Vec2(w / 2.0f + 243.0f, 870));
    addChild(next, true);
  }
  // No page exists yet, so the value matters little for the first build: showLayer() finds null
  // pointers and builds whichever tab was asked for.
  m_PreviousTab = 0;
  showLayer();
  return true;
}

// Safe to repeat for the same tab: the page is kept, because it is removed only when the tab has
// changed and built only when its pointer is null.
void PatchExchangeUI::showLayer() {
  if (m_PreviousTab != m_CurrentTab) {
    if (m_Page != nullptr) {
      m_Page->removeFromParent();
      // The pointer must be cleared along with the removal, as the null check further down decides
      // whether a new page is built.
      m_Page = nullptr;
    }
    if (m_Pills != nullptr) {
      m_Pills->removeFromParent();
      m_Pills = nullptr;
    }
  }
  if (m_TabTitle != nullptr) m_TabTitle->setString(titleOf(m_CurrentTab));
  if (m_CurrentTab == 1) {
    if (m_Pills == nullptr) {
      // The container is as large as the view itself, 660 by 820, so the eight boxes fit without
      // scrolling.
      m_Pills = ScrollView::create(Size(660, 820), Node::create());
      if (m_Pills != nullptr) {
        m_Pills->setDirection(ScrollView::Direction::VERTICAL);
        m_Pills->setContainerSize(Size(660, 820));
        m_Pills->setPosition(Vec2(15, 15));
        addChild(m_Pills, true);
        // Runs after m_Pills is set, because it reads the container from that member without a
        // null check.
        addDanyaoLayer();
      }
    }
  } else if (m_Page == nullptr) {
    switch (m_CurrentTab) {
      case 0:
        m_Page = PatchExchangeWugongUI::create();
        break;
      case 2:
        m_Page = PatchExchangeLonghunUI::create();
        break;
      case 3:
        m_Page = PatchExchangeShiChongUI::create();
        break;
      // Takes tab 4, the points page; tab 1 never gets here, as the branch above handles it.
      default:
        m_Page = PatchExchangeJiFengUI::create();
        break;
    }
    if (m_Page != nullptr) {
      m_Page->setActivited(true);
      m_Page->setPosition(Vec2(15, 15));
      addChild(m_Page, true);
    }
  }
  m_PreviousTab = m_CurrentTab;
}

// The loop bound of 8 is the length of both pill tables and has to change with them.
void PatchExchangeUI::addDanyaoLayer() {
  Node* inner = m_Pills->getContainer();
  NodeTool::addSprite("suitBg.png", Vec2(0, 0.5f), Vec2(15, 777), inner);
  NodeTool::addLabel(NodeTool::kTitleFont, "丹药", Color4B(255, 255, 255, 255), 30, Vec2(0, 0.5f), Vec2(30, 777), inner);
  for (size_t i = 0; i < 8; ++i) {
    Node* box = getItemBox(kPills[i], 1);
    box->setPosition(kPillPlaces[i]);
    inner->addChild(box);
  }
}

// The box is tagged with the prop and its count label with 10; refresh() finds the label again by
// these two tags. The children are placed around the box's origin, hence the negative heights.
// Mode 1 sets the exchange button 20 lower than other modes.
Node* PatchExchangeUI::getItemBox(int32_t prop, int mode) {
  Node* box = Node::create();
  box->setTag(prop);
  Dictionary* row = PropsManager::getBaseData(prop);
  NodeTool::addLabel(NodeTool::kSystemFont, column(row, "name"), kBrown, 20, Vec2(0.5f, 0.5f), Vec2(0, -80), box);
  if (Label* count = NodeTool::addLabel(NodeTool::kSystemFont, countText(prop), kBrown, 20, Vec2(0.5f, 0.5f), Vec2(0, -105), box)) {
    count->setTag(10);
  }
  if (ControlButton* icon = createControlButton("imgEquipBg4.png", nullptr, nullptr, this,
                                                [this, prop](Ref*, Control::EventType) { showPropMessage(prop); }, Size(0, 0), true, 30, 1, 1)) {
    box->addChild(icon);
    const Size size = icon->getContentSize();
    // Passing the column through a number normalises it: "007" becomes "7.png", and a missing icon
    // column becomes "0.png".
    NodeTool::addSprite(std::to_string(std::atoi(column(row, "icon").c_str())) + ".png", Vec2(0.5f, 0.5f),
                        Vec2(size.width / 2.0f, size.height / 2.0f), icon);
  }
  ShopWidgets::titledButton("btnBackgroundRed.png", "兑 换", 25, Color4B(0, 0, 0, 0), 0, Size(95, 48), 20,
                            Vec2(0, mode == 1 ? -155.0f : -135.0f), box, [this, prop](Ref*, Control::EventType) {
                              // Counts the fragments anew at the press instead of trusting the
                              // label. Holding 9 for a pill that costs 10 shows the tip and sends
                              // nothing.
                              if (PatchExchangePage::heldCount(PILL_FRAGMENT) >= pillCost(prop)) {
                                exchangeProp(prop);
                              } else {
                                MessageTip::Show("材料不足，兑换失败", MessageTip::NOTICE_COLOR, 1.0f);
                              }
                            });
  return box;
}

void PatchExchangeUI::showPropMessage(int32_t prop) {
  SoundHelper::playBtnEffect();
  MessageUI::Show(column(PropsManager::getBaseData(prop), "description"), "确认", MESSAGEUI_OK);
}

// Sends the prop's own id as the exchange id and hands the message over to the socket thread.
// Nothing is deducted locally.
void PatchExchangeUI::exchangeProp(int32_t prop) {
  auto request = std::make_unique<ReqQiFuDuiHuanMessage>();
  request->exchangeId = prop;
  SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
}

// Rewrites only the count texts of the pill page, keeping its boxes; on other tabs the page
// redraws itself. A missing box or label is skipped.
void PatchExchangeUI::refresh() {
  if (m_CurrentTab == 1) {
    if (m_Pills == nullptr) return;
    for (int32_t prop : kPills) {
      Node* box = m_Pills->getContainer()->getChildByTag(prop);
      auto* count = box != nullptr ? box->getChildByTag<Label*>(10) : nullptr;
      if (count != nullptr) count->setString(countText(prop));
    }
  } else if (m_Page != nullptr) {
    m_Page->refresh();
  }
}

// Handles the arrows and the close button, told apart by tag. Adding TABS before subtracting keeps
// the remainder from going negative: from tab 0, (0 + 5 - 1) % 5 is 4, and going on from 4 gives 5
// % 5, which is 0.
void PatchExchangeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case PREVIOUS_TAG:
      m_CurrentTab = (m_CurrentTab + TABS - 1) % TABS;
      showLayer();
      break;
    case NEXT_TAG:
      m_CurrentTab = (m_CurrentTab + 1) % TABS;
      showLayer();
      break;
    case CLOSE_TAG:
      closeLayer();
      break;
    default:
      break;
  }
}

void PatchExchangeUI::onEnter() {
  PopUI::onEnter();
  // Reacts to every success message, whichever request it answers; an extra refresh only writes
  // the current counts again.
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("onExchangeSuccessful")));
}

void PatchExchangeUI::onExit() {
  TextureCache::getInstance()->removeTextureForKey(TEXTURE);
  PopUI::onExit();
}
