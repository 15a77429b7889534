/*
 * Lists titles in a three-tab popup and lets the player put on or take off the ones in the third
 * tab. Choosing a tab copies that tab's config entries into rows and reloads the table, which then
 * builds each cell from those rows and asks the title store again about ownership and wear. A tap
 * on a check box only sends a request; the worn flag changes when a success code arrives, and the
 * ticks are redrawn on a separate wear message. Remaining hours for timed titles are requested on
 * entering and kept by title id for later draws.
 */
#include "character/PlayerTitleUI.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/TitleMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kTabNames[] = {"武林称号", "Vip称号", "特殊荣耀"};
const Color4B kTabOn(255, 238, 137, 255);
const Color4B kTabOff(220, 120, 37, 255);
const Color4B kTabOutline(110, 0, 16, 255);
const Color4B kNameText(127, 17, 18, 255);
const Color4B kNameOutline(255, 216, 131, 255);
const Color4B kDescription(88, 49, 31, 255);
const Color4B kReached(78, 0, 0, 255);
const Color4B kNotReached(247, 8, 8, 255);
const Color4B kNotReachedOutline(255, 214, 51, 255);
const Color4B kWhite(255, 255, 255, 255);

// Tag of the tick sprite inside a check box; a child of the button, so it cannot clash with the
// tab picture that also uses tag 1 under its own holder.
constexpr int kTickTag = 1;
constexpr int kSpecialTab = 2;
constexpr int kVipTab = 1;

}  // namespace

PlayerTitleUI* PlayerTitleUI::create() { return createWithInit<PlayerTitleUI>(); }

// The table is a child, so it is released by the base class after this part of the object is gone.
// Clearing the data source first keeps it from calling back into a destroyed popup.
PlayerTitleUI::~PlayerTitleUI() {
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* PlayerTitleUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* PlayerTitleUI::getTitle() { return Sprite::createWithSpriteFrameName("titleText.png"); }

// Each test can only drop a row, so a row stays when none applies. The switches are read as a bit
// and as decimal digits: ids 298 to 306 need bit 5 of iosindex (32 has it, 31 does not), ids 275
// to 289 need a non-zero ones digit in versionOpenTo, and id 297 a non-zero hundreds digit. With
// versionOpenTo 110, id 297 stays and id 280 goes. A work of 0 suits every actor type.
bool PlayerTitleUI::keepsSpecialRow(const Row& row, int hours, int actorType, uint8_t iosindex, int32_t versionOpenTo) {
  if (row.id >= 298 && row.id <= 306 && (iosindex & (1 << 5)) == 0) return false;
  if (row.id >= 275 && row.id <= 289 && versionOpenTo % 10 == 0) return false;
  if (row.id == 297 && (versionOpenTo / 100) % 10 == 0) return false;
  if (row.type == 6 && hours < 1) return false;
  if (row.work != 0 && row.work != actorType) return false;
  return true;
}

bool PlayerTitleUI::init() {
  if (!PopUI::init()) return false;
  if (Node* title = getTitleNode()) title->setPosition(title->getPosition() + Vec2(20, 20));
  const float w = getSize().width;
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(560, 765), Vec2(0.5f, 0),
                                                      Vec2(w / 2.0f, 60), nullptr)) {
    addChild(frame, true);
    NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(560, 30), Vec2(0, 1), Vec2(0, 765), frame);
  }
  // Tab centres lie 186 apart around the middle; at the popup width of 660 they fall at 144, 330
  // and 516. The holders stay for the popup's life and only their contents are replaced.
  const float xs[] = {w / 2.0f - 186.0f, w / 2.0f, w / 2.0f + 186.0f};
  for (int i = 0; i < 3; ++i) {
    m_TabHolders[i] = Node::create();
    m_TabHolders[i]->setTag(TAB_TAG_BASE * (i + 1));
    m_TabHolders[i]->setPosition(Vec2(xs[i], 802));
    addChild(m_TabHolders[i], true);
  }
  m_Table = TableView::create(this, Size(560, 720));
  if (m_Table != nullptr) {
    // Read from the top: the lowest id first.
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    m_Table->setPosition(Vec2((w - 560.0f) / 2.0f, 66));
    addChild(m_Table, true);
  }
  // Both draws come last because they fill the table and the holders created above.
  refresh();
  refreshBtn();
  return true;
}

