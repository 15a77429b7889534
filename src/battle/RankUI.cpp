/*
 * Shows the power, wealth, level, gang and points rankings in one table, with tab buttons to
 * choose between them. onEnter() registers the message handlers and then asks for the player and
 * gang rankings; the points ranking is requested when its tab is shown with no entries held.
 * Answers update the data kept here, and reload() makes the table ask for its rows again. m_Tab
 * decides the headers, the row count and how rows are filled, so it must be set before a refresh.
 * Player rankings are kept as ids and looked up for each row, while gangs and points are owned
 * copies.
 */
#include "battle/RankUI.h"

#include <algorithm>

#include "battle/ContestText.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/RankPictures.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

const char* const RankUI::kSheet = "Images/Images37.plist";
const char* const RankUI::kTexture = "Images/Images37.pvr.ccz";

namespace {

const Color4B kGold(255, 210, 0, 255);
const Color4B kGoldOutline(199, 42, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kGreyOutline(67, 67, 67, 255);
const Color4B kHeaderText(242, 210, 184, 255);

// Any tab other than power and wealth maps to the level list, so callers must rule out the gang
// and points tabs first.
RankingListKind listOf(int tab) {
  if (tab == RankUI::TAB_POWER) return RankingListKind::Power;
  if (tab == RankUI::TAB_WEALTH) return RankingListKind::Wealth;
  return RankingListKind::Level;
}

}  // namespace

std::vector<std::string> RankUI::rankPictures(int rank) { return RankPictures::of(rank); }

void RankUI::addRankPictures(Node* row, int rank) { RankPictures::addTo(row, rank); }

// Zones outside 1 to 4, including 0, get the default label.
std::string RankUI::zoneLabel(int zone) {
  switch (zone) {
    case 1:
      return "麒麟：";
    case 2:
      return "玄武：";
    case 3:
      return "白虎：";
    case 4:
      return "朱雀：";
    default:
      return "青龙：";
  }
}

// Each set has four texts, one for each header label. The gang tab's empty third text matters: it
// wipes what the previous tab wrote there.
std::vector<std::string> RankUI::headers(int tab) {
  switch (tab) {
    case TAB_POWER:
      return {"排名", "角色", "战斗力", "门派"};
    case TAB_WEALTH:
      return {"排名", "角色", "财富", "门派"};
    case TAB_LEVEL:
      return {"排名", "角色", "等级", "门派"};
    case TAB_GANG:
      return {"本服排行", "帮派", "", "战区排名"};
    default:
      return {"本服排行", "角色", "积分", "门派"};
  }
}

RankUI* RankUI::create(int tab) { return createWithInit<RankUI>(tab); }

RankUI::~RankUI() {
  // The table holds a plain pointer to this popup as its data source and, being a child, is
  // released only after this destructor body. Clearing the pointer keeps it from calling into a
  // popup that is already gone.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* RankUI::getBackground() { return contest::popupBoard("imgPopupBoard2.png", 694, 1000); }

Node* RankUI::getTitle() { return Sprite::createWithSpriteFrameName("title_rank.png"); }

bool RankUI::init(int tab) {
  // Loaded before the popup is built, because the pictures are then created by frame name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  // An out-of-range tab falls back to power, so m_Tab is a valid tab from the start.
  m_Tab = tab >= 0 && tab < TABS ? tab : TAB_POWER;
  if (!PopUI::init()) return false;
  m_CloseButton->setVisible(true);
  if (Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("mine_rank_content.png")) {
    frame->setContentSize(Size(618, 800));
    frame->setPosition(Vec2(347, 445));
    addChild(frame, true);
  }
  if (LayerColor* layer = LayerColor::create(Color4B(134, 117, 125, 255), 612, 794)) {
    // A layer is placed by its lower left corner, hence half its 612 by 794 size is taken off the
    // centre (347, 445), giving (41, 48).
    layer->setPosition(Vec2(347 - 306, 445 - 397));
    addChild(layer, true);
  }
  const char* titles[TABS] = {"战力", "财富", "等级", "帮派", "积分"};
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int i = 0; i < TABS; ++i) {
    Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName("gangNoSelect2.png");
    Label* title = Label::createWithTTF(titles[i], "fonts/SIMLI.TTF", 28);
    if (normal == nullptr || title == nullptr) continue;
    title->enableOutline(Color4B(72, 36, 0, 255), 2);
    ControlButton* button = ControlButton::create(title, normal);
    if (button == nullptr) continue;
    // The disabled state serves as the selected look: refreshTabs() disables the button of the
    // current tab, which also stops it from being tapped again.
    if (Scale9Sprite* selected = Scale9Sprite::createWithSpriteFrameName("gangSelect2.png")) {
      button->setBackgroundSpriteForState(selected, Control::State::DISABLED);
    }
    button->setTitleColorForState(Color3B(189, 189, 189), Control::State::NORMAL);
    button->setTitleColorForState(Color3B(255, 255, 155), Control::State::DISABLED);
    button->setPreferredSize(Size(124, 45));
    button->setTag(TAB_TAG_STEP * (i + 1));
    // Standing on y 867, above the header bar.
    button->setAnchorPoint(Vec2(0.5f, 0));
    // Tabs stand 125 apart around the middle one: tab 0 at x 97, tab 2 at 347, tab 4 at 597.
    button->setPosition(Vec2(347 + 125.0f * (i - 2), 867));
    button->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    addChild(button, true);
  }
  if (Scale9Sprite* bar = Scale9Sprite::createWithSpriteFrameName("gangtitle9png.png")) {
    bar->setContentSize(Size(622, 50));
    bar->setPosition(Vec2(347, 848));
    addChild(bar, true);
    for (int i = 0; i < 4; ++i) {
      // Created empty at x 0; refreshTabs() gives each its text and position. A label that fails
      // is left out, which is why that loop checks the size of m_Headers.
      Label* header = NodeTool::addLabel(NodeTool::kTitleFont, "", kHeaderText, 28, Vec2(0.5f, 0.5f), Vec2(0, 25), bar);
      if (header != nullptr) m_Headers.push_back(header);
    }
  }
  m_Table = TableView::create(this, Size(ROW_WIDTH, 765));
  if (m_Table != nullptr) {
    m_Table->setDirection(ScrollView::Direction::VERTICAL);
    m_Table->setPosition(Vec2(43, 48));
    addChild(m_Table, true);
  }
  // Comes last because it needs the tab buttons, the headers and the table to exist.
  refreshTabs();
  return true;
}

// Looks through direct children only. The cast passes over a child that shares the tag but is not
// a button, and null means the tab's button could not be built.
ControlButton* RankUI::getTabButton(int tab) const {
  for (Node* child : getChildren()) {
    if (child->getTag() == TAB_TAG_STEP * (tab + 1)) {
      if (auto* button = dynamic_cast<ControlButton*>(child)) return button;
    }
  }
  return nullptr;
}

// Brings buttons, headers and rows in line with m_Tab. Whoever changes m_Tab must call this, or
// the table keeps rows of the previous list.
void RankUI::refreshTabs() {
  for (int i = 0; i < TABS; ++i) {
    if (ControlButton* button = getTabButton(i)) button->setEnabled(i != m_Tab);
  }
  const std::vector<std::string> texts = headers(m_Tab);
  const float wide[] = {90, 270, 452, 575};
  const float gang[] = {90, 300, 395, 488};
  for (size_t i = 0; i < m_Headers.size() && i < texts.size(); ++i) {
    m_Headers[i]->setString(texts[i]);
    // Gang rows place their columns differently from player rows, so the headers move with the
    // tab.
    m_Headers[i]->setPositionX(m_Tab == TAB_GANG ? gang[i] : wide[i]);
  }
  if (m_Tab == TAB_GANG) {
    // Tested on the copies from the last refresh, before they are taken again on the next line.
    if (m_Gangs.empty()) MessageTip::ShowNotice("排名尚未决出");
    refreshGangRanks();
  } else if (m_Tab == TAB_POINTS) {
    // Empty also covers an earlier answer without entries, so opening the tab then asks again.
    // Until the answer comes the table shows no rows.
    if (m_LuckRanks.empty()) PendingRequest::sendWithoutWait(std::make_unique<ReqOpenLuckRankMessage>());
    refreshLuckRanks();
  } else {
    refreshRanks();
  }
}

void RankUI::reload() {
  if (m_Table == nullptr) return;
  m_Table->reloadData();
  // The first entry is the top row: the list opens on it.
  m_Table->setContentOffset(m_Table->minContainerOffset());
}

// Records belong to PlayerManager, so only their ids are kept, in ranking order. On the gang and
// points tabs the ids are just dropped; going back to a player tab fills them again through
// refreshTabs().
void RankUI::refreshRanks() {
  m_RankIds.clear();
  if (m_Tab == TAB_GANG || m_Tab == TAB_POINTS) return;
  const std::vector<RankInfo*> ranks = PlayerManager::getRankDatas(listOf(m_Tab));
  m_RankIds.reserve(ranks.size());
  for (const RankInfo* record : ranks) m_RankIds.push_back(record->playerId);
  reload();
}

// The copies are renewed whichever tab is showing, so they are ready when the gang tab is opened.
// The table is reloaded only if it is showing them.
void RankUI::refreshGangRanks() {
  m_Gangs.clear();
  // A null entry keeps its place, as a row with its background only.
  for (const GangRankBean* gang : GangManager::getRankGangs()) m_Gangs.push_back(gang != nullptr ? gang->clone() : nullptr);
  if (m_Tab == TAB_GANG) reload();
}

void RankUI::refreshLuckRanks() {
  if (m_Tab == TAB_POINTS) reload();
}

// The count must match the list that the row fillers index, so it follows m_Tab in the same way as
// they do.
ssize_t RankUI::numberOfCellsInTableView(TableView*) {
  if (m_Tab == TAB_GANG) return static_cast<ssize_t>(m_Gangs.size());
  if (m_Tab == TAB_POINTS) return static_cast<ssize_t>(m_LuckRanks.size());
  return static_cast<ssize_t>(m_RankIds.size());
}

// Passes the remembered id along with the position, and returns null for an index past the ids.
// Callers must also handle a null from the lookup.
const RankInfo* RankUI::rankAt(size_t index) const {
  if (index >= m_RankIds.size()) return nullptr;
  return PlayerManager::getRankDataAt(listOf(m_Tab), index, m_RankIds[index]);
}

TableViewCell* RankUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t count = numberOfCellsInTableView(table);
  // Cell 0 lies at the bottom, so the order is turned round: of 10 entries, cell 9 at the top
  // shows entry 0 and cell 0 shows entry 9.
  const ssize_t index = count - 1 - idx;
  if (index < 0 || index >= count) return cell;
  const bool gangs = m_Tab == TAB_GANG;
  const bool bottomStyle = idx % 2 == 0;
  // Backgrounds alternate by cell, counted from the bottom. The gang tab swaps the two: cell 0
  // gets mine_rank_back2.png on the player tabs and mine_rank_back1.png on the gang tab.
  const char* back = (bottomStyle != gangs) ? "mine_rank_back2.png" : "mine_rank_back1.png";
  NodeTool::addScale9Sprite(back, Rect::ZERO, Size(ROW_WIDTH, ROW_HEIGHT), Vec2(0.5f, 0.5f), Vec2(ROW_WIDTH / 2, ROW_HEIGHT / 2), cell);
  if (gangs) {
    fillGangRow(cell, static_cast<size_t>(index));
  } else {
    fillPlayerRow(cell, idx, static_cast<size_t>(index));
  }
  return cell;
}

