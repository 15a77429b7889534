/*
 * Shows a batch of recommended players and sends friend applications to them. onEnter registers
 * the handlers and asks for the first batch; onBatch replaces m_Players with clones of the answer
 * and reloads the table, which draws its rows from them. The buttons of a row carry the player's
 * place in m_Players in their tags, and onBtnTouch turns a tag back into a player id for an
 * application or a profile request. The answers to those two come back through the other handlers
 * set in onEnter.
 */
#include "social/RecommendFriendUI.h"

#include <utility>

#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/ConfigTable.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/PlayerMessages.h"
#include "social/SocialWidgets.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Size kRowSize(620.0f, 148.0f);
const Color4B kText(61, 23, 10, 255);
const Color4B kOutline(23, 57, 125, 255);
constexpr int kAppliedCode = 46;

}  // namespace

RecommendFriendUI::RecommendFriendUI() = default;
RecommendFriendUI::~RecommendFriendUI() = default;

RecommendFriendUI* RecommendFriendUI::create() { return platform::createWithInit<RecommendFriendUI>(); }

std::string RecommendFriendUI::levelLine(int level, const std::string& name) {
  return std::to_string(level) + "级 " + name;
}

Node* RecommendFriendUI::getBackground() { return social_ui::centredBoard("imgPopupBoard1.png"); }

Node* RecommendFriendUI::getTitle() { return Sprite::createWithSpriteFrameName("recommendTitle.png"); }

bool RecommendFriendUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  const float w = m_Size.width;
  const float h = m_Size.height;
  Node* board = addContentNode();
  if (board == nullptr) return false;
  // The table lies 10 inside this panel at both ends: for a height of 960 the panel runs from 120
  // to 860 and the table from 130 to 850.
  NodeTool::addScale9Sprite("imgBg31.png", Rect::ZERO, Size(kRowSize.width, h - 220), Vec2(0.5f, 0.0f),
                            Vec2(w / 2, 120), board);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "换一批", NodeTool::kSystemFont, 26, kOutline, 3,
                              Size(161, 55), Vec2(w - 130, 70), NEXT_BATCH_TAG, this,
                              [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  m_Table = social_ui::addTable(board, this, Size(kRowSize.width, h - 240), Vec2((w - kRowSize.width) / 2, 130),
                                TableView::VerticalFillOrder::TOP_DOWN);
  if (m_Table == nullptr) return false;
  return true;
}

void RecommendFriendUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResReCommListMessage::_ID, [this](Message* m) { onBatch(m); }, uniqueKey("onGetRecommList")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) {
    auto* success = dynamic_cast<ResSucceedMessage*>(m);
    // A success message counts as the answer to an application only when its tag is kAppliedCode;
    // with another tag it passes without a tip.
    if (success != nullptr && m_IsShowing && success->tag == kAppliedCode) {
      MessageTip::Show("好友申请发送成功", MessageTip::NOTICE_COLOR, 1.0f);
    }
  }, uniqueKey("onReqFriend")));
  registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, [this](Message* m) {
    social_ui::openProfileLater(this, m_IsShowing, dynamic_cast<ResOtherPlayerMessage*>(m));
  }, uniqueKey("reqOtherPlayer")));
  // Comes after the registrations, so that onBatch is in place when the answer arrives. The list
  // is empty until then.
  askForBatch();
}

void RecommendFriendUI::askForBatch() {
  m_BatchRequest.send(std::make_unique<ReqRecommListMessage>(), AwaitedAnswer().answer(ResReCommListMessage::_ID));
}

void RecommendFriendUI::onBatch(Message* message) {
  auto* batch = dynamic_cast<ResReCommListMessage*>(message);
  // A message of another type leaves the present batch as it is. An empty batch, by contrast,
  // clears the list.
  if (batch == nullptr) return;
  m_Players.clear();
  for (const auto& player : batch->players) {
    // Null entries are dropped here, so the row and press code can use each element of m_Players
    // without a check. Cloning lets the players outlive the message.
    if (player != nullptr) m_Players.push_back(player->clone());
  }
  if (m_Table != nullptr) m_Table->reloadData();
}

Size RecommendFriendUI::cellSizeForTable(TableView*) { return kRowSize; }

ssize_t RecommendFriendUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_Players.size()); }

TableViewCell* RecommendFriendUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // The last player of the batch goes to the top: of 5 players, row 0 shows position 4. A negative
  // result means there is no player for the row, and the cell stays empty.
  const ssize_t position = NodeTool::lastFirstIndex(m_Players.size(), idx);
  if (position < 0) return cell;
  const ReCommInfo* player = m_Players[static_cast<size_t>(position)].get();
  const int n = static_cast<int>(position);
  const float h = kRowSize.height;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, Size(600, 140), Vec2(0.5f, 0.5f), Vec2(kRowSize.width / 2, h / 2), cell);
  social_ui::addHeadButton(cell, configText(PlayerManager::getTypeData(player->actorType), "headid") + ".png",
                           Vec2(80, h / 2), HEAD_TAG_BASE + n, this, handler);
  social_ui::addText(cell, NodeTool::kSystemFont, levelLine(player->level, player->name), kText, 24, Vec2(0.0f, 0.5f),
                     Vec2(150, h - 35));
  // The number follows the icon: an icon 40 wide moves it to 150 + 40 + 6 = 196, and without an
  // icon it starts at 150.
  float x = 150.0f;
  if (Sprite* power = NodeTool::addSprite("gangForce.png", Vec2(0.0f, 0.5f), Vec2(x, h / 2), cell)) {
    x += power->getContentSize().width + 6.0f;
  }
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(player->fightPower), kText, 24, Vec2(0.0f, 0.5f), Vec2(x, h / 2), cell);
  social_ui::addText(cell, NodeTool::kSystemFont, TitleManager::getTitleString(player->titleIds),
                     Color4B(217, 19, 176, 255), 24, Vec2(0.0f, 0.5f), Vec2(150, 32));
  social_ui::addCaptionButton(cell, "btnBackgroundBlue.png", "添 加", NodeTool::kSystemFont, 24, kOutline, 3,
                              Size(118, 50), Vec2(kRowSize.width - 85, h / 2), APPLY_TAG_BASE + n, this, handler);
  return cell;
}

void RecommendFriendUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag == NEXT_BATCH_TAG) {
    askForBatch();
    return;
  }
  if (tag < APPLY_TAG_BASE) return;
  // Heads start at 1000 and apply buttons at 100, so 1003 is the head and 103 the apply button of
  // position 3. The two ranges stay apart for batches of up to 900 players.
  const bool head = tag >= HEAD_TAG_BASE;
  const int position = tag - (head ? HEAD_TAG_BASE : APPLY_TAG_BASE);
  // The place is checked against the batch held now, which may be shorter than the one the button
  // was drawn for.
  if (position < 0 || position >= static_cast<int>(m_Players.size())) return;
  const int64_t playerId = m_Players[static_cast<size_t>(position)]->playerId;
  if (head) {
    social_ui::requestProfile(playerId);
    return;
  }
  auto request = std::make_unique<ReqApplyFriendMessage>();
  request->playerId = playerId;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
  // The pressed button is blocked for 3 seconds, which holds back repeated applications from quick
  // presses. The other rows stay usable.
  social_ui::disableFor(dynamic_cast<ControlButton*>(sender), REENABLE_SECONDS);
}