Node* PlayerTitleUI::getTabHolder(int tab) const { return tab >= 0 && tab < 3 ? m_TabHolders[tab] : nullptr; }

void PlayerTitleUI::refreshBtn() {
  for (int i = 0; i < 3; ++i) {
    Node* holder = m_TabHolders[i];
    if (holder == nullptr) continue;
    // Emptying the holder first keeps old pictures and captions from piling up with each tab
    // change.
    holder->removeAllChildren();
    const bool current = i == m_Tab;
    if (Sprite* picture = NodeTool::addSprite(current ? "jmUpBtn02.png" : "jmUpBtn01.png", Vec2(0.5f, 0), Vec2(0, 0), holder)) {
      picture->setScaleX(1.2808f);
      // onTabTouchEnded finds the picture by this tag and uses its box as the tap area, so a
      // holder without it cannot be tapped.
      picture->setTag(1);
    }
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, kTabNames[i], current ? kTabOn : kTabOff, 26, Vec2(0.5f, 0.5f),
                                          Vec2(0, 30), holder)) {
      label->enableOutline(kTabOutline, 2);
    }
  }
}

// A title the server has not reported counts as 0 hours, which keepsSpecialRow treats as expired
// for type 6.
int PlayerTitleUI::hoursLeft(int id) const {
  auto it = m_TimedHours.find(id);
  return it != m_TimedHours.end() ? it->second : 0;
}

// Rebuilds the rows before reloadData, since the table takes both its cell count and its contents
// from them. Without a current player the actor type is 0, so special rows tied to a particular
// work are left out.
void PlayerTitleUI::refresh() {
  m_Rows.clear();
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int actorType = player != nullptr ? player->values[5] : 0;
  for (Dictionary* entry : TitleManager::getBaseDataByType(m_Tab + 1)) {
    Row row;
    row.id = configInt(entry, "id");
    row.type = configInt(entry, "type");
    row.work = configInt(entry, "work");
    row.name = configText(entry, "name");
    row.heading = configText(entry, "title");
    row.description = configText(entry, "description");
    if (m_Tab == kSpecialTab &&
        !keepsSpecialRow(row, hoursLeft(row.id), actorType, GlobalData::iosindex, GlobalData::Version_OpenTo)) {
      continue;
    }
    m_Rows.push_back(row);
  }
  if (m_Tab == kSpecialTab) {
    // This finds a title that was already worn when the popup opened. It only raises the flag;
    // lowering it is left to success code 37. Check boxes exist only in this tab, so the flag has
    // been looked up before one can be tapped.
    if (std::any_of(m_Rows.begin(), m_Rows.end(), [](const Row& row) { return TitleManager::getIsWear(static_cast<short>(row.id)); })) {
      m_Wearing = true;
    }
  }
  if (m_Tab == kVipTab) {
    // The loop overwrites the value on each owned title, so it ends with the last owned id in list
    // order, or 0 if none is owned. If 203 is the last one owned, unowned ids below 203 are drawn
    // as surpassed.
    m_LowestVip = 0;
    for (const Row& row : m_Rows) {
      if (TitleManager::getTitle(static_cast<short>(row.id)) != nullptr) m_LowestVip = row.id;
    }
  }
  if (m_Table != nullptr) m_Table->reloadData();
}

void PlayerTitleUI::selectTab(int tab) {
  if (tab < 0 || tab > 2) return;
  // Set before the two redraws, which both read the current tab.
  m_Tab = tab;
  refreshBtn();
  refresh();
}

