/*
 * Lists the guild copies in a table, lets the player select one, and from there opens it or
 * proposes it for tomorrow. init fills m_Ids from the config table, and from then on row number,
 * m_Selected and position in m_Ids are the same index. onEnter asks the server for the map state;
 * the answer may preselect today's copy and redraws the rows from the ids and progress held in
 * GangManager. Taps go through select, which moves the highlight without a reload, while
 * tableCellAtIndex restores it whenever a row is rebuilt.
 */
#include "guild/GangCopyListUI.h"

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "guild/GangCopyUI.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BattleMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Dictionary* copyRow(int id) { return configRow(GlobalData::getInstance()->m_GameCopyConfig, id); }
// Without a guild the level is 0, which fails any positive level requirement.
int guildLevel() {
  const GangBean* gang = GangManager::getMyGang();
  return gang != nullptr ? gang->level : 0;
}

}  // namespace

GangCopyListUI* GangCopyListUI::create() { return platform::createWithInit<GangCopyListUI>(); }

Node* GangCopyListUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }
Node* GangCopyListUI::getTitle() { return Sprite::createWithSpriteFrameName("gangCopyTitle.png"); }

// Probes the 1000 ids from 400001 to 401000 and skips those without a row, so gaps in the config
// do not leave empty rows in the list.
std::vector<int> GangCopyListUI::copyIds() {
  std::vector<int> ids;
  for (int id = FIRST_COPY; id < FIRST_COPY + COPY_RANGE; ++id) {
    if (copyRow(id) != nullptr) ids.push_back(id);
  }
  return ids;
}

// Checks run in order: selection, job, guild level, progress; the first failure gives the text.
// With progress 0 only index 0 passes. With progress 3, a copy whose team is 3 passes and one
// whose team is 4 is refused.
std::string GangCopyListUI::tomorrowRefusal(const std::vector<int>& ids, int index) {
  if (index < 0 || static_cast<size_t>(index) >= ids.size()) return "请先选择副本";
  const Dictionary* row = copyRow(ids[static_cast<size_t>(index)]);
  // Job numbers 3 and above pass.
  if (GangRights::myJob() <= 2) return "你不是帮主或副帮主！";
  // Despite its name, the opentime column is compared with the guild level, here and again in
  // GangCopyUI.
  if (guildLevel() < configInt(row, "opentime")) return "帮派等级不满足进入条件！";
  const int progress = GangManager::m_maxCopyTeam;
  if (progress == 0 && index > 0) return "尚未通关上一副本";
  if (progress > 0 && configInt(row, "team") > progress) return "尚未通关上一副本";
  return std::string();
}

bool GangCopyListUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  if (m_CloseButton != nullptr) m_CloseButton->setTag(CLOSE_TAG);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  // Must precede reloadData below, because the table takes its row count from m_Ids. The list is
  // not changed after this, so a stored index stays valid.
  m_Ids = copyIds();
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  gang_screens::addButton(m_Content, "", "imgBtnHelper2.png", Size(80, 80), Vec2(540, 950), HELP_TAG, 20, this, handler);
  Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(612, 690), Vec2(0.5f, 1.0f), Vec2(345, 900), m_Content);
  m_Table = TableView::create(this, Size(591, 670));
  if (m_Table == nullptr) return false;
  m_Table->setDirection(ScrollView::Direction::VERTICAL);
  m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_Table->setDelegate(this);
  m_Table->setPosition(Vec2(10, 10));
  if (frame != nullptr) {
    frame->addChild(m_Table);
  } else {
    // The same place in content coordinates: the frame's lower left corner is at 345 - 306 = 39
    // and 900 - 690 = 210, plus the inset of 10 each way.
    m_Table->setPosition(Vec2(49, 220));
    m_Content->addChild(m_Table);
  }
  m_Description = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(63, 18, 5, 255), 18, Vec2(0.5f, 0.5f), Vec2(345, 150), m_Content);
  if (m_Description != nullptr) {
    m_Description->setName("description");
    m_Description->setDimensions(560, 120);
  }
  const struct {
    const char* title;
    int tag;
  } buttons[] = {{"取消", CANCEL_TAG}, {"进入副本", ENTER_TAG}, {"明日攻打", TOMORROW_TAG}};
  for (int i = 0; i < 3; ++i) {
    gang_screens::addBlueButton(m_Content, buttons[i].title, Size(189, 70), Vec2(125 + 220.0f * i, 55), buttons[i].tag, 30, this, handler);
  }
  m_Table->reloadData();
  return true;
}

