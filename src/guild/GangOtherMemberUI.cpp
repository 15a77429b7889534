/*
 * Fills a popup with a scrolling table of guild members and asks the server for the profile of the
 * member whose portrait is touched. init first clones the members it is given and then builds the
 * table, which reads them back through the data source methods. Row drawing and touch handling
 * both count from the end of m_Members to match a cell with a member, so the two have to change
 * together. The profile answer ends in onProfile, which hands it on through Switchboard.
 */
#include "guild/GangOtherMemberUI.h"

#include "guild/GangMemberUI.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {
const Size kRow(597.0f, 133.0f);
}  // namespace

GangOtherMemberUI::GangOtherMemberUI() = default;
GangOtherMemberUI::~GangOtherMemberUI() = default;

GangOtherMemberUI* GangOtherMemberUI::create(const std::vector<std::unique_ptr<MemberBean>>& members) {
  return platform::createWithInit<GangOtherMemberUI>(members);
}

Node* GangOtherMemberUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* GangOtherMemberUI::getTitle() { return Sprite::createWithSpriteFrameName("gangMemberTitle.png"); }

bool GangOtherMemberUI::init(const std::vector<std::unique_ptr<MemberBean>>& members) {
  // Null entries are dropped here, so row drawing and touches can dereference an element without a
  // test. The copying has to come before reloadData, which needs the final count.
  for (const auto& member : members) {
    if (member != nullptr) m_Members.push_back(member->clone());
  }
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  NodeTool::addScale9Sprite("imgBg32.png", Rect(20, 20, 1, 1), Size(597, 644), Vec2(0.5f, 1.0f),
                            Vec2(m_Size.width / 2.0f, m_Size.height - 153), content);
  gang_screens::addLabel(NodeTool::kTitleFont, "所有成员", Color4B(65, 16, 8, 255), 34, Vec2(0.5f, 0.5f), Vec2(139, 753), content,
                         Color4B(248, 201, 133, 255), 3);
  m_Table = TableView::create(this, Size(597, 606));
  if (m_Table == nullptr) return false;
  m_Table->setPosition(Vec2(43, 101));
  content->addChild(m_Table);
  m_Table->reloadData();
  return true;
}

Size GangOtherMemberUI::cellSizeForTable(TableView*) { return kRow; }

ssize_t GangOtherMemberUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_Members.size()); }

TableViewCell* GangOtherMemberUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // Counts from the end, as onBtnTouch does; a negative result leaves the cell empty.
  const ssize_t fromTop = NodeTool::lastFirstIndex(m_Members.size(), idx);
  if (fromTop < 0) return cell;
  Node* row = GangMemberUI::makeRow(*m_Members[static_cast<size_t>(fromTop)], false, PORTRAIT_TAG, this,
                                    [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  if (row != nullptr) cell->addChild(row);
  return cell;
}

void GangOtherMemberUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr || button->getTag() != PORTRAIT_TAG) return;
  SoundHelper::playBtnEffect();
  TableViewCell* cell = nullptr;
  // The portrait lies some levels below its cell, so the walk goes up the parents and stops at the
  // first table cell.
  for (Node* at = button; at != nullptr && cell == nullptr; at = at->getParent()) cell = dynamic_cast<TableViewCell*>(at);
  if (cell == nullptr) return;
  // The cell index runs against the member order: of 5 members, cell 4 shows place 0 and cell 0
  // shows place 4. An index outside the list is ignored.
  const ssize_t fromTop = static_cast<ssize_t>(m_Members.size()) - 1 - cell->getIdx();
  if (fromTop < 0 || fromTop >= static_cast<ssize_t>(m_Members.size())) return;
  const int64_t id = m_Members[static_cast<size_t>(fromTop)]->playerId;
  // A touch on the player's own portrait sends no request.
  if (id == GangRights::playerId()) return;
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = id;
  m_ProfileRequest.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID),
                          [this](PendingRequest::Outcome outcome, Message* answer) {
                            if (outcome == PendingRequest::Outcome::Answered) {
                              onProfile(dynamic_cast<const ResOtherPlayerMessage*>(answer));
                            }
                          });
}

void GangOtherMemberUI::onProfile(const ResOtherPlayerMessage* message) {
  // The cast in the request callback gives null for an answer of another type, and then no profile
  // opens.
  if (message == nullptr) return;
  platform::log("code = %d", message->getId());
  Switchboard::get().character.openProfile(this, *message);
}

