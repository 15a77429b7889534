/*
 * Shows the friend applications as table rows and sends the player's answers to the server. The
 * cycle starts in refresh, which copies the store's records into m_Records and reloads the table;
 * the table then asks back for the row count, each row's height and its cell. Buttons carry the
 * position of their record in the tag, and onBtnTouch turns that tag back into a record. An answer
 * does not alter the local copy: the row changes when a server message arrives and the handlers
 * registered in onEnter call refresh again.
 */
#include "social/FriendApplyUI.h"

#include <utility>

#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/PlayerMessages.h"
#include "social/model/FriendsManager.h"
#include "social/SocialWidgets.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

// Shared by the frame, the table and the rows. On the 690 wide popup it leaves (690 - 620) / 2 =
// 35 on either side.
constexpr float kRowWidth = 620.0f;
// The tag of the success message that onSucceed answers with a tip and a redraw; success messages
// with another tag give neither.
constexpr int kDoneCode = 47;

}  // namespace

FriendApplyUI::FriendApplyUI() = default;
FriendApplyUI::~FriendApplyUI() = default;

FriendApplyUI* FriendApplyUI::create() { return platform::createWithInit<FriendApplyUI>(); }

// Status 0 is the unanswered application, the same test that gives a row its buttons. A status
// outside 0 to 3 falls to the last sentence.
std::string FriendApplyUI::statusSentence(int status, const std::string& name) {
  switch (status) {
    case 0: return "【" + name + "】申请加你为好友。";
    case 1: return "您接受了【" + name + "】的好友申请。";
    case 2: return "【" + name + "】接受了您的好友申请。";
    case 3: return "【" + name + "】拒绝了您的好友申请。";
    default: return "您拒绝了【" + name + "】的好友申请。";
  }
}

Node* FriendApplyUI::getBackground() { return social_ui::centredBoard("imgPopupBoard1.png"); }

Node* FriendApplyUI::getTitle() { return Sprite::createWithSpriteFrameName("friendApplyTitle.png"); }

bool FriendApplyUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  const float w = m_Size.width;
  const float h = m_Size.height;
  Node* board = addContentNode();
  if (board == nullptr) return false;
  NodeTool::addScale9Sprite("imgBg31.png", Rect::ZERO, Size(kRowWidth, h - 130), Vec2(0.5f, 0.0f), Vec2(w / 2, 40), board);
  // With a height of 960 the frame spans 40 to 870 and the table 50 to 860, so rows stay 10 inside
  // the frame's upper and lower edges.
  m_Table = social_ui::addTable(board, this, Size(kRowWidth, h - 150), Vec2((w - kRowWidth) / 2, 50),
                                TableView::VerticalFillOrder::TOP_DOWN);
  if (m_Table == nullptr) return false;
  refresh();
  return true;
}

void FriendApplyUI::onEnter() {
  PopUI::onEnter();
  // Shared by the two messages that add or delete a record. It sets the result flag as well as
  // redrawing, whereas the full list handler below just redraws.
  auto changed = [this](Message*) {
    if (!m_IsShowing) return;
    m_ClosedByAction = true;
    refresh();
  };
  registerMsgHandle(MessageHandle(ResAddRecordMsgMessage::_ID, changed, uniqueKey("ResAddRecordMsgMessage")));
  registerMsgHandle(MessageHandle(ResDelApplyMsgMessage::_ID, changed, uniqueKey("ResDelApplyMsgMessage")));
  registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, [this](Message* m) {
    social_ui::openProfileLater(this, m_IsShowing, dynamic_cast<ResOtherPlayerMessage*>(m));
  }, uniqueKey("reqOtherPlayer")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); }, uniqueKey("onSuccessed")));
  // A full list replaces the records the rows were copied from; show the new ones.
  registerMsgHandle(MessageHandle(ResApplyMsgMessage::_ID, [this](Message*) { if (m_IsShowing) refresh(); },
                                  uniqueKey("onApplyList")));
}

void FriendApplyUI::onSucceed(Message* message) {
  auto* success = dynamic_cast<ResSucceedMessage*>(message);
  if (success == nullptr || !m_IsShowing) return;
  if (success->tag == kDoneCode) {
    MessageTip::Show("操作成功", MessageTip::NOTICE_COLOR, 1.0f);
    refresh();
  }
  m_ClosedByAction = true;
}

