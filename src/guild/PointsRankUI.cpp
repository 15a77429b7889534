/*
 * Shows a ranking of guilds by zone, with the player's own guild repeated in a row below the
 * table. Opening the popup or pressing a zone tab sends a request; the answer comes back through
 * the handler from onEnter to onRanking, which replaces m_Rows and calls refresh. refresh sorts
 * the rows and reloads the table, whose callbacks read m_Rows by index. The table and the own row
 * share fillRow, so a change to the columns shows in both.
 */
#include "guild/PointsRankUI.h"

#include <algorithm>

#include "guild/GangScreens.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kTexture = "Images/Images37.pvr.ccz";
const char* const kZoneTitles[PointsRankUI::ZONES] = {"麒麟\n20-60级", "玄武\n61-85级", "白虎\n86-105级", "朱雀\n106-115级", "青龙\n116-120级"};
const Color3B kSelectedLabel(115, 0, 5);
const Color3B kNormalLabel(255, 243, 227);
constexpr float kWidth = 580.0f;

}  // namespace

PointsRankUI* PointsRankUI::create(int mode) { return platform::createWithInit<PointsRankUI>(mode); }

Node* PointsRankUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }
Node* PointsRankUI::getTitle() {
  return Sprite::createWithSpriteFrameName(m_Mode == 1 ? "gangFightRankTitle.png" : "gangFightRankTitle1.png");
}

// Gives the pictures that make up a rank, left to right. Ranks 2 and 3 are tested first, so the
// check below 4 is left with rank 1 and anything lower. 7 gives one digit, 47 gives 4 and 7, and
// 100 or more gives an empty list, which fillRow draws as no picture.
std::vector<std::string> PointsRankUI::rankPictures(int rank) {
  auto digit = [](int n) { return "imgRankNum" + std::to_string(n) + ".png"; };
  if (rank == 2) return {"imgRankNum2nd.png"};
  if (rank == 3) return {"imgRankNum3rd.png"};
  if (rank < 4) return {"imgRankNum1st.png"};
  if (rank < 10) return {digit(rank)};
  if (rank < 100) return {digit(rank / 10), digit(rank % 10)};
  return {};
}

bool PointsRankUI::init(int mode) {
  // Stored before the base init runs, because getTitle chooses its picture by m_Mode.
  m_Mode = mode;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images37.plist", kTexture);
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  for (int i = 0; i < ZONES; ++i) {
    // Tags rise in steps of 10 from ZONE_TAG, which onBtnTouch turns back into a zone. The tabs
    // are 118 wide and 120 apart, so 2 remain between neighbours.
    ControlButton* button = gang_screens::addButton(m_Content, kZoneTitles[i], "gangNoSelect2.png", Size(118, 80),
                                                    Vec2(95 + 120.0f * i, 870), ZONE_TAG + 10 * i, 22, this, handler);
    if (button != nullptr) button->setTitleColorForState(kNormalLabel, Control::State::NORMAL);
    m_ZoneButtons[static_cast<size_t>(i)] = button;
  }
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 0.5f), Vec2(335, 795), m_Content)) {
    (void)bar;
  }
  const struct {
    const char* text;
    float x;
  } heads[] = {{"排名", 129}, {"帮派名称", 335}, {"积分", 552}};
  for (const auto& head : heads) {
    gang_screens::addLabel(NodeTool::kTitleFont, head.text, Color4B(65, 16, 8, 255), 30, Vec2(0.5f, 0.5f), Vec2(head.x, 795), m_Content,
                           Color4B(255, 219, 166, 255), 3);
  }
  m_Table = TableView::create(this, Size(kWidth, 640));
  if (m_Table == nullptr) return false;
  m_Table->setDirection(ScrollView::Direction::VERTICAL);
  m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_Table->setPosition(Vec2(45, 125));
  m_Content->addChild(m_Table);
  // Reloaded after direction and fill order are set. No answer has come in yet, so the table shows
  // MIN_ROWS empty rows for now.
  m_Table->reloadData();
  m_OwnRow = NodeTool::addLayerColor(Color4B(243, 219, 185, 255), kWidth, 70, Vec2(45, 45), m_Content);
  // Stays hidden until refresh finds the player's guild among the rows.
  if (m_OwnRow != nullptr) m_OwnRow->setVisible(false);
  return true;
}