// First gathers the values from either a points entry or a player record, then draws both the same
// way. If the entry or record is missing, the cell keeps just its background.
void RankUI::fillPlayerRow(TableViewCell* cell, ssize_t, size_t index) {
  int64_t playerId = 0;
  int rank = 0;
  int actorType = 0;
  std::string name;
  std::string value;
  std::string badge;
  bool online = true;
  bool plainBadge = false;
  if (m_Tab == TAB_POINTS) {
    if (index >= m_LuckRanks.size() || m_LuckRanks[index] == nullptr) return;
    const LuckRankInfo& record = *m_LuckRanks[index];
    playerId = record.playerId;
    // Points entries are ranked by their place in the sorted list, so entry 0 is rank 1; player
    // records bring their own rank.
    rank = static_cast<int>(index) + 1;
    actorType = record.job;
    name = record.name;
    value = std::to_string(record.score);
    badge = "VIP" + std::to_string(record.vip);
  } else {
    const RankInfo* found = rankAt(index);
    if (found == nullptr) return;
    const RankInfo& record = *found;
    playerId = record.playerId;
    rank = record.rank;
    actorType = record.actorType;
    name = record.name;
    value = std::to_string(record.rankValue);
    // The wealth tab shows the bare number value1 on the badge, while the other player tabs show
    // the VIP level.
    plainBadge = m_Tab == TAB_WEALTH;
    badge = plainBadge ? std::to_string(record.value1) : "VIP" + std::to_string(record.vipLevel);
    online = record.highlight != 0;
  }
  addRankPictures(cell, rank);
  if (ControlButton* head = NodeTool::addBtn(nullptr, "imgTeamHeadBox.png", Size(92.8f, 92), Vec2(0.5f, 0.5f), Vec2(190, 55), cell)) {
    head->setName("Head");
    if (Scale9Sprite* box = head->getBackgroundSprite()) box->setScale(0.8f);
    const Size size = head->getContentSize();
    if (Sprite* face = NodeTool::addSprite(contest::headFrame(actorType), Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), head)) {
      face->setScale(0.8f);
    }
    if (plainBadge) {
      if (Sprite* board = NodeTool::addSprite("imgLevelBoard.png", Vec2(0.5f, 0.5f), Vec2(90, 15), head)) {
        const Size b = board->getContentSize();
        NodeTool::addLabel(NodeTool::kSystemFont, badge, kWhite, 22, Vec2(0.5f, 0.5f), Vec2(b.width / 2, b.height / 2), board);
      }
    } else if (Scale9Sprite* board = NodeTool::addScale9Sprite("imgLevelBoard.png", Rect::ZERO, Size(70, 39), Vec2(0.5f, 0.5f), Vec2(90, 15), head)) {
      NodeTool::addLabel(NodeTool::kSystemFont, badge, kWhite, 20, Vec2(0.5f, 0.5f), Vec2(35, 19.5f), board);
    }
    const PlayerInfo* me = PlayerManager::getCurrentPlayer();
    const bool own = me != nullptr && me->playerId == playerId;
    // The player's own head is disabled and gets neither tag nor action, so it cannot request a
    // profile.
    head->setEnabled(!own);
    if (!own) {
      // Carries the entry's index, not the cell's, so onBtnTouch() can use it directly on the
      // lists.
      head->setTag(HEAD_TAG_BASE + static_cast<int>(index));
      head->addTargetWithActionForControlEvents(
          this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
    }
  }
  // Player records with highlight 0 are drawn in white and grey. Points rows keep the initial true
  // and are gold throughout.
  const Color4B& colour = online ? kGold : kWhite;
  const Color4B& outline = online ? kGoldOutline : kGreyOutline;
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, name, colour, 24, Vec2(0, 0.5f), Vec2(255, 55), cell)) {
    label->setName("Name");
    label->enableOutline(outline, 1);
  }
  if (Label* label = NodeTool::addLabel(NodeTool::kSystemFont, value, colour, 24, Vec2(0.5f, 0.5f), Vec2(430, 55), cell)) {
    label->setName("Value");
    label->enableOutline(outline, 1);
  }
  if (Sprite* sect = NodeTool::addSprite("imgZhiyeBg.png", Vec2(0.5f, 0.5f), Vec2(555, 55), cell)) {
    const Size size = sect->getContentSize();
    NodeTool::addSprite("1810" + std::to_string(actorType) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), sect);
  }
}

