/*
 * Lets the player tick up to two partners from two lists, team members in the upper frame and
 * hired players in the lower table, and offers to save the choice on closing. The member boxes are
 * built in init from the team store; the hired players arrive later, in answer to the request
 * onEnter sends. A tick button's tag says which list it belongs to and at what index, and onTick
 * moves the id in or out of that list's chosen ids. The choice stays local until the close button
 * leads to askToSave, which packs both lists into one request and hands it to the prompt.
 */
#include "social/FriendBattleUI.h"

#include <utility>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/FriendMessages.h"
#include "protocol/TeamMessages.h"
#include "social/FriendPromptUI.h"
#include "core/MacroHelper.h"
#include "social/SocialWidgets.h"
#include "social/model/TeamManager.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using platform::Color4B;
using platform::Rect;
using platform::Size;
using platform::Vec2;

namespace {

const Size kBoxSize(588.0f, 128.0f);
// A row is the 588 by 128 box with a margin of 1 at the sides and 6 above and below, which is why
// tableCellAtIndex places the box at (1, 6).
const Size kRowSize(590.0f, 140.0f);

// Gives 0 without a current player; refreshTeamMember then finds no member to leave out unless one
// has the id 0.
int64_t ownId() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->playerId : 0;
}

// Builds a titled frame 630 wide and centred on x 345, so its left edge is at 30 on the board.
// Children placed in it count from that corner. It gives null when the frame cannot be made, and
// init then fails.
platform::Node* addFrame(const char* title, float height, float bottom, platform::Node* parent) {
  platform::Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg55.png", Rect::ZERO, Size(630.0f, height),
                                                            Vec2(0.5f, 0.0f), Vec2(345.0f, bottom), nullptr);
  if (frame == nullptr) return nullptr;
  NodeTool::addLabel(NodeTool::kTitleFont, title, Color4B(88, 49, 31, 255), 30, Vec2(0.5f, 1.0f),
                     Vec2(315.0f, height - 8.0f), frame);
  parent->addChild(frame);
  return frame;
}

}  // namespace

FriendBattleUI::FriendBattleUI() = default;
FriendBattleUI::~FriendBattleUI() = default;

