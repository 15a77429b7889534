/*
 * Lists the player's guild and turns touches into requests or further popups. Entering the screen
 * hooks the GangManager refresh callback and rebuilds the id list; the table then asks for cells,
 * which makeRow draws from freshly looked-up records. Touching a cell moves m_Selected, which
 * decides both the highlight and the member the action buttons work on. Rows are counted from the
 * top here but in reverse by the table, so each crossing between the two converts with size - 1 -
 * index.
 */
#include "guild/GangMemberUI.h"

#include <algorithm>
#include <utility>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "guild/GangMemberLivenessDesUI.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/FriendMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Size kRow(597.0f, 133.0f);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(146, 30, 34, 255);
constexpr uint8_t kOfflineOpacity = 178;

// Only the lowest bit of iosindex counts: 3 shows the gift button, 2 does not. init and
// refreshButtons both ask this.
bool giftButtonExists() { return (GlobalData::iosindex & 1) != 0; }

// Climbs the parents from a node inside a row to its table cell. The start node is tested too, and
// null comes back when no ancestor is a cell.
TableViewCell* cellOf(Node* node) {
  for (Node* at = node; at != nullptr; at = at->getParent()) {
    if (auto* cell = dynamic_cast<TableViewCell*>(at)) return cell;
  }
  return nullptr;
}

}  // namespace

GangMemberUI::GangMemberUI() = default;
GangMemberUI::~GangMemberUI() = default;

GangMemberUI* GangMemberUI::create() { return platform::createWithInit<GangMemberUI>(); }

Node* GangMemberUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* GangMemberUI::getTitle() { return Sprite::createWithSpriteFrameName("gangMemberTitle.png"); }

// Rights narrow with the job number: 4 has all four member actions, 3 can expel and hire, 2 and 1
// can only hire. Any other job returns before the gift step, so it gets no button even when
// withGift is true.
std::vector<int> GangMemberUI::actionTags(int ownJob, bool withGift) {
  std::vector<int> tags;
  switch (ownJob) {
    case 4: tags = {PROMOTE_TAG, DEMOTE_TAG, EXPEL_TAG, HIRE_TAG}; break;
    case 3: tags = {EXPEL_TAG, HIRE_TAG}; break;
    case 2:
    case 1: tags = {HIRE_TAG}; break;
    default: return tags;  // no member record, no rights
  }
  if (withGift) tags.push_back(GIFT_TAG);
  return tags;
}

// Only online == 1 counts as on line. Otherwise the minutes are cut down to the largest whole
// unit: 59 gives "59分前", 150 gives "2小时前" and 3000 gives "2天前". Negative minutes are treated as 0.
std::string GangMemberUI::stateText(int8_t online, int32_t offlineMinutes) {
  if (online == 1) return "在线";
  const int32_t m = std::max<int32_t>(offlineMinutes, 0);
  if (m < 60) return std::to_string(m) + "分前";
  if (m < 1440) return std::to_string(m / 60) + "小时前";
  return std::to_string(m / 1440) + "天前";
}

std::vector<int64_t> GangMemberUI::orderedIds(const std::vector<int64_t>& members, int64_t ownId) {
  std::vector<int64_t> ids = members;
  // The partition has to be stable to keep the others in guild order: {7, 3, 9} with own id 9
  // becomes {9, 7, 3}. If the own id is absent, the order is unchanged.
  std::stable_partition(ids.begin(), ids.end(), [ownId](int64_t id) { return id == ownId; });
  return ids;
}