// A negative index leaves the cleared cell blank instead of reading outside the rows.
TableViewCell* PlayerTitleUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t index = NodeTool::lastFirstIndex(m_Rows.size(), idx);
  if (index >= 0) fillCell(cell, m_Rows[static_cast<size_t>(index)]);
  return cell;
}

void PlayerTitleUI::fillCell(TableViewCell* cell, const Row& row) {
  Scale9Sprite* back = NodeTool::addScale9Sprite("imgBg27.png", Rect(23, 57, 1, 1), Size(540, 120), Vec2(0.5f, 0.5f),
                                                 Vec2(CELL_WIDTH / 2.0f, CELL_HEIGHT / 2.0f), cell);
  // If the background picture cannot be made, a plain node of the same size and place takes over,
  // so the fixed positions below still hold.
  Node* box = back != nullptr ? static_cast<Node*>(back)
                              : NodeTool::addNode(Size(540, 120), Vec2(0.5f, 0.5f), Vec2(CELL_WIDTH / 2.0f, CELL_HEIGHT / 2.0f), cell);
  if (Sprite* plate = NodeTool::addSprite("titleBg.png", Vec2(0.5f, 0.5f), Vec2(95, 60), box)) {
    const Size size = plate->getContentSize();
    if (Label* name = NodeTool::addLabel(NodeTool::kTitleFont, row.name, kNameText, 32, Vec2(0.5f, 0.5f),
                                         Vec2(size.width / 2.0f, size.height / 2.0f), plate)) {
      name->enableOutline(kNameOutline, 1);
    }
  }
  NodeTool::addLabel(NodeTool::kTitleFont, row.heading, kWhite, 26, Vec2(0, 0.5f), Vec2(190, 94), box);
  if (row.type == 6) {
    NodeTool::addLabel(NodeTool::kSystemFont, "剩余时间:" + std::to_string(hoursLeft(row.id)) + "小时", kWhite, 22, Vec2(1, 0.5f),
                       Vec2(515, 94), box);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, row.description, kDescription, 24, Vec2(0, 0.5f), Vec2(198, 38), box);

  const short id = static_cast<short>(row.id);
  // One status is drawn per row: an owned special title gets a check box, any other owned title
  // the reached label, an unowned VIP title below the last owned one the surpassed label, and the
  // rest the not-reached label.
  if (TitleManager::getTitle(id) != nullptr) {
    if (m_Tab == kSpecialTab) {
      // The title id travels in the button's tag, so id 280 becomes 1280 and onCheck subtracts the
      // base again.
      ControlButton* check = createControlButton("imgHookBox03.png", nullptr, nullptr, this,
                                                 [this](Ref* sender, Control::EventType event) { onCheck(sender, event); },
                                                 Size(52, 52), false, CHECK_TAG_BASE + row.id, 1.0f, 1.0f);
      if (check != nullptr) {
        check->setPosition(Vec2(480, 38));
        box->addChild(check);
        if (Sprite* tick = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(26, 26), check)) {
          tick->setTag(kTickTag);
          tick->setVisible(TitleManager::getIsWear(id));
        }
      }
    } else {
      NodeTool::addLabel(NodeTool::kTitleFont, "已达成", kReached, 24, Vec2(0.5f, 0.5f), Vec2(480, 38), box);
    }
  } else if (m_Tab == kVipTab && row.id < m_LowestVip) {
    NodeTool::addLabel(NodeTool::kTitleFont, "已超越", kReached, 24, Vec2(0.5f, 0.5f), Vec2(480, 38), box);
  } else if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, "未达成", kNotReached, 24, Vec2(0.5f, 0.5f), Vec2(480, 38), box)) {
    label->enableOutline(kNotReachedOutline, 2);
  }
}