FriendBattleUI* FriendBattleUI::create() {
  auto* popup = new (std::nothrow) FriendBattleUI();
  if (popup == nullptr) return nullptr;
  if (!popup->init()) {
    // Drops the reference that new gave, which destroys the half-built popup. On success
    // autorelease takes that reference over, so a caller has to show or retain the popup to keep
    // it.
    popup->release();
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

// Joins the lists and takes the first two ids. Members {7} with hired {9} give (7, 9), no members
// with hired {9} give (9, 0), and ids past the second are ignored.
std::pair<int64_t, int64_t> FriendBattleUI::partnerIds(const std::vector<int64_t>& members,
                                                       const std::vector<int64_t>& hired) {
  std::vector<int64_t> ids = members;
  for (int64_t id : hired) ids.push_back(id);
  return {ids.size() > 0 ? ids[0] : 0, ids.size() > 1 ? ids[1] : 0};
}

platform::Node* FriendBattleUI::getBackground() {
  return NodeTool::createCentredPopupBoard();
}

platform::Node* FriendBattleUI::getTitle() { return platform::Sprite::createWithSpriteFrameName("arrayTitle.png"); }

bool FriendBattleUI::init() {
  if (!PopUI::init()) return false;
  // Closing by a blank press and by the close button itself is switched off, so that the close
  // button's press goes through onBtnTouch, which can ask about saving first. The target can be
  // added only after showCloseButton has made m_CloseButton.
  setPressBlankClose(false);
  m_CloseButtonCloses = false;
  showCloseButton(CLOSE_TAG);
  m_CloseButton->addTargetWithActionForControlEvents(
      this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
      platform::Control::EventType::TOUCH_DOWN);

  platform::Node* board = addContentNode();
  if (board == nullptr) return false;
  NodeTool::addLabel(NodeTool::kTitleFont, "选中的角色将与你一同挂机和组队副本。", Color4B(0, 0, 0, 255), 22,
                     Vec2(0.0f, 1.0f), Vec2(40.0f, m_Size.height - 60.0f), board);
  // The upper frame spans 540 to 900 and the lower one 60 to 510, which leaves a gap of 30 between
  // them.
  m_MemberFrame = addFrame("队伍成员", 360.0f, 540.0f, board);
  platform::Node* hireFrame = addFrame("雇佣成员", 450.0f, 60.0f, board);
  if (m_MemberFrame == nullptr || hireFrame == nullptr) return false;
  NodeTool::addLabel(NodeTool::kSystemFont, "(注：每天晚上21:00清空雇佣成员。)", Color4B(0, 0, 0, 255), 22,
                     Vec2(0.5f, 1.0f), Vec2(315.0f, 400.0f), hireFrame);
  // Filled from the bottom, last listed first: the first listed stands at the top.
  m_Table = social_ui::addTable(hireFrame, this, Size(590.0f, 340.0f), Vec2(20.0f, 15.0f),
                                platform::TableView::VerticalFillOrder::BOTTOM_UP);
  if (m_Table == nullptr) return false;
  // The members can be drawn at once from the team store. The table stays empty until onHireList
  // fills m_Hired.
  refreshTeamMember();
  return true;
}

// Builds the box both lists share and returns it without a parent; the caller places and attaches
// it. The tag goes on the tick button, where onBtnTouch reads it. The hook is a child of that
// button under TICK_TAG, made even when hidden so that onTick can show it later.
platform::Node* FriendBattleUI::makeBox(int tag, int64_t id, const std::string& head, const std::string& badge,
                                        const std::string& name, int level, int power, bool ticked) {
  (void)id;
  platform::Node* box = NodeTool::addNode(kBoxSize, Vec2::ZERO, Vec2::ZERO, nullptr);
  NodeTool::addFourFlower("equipBgBox.png", Rect::ZERO, static_cast<int>(kBoxSize.height), 0, 0,
                          static_cast<int>(kBoxSize.width), box, platform::Color3B::WHITE);
  if (platform::Sprite* frame = NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(70.0f, 64.0f), box)) {
    frame->setScale(0.7f);
    const Size& size = frame->getContentSize();
    NodeTool::addSprite(head + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), frame);
    if (platform::Sprite* plate =
            NodeTool::addSprite("imgLevelBoard.png", Vec2(1.0f, 0.0f), Vec2(size.width, 0.0f), frame)) {
      NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(level), Color4B(255, 255, 255, 255), 24,
                         Vec2(0.5f, 0.5f), Vec2(plate->getContentSize().width / 2.0f, plate->getContentSize().height / 2.0f),
                         plate);
    }
  }
  if (platform::Sprite* job = NodeTool::addSprite("imgZhiyeBg.png", Vec2(0.5f, 0.5f), Vec2(160.0f, 90.0f), box)) {
    job->setScale(0.65f);
    // The badge is added to the box beside its background, not inside it; as a child it would be
    // scaled twice, 0.65 times 0.65.
    if (platform::Sprite* icon = NodeTool::addSprite(badge + ".png", Vec2(0.5f, 0.5f), Vec2(160.0f, 90.0f), box)) {
      icon->setScale(0.65f);
    }
  }
  NodeTool::addLabel(NodeTool::kSystemFont, name, Color4B(144, 93, 52, 255), 24, Vec2(0.0f, 0.5f), Vec2(200.0f, 90.0f),
                     box);
  NodeTool::addLabel(NodeTool::kSystemFont, "战斗力：" + std::to_string(power), Color4B(35, 0, 0, 255), 24,
                     Vec2(0.0f, 0.5f), Vec2(200.0f, 40.0f), box);
  platform::ControlButton* tick = NodeTool::addBtn(nullptr, "imgHookBox03.png", Size(52.0f, 50.0f), Vec2(0.5f, 0.5f),
                                                   Vec2(kBoxSize.width - 50.0f, kBoxSize.height / 2.0f), box);
  if (tick != nullptr) {
    tick->setTag(tag);
    tick->addTargetWithActionForControlEvents(
        this, [this](platform::Ref* sender, platform::Control::EventType event) { onBtnTouch(sender, event); },
        platform::Control::EventType::TOUCH_UP_INSIDE);
    if (platform::Sprite* hook = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(26.0f, 25.0f), tick)) {
      hook->setTag(TICK_TAG);
      hook->setVisible(ticked);
    }
  }
  return box;
}