// The copies are complete before reloadData, because the table reads m_Records through the data
// source methods. Pointers into m_Records taken before this call are dangling after it.
void FriendApplyUI::refresh() {
  m_Records.clear();
  for (const MsgRecordBean* record : FriendsManager::getFriendApplys()) {
    if (record != nullptr) m_Records.push_back(record->clone());
  }
  if (m_Table != nullptr) m_Table->reloadData();
}

// Converts a table row to a position in m_Records; a negative position means there is no such
// record and gives null.
const MsgRecordBean* FriendApplyUI::recordAtRow(ssize_t row) const {
  const ssize_t position = NodeTool::lastFirstIndex(m_Records.size(), row);
  if (position < 0) return nullptr;
  return m_Records[static_cast<size_t>(position)].get();
}

ssize_t FriendApplyUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_Records.size()); }

Size FriendApplyUI::cellSizeForTable(TableView*) { return Size(kRowWidth, 150); }

// An unanswered record needs 45 more for its buttons. These heights must match h in
// tableCellAtIndex, or the drawn row no longer fits its slot.
Size FriendApplyUI::tableCellSizeForIndex(TableView*, ssize_t idx) {
  const MsgRecordBean* record = recordAtRow(idx);
  return Size(kRowWidth, record != nullptr && record->state == 0 ? 195.0f : 150.0f);
}

TableViewCell* FriendApplyUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const MsgRecordBean* record = recordAtRow(idx);
  if (record == nullptr) return cell;
  const int position = static_cast<int>(NodeTool::lastFirstIndex(m_Records.size(), idx));
  const bool open = record->state == 0;
  const float h = open ? 195.0f : 150.0f;
  NodeTool::addScale9Sprite("imgBg27.png", Rect::ZERO, Size(590, h - 6), Vec2(0.5f, 0.5f), Vec2(kRowWidth / 2, h / 2), cell);
  social_ui::addText(cell, NodeTool::kSystemFont, record->text2, Color4B(246, 242, 228, 255), 24, Vec2(0.0f, 1.0f),
                     Vec2(30, h - 12));
  social_ui::addText(cell, NodeTool::kSystemFont, statusSentence(record->state, record->name), Color4B(109, 38, 10, 255),
                     26, Vec2(0.0f, 1.0f), Vec2(30, h - 56));
  if (open) {
    auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
    const Color4B outline(23, 57, 125, 255);
    const char* captions[] = {"查 看", "同 意", "拒 绝"};
    const int bases[] = {VIEW_TAG_BASE, ACCEPT_TAG_BASE, REFUSE_TAG_BASE};
    for (int i = 0; i < 3; ++i) {
      // The tag holds the position in m_Records, not the table row, so onBtnTouch can index the
      // vector directly. The three buttons are centred at x 130, 310 and 490.
      social_ui::addCaptionButton(cell, "btnBackgroundBlue.png", captions[i], NodeTool::kSystemFont, 24, outline, 3,
                                  Size(124, 55), Vec2(130.0f + 180.0f * static_cast<float>(i), 42), bases[i] + position,
                                  this, handler);
    }
  }
  return cell;
}

void FriendApplyUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  // Picks the highest base not above the tag: 2003 gives base 2000 and position 3, an accept of
  // the fourth record. The bases lie 1000 apart, so this holds for positions 0 to 999. A tag below
  // 1000 gives a negative position and is dropped.
  const int base = tag >= REFUSE_TAG_BASE ? REFUSE_TAG_BASE : (tag >= ACCEPT_TAG_BASE ? ACCEPT_TAG_BASE : VIEW_TAG_BASE);
  const int position = tag - base;
  if (position < 0 || position >= static_cast<int>(m_Records.size())) return;
  const MsgRecordBean* record = m_Records[static_cast<size_t>(position)].get();
  if (base == VIEW_TAG_BASE) {
    social_ui::requestProfile(record->playerId);
    return;
  }
  auto request = std::make_unique<ReqAcceptOrRefuseMessage>();
  request->op = base == ACCEPT_TAG_BASE ? 1 : 0;
  request->recordId = record->recordId;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
  // The row keeps its buttons until the server's message redraws it, so the pressed one is
  // disabled for 3 seconds meanwhile.
  social_ui::disableFor(dynamic_cast<ControlButton*>(sender), REENABLE_SECONDS);
}