// The first three places get taller rows, 108 against 70. tableCellAtIndex asks this same method,
// so the content stays centred in whatever height the table reserves.
Size PointsRankUI::tableCellSizeForIndex(TableView*, ssize_t idx) { return Size(kWidth, idx < 3 ? 108.0f : 70.0f); }

// Short lists are padded to MIN_ROWS, so indexes past the end of m_Rows are normal and
// tableCellAtIndex must expect them.
ssize_t PointsRankUI::numberOfCellsInTableView(TableView*) {
  return std::max<ssize_t>(MIN_ROWS, static_cast<ssize_t>(m_Rows.size()));
}

// Draws rank, guild name with server number, and points, centred vertically on the given height.
// The parent must be empty beforehand, as nothing is removed here.
void PointsRankUI::fillRow(Node* parent, const GangFightRankBean& row, float height) {
  const std::vector<std::string> digits = rankPictures(row.rank);
  if (digits.size() == 1) {
    NodeTool::addSprite(digits[0], Vec2(0.5f, 0.5f), Vec2(84, height / 2.0f), parent);
  } else if (digits.size() == 2) {
    // The two digits meet at x 84: the tens end there and the units start there, so the pair needs
    // no measuring.
    NodeTool::addSprite(digits[0], Vec2(1.0f, 0.5f), Vec2(84, height / 2.0f), parent);
    NodeTool::addSprite(digits[1], Vec2(0.0f, 0.5f), Vec2(84, height / 2.0f), parent);
  }
  const Color4B colour(134, 43, 40, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, row.name + "[" + std::to_string(row.serverId) + "服]", colour, 28, Vec2(0.5f, 0.5f),
                     Vec2(290, height / 2.0f), parent);
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(row.points), colour, 28, Vec2(0.5f, 0.5f), Vec2(507, height / 2.0f), parent);
}

TableViewCell* PointsRankUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  // The cell comes back from the helper emptied, so what is added below doesn't pile up on earlier
  // content.
  TableViewCell* cell = NodeTool::clearedCell(table);
  const float height = tableCellSizeForIndex(table, idx).height;
  const bool odd = idx % 2 == 1;
  NodeTool::addLayerColor(odd ? Color4B(201, 160, 132, 255) : Color4B(243, 219, 185, 255), kWidth, height, Vec2::ZERO, cell);
  NodeTool::addScale9Sprite(odd ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect(10, 10, 1, 1), Size(kWidth, height), Vec2::ZERO,
                            Vec2::ZERO, cell);
  // Padding rows stop here with just their striped background.
  if (idx >= 0 && static_cast<size_t>(idx) < m_Rows.size() && m_Rows[static_cast<size_t>(idx)] != nullptr) {
    fillRow(cell, *m_Rows[static_cast<size_t>(idx)], height);
  }
  return cell;
}

// Repaints all tabs at the press, before the answer arrives. zone counts from 1, so it is compared
// with i + 1.
void PointsRankUI::selectZone(int zone) {
  for (int i = 0; i < ZONES; ++i) {
    ControlButton* button = m_ZoneButtons[static_cast<size_t>(i)];
    if (button == nullptr) continue;
    const bool selected = i + 1 == zone;
    if (Scale9Sprite* picture = Scale9Sprite::createWithSpriteFrameName(selected ? "gangSelect2.png" : "gangNoSelect2.png", Rect(10, 10, 1, 1))) {
      button->setBackgroundSpriteForState(picture, Control::State::NORMAL);
    }
    button->setTitleColorForState(selected ? kSelectedLabel : kNormalLabel, Control::State::NORMAL);
  }
}

