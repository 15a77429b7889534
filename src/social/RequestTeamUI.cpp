/*
 * Lists the players who seek a team and lets the user publish a request too. onEnter asks for the
 * list and registers the handlers; onList clones the answer into m_Seekers, and refreshData sorts
 * them by fight power and reloads the table. The sorted order is shared by the rows, getShownIds
 * and the head tags, so a tag leads back to the player drawn in that row. Refreshing sends the
 * same request again, and the old rows stay until the new list arrives.
 */
#include "social/RequestTeamUI.h"

#include <algorithm>
#include <utility>

#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/TeamMessages.h"
#include "social/SocialWidgets.h"
#include "social/model/TeamManager.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Size kCellSize(544.0f, 130.0f);
const Color4B kOutline(23, 57, 125, 255);

}  // namespace

RequestTeamUI::RequestTeamUI() = default;
RequestTeamUI::~RequestTeamUI() = default;

RequestTeamUI* RequestTeamUI::create() { return platform::createWithInit<RequestTeamUI>(); }

Node* RequestTeamUI::getBackground() { return social_ui::centredBoard("imgPopupBoard1.png"); }

Node* RequestTeamUI::getTitle() { return Sprite::createWithSpriteFrameName("forGroupTitle.png"); }

bool RequestTeamUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  const float w = m_Size.width;
  const float h = m_Size.height;
  Node* board = addContentNode();
  if (board == nullptr) return false;
  // The insets leave a single stretchable point at (30, 30), so the border of the picture keeps
  // its shape at any panel size. For a height of 960 the panel ends at 850 and the table at 790,
  // which leaves room for the caption at 823.
  NodeTool::addScale9Sprite("imgBg55.png", Rect(30, 30, 1, 1), Size(580, h - 235), Vec2(0.5f, 0.0f), Vec2(w / 2, 125), board);
  NodeTool::addLabel(NodeTool::kSystemFont, "寻求组队的玩家：", Color4B(255, 250, 208, 255), 32, Vec2(0.0f, 0.5f),
                     Vec2(52, h - 137), board);
  // Row 0 at the bottom: the list reads from the greatest fight power down.
  m_Table = social_ui::addTable(board, this, Size(kCellSize.width, h - 310), Vec2((w - kCellSize.width) / 2, 140),
                                TableView::VerticalFillOrder::BOTTOM_UP);
  if (m_Table == nullptr) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "刷   新", NodeTool::kSystemFont, 32, kOutline, 3,
                              Size(190, 70), Vec2(w / 2 - 160, 75), REFRESH_TAG, this, handler);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "我要求组", NodeTool::kSystemFont, 32, kOutline, 3,
                              Size(190, 70), Vec2(w / 2 + 160, 75), PUBLISH_TAG, this, handler);
  return true;
}

void RequestTeamUI::onEnter() {
  PopUI::onEnter();
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqInviteTeamInfoMessage>());
  registerMsgHandle(MessageHandle(ResInviteTeamInfoMessage::_ID, [this](Message* m) { onList(m); },
                                  uniqueKey("onResInviteTeamInfoMessage")));
  // The tag of the message is not looked at: any success message that arrives while the popup
  // shows brings up this tip, and the failure handler works the same way.
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message*) {
    if (m_IsShowing) MessageTip::Show("操作成功", MessageTip::NOTICE_COLOR, 1.0f);
  }, uniqueKey("onReqTeamSuccess")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [this](Message*) {
    if (m_IsShowing) MessageTip::Show("操作失败", MessageTip::NOTICE_COLOR, 1.0f);
  }, uniqueKey("onReqTeamFailed")));
}

void RequestTeamUI::onList(Message* message) {
  auto* list = dynamic_cast<ResInviteTeamInfoMessage*>(message);
  // A list that arrives while the popup is not showing is dropped, and m_Seekers keeps what it
  // had.
  if (list == nullptr || !m_IsShowing) return;
  m_Seekers.clear();
  for (const auto& seeker : list->requests) {
    // Skipping null entries matters to the sort, the rows and getShownIds, which all use the
    // elements without a check.
    if (seeker != nullptr) m_Seekers.push_back(seeker->clone());
  }
  refreshData();
}