// Builds a detached row node that the caller must add to a parent; null means the row node itself
// could not be made. A decoration that fails to load is left out and the rest is still drawn. The
// record is only read during the call, so the row shows a snapshot and has to be rebuilt to show
// new values.
Node* GangMemberUI::makeRow(const MemberBean& m, bool ownList, int portraitTag, Ref* target, Control::Handler handler) {
  Node* row = NodeTool::addNode(kRow, Vec2::ZERO, Vec2::ZERO, nullptr);
  if (row == nullptr) return nullptr;
  const bool dim = ownList && m.online != 1;
  std::vector<Node*> dimmed;
  // Gathers the nodes that fade for an offline member and passes the node through, so that it can
  // wrap a creation call. Nulls are dropped here because the fading loop dereferences every entry.
  // Nodes created without it, such as the job icon and the liveness texts, get no opacity change
  // of their own.
  auto keep = [&dimmed](Node* node) {
    if (node != nullptr) dimmed.push_back(node);
    return node;
  };
  if (Node* bg = keep(NodeTool::addScale9Sprite("imgBg37.png", Rect(20, 20, 1, 1), Size(570, 130), Vec2::ZERO, Vec2(13, 0), row))) {
    bg->setTag(ROW_BG_TAG);
  }
  if (Sprite* bar = NodeTool::addSprite("doortxtBg.png", Vec2(0.0f, 0.5f), Vec2(83, 92), row)) {
    bar->setScaleX(1.3f);
    keep(bar);
  }
  keep(NodeTool::addLabel(NodeTool::kSystemFont, m.name, kWhite, 24, Vec2(0.0f, 0.5f), Vec2(157, 92), row));
  const Dictionary* liveness = GangManager::getBaseLivenessData(m.livenessLevel);
  // Without a config row for the member's level, both the title and the liveness figure further
  // down are omitted.
  if (liveness != nullptr) {
    NodeTool::addLabel(NodeTool::kTitleFont, configText(liveness, "title"), kWhite, 24, Vec2(0.0f, 0.5f), Vec2(307, 92), row);
  }
  const std::string icon = gangJobIcon(m.job);
  if (!icon.empty()) NodeTool::addSprite(icon, Vec2(0.5f, 0.5f), Vec2(33, 101), row);
  if (ControlButton* head = createControlButton("imgTeamHeadBox.png", nullptr, nullptr, target, std::move(handler), Size(116, 115),
                                                true, portraitTag, 1.0f, 1.0f)) {
    head->setPosition(Vec2(96, 68));
    row->addChild(head);
    keep(head);
  }
  keep(NodeTool::addSprite("1800" + std::to_string(m.actorType) + ".png", Vec2(0.5f, 0.5f), Vec2(96, 68), row));
  if (Sprite* board = NodeTool::addSprite("imgLevelBoard.png", Vec2(1.0f, 0.0f), Vec2(154, 10), row)) {
    const Size& size = board->getContentSize();
    keep(NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(m.level), kWhite, 20, Vec2(0.5f, 0.5f),
                            Vec2(size.width / 2.0f, size.height / 2.0f), board));
  }
  // The power figure starts 5 units after the caption sprite: a caption 60 wide puts it at 265,
  // and a missing sprite leaves it at 205.
  float x = 200.0f;
  if (Sprite* force = NodeTool::addSprite("gangForce.png", Vec2(0.0f, 0.5f), Vec2(200, 35), row)) {
    keep(force);
    x += force->getContentSize().width;
  }
  keep(NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(m.fightPower), kRed, 24, Vec2(0.0f, 0.5f), Vec2(x + 5, 35), row));
  if (liveness != nullptr) {
    Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "活跃度: ", kRed, 24, Vec2(0.0f, 0.5f), Vec2(373, 49), row);
    // The value is placed after the measured caption, with 90 standing in for the width when the
    // label could not be made.
    const float after = 373.0f + (caption != nullptr ? caption->getContentSize().width : 90.0f);
    // With a liveness of 120 and a "lively" of 300, the own list shows "120/300" and another
    // guild's list "120".
    const std::string value =
        ownList ? std::to_string(m.liveness) + "/" + configText(liveness, "lively") : std::to_string(m.liveness);
    NodeTool::addLabel(NodeTool::kSystemFont, value, kRed, 18, Vec2(0.0f, 0.5f), Vec2(after, 49), row);
  }
  Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "贡献: ", kRed, 24, Vec2(0.0f, 0.5f), Vec2(373, 22), row);
  keep(caption);
  const float after = 373.0f + (caption != nullptr ? caption->getContentSize().width : 60.0f);
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(m.contribution), kRed, 18, Vec2(0.0f, 0.5f), Vec2(after, 22), row);
  if (ownList) {
    keep(NodeTool::addLabel(NodeTool::kSystemFont, stateText(m.online, m.minutesOffline), Color4B(115, 26, 28, 255), 20,
                            Vec2(1.0f, 0.5f), Vec2(552, 87), row));
  }
  // Fading comes last, once all the nodes to dim have been collected. Opacity 178 of 255 is about
  // 70 percent.
  if (dim) {
    for (Node* node : dimmed) node->setOpacity(kOfflineOpacity);
  }
  return row;
}