void PointsRankUI::refresh() {
  // The request sent on opening asks for zone 0, so the tab to mark is known from the answer's
  // rows, not from a press. The range check guards the array index: zone 1 is entry 0.
  if (m_Zone >= 1 && m_Zone <= ZONES) {
    ControlButton* button = m_ZoneButtons[static_cast<size_t>(m_Zone - 1)];
    if (button != nullptr) {
      if (Scale9Sprite* picture = Scale9Sprite::createWithSpriteFrameName("gangSelect2.png", Rect(10, 10, 1, 1))) {
        button->setBackgroundSpriteForState(picture, Control::State::NORMAL);
      }
      button->setTitleColorForState(kSelectedLabel, Control::State::NORMAL);
    }
  }
  // Sorted before the reload, because the cells take m_Rows in order. Equal ranks keep the order
  // they arrived in. The comparison dereferences without a check and relies on onRanking to leave
  // null rows out.
  std::stable_sort(m_Rows.begin(), m_Rows.end(), [](const std::unique_ptr<GangFightRankBean>& a, const std::unique_ptr<GangFightRankBean>& b) {
    return a->rank < b->rank;
  });
  if (m_Table != nullptr) m_Table->reloadData();
  if (m_OwnRow == nullptr) return;
  // Emptied and hidden first, so a zone without the player's guild doesn't go on showing the
  // previous result.
  m_OwnRow->removeAllChildren();
  m_OwnRow->setVisible(false);
  for (const auto& row : m_Rows) {
    if (row->gangId != m_OwnGang) continue;
    fillRow(m_OwnRow, *row, 70.0f);
    m_OwnRow->setVisible(true);
    break;
  }
}

void PointsRankUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  // Undoes the tag from init: ZONE_TAG + 20 gives zone 3. Tags below ZONE_TAG, off the step of 10
  // or past the last zone belong to no tab and close the popup.
  const int zone = (tag - ZONE_TAG) / 10 + 1;
  if (tag < ZONE_TAG || (tag - ZONE_TAG) % 10 != 0 || zone > ZONES) {
    closeLayer();
    return;
  }
  selectZone(zone);
  auto request = std::make_unique<ReqGangFightRankMessage>();
  request->rankKind = static_cast<int8_t>(m_Mode);
  request->zone = static_cast<int8_t>(zone);
  m_RankRequest.send(std::move(request), AwaitedAnswer().answer(ResGangFightRankMessage::_ID));
}

// Replaces the whole list with clones, so the rows kept here don't depend on the message. When
// rows name different valid zones, the last one decides m_Zone.
void PointsRankUI::onRanking(Message* message) {
  const auto* ranking = dynamic_cast<const ResGangFightRankMessage*>(message);
  if (ranking == nullptr) return;
  m_Rows.clear();
  for (const auto& row : ranking->ranks) {
    if (row == nullptr) continue;
    m_Rows.push_back(row->clone());
    // Only a zone the tabs know selects one.
    if (row->zone >= 1 && row->zone <= ZONES) m_Zone = row->zone;
  }
  // An empty answer still goes on to refresh, which clears the old rows from the table and hides
  // the own row.
  if (m_Rows.empty()) MessageTip::ShowNotice("暂无排名信息");
  // Must be set before refresh, which looks for this id among the rows.
  m_OwnGang = ranking->myGangId;
  refresh();
}

void PointsRankUI::onEnter() {
  PopUI::onEnter();
  // Registered before the request is sent. This handler does the drawing; the pending request
  // below waits for the same message id but has no callback.
  registerMsgHandle(MessageHandle(ResGangFightRankMessage::_ID, [this](Message* m) { onRanking(m); }, uniqueKey("getGangFightRank")));
  auto request = std::make_unique<ReqGangFightRankMessage>();
  request->rankKind = static_cast<int8_t>(m_Mode);
  request->zone = 0;
  m_RankRequest.send(std::move(request), AwaitedAnswer().answer(ResGangFightRankMessage::_ID));
}

void PointsRankUI::onExit() {
  // Uses the key under which init loaded the sheet; a different string would leave the texture in
  // the cache.
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  PopUI::onExit();
}
