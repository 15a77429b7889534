/*
 * Builds a board with a scrolling column of server rows and turns a short touch on a row into a
 * selection. init creates the board, the scroll view and a touch listener on the container;
 * setServers needs these and may be called again to replace the rows. The listener sums the
 * finger's movement in m_Drag, onTouchEnded finds the row under the finger, and selectServer runs
 * the callback and removes the list from its parent.
 */
#include "app/AllServersUI.h"

#include <algorithm>
#include <string>

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ServerListMessages.h"

using namespace platform;

namespace {

const char* const kTitleFont = "fonts/SIMLI.TTF";
constexpr float kBoardHeight = 442.0f;
constexpr float kListHeight = 350.0f;
constexpr float kRowFontSize = 33.0f;

Label* rowLabel(const std::string& text, const Color3B& color) {
  Label* label = Label::createWithTTF(text, kTitleFont, kRowFontSize);
  label->setAnchorPoint(Vec2(0.0f, 0.0f));
  label->setTextColor(Color4B(color.r, color.g, color.b, 255));
  return label;
}

}  // namespace

AllServersUI* AllServersUI::create() { return createWithInit<AllServersUI>(); }

bool AllServersUI::init() {
  if (!Layer::init()) return false;
  m_ExtraHeight = 150;
  const auto extra = static_cast<float>(m_ExtraHeight);

  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("btnBackground12.png");
  if (board == nullptr) {
    log("AllServersUI: no frame btnBackground12.png");
    return false;
  }
  board->setAnchorPoint(Vec2(0.5f, 0.0f));
  board->setPosition(Vec2(static_cast<float>(GlobalData::ScreenWidth) / 2.0f, 75.0f));
  board->setPreferredSize(Size(WIDTH, extra + kBoardHeight));
  addChild(board);
  m_Board = board;
  const Size boardSize = board->getContentSize();

  Label* title = Label::createWithTTF("服务器列表", kTitleFont, 43.0f);
  title->setTextColor(Color4B(255, 175, 49, 255));
  title->setPosition(Vec2(boardSize.width * 0.5f, boardSize.height - 55.0f));
  board->addChild(title);

  // With the extra 150 the list is 500 high on a board of 592, which leaves 92 above it for the
  // title.
  const Size listSize(WIDTH, extra + kListHeight);
  m_Container = Layer::create();
  m_Container->setContentSize(listSize);
  m_ScrollView = ScrollView::create(listSize, m_Container);
  m_ScrollView->setDirection(ScrollView::Direction::VERTICAL);
  m_ScrollView->setAnchorPoint(Vec2(0.0f, 0.0f));
  m_ScrollView->setPosition(Vec2(0.0f, 0.0f));
  board->addChild(m_ScrollView);

  auto* listener = EventListenerTouchOneByOne::create();
  // The touch is not swallowed, so the scroll view can still follow the same finger and scroll
  // while its movement is summed here.
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](Touch*, Event*) {
    m_Drag = Vec2(0.0f, 0.0f);
    return true;
  };
  listener->onTouchMoved = [this](Touch* touch, Event*) { m_Drag = m_Drag + touch->getDelta(); };
  listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_Container);
  return true;
}

void AllServersUI::setServers(std::vector<Gate2ClientServerInfo*> servers) {
  // The container is never shorter than the view: 6 rows need 300 but it stays 500 high, while 20
  // rows make it 1000.
  const float height = std::max(ROW_HEIGHT * static_cast<float>(servers.size()),
                                static_cast<float>(m_ExtraHeight) + kListHeight);
  m_Container->setContentSize(Size(WIDTH, height));
  m_Container->removeAllChildren();

  for (size_t i = 0; i < servers.size(); ++i) {
    const Gate2ClientServerInfo* server = servers[i];
    // A null record gets no row, but its index still counts, so its place in the column stays
    // empty.
    if (server == nullptr) continue;
    ControlButton* row = ControlButton::create("", "DroidSansFallback", kRowFontSize);
    // The button is disabled; taps are matched against its box in onTouchEnded instead. The tag
    // carries the server id from there to selectServer.
    row->setEnabled(false);
    row->setTag(server->serverId);
    row->setColor(Color3B(122, 122, 122));
    row->setPreferredSize(Size(200.0f, 45.0f));
    // Rows run down from the top edge: with a height of 500 the first sits at y 477 and the second
    // at 427.
    row->setPosition(Vec2(239.0f, height - 23.0f - ROW_HEIGHT * static_cast<float>(i)));
    m_Container->addChild(row);

    Node* line = Node::create();
    Label* name = rowLabel(server->serverName, Color3B::WHITE);
    line->addChild(name);
    Label* state = nullptr;
    // An empty host is tested before the position, so the first row is marked as new only when it
    // has a host.
    if (server->host.empty()) {
      state = rowLabel("(维护中)", Color3B(178, 178, 178));
    } else if (i == 0) {
      state = rowLabel("(新服)", Color3B(0, 255, 0));
    } else {
      state = rowLabel("(爆满)", Color3B(255, 1, 1));
    }
    const Size nameSize = name->getContentSize();
    state->setPosition(Vec2(nameSize.width, 0.0f));
    line->addChild(state);
    const Size stateSize = state->getContentSize();
    line->setContentSize(Size(nameSize.width + stateSize.width, std::max(nameSize.height, stateSize.height)));
    line->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size rowSize = row->getContentSize();
    line->setPosition(Vec2(rowSize.width * 0.5f, rowSize.height * 0.5f));
    row->addChild(line);
  }
  // Lines the top of the container up with the top of the view: 20 rows give 500 - 1000 = -500,
  // and a container as high as the view gives 0.
  m_ScrollView->setContentOffset(Vec2(0.0f, m_ScrollView->getViewSize().height - height));
}

void AllServersUI::onTouchEnded(Touch* touch, Event* /*event*/) {
  if (m_Drag.length() >= TAP_TRAVEL || !isVisible()) return;
  const Vec2 inView = m_ScrollView->convertToNodeSpace(touch->getLocation());
  const Size view = m_ScrollView->getViewSize();
  // Rows scrolled out of sight still have boxes in the container, so a touch outside the view is
  // dropped before the rows are tested.
  if (!Rect(0.0f, 0.0f, view.width, view.height).containsPoint(inView)) return;
  const Vec2 inContainer = m_Container->convertToNodeSpace(touch->getLocation());
  // A copy: selecting closes the list, which removes the rows.
  std::vector<RefPtr<Node>> rows(m_Container->getChildren().begin(), m_Container->getChildren().end());
  for (const auto& row : rows) {
    if (dynamic_cast<ControlButton*>(row.get()) == nullptr) continue;
    if (!row->getBoundingBox().containsPoint(inContainer)) continue;
    row->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
    RefPtr<AllServersUI> hold(this);
    selectServer(row->getTag());
    return;
  }
}

void AllServersUI::selectServer(int id) {
  // The callback may release the last other reference to this layer; the hold keeps it alive for
  // getParent and the removal below.
  RefPtr<AllServersUI> hold(this);
  if (m_SelectCallback) m_SelectCallback(id);
  Node* parent = getParent();
  // The list closes by name, so whoever shows it must add it to its parent as "allServer".
  if (parent != nullptr && parent->getChildByName("allServer") != nullptr) {
    parent->removeChildByName("allServer", true);
  }
}