// Builds the frame, the table and the buttons but loads no members: m_MemberIds stays empty until
// onEnter calls refresh, which also hides the action buttons.
bool GangMemberUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  const float top = m_Size.height;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  NodeTool::addScale9Sprite("imgBg32.png", Rect(20, 20, 1, 1), Size(597, 644), Vec2(0.5f, 1.0f), Vec2(centre, top - 153), content);
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 0.0f), Vec2(centre, 825), content)) bar->setScale(0.9f, 0.8f);
  gang_screens::addLabel(NodeTool::kTitleFont, "所有成员", Color4B(65, 16, 8, 255), 34, Vec2(0.5f, 0.5f), Vec2(139, 873), content,
                         Color4B(248, 201, 133, 255), 3);
  gang_screens::addButton(content, "活跃度等级", "btnBackgroundBlue.png", Size(140, 51), Vec2(520, 873), LIVENESS_TAG, 20, this, handler);
  m_Table = TableView::create(this, Size(597, 606));
  if (m_Table == nullptr) return false;
  m_Table->setDelegate(this);
  m_Table->setPosition(Vec2(43, 221));
  content->addChild(m_Table);
  const struct {
    const char* title;
    int tag;
    const char* frame;
    Vec2 at;
  } buttons[] = {{"升  职", PROMOTE_TAG, "btnBackgroundBlue.png", {centre - 210, 155}},
                 {"降  职", DEMOTE_TAG, "btnBackgroundBlue.png", {centre, 155}},
                 {"踢  出", EXPEL_TAG, "btnBackgroundBlue.png", {centre + 210, 155}},
                 {"雇  佣", HIRE_TAG, "btnBackgroundBlue.png", {centre - 210, 70}},
                 {"赠送金卡", GIFT_TAG, "btnBackgroundRed.png", {centre, 70}}};
  for (const auto& b : buttons) {
    // A gift button that is not created is also missing from m_Buttons, so getButton returns null
    // for its tag.
    if (b.tag == GIFT_TAG && !giftButtonExists()) continue;
    if (ControlButton* button = gang_screens::addButton(content, b.title, b.frame, Size(139, 59), b.at, b.tag, 26, this, handler)) {
      m_Buttons.push_back(button);
    }
  }
  return true;
}

ControlButton* GangMemberUI::getButton(int tag) const {
  for (ControlButton* button : m_Buttons) {
    if (button->getTag() == tag) return button;
  }
  return nullptr;
}

// The selection is dropped because it is a row position, which may belong to another member once
// the ids are rebuilt. Ids and selection must both be set before reloadData, as the cells read
// them while drawing. Without a guild the list becomes empty.
void GangMemberUI::refresh() {
  m_Selected = -1;
  std::vector<int64_t> ids;
  if (const GangBean* gang = GangManager::getMyGang()) {
    for (const auto& member : gang->members) {
      if (member != nullptr) ids.push_back(member->playerId);
    }
  }
  m_MemberIds = orderedIds(ids, GangRights::playerId());
  if (m_Table != nullptr) m_Table->reloadData();
  refreshButtons(-1);
}

// The value of job matters only as -1 or not; which buttons appear depends on the player's own
// job. All are hidden and disabled first so that none stays from an earlier selection.
void GangMemberUI::refreshButtons(int job) {
  for (ControlButton* button : m_Buttons) {
    button->setVisible(false);
    button->setEnabled(false);
  }
  if (job == -1) return;
  for (int tag : actionTags(GangRights::myJob(), giftButtonExists())) {
    if (ControlButton* button = getButton(tag)) {
      button->setVisible(true);
      button->setEnabled(true);
    }
  }
}

