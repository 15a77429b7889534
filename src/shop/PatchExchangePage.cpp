/*
 * Draws a scrolling page of sections from the descriptions a derived page hands to build, and runs
 * the exchanges started from it. build keeps the sections, because refresh later uses their label
 * names to find and update the fragment counts. A box's handlers carry its prop id into
 * showPropMessage or exchangeProp, and exchangeProp asks the derived page's needs for the price.
 * Until build has run there is no content node, so getBox returns null and refresh does nothing.
 */
#include "shop/PatchExchangePage.h"

#include <memory>

#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/data/Dictionary.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ActivityMessages.h"
#include "protocol/BackpackMessages.h"
#include "shop/ShopWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

std::string column(Dictionary* row, const char* key) {
  if (row == nullptr) return std::string();
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->getString() : std::string();
}

const Color4B kDark(94, 24, 24, 255);

}  // namespace

// One prop may lie in several item entries, so their counts are added up: entries of 99 and 5 give
// 104. The sum is 64-bit.
int64_t PatchExchangePage::heldCount(int32_t configId) {
  int64_t count = 0;
  for (const ItemInfo* item : PropsManager::getItemInfos([configId](const ItemInfo* i) { return i->configId == configId; })) {
    count += item->count;
  }
  return count;
}

std::vector<int32_t> PatchExchangePage::propRange(int32_t first, int32_t last) {
  std::vector<int32_t> ids;
  for (int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

bool PatchExchangePage::build(float innerHeight, std::vector<Section> sections) {
  // Stored first, since the loop below and every later refresh read the member.
  m_Sections = std::move(sections);
  setContentSize(Size(PAGE_WIDTH, PAGE_HEIGHT));
  m_Inner = Node::create();
  m_Inner->setContentSize(Size(PAGE_WIDTH, innerHeight));
  m_ScrollView = ScrollView::create(Size(PAGE_WIDTH, PAGE_HEIGHT), m_Inner);
  if (m_ScrollView == nullptr) return false;
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setPosition(Vec2(0, 0));
  addChild(m_ScrollView);
  // Heights count from the bottom of the content, so a negative offset brings its top into view:
  // an inner height of 2780 gives 820 - 2780 = -1960.
  m_ScrollView->setContentOffset(Vec2(0, PAGE_HEIGHT - innerHeight));
  const float xs[] = {90, 250, 410, 570};
  for (const Section& section : m_Sections) {
    NodeTool::addSprite("suitBg.png", Vec2(0, 0.5f), Vec2(15, section.y), m_Inner);
    // Running cursor for the heading line; each label adds its width so that the next one starts
    // at its right edge.
    float x = 30;
    if (Label* heading = NodeTool::addLabel(NodeTool::kTitleFont, section.heading, Color4B(255, 255, 255, 255), 30, Vec2(0, 0.5f), Vec2(x, section.y), m_Inner)) {
      x += heading->getContentSize().width;
    }
    if (Label* open = NodeTool::addLabel(NodeTool::kTitleFont, "(当前碎片", kDark, 30, Vec2(0, 0.5f), Vec2(x, section.y), m_Inner)) {
      x += open->getContentSize().width;
    }
    if (Label* count = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(heldCount(section.fragmentProp)), Color4B(226, 246, 9, 255), 30,
                                          Vec2(0, 0.5f), Vec2(x, section.y), m_Inner)) {
      // refresh looks both labels up by name, so the names must differ between the sections of a
      // page.
      count->setName(section.countName);
      x += count->getContentSize().width;
    }
    if (Label* close = NodeTool::addLabel(NodeTool::kSystemFont, "/" + std::to_string(section.needed) + ")", kDark, 30, Vec2(0, 0.5f),
                                          Vec2(x, section.y), m_Inner)) {
      close->setName(section.closeName);
    }
    for (size_t k = 0; k < section.props.size(); ++k) {
      const size_t row = k / 4;
      // Rows come from the section's list of heights. Props beyond four per listed height get no
      // box: with two heights, the ninth prop ends the loop.
      if (row >= section.rows.size()) break;
      Node* box = getItemBox(section.props[k]);
      box->setPosition(Vec2(xs[k % 4], section.rows[row]));
      m_Inner->addChild(box);
    }
  }
  return true;
}

Node* PatchExchangePage::getItemBox(int32_t prop) {
  Node* box = Node::create();
  // The prop id is the tag, which is how getBox finds the box again.
  box->setTag(prop);
  Dictionary* row = PropsManager::getBaseData(prop);
  NodeTool::addLabel(NodeTool::kSystemFont, column(row, "name"), Color4B(103, 33, 19, 255), 20, Vec2(0.5f, 0.5f), Vec2(0, -85), box);
  if (ControlButton* icon = createControlButton("imgEquipBg4.png", nullptr, nullptr, this,
                                                [this, prop](Ref*, Control::EventType) { showPropMessage(prop); }, Size(0, 0), true,
                                                ICON_TAG, 1, 1)) {
    box->addChild(icon);
    // An id without a table row still gets a box with an empty name and no picture.
    if (row != nullptr) {
      const Size size = icon->getContentSize();
      NodeTool::addSprite(std::to_string(std::atoi(column(row, "icon").c_str())) + ".png", Vec2(0.5f, 0.5f),
                          Vec2(size.width / 2.0f, size.height / 2.0f), icon);
    }
  }
  // The handler captures the id, not the table row, so the press looks up the price and the held
  // fragments anew.
  if (ControlButton* exchange = ShopWidgets::titledButton("btnBackgroundRed.png", "兑 换", 25, Color4B(0, 0, 0, 0), 0, Size(95, 48), EXCHANGE_TAG,
                                                          Vec2(0, -135), box, [this, prop](Ref*, Control::EventType) { exchangeProp(prop); })) {
    if (auto* frame = exchange->getBackgroundSpriteForState(Control::State::NORMAL)) frame->setCapInsets(Rect(15, 11, 98, 24));
  }
  return box;
}

Node* PatchExchangePage::getBox(int32_t prop) const { return m_Inner != nullptr ? m_Inner->getChildByTag(prop) : nullptr; }

void PatchExchangePage::showPropMessage(int32_t prop) {
  SoundHelper::playBtnEffect();
  MessageUI::Show(column(PropsManager::getBaseData(prop), "description"), "确认", MESSAGEUI_OK);
}

void PatchExchangePage::exchangeProp(int32_t prop) {
  SoundHelper::playBtnEffect();
  int32_t fragment = 0;
  int32_t count = 0;
  // needs has to come first: it fills in fragment and count, and heldCount is skipped when it
  // refuses the id. An unknown id and too few fragments therefore show the same tip. Holding
  // exactly the needed count is enough.
  if (!needs(prop, fragment, count) || heldCount(fragment) < count) {
    MessageTip::Show("材料不足,无法兑换", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqQiFuDuiHuanMessage>();
  // The request names the wanted prop; the price stays out of it. The counts on the page are not
  // touched here and change with the next refresh.
  request->exchangeId = prop;
  SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
}

void PatchExchangePage::refresh() {
  if (m_Inner == nullptr) return;
  for (const Section& section : m_Sections) {
    auto* count = dynamic_cast<Label*>(m_Inner->getChildByName(section.countName));
    if (count == nullptr) continue;
    // The new text comes before the measurement below, because the closing label has to sit at the
    // right edge of the new number. That label's own text, the needed count, stays as build wrote
    // it.
    count->setString(std::to_string(heldCount(section.fragmentProp)));
    if (Node* close = m_Inner->getChildByName(section.closeName)) {
      close->setPositionX(count->getPositionX() + count->getContentSize().width);
    }
  }
}