std::string GangCopyListUI::description() const { return m_Description != nullptr ? m_Description->getString() : std::string(); }

void GangCopyListUI::refreshData() {
  if (m_Table != nullptr) m_Table->reloadData();
}

// Cells are reused, so the row is built anew from a cleared cell. An index outside m_Ids gives
// back the empty cell.
TableViewCell* GangCopyListUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  if (idx < 0 || static_cast<size_t>(idx) >= m_Ids.size()) return cell;
  const int id = m_Ids[static_cast<size_t>(idx)];
  const Dictionary* row = copyRow(id);
  Sprite* bg = NodeTool::addSprite("gangCopyBg.png", Vec2(0.5f, 0.5f), Vec2(295.5f, 79), cell);
  Node* host = cell;
  if (bg != nullptr) bg->setName("bg");
  gang_screens::addLabel(NodeTool::kTitleFont, configText(row, "scean"), Color4B(255, 204, 0, 255), 42, Vec2(0.0f, 0.5f), Vec2(30, 110), host,
                         Color4B(255, 0, 0, 255), 2);
  gang_screens::addLabel(NodeTool::kSystemFont, configText(row, "explain"), Color4B(255, 255, 255, 255), 21, Vec2(0.0f, 0.5f), Vec2(30, 40),
                         host, Color4B(0, 0, 0, 255), 2);
  const int today = GangManager::m_todayCopyID;
  const int tomorrow = GangManager::m_tomorrowCopyID;
  const char* status = nullptr;
  // The copy that is set for both days has to be tested first, or the today branch would take it.
  if (today > 0 && id == today && id == tomorrow) {
    status = "gangDoing.png";
  } else if (today > 0 && id == today) {
    status = "gangToday.png";
  } else if (tomorrow > 0 && id == tomorrow) {
    status = "gangTomorrow.png";
  }
  if (status != nullptr) {
    if (Sprite* picture = NodeTool::addSprite(status, Vec2(1.0f, 1.0f), Vec2(580, 150), host)) picture->setName("status");
  }
  // Strictly less: with m_maxCopyTeam at 3, teams 1 and 2 are marked as passed and team 3 is not.
  if (configInt(row, "team") < GangManager::m_maxCopyTeam) {
    gang_screens::addLabel(NodeTool::kTitleFont, "此关已通关", Color4B(255, 224, 102, 255), 18, Vec2(1.0f, 0.5f), Vec2(570, 40), host,
                           Color4B(32, 21, 0, 255), 2);
  }
  // A rebuilt cell has lost its highlight, so it is put back here. The map answer sets m_Selected
  // without calling select, so its description text also comes from this branch.
  if (idx == m_Selected) {
    if (bg != nullptr) SpecialUse::getInstance()->addFubenSpecial(bg, 2);
    if (m_Description != nullptr) m_Description->setString(configText(row, "describtion"));
  }
  return cell;
}

// The index must be valid in m_Ids, as it is read unchecked at the end; tableCellTouched makes
// sure of that. The old highlight is removed while m_Selected still names the old row. A row
// without a live cell is skipped and gets its highlight when tableCellAtIndex builds it.
void GangCopyListUI::select(int index) {
  if (m_Table != nullptr && m_Selected != NONE) {
    if (TableViewCell* old = m_Table->cellAtIndex(m_Selected)) {
      if (Node* bg = old->getChildByName("bg")) bg->removeChildByTag(SpecialUse::FUBEN_SPARK_TAG);
    }
  }
  m_Selected = index;
  if (m_Table == nullptr) return;
  if (TableViewCell* cell = m_Table->cellAtIndex(index)) {
    if (Node* bg = cell->getChildByName("bg")) SpecialUse::getInstance()->addFubenSpecial(bg, 2);
  }
  if (m_Description != nullptr) m_Description->setString(configText(copyRow(m_Ids[static_cast<size_t>(index)]), "describtion"));
}