// Accepts every int, so callers may pass m_Selected while it is -1 or a row that no longer exists.
// Look the record up at each use and check for null, even when the row is in range.
MemberBean* GangMemberUI::memberAt(int fromTop) const {
  if (fromTop < 0 || fromTop >= static_cast<int>(m_MemberIds.size())) return nullptr;
  return GangManager::getMember(m_MemberIds[static_cast<size_t>(fromTop)]);
}

Size GangMemberUI::cellSizeForTable(TableView*) { return kRow; }

ssize_t GangMemberUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_MemberIds.size()); }

TableViewCell* GangMemberUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // With 5 members, idx 4 is row 0, the player's own, and idx 0 is row 4.
  const int fromTop = static_cast<int>(m_MemberIds.size()) - 1 - static_cast<int>(idx);
  const MemberBean* member = memberAt(fromTop);
  if (member == nullptr) return cell;
  Node* row = makeRow(*member, true, PORTRAIT_TAG, this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  if (row == nullptr) return cell;
  cell->addChild(row);
  if (fromTop == m_Selected) {
    if (Node* bg = row->getChildByTag(ROW_BG_TAG)) {
      // The highlight is a child of the row background, so it goes away when the cell is cleared
      // and drawn again.
      if (Node* light = NodeTool::addScale9Sprite("imgBg29.png", Rect(20, 20, 1, 1), Size(575, 140), Vec2::ZERO, Vec2(-2, 0), bg)) {
        light->setTag(HIGHLIGHT_TAG);
      }
    }
  }
  return cell;
}

// Redraws one row. Negative positions are ignored, which lets select pass the previous selection
// without checking whether there was one.
void GangMemberUI::updateRow(int fromTop) {
  if (m_Table == nullptr || fromTop < 0) return;
  m_Table->updateCellAtIndex(static_cast<ssize_t>(m_MemberIds.size()) - 1 - fromTop);
}

void GangMemberUI::tableCellTouched(TableView*, TableViewCell* cell) {
  if (cell == nullptr) return;
  select(static_cast<int>(m_MemberIds.size()) - 1 - static_cast<int>(cell->getIdx()));
}

// Touching the selected row again clears the selection. In both branches m_Selected changes before
// updateRow, because the redraw compares against it; in the other order the old highlight would
// stay.
void GangMemberUI::select(int fromTop) {
  const MemberBean* member = memberAt(fromTop);
  if (member == nullptr) return;
  const int previous = m_Selected;
  if (fromTop == previous) {
    m_Selected = -1;
    updateRow(previous);
    refreshButtons(-1);
    return;
  }
  m_Selected = fromTop;
  updateRow(previous);
  updateRow(fromTop);
  // The player's own row can be highlighted but offers no actions, hence -1 for it.
  refreshButtons(member->playerId == GangRights::playerId() ? -1 : member->job);
}

void GangMemberUI::promote(const MemberBean& member) {
  // The id is copied because the confirmation may be answered after the member record has gone;
  // the lambda must not hold the reference.
  const int64_t id = member.playerId;
  auto request = [id] {
    auto up = std::make_unique<ReqUpJobMessage>();
    up->op = 0;
    up->playerId = id;
    PendingRequest::sendWithoutWait(std::move(up));
  };
  // Promoting a deputy hands over the master's seat and makes the player an ordinary member, so it
  // is confirmed first. Other promotions are sent at once.
  if (member.job != static_cast<int8_t>(GangJob::DeputyMaster)) {
    request();
    return;
  }
  if (MessageUI* ask = MessageUI::Show("升职副帮主成帮主，你将成为普通成员，确定要升职么?", "升职", MESSAGEUI_OK_CANCEL,
                                       [request](int code, int) {
                                         if (code == 1) request();
                                       })) {
    ask->replaceOK("升职");
  }
}

