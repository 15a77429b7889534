/*
 * Shows the guild's members in a table with their sign-up state, and the totals of both groups
 * below it. The popup keeps no copy of the members: the totals, the cell count and each cell read
 * GangManager directly. refresh must therefore run whenever that list changes, which the handler
 * set in onEnter does on each ResEnterListMessage.
 */
#include "guild/MingmenJoinNameUI.h"

#include "guild/model/GangManager.h"
#include "guild/GangScreens.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/GangMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {
const Color4B kHeading(65, 16, 8, 255);
const Color4B kHeadingOutline(255, 219, 166, 255);
}  // namespace

MingmenJoinNameUI* MingmenJoinNameUI::create() { return platform::createWithInit<MingmenJoinNameUI>(); }

Node* MingmenJoinNameUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }
Node* MingmenJoinNameUI::getTitle() { return Sprite::createWithSpriteFrameName("doorJoinNames.png"); }

bool MingmenJoinNameUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const float width = getSize().width;
  NodeTool::addLayerColor(Color4B(134, 117, 125, 255), 597, 652, Vec2(46, 164), m_Content);
  NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1.0f), Vec2(width / 2.0f, 164 + 652 + 40), m_Content);
  const char* heads[] = {"玩家", "等级", "战斗力", "状态"};
  const float offsets[] = {-213, -65, 75, 230};
  for (int i = 0; i < 4; ++i) {
    gang_screens::addLabel(NodeTool::kTitleFont, heads[i], kHeading, 30, Vec2(0.5f, 0.5f), Vec2(width / 2.0f + offsets[i], 836), m_Content,
                           kHeadingOutline, 3);
  }
  // The popup is the table's own data source, so the table calls back into the two methods below
  // for its count and its cells.
  m_Table = TableView::create(this, Size(587, 648));
  if (m_Table == nullptr) return false;
  m_Table->setDirection(ScrollView::Direction::VERTICAL);
  m_Table->setPosition(Vec2(51, 168));
  m_Content->addChild(m_Table);
  const Color4B total(63, 22, 14, 255);
  // The number is still missing here; the refresh at the end of init writes the full text.
  m_Signed = NodeTool::addLabel(NodeTool::kTitleFont, "已报名：人", total, 32, Vec2(0.0f, 0.5f), Vec2(100, 100), m_Content);
  if (m_Signed != nullptr) m_Signed->setName("SignedNum");
  m_Unsigned = NodeTool::addLabel(NodeTool::kTitleFont, "未报名：人", total, 32, Vec2(0.0f, 0.5f), Vec2(410, 100), m_Content);
  if (m_Unsigned != nullptr) m_Unsigned->setName("unSignedNum");
  refresh();
  return true;
}

// Counts both groups anew and then reloads the table, so totals and rows come from the same list.
// Null members are left out of the totals, though they still take up a row.
void MingmenJoinNameUI::refresh() {
  int yes = 0;
  int no = 0;
  for (const MingMenMenberBean* member : GangManager::getMingmenMembers()) {
    if (member == nullptr) continue;
    (signedUp(member->signedUp) ? yes : no) += 1;
  }
  if (m_Signed != nullptr) m_Signed->setString("已报名：" + std::to_string(yes) + "人");
  if (m_Unsigned != nullptr) m_Unsigned->setString("未报名：" + std::to_string(no) + "人");
  if (m_Table != nullptr) m_Table->reloadData();
}

ssize_t MingmenJoinNameUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(GangManager::getMingmenMemberCount()); }

// Fills a cell that clearedCell supplies, so everything the row shows has to be added again on
// each call. An index outside the list returns the cell blank.
TableViewCell* MingmenJoinNameUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // Read afresh because the index is turned round against it: with 5 members, index 4 takes member
  // 0 and index 0 takes member 4.
  const ssize_t count = static_cast<ssize_t>(GangManager::getMingmenMemberCount());
  if (idx < 0 || idx >= count) return cell;
  // Index 0 is the bottom row: the first record sent shows at the top.
  const MingMenMenberBean* member = GangManager::getMingmenMember(static_cast<size_t>(count - 1 - idx));
  if (auto* back = NodeTool::addScale9Sprite(idx % 2 == 1 ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect(10, 10, 1, 1), Size(587, 64),
                                             Vec2::ZERO, Vec2::ZERO, cell)) {
    back->setName("back");
  }
  // The background is already in place, so a null member shows as an empty striped row.
  if (member == nullptr) return cell;
  const bool yes = signedUp(member->signedUp);
  const Color4B colour = yes ? Color4B(255, 210, 0, 255) : Color4B(188, 188, 188, 255);
  const Color4B outline = yes ? Color4B(199, 42, 0, 255) : Color4B(67, 67, 67, 255);
  const std::string texts[] = {member->name, std::to_string(member->level), std::to_string(member->fightPower), yes ? "已报名" : "未报名"};
  // These are places inside the cell. With the table at x 51 they come to 133, 281, 421 and 576,
  // within a pixel of the headings at 132, 280, 420 and 575, so the two sets must be moved
  // together.
  const float xs[] = {82, 230, 370, 525};
  for (int i = 0; i < 4; ++i) {
    gang_screens::addLabel(NodeTool::kTitleFont, texts[i], colour, 30, Vec2(0.5f, 0.5f), Vec2(xs[i], 32), cell, outline, 1);
  }
  return cell;
}

void MingmenJoinNameUI::onEnter() {
  PopUI::onEnter();
  // The message itself is not read; refresh takes the members from GangManager. No request is sent
  // here, and until a new list arrives the popup shows what init drew.
  registerMsgHandle(MessageHandle(ResEnterListMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("getMingmenMember")));
}