// The rank on this server is the entry's place in the list plus one. A null entry still takes up
// its place, so the gangs below it keep their numbers.
void RankUI::fillGangRow(TableViewCell* cell, size_t index) {
  if (index >= m_Gangs.size() || m_Gangs[index] == nullptr) return;
  const GangRankBean& gang = *m_Gangs[index];
  addRankPictures(cell, static_cast<int>(index) + 1);
  const Color4B text(255, 255, 255, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, gang.gangName, text, 28, Vec2(0.5f, 0.5f), Vec2(280, 75), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, "帮主：" + gang.leaderName, text, 28, Vec2(0.5f, 0.5f), Vec2(280, 35), cell);
  // Zone 3 with zone rank 2 reads "白虎：2名".
  NodeTool::addLabel(NodeTool::kTitleFont, zoneLabel(gang.zone) + std::to_string(gang.zoneRank) + "名", text, 28, Vec2(0, 0.5f),
                     Vec2(420, 55), cell);
}

void RankUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  // Heads are told from tabs by tag range, and this test must stay first: a head's tag could also
  // be a multiple of TAB_TAG_STEP.
  if (tag >= HEAD_TAG_BASE) {
    const size_t index = static_cast<size_t>(tag - HEAD_TAG_BASE);
    int64_t playerId = 0;
    if (m_Tab == TAB_POINTS) {
      if (index < m_LuckRanks.size() && m_LuckRanks[index] != nullptr) playerId = m_LuckRanks[index]->playerId;
    } else if (m_Tab != TAB_GANG) {
      if (const RankInfo* record = rankAt(index)) playerId = record->playerId;
    }
    // Id 0 stands for no entry found, for example when the list became shorter after the row was
    // drawn, and nothing is sent.
    if (playerId == 0) return;
    auto request = std::make_unique<ReqOtherInfoMessage>();
    request->playerId = playerId;
    // A refusal takes the spinner away at once.
    m_ProfileAsk.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID));
    return;
  }
  // Only exact multiples for existing tabs pass; other tags are ignored.
  if (tag % TAB_TAG_STEP != 0 || tag < TAB_TAG_STEP || tag > TAB_TAG_STEP * TABS) return;
  // The gang tab is closed while Version_OpenTo ends in 0: 20 shows the notice, 21 opens the tab.
  // Returning before m_Tab changes leaves the current list in place.
  if (tag == TAB_TAG_STEP * (TAB_GANG + 1) && GlobalData::Version_OpenTo % 10 == 0) {
    MessageTip::ShowNotice("暂未开放 敬请期待");
    return;
  }
  // Reverses the tag given in init(): TAB_TAG_STEP * 3 becomes tab 2.
  m_Tab = tag / TAB_TAG_STEP - 1;
  refreshTabs();
}