// Buttons that need no selection are handled first and return; what follows works on the selected
// member. The order matters, since with nothing selected the null check below would swallow the
// titles, portrait and gift touches.
void GangMemberUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  // Holds a reference to the popup. The prompt callbacks below copy it, so the popup still exists
  // when a late answer calls refresh.
  RefPtr<GangMemberUI> self(this);
  const int tag = button->getTag();
  if (tag == LIVENESS_TAG) {
    if (GangMemberLivenessDesUI* titles = GangMemberLivenessDesUI::create()) titles->show();
    return;
  }
  if (tag == PORTRAIT_TAG) {
    TableViewCell* cell = cellOf(button);
    if (cell == nullptr) return;
    // The row comes from the cell holding the portrait, not from m_Selected, so a profile can be
    // opened without selecting the member.
    const MemberBean* member = memberAt(static_cast<int>(m_MemberIds.size()) - 1 - static_cast<int>(cell->getIdx()));
    // A touch on the player's own portrait sends nothing.
    if (member == nullptr || member->playerId == GangRights::playerId()) return;
    auto request = std::make_unique<ReqOtherInfoMessage>();
    request->playerId = member->playerId;
    m_ProfileRequest.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID),
                            [this](PendingRequest::Outcome outcome, Message* answer) {
                              // Any outcome other than an answer is dropped silently. An answer of
                              // another type becomes null in the cast, which onProfile ignores.
                              if (outcome == PendingRequest::Outcome::Answered) {
                                onProfile(dynamic_cast<const ResOtherPlayerMessage*>(answer));
                              }
                            });
    return;
  }
  if (tag == GIFT_TAG) {
    MessageTip::ShowNotice("暂未开放 敬请期待");
    return;
  }
  // Null covers both no selection and a selected member who has since gone. Only promoting tells
  // the player; the other actions do nothing.
  const MemberBean* member = memberAt(m_Selected);
  if (member == nullptr) {
    if (tag == PROMOTE_TAG) MessageTip::ShowNotice("尚未选择帮中成员");
    return;
  }
  switch (tag) {
    case PROMOTE_TAG:
      promote(*member);
      break;
    case DEMOTE_TAG: {
      auto down = std::make_unique<ReqUpJobMessage>();
      // The same message serves both directions: op 0 in promote raises the job, op 1 here lowers
      // it.
      down->op = 1;
      down->playerId = member->playerId;
      PendingRequest::sendWithoutWait(std::move(down));
      break;
    }
    case EXPEL_TAG: {
      FriendPromptArgs prompt(7);
      prompt.member = member;
      Switchboard::get().social.openPrompt(std::move(prompt), [self](bool done) {
        // The list is rebuilt only if the prompt reports success; a cancelled prompt keeps the
        // selection.
        if (done) self->refresh();
      });
      break;
    }
    case HIRE_TAG:
      // The limit is inclusive: level 10 gets the notice, level 11 opens the prompt.
      if (member->level < MIN_HIRE_LEVEL) {
        MessageTip::ShowNotice("雇佣对象必须大于等于11级");
      } else {
        FriendPromptArgs prompt(3);
        prompt.member = member;
        Switchboard::get().social.openPrompt(std::move(prompt), [self](bool done) {
          if (done) self->refresh();
        });
      }
      break;
    default:
      break;
  }
}

void GangMemberUI::onProfile(const ResOtherPlayerMessage* message) {
  if (message == nullptr) return;
  platform::log("code = %d", message->getId());
  // On this popup: the delayed step goes with it.
  Switchboard::get().character.openProfile(this, *message);
}

void GangMemberUI::onEnter() {
  PopUI::onEnter();
  // The callback captures a bare this, so it may only stay set while the popup is on screen;
  // onExit clears it. The refresh after it loads what changed before the hook was in place.
  GangManager::onRefresh1 = [this] { refresh(); };
  refresh();
}

void GangMemberUI::onExit() {
  GangManager::onRefresh1 = nullptr;
  PopUI::onExit();
}