void GangCopyListUI::tableCellTouched(TableView*, TableViewCell* cell) {
  if (cell == nullptr) return;
  const int index = static_cast<int>(cell->getIdx());
  if (index == m_Selected || index < 0 || static_cast<size_t>(index) >= m_Ids.size()) return;
  // From now on a late or repeated map answer no longer moves the selection to today's copy.
  m_ChosenByPlayer = true;
  select(index);
}

void GangCopyListUI::onBtnTouch(Ref* sender, Control::EventType) {
  switch (gang_screens::pressedTag(sender)) {
    case CLOSE_TAG:
    case CANCEL_TAG:
      closeLayer();
      break;
    case HELP_TAG:
      Switchboard::get().hub.openHelp(19);
      break;
    case ENTER_TAG: {
      // NONE is -1 and must not reach the m_Ids lookup below.
      if (m_Selected == NONE) {
        MessageTip::ShowNotice("请先选择副本");
        break;
      }
      const int id = m_Ids[static_cast<size_t>(m_Selected)];
      const Dictionary* row = copyRow(id);
      // Opening is not refused for a low guild level; the requirement is handed over and checked
      // when a monster is challenged.
      if (GangCopyUI* copy = GangCopyUI::create(id, configText(row, "scean"), configInt(row, "opentime"))) copy->show();
      break;
    }
    case TOMORROW_TAG:
      chooseTomorrow();
      break;
    default:
      break;
  }
}

void GangCopyListUI::chooseTomorrow() {
  if (m_Selected == NONE) {
    MessageTip::ShowNotice("请先选择副本");
    return;
  }
  // The choice is the copy's id, read now: the list may reload while the dialog is up.
  const std::vector<int> ids = m_Ids;
  const int index = m_Selected;
  // The callback captures copies and not this, so it does not depend on the popup still being open
  // when the dialog is answered.
  MessageUI::Show("帮主和副帮主可指定本帮明日攻打哪一个副本！确定明日攻打此副本吗？", "明日攻打", MESSAGEUI_OK_CANCEL, [ids, index](int code, int) {
    if (code != 1) return;
    // Job, level and progress are read at confirmation, so a change made while the dialog was up
    // counts.
    const std::string refusal = tomorrowRefusal(ids, index);
    if (!refusal.empty()) {
      MessageTip::ShowNotice(refusal);
      return;
    }
    auto request = std::make_unique<ReqTomorrowAttackGangMapMessage>();
    request->copyId = ids[static_cast<size_t>(index)];
    PendingRequest::sendWithoutWait(std::move(request));
  });
}

// Handlers are registered before the request goes out, so the answer finds them in place. Neither
// reads the message itself; both redraw from GangManager.
void GangCopyListUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResGangMapInfoMessage::_ID, [this](Message*) {
    if (GangManager::m_todayCopyID > 0 && !m_ChosenByPlayer) {
      // If today's copy is not in the list, the selection stays as it was.
      for (size_t i = 0; i < m_Ids.size(); ++i) {
        if (m_Ids[i] == GangManager::m_todayCopyID) m_Selected = static_cast<int>(i);
      }
    }
    refreshData();
  }, uniqueKey("gangMapInfoMsg")));
  registerMsgHandle(MessageHandle(ResTomorrowAttackGangMapMessage::_ID, [this](Message*) {
    refreshData();
    MessageTip::ShowNotice("明日攻打副本设置成功");
  }, uniqueKey("tomorrowGangMapMsg")));
  m_MapRequest.send(std::make_unique<ReqGangMapInfoMessage>(), AwaitedAnswer().answer(ResGangMapInfoMessage::_ID));
}
