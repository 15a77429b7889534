/*
 * Shows the guilds in a table that is padded with blank rows, and opens the other guild popups
 * from its buttons. Entering the popup requests the list; the answer goes to onList, which
 * replaces m_Gangs and reloads the table. Rows are counted from the top here but from the bottom
 * in the table, so cells convert between the two. The tag of a row's button holds its position in
 * m_Gangs, which ties the buttons to the list they were drawn from: any change to m_Gangs needs a
 * refresh.
 */
#include "guild/GangListUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/FeatureTable.h"
#include "core/GlobalData.h"
#include "guild/GangCreateUI.h"
#include "guild/model/GangManager.h"
#include "guild/GangOtherUI.h"
#include "guild/model/GangRights.h"
#include "guild/GangScene.h"
#include "guild/GangScreens.h"
#include "guild/GangSelectUI.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {
const char* const kSheet = "Images/Images35.plist";
const char* const kTexture = "Images/Images35.pvr.ccz";
const Size kRow(586.0f, 96.0f);
// The ranking's row in the feature table.
constexpr int kRankingFeature = 5;
}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// GangList, and a unique_ptr needs the complete type to destroy its object.
GangListUI::GangListUI() = default;
GangListUI::~GangListUI() = default;

GangListUI* GangListUI::create() { return platform::createWithInit<GangListUI>(); }

Node* GangListUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* GangListUI::getTitle() { return Sprite::createWithSpriteFrameName("gangListTitle.png"); }

bool GangListUI::init() {
  // The sheet is loaded before the base init, so its frames are registered before this popup's
  // nodes are built.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  const float top = m_Size.height;
  NodeTool::addLayerColor(Color4B(80, 0, 9, 255), 594, top - 177 - 257, Vec2(centre - 297, 257), content);
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1.0f), Vec2(centre, top - 111), content)) {
    bar->setScale(0.9f, 0.75f);
  }
  const struct {
    const char* text;
    float x;
  } heads[] = {{"等级", 94}, {"帮派名称", 218}, {"人数", 353}, {"知名度", 475}};
  for (const auto& head : heads) {
    gang_screens::addLabel(NodeTool::kTitleFont, head.text, Color4B(65, 16, 8, 255), 30, Vec2(0.5f, 0.5f), Vec2(head.x, top - 148),
                           content, Color4B(255, 219, 166, 255), 3);
  }
  // The table sits inside the dark layer with a margin of 4 at the sides and bottom and 8 at the
  // top. With a height of 960 it is 514 tall, a little over five rows of 96.
  m_Table = TableView::create(this, Size(586, top - 185 - 261));
  if (m_Table == nullptr) return false;
  m_Table->setPosition(Vec2(centre - 293, 261));
  content->addChild(m_Table);
  const struct {
    const char* title;
    int tag;
    Vec2 at;
  } buttons[] = {{"创建帮派", CREATE_TAG, {centre - 150, 187}},
                 {"加入帮派", JOIN_TAG, {centre + 150, 187}},
                 {"帮战排行", RANKING_TAG, {centre - 150, 80}},
                 {"刷新列表", REFRESH_TAG, {centre + 150, 80}}};
  for (const auto& b : buttons) {
    gang_screens::addButton(content, b.title, "btnBackgroundBlue.png", Size(189, 70), b.at, b.tag, 28, this,
                            [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  }
  // No list has arrived yet, so this first load draws MIN_ROWS blank striped rows.
  refresh();
  return true;
}

void GangListUI::refresh() {
  if (m_Table != nullptr) m_Table->reloadData();
}

// The table's last index is the top row. With 3 guilds there are 20 rows, so the first guild has
// index 19 and the third 17; with 45 guilds the first has index 44.
ssize_t GangListUI::indexOfRow(size_t fromTop) const {
  return numberOfCellsInTableViewConst() - 1 - static_cast<ssize_t>(fromTop);
}

Size GangListUI::cellSizeForTable(TableView*) { return kRow; }

ssize_t GangListUI::numberOfCellsInTableView(TableView*) { return numberOfCellsInTableViewConst(); }

TableViewCell* GangListUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t count = numberOfCellsInTableViewConst();
  const ssize_t fromTop = count - 1 - idx;
  // An index past the row count gives a negative position; the cell goes back empty instead of
  // indexing the list.
  if (fromTop < 0) return cell;
  const Color4B shade = fromTop % 2 == 0 ? Color4B(243, 219, 185, 255) : Color4B(201, 160, 132, 255);
  NodeTool::addLayerColor(shade, kRow.width, kRow.height, Vec2::ZERO, cell);
  // Padding rows stop here, after the background, so the stripes continue below the last guild.
  if (fromTop >= static_cast<ssize_t>(m_Gangs.size())) return cell;
  const GangList* gang = m_Gangs[static_cast<size_t>(fromTop)].get();
  // The first three rows are highlighted purely by their position in the list as received; nothing
  // is sorted here.
  const Color4B text = fromTop < 3 ? Color4B(227, 20, 20, 255) : Color4B(101, 56, 34, 255);
  const float y = kRow.height / 2.0f;
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(gang->level), text, 28, Vec2(0.5f, 0.5f), Vec2(45, y), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, gang->name, text, 28, Vec2(0.5f, 0.5f), Vec2(169, y), cell);
  const int cap = configInt(GangManager::getBaseLevelData(gang->level), "maxpeople");
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(gang->memberCount) + "/" + std::to_string(cap), text, 28,
                     Vec2(0.5f, 0.5f), Vec2(304, y), cell);
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(gang->fame), text, 28, Vec2(0.5f, 0.5f), Vec2(410, y), cell);
  const GangBean* own = GangManager::getMyGang();
  // The player's own guild gets no view button; a player without a guild gets one on every filled
  // row.
  if (own == nullptr || own->gangId != gang->gangId) {
    gang_screens::addButton(cell, "查看", "btnBackgroundBlue.png", Size(90, 42), Vec2(530, y),
                            VIEW_TAG_BASE + static_cast<int>(fromTop), 26, this,
                            [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  }
  return cell;
}

void GangListUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  switch (tag) {
    case CREATE_TAG:
      if (GangRights::inGuild()) {
        MessageTip::ShowNotice("您已经有帮派了");
      } else if (GangCreateUI* creation = GangCreateUI::create()) {
        creation->show();
        creation->m_CloseCallback = [](bool founded) {
          if (founded) gang_screens::changeScene(GangScene::create());
        };
      }
      return;
    case JOIN_TAG:
      if (GangRights::inGuild()) {
        MessageTip::ShowNotice("您已经有帮派了");
      } else if (GangSelectUI* search = GangSelectUI::create()) {
        search->show();
      }
      return;
    case RANKING_TAG:
      openRanking();
      return;
    case REFRESH_TAG:
      PendingRequest::sendWithoutWait(std::make_unique<ReqGangListMessage>());
      return;
    default:
      break;
  }
  // Row buttons are tagged from the top, so tag 10004 opens m_Gangs[4], whatever its table index
  // is. Unknown tags below 10000 turn negative and are dropped.
  const int index = tag - VIEW_TAG_BASE;
  if (index < 0 || index >= static_cast<int>(m_Gangs.size())) return;
  if (GangOtherUI* card = GangOtherUI::create(m_Gangs[static_cast<size_t>(index)]->gangId)) card->show();
}