void RequestTeamUI::refreshData() {
  // Players of equal power keep the order the server sent: powers 300, 500, 300 become 500, then
  // the first 300, then the second. The comparison must stay strict, since the sort needs equal
  // elements to compare false both ways.
  std::stable_sort(m_Seekers.begin(), m_Seekers.end(),
                   [](const auto& a, const auto& b) { return a->fightPower > b->fightPower; });
  if (m_Table != nullptr) m_Table->reloadData();
}

std::vector<int64_t> RequestTeamUI::getShownIds() const {
  std::vector<int64_t> ids;
  for (const auto& seeker : m_Seekers) ids.push_back(seeker->playerId);
  return ids;
}

Size RequestTeamUI::cellSizeForTable(TableView*) { return kCellSize; }

ssize_t RequestTeamUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_Seekers.size()); }

TableViewCell* RequestTeamUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // Row 0 is the bottom row, so it has to take the end of the sorted list: of 3 seekers, row 0
  // shows index 2, the weakest, and row 2 at the top shows index 0.
  const ssize_t index = NodeTool::lastFirstIndex(m_Seekers.size(), idx);
  if (index < 0) return cell;
  const InviteTeamInfoBean* seeker = m_Seekers[static_cast<size_t>(index)].get();
  // The frame is 126 high and raised by 2 in a row of 130, which leaves a gap of 4 between
  // neighbouring rows.
  Node* frame = NodeTool::addNode(Size(544, 126), Vec2::ZERO, Vec2(0, 2), cell);
  NodeTool::addFourFlower("equipBgBox.png", Rect::ZERO, 126, 0, 0, 544, frame, Color3B::WHITE);
  ControlButton* head = createControlButton("imgTeamHeadBox.png", nullptr, nullptr, this,
                                            [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                            Size(116, 115), true, HEAD_TAG_BASE + static_cast<int>(index), 0.75f, 0.75f);
  if (head != nullptr) {
    head->setPosition(Vec2(66, 67));
    cell->addChild(head);
  }
  // The picture's file name is the actor type plus 18000, so type 3 loads "18003.png". It is added
  // after the head button at the same point and scale, and so is drawn over it.
  if (Sprite* picture = NodeTool::addSprite(std::to_string(seeker->actorType + 18000) + ".png", Vec2(0.5f, 0.5f),
                                            Vec2(66, 67), cell)) {
    picture->setScale(0.75f);
  }
  const Color4B text(54, 10, 12, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(seeker->level) + "级", text, 24, Vec2::ZERO, Vec2(147, 83), cell);
  social_ui::addText(cell, NodeTool::kSystemFont, "角色名称：" + seeker->name, text, 24, Vec2::ZERO, Vec2(147, 52));
  NodeTool::addLabel(NodeTool::kSystemFont, "战斗力：" + std::to_string(seeker->fightPower), text, 24, Vec2::ZERO,
                     Vec2(147, 21), cell);
  return cell;
}

void RequestTeamUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag == REFRESH_TAG) {
    SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqInviteTeamInfoMessage>());
    // Blocks the refresh button for a second, so quick presses do not each send a request.
    social_ui::disableFor(dynamic_cast<ControlButton*>(sender), REFRESH_SECONDS);
  } else if (tag == PUBLISH_TAG) {
    // Any team id but 0 means the player is in a team already; the tip is shown and nothing is
    // sent.
    if (TeamManager::getTeamID() != 0) {
      MessageTip::Show("已有队伍，无法再发布求组信息", MessageTip::NOTICE_COLOR, 1.0f);
    } else {
      SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqReleaseInviteMessage>());
    }
  } else if (tag >= HEAD_TAG_BASE) {
    const int index = tag - HEAD_TAG_BASE;
    // Only the upper end needs a check, as the branch admits no tag below 1000: tag 1002 is index
    // 2, which is refused when fewer than 3 seekers are left.
    if (index >= static_cast<int>(m_Seekers.size())) return;
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    const int64_t id = m_Seekers[static_cast<size_t>(index)]->playerId;
    // A press on the player's own head does nothing. Without a current player there is no id to
    // compare, and the profile is requested.
    if (player != nullptr && player->playerId == id) return;
    social_ui::requestProfile(id);
  }
}