// Taking off is tested before the one-title limit, otherwise the worn title could never be
// unticked. Neither branch touches the tick or the flag, so the screen changes only after the
// server answers.
void PlayerTitleUI::onCheck(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr || button->getTag() <= CHECK_TAG_BASE) return;
  SoundHelper::playBtnEffect();
  const int16_t id = static_cast<int16_t>(button->getTag() - CHECK_TAG_BASE);
  if (TitleManager::getIsWear(id)) {
    auto request = std::make_unique<ReqDischargeTitleMessage>();
    request->titleId = id;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
  } else if (m_Wearing) {
    MessageTip::Show("只能穿戴一个称号", MessageTip::NOTICE_COLOR, 1.0f);
  } else {
    auto request = std::make_unique<ReqWearTitleMessage>();
    request->titleId = id;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
  }
}

void PlayerTitleUI::onTabTouchEnded(Touch* touch) {
  // Signed movements are summed, so this is net displacement: 6 across and 5 up gives 11 and
  // counts as a drag, while going 8 right and back gives 0 and still counts as a tap.
  const float moved = std::abs(m_MoveX) + std::abs(m_MoveY);
  if (moved >= TAP_SLOP || !isVisible()) return;
  const Vec2 point = touch->getLocation();
  if (!getBoundBox().containsPoint(convertToNodeSpace(point))) return;
  for (int i = 0; i < 3; ++i) {
    Node* holder = m_TabHolders[i];
    Node* picture = holder != nullptr ? holder->getChildByTag(1) : nullptr;
    if (picture == nullptr) continue;
    // The picture's box is in its holder's coordinates, so the touch is converted into that space
    // before the test. The holder's tag gives the tab: 20 / 10 - 1 is 1.
    if (picture->getBoundingBox().containsPoint(holder->convertToNodeSpace(point))) {
      selectTab(holder->getTag() / TAB_TAG_BASE - 1);
      return;
    }
  }
}

void PlayerTitleUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        auto* success = dynamic_cast<ResSucceedMessage*>(message);
        if (success == nullptr) return;
        // Code 38 confirms wearing and 37 taking off; other success codes pass through without
        // effect.
        if (success->tag == 38) m_Wearing = true;
        if (success->tag == 37) m_Wearing = false;
      },
      uniqueKey("opTitleHandle")));
  registerMsgHandle(MessageHandle(ResWearUpMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("opTitledump")));
  registerMsgHandle(MessageHandle(
      ResActivityTitleMessage::_ID,
      [this](Message* message) {
        if (auto* timed = dynamic_cast<ResActivityTitleMessage*>(message)) {
          for (const auto& entry : timed->timedTitles) {
            if (entry != nullptr) m_TimedHours[entry->titleId] = entry->hoursLeft;
          }
        }
      },
      uniqueKey("ResActivityTitles")));
  // Listen, then ask.
  m_TimedRequest.send(std::make_unique<ReqActivityTitleMessage>(), AwaitedAnswer().answer(ResActivityTitleMessage::_ID));

  m_TouchListener = EventListenerTouchOneByOne::create();
  // Touches are not swallowed, so the table and the buttons can still receive the same touch.
  m_TouchListener->setSwallowTouches(false);
  m_TouchListener->onTouchBegan = [this](Touch* touch, Event*) {
    if (getBoundBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
      m_MoveX = 0.0f;
      m_MoveY = 0.0f;
    }
    // Returning true for every touch is what makes the moved and ended callbacks arrive; the
    // position is checked again when the touch ends.
    return true;
  };
  m_TouchListener->onTouchMoved = [this](Touch* touch, Event*) {
    const Vec2 delta = touch->getDelta();
    m_MoveX += delta.x;
    m_MoveY += delta.y;
  };
  m_TouchListener->onTouchEnded = [this](Touch* touch, Event*) { onTabTouchEnded(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_TouchListener, this);
}

// Removes the listener and clears the pointer, as onEnter creates a new one each time the popup
// enters.
void PlayerTitleUI::onExit() {
  if (m_TouchListener != nullptr) {
    getEventDispatcher()->removeEventListener(m_TouchListener);
    m_TouchListener = nullptr;
  }
  PopUI::onExit();
}