void GangListUI::openRanking() {
  // A value ending in 0 closes the ranking to everyone before levels are looked at: 120 is
  // refused, 121 goes on to the level check.
  if (GlobalData::Version_OpenTo % 10 == 0) {
    MessageTip::ShowNotice("暂未开放 敬请期待");
    return;
  }
  const int open = featureOpenLevel(kRankingFeature);
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int level = player != nullptr ? player->level : 0;
  // A negative opening level means no level limit. With 30, level 29 is refused and level 30
  // passes; a missing player counts as level 0.
  if (open >= 0 && level < open) {
    MessageTip::ShowNotice(std::to_string(open) + "级开放");
    return;
  }
  Switchboard::get().battle.openRanking(3);  // on the guilds
}

void GangListUI::onList(Message* message) {
  const auto* list = dynamic_cast<const ResGangListsMessage*>(message);
  if (list == nullptr) return;
  // The new list replaces the old one entirely. Null entries are left out, which is why the cells
  // and the button handler can use a row without a null check.
  m_Gangs.clear();
  for (const auto& gang : list->gangs) {
    if (gang != nullptr) m_Gangs.push_back(gang->clone());
  }
  refresh();
}

void GangListUI::onEnter() {
  PopUI::onEnter();
  // The handler is registered before the request goes out, so that the answer finds a receiver.
  registerMsgHandle(MessageHandle(ResGangListsMessage::_ID, [this](Message* m) { onList(m); }, uniqueKey("getGangList")));
  PendingRequest::sendWithoutWait(std::make_unique<ReqGangListMessage>());
}

void GangListUI::onExit() {
  PopUI::onExit();
  // The key has to be the same texture path that init loaded the sheet with.
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}