// Rebuilds the boxes and takes the ticks anew from each member's inLineup, so member ticks not yet
// saved are replaced.
void FriendBattleUI::refreshTeamMember() {
  if (m_MemberFrame == nullptr) return;
  // The old id count tells how many boxes there are to remove, so this has to run before
  // m_MemberIds is cleared.
  for (size_t i = 0; i < m_MemberIds.size(); ++i) m_MemberFrame->removeChildByTag(MEMBER_TAG_BASE + static_cast<int>(i));
  m_MemberIds.clear();
  if (TeamManager::getTeamID() == 0) return;
  const int64_t own = ownId();
  const std::vector<TeamPlayer*> members =
      TeamManager::getPlayers([own](const TeamPlayer* member) { return member->playerId != own; });
  m_ChosenMembers.clear();
  for (size_t i = 0; i < members.size(); ++i) {
    const TeamPlayer* member = members[i];
    m_MemberIds.push_back(member->playerId);
    if (!MacroHelper::checkVectorContaint(m_ChosenMembers, member->playerId) && member->inLineup != 0) {
      m_ChosenMembers.push_back(member->playerId);
    }
    const int tag = MEMBER_TAG_BASE + static_cast<int>(i);
    platform::Node* box =
        makeBox(tag, member->playerId, std::to_string(member->headId), std::to_string(member->headId + 100),
                member->name, member->level, member->fightPower,
                MacroHelper::checkVectorContaint(m_ChosenMembers, member->playerId));
    // The box carries the same tag as its tick button. The removal above finds the box by it among
    // the frame's children, while a press reads it from the button.
    box->setTag(tag);
    // (50, 680 - 140 i) on the board, read from the upper frame's corner at (30, 540).
    box->setPosition(Vec2(50.0f - 30.0f, 680.0f - 140.0f * static_cast<float>(i) - 540.0f));
    m_MemberFrame->addChild(box);
  }
}

void FriendBattleUI::refreshHireFriend() {
  if (m_Table != nullptr) m_Table->reloadData();
}

Size FriendBattleUI::cellSizeForTable(platform::TableView*) { return kRowSize; }

ssize_t FriendBattleUI::numberOfCellsInTableView(platform::TableView*) { return static_cast<ssize_t>(m_Hired.size()); }

platform::TableViewCell* FriendBattleUI::tableCellAtIndex(platform::TableView* table, ssize_t idx) {
  platform::TableViewCell* cell = NodeTool::clearedCell(table);
  // The tag is built from the position in m_Hired, not from the table row, so onTick can index
  // m_Hired directly. The tick is read from m_ChosenHired each time, so a cell built again after
  // scrolling still shows the player's choice.
  const ssize_t position = NodeTool::lastFirstIndex(m_Hired.size(), idx);
  if (position < 0) return cell;
  const MyHireBean* hired = m_Hired[static_cast<size_t>(position)].get();
  const platform::Dictionary* row = PlayerManager::getTypeData(hired->actorType);
  platform::Node* box = makeBox(HIRE_TAG_BASE + static_cast<int>(position), hired->playerId, configText(row, "headid"),
                                configText(row, "badge"), hired->name, hired->level, hired->fightPower,
                                MacroHelper::checkVectorContaint(m_ChosenHired, hired->playerId));
  box->setPosition(Vec2(1.0f, 6.0f));
  cell->addChild(box);
  return cell;
}

void FriendBattleUI::onEnter() {
  PopUI::onEnter();
  // The handler is registered before the request goes out, so the answer finds it in place.
  registerMsgHandle(MessageHandle(ResHirePlayerListMessage::_ID, [this](Message* m) { onHireList(m); },
                                  uniqueKey("onResHirePlayerListMessage")));
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqHireListMessage>(), false);
}