void RankUI::onProfile(Message* message) {
  auto* profile = dynamic_cast<ResOtherPlayerMessage*>(message);
  if (profile == nullptr) return;
  // On this popup: the wait goes with it.
  Switchboard::get().character.openProfile(this, *profile);
}

void RankUI::onLuckRanks(Message* message) {
  // The points ask shows no spinner: the one up belongs to another request.
  auto* ranks = dynamic_cast<ResOpenLuckRankMessage*>(message);
  if (ranks == nullptr) return;
  // The new list replaces the old one entirely, as owned copies that outlive the message. Null
  // records are dropped, which the sort relies on, since it reads both entries without a check.
  m_LuckRanks.clear();
  for (const auto& record : ranks->ranks) {
    if (record != nullptr) m_LuckRanks.push_back(record->clone());
  }
  // Highest score first, with ties left in the order received: 50, 80, 50 becomes 80, first 50,
  // second 50. The rank shown comes from this order.
  std::stable_sort(m_LuckRanks.begin(), m_LuckRanks.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
  if (m_Tab == TAB_POINTS) reload();
}

void RankUI::onEnter() {
  PopUI::onEnter();
  // Handlers are registered before the requests below are sent, so they are in place when the
  // answers arrive.
  registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, [this](Message* m) { onProfile(m); }, uniqueKey("resOtherPlayerMsg")));
  registerMsgHandle(MessageHandle(ResRankingInfosMessage::_ID,
                                  [this](Message*) { refreshRanks(); },
                                  uniqueKey("resRankInfoMsg")));
  registerMsgHandle(MessageHandle(ResOpenLuckRankMessage::_ID, [this](Message* m) { onLuckRanks(m); }, uniqueKey("resLuckRankMsg")));
  registerMsgHandle(MessageHandle(ResGangRankListMessage::_ID, [this](Message*) { refreshGangRanks(); }, uniqueKey("resGangRankMsg")));
  // The spinner waits for the player rankings, which a refusal ends at once.
  m_RanksAsk.send(std::make_unique<ReqRankingMessage>(), AwaitedAnswer().answer(ResRankingInfosMessage::_ID));
  // Sent without waiting, so the only wait started here is the one for the player rankings.
  PendingRequest::sendWithoutWait(std::make_unique<ReqGangRankMessage>());
}

// Drops the points entries, so showing that tab later requests them anew, and takes the sheet's
// texture out of the cache. Sprites that still use the texture hold their own reference to it.
void RankUI::onExit() {
  PopUI::onExit();
  m_LuckRanks.clear();
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}