// Replaces the hired players and their ticks with the server's. The players are cloned because the
// popup needs them after the message is gone. Null entries are skipped, so positions count within
// m_Hired and not within the message's list.
void FriendBattleUI::onHireList(Message* message) {
  auto* list = dynamic_cast<ResHirePlayerListMessage*>(message);
  if (list == nullptr || !m_IsShowing) return;
  m_ChosenHired.clear();
  m_Hired.clear();
  for (const auto& player : list->players) {
    if (player == nullptr) continue;
    m_Hired.push_back(player->clone());
    if (!MacroHelper::checkVectorContaint(m_ChosenHired, player->playerId) && player->chosen != 0) {
      m_ChosenHired.push_back(player->playerId);
    }
  }
  refreshHireFriend();
}

void FriendBattleUI::onTick(platform::Node* button, int tag) {
  int64_t id = 0;
  std::vector<int64_t>* chosen = nullptr;
  // Tags from 1000 up are members and those from 100 to 999 hired players: 1001 is the second
  // member, 102 the third hired player. This allows 900 hired players before the ranges meet. The
  // index is checked because the lists can be replaced after a button was made.
  if (tag >= MEMBER_TAG_BASE) {
    const size_t index = static_cast<size_t>(tag - MEMBER_TAG_BASE);
    if (index >= m_MemberIds.size()) return;
    id = m_MemberIds[index];
    chosen = &m_ChosenMembers;
  } else {
    const size_t index = static_cast<size_t>(tag - HIRE_TAG_BASE);
    if (index >= m_Hired.size()) return;
    id = m_Hired[index]->playerId;
    chosen = &m_ChosenHired;
  }
  m_ClosedByAction = true;
  m_Changed = true;
  if (platform::Node* box = button->getParent()) box->runAction(platform::ScaleTo::create(0.3f, 1.0f));
  platform::Node* hook = button->getChildByTag(TICK_TAG);
  // Unticking comes before the limit check, so with two partners chosen the player can still take
  // one away.
  if (MacroHelper::checkVectorContaint(*chosen, id)) {
    if (hook != nullptr) hook->setVisible(false);
    MacroHelper::VectorRemove(*chosen, [id](int64_t value) { return value == id; });
    return;
  }
  // The limit counts both lists together: one member and one hired player already fill it.
  if (m_ChosenMembers.size() + m_ChosenHired.size() >= 2) {
    MessageTip::Show("只能选择两个出战对象", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  chosen->push_back(id);
  if (hook != nullptr) hook->setVisible(true);
}

void FriendBattleUI::onBtnTouch(platform::Ref* sender, platform::Control::EventType) {
  auto* node = dynamic_cast<platform::Node*>(sender);
  if (node == nullptr) return;
  const int tag = node->getTag();
  // Holds the popup until this method returns, since closeLayer may drop the last other reference
  // to it.
  platform::RefPtr<FriendBattleUI> self(this);
  SoundHelper::playBtnEffect();
  if (tag == CLOSE_TAG) {
    if (!m_Changed) {
      closeLayer();
    } else {
      askToSave();
    }
    return;
  }
  if (tag >= HIRE_TAG_BASE) onTick(node, tag);
}

// Packs the choice as it stands now and gives the prompt ownership of the request; nothing is sent
// from here. This popup stays open beneath the prompt, and also when no prompt could be made.
void FriendBattleUI::askToSave() {
  auto request = std::make_unique<ReqBattleListMessage>();
  const auto ids = partnerIds(m_ChosenMembers, m_ChosenHired);
  request->partnerId1 = ids.first;
  request->partnerId2 = ids.second;
  FriendPromptUI* prompt = FriendPromptUI::create(9, nullptr, nullptr, std::move(request), 0, 0, 0, 0, 0);
  if (prompt == nullptr) return;
  prompt->show();
  // The prompt closes this popup whatever the player chose; a weak hold in case it went first.
  platform::RefPtr<FriendBattleUI> keep(this);
  // The captured pointer keeps the popup object alive as long as the callback exists. A popup
  // without a parent has already left the screen and is not closed again.
  prompt->m_CloseCallback = [keep](bool) {
    if (keep->getParent() != nullptr) keep->closeLayer();
  };
}
