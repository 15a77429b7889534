/*
 * Fills a pop-up table with one group's ranking and changes the group in place. On entering, the
 * answer handler is registered and the first request sent; the handler stores the rows and the
 * player's rank and calls refreshData. A group button leads through onGroupTouch to
 * switchRankType, which empties the table, relabels the pop-up and sends the next request. m_Group
 * and m_Others have to agree, since the buttons know only their position. The table asks this
 * object for cells counted from the bottom, and dataRow turns them round.
 */
#include "events/MartialLayerRank.h"

#include <algorithm>

#include "events/MartialCommon.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {
const char* groupCaption(MARTIAL_RANK group) {
  switch (group) {
    case MARTIAL_RANK_XINXIU: return "积分排名(新)";
    case MARTIAL_RANK_GAOSHOU: return "积分排名(高)";
    default: return "积分排名(宗)";
  }
}

const char* titlePicture(MARTIAL_RANK group) {
  switch (group) {
    case MARTIAL_RANK_XINXIU: return "DH_zi5.png";
    case MARTIAL_RANK_GAOSHOU: return "DH_zi6.png";
    default: return "DH_zi4.png";
  }
}

void setCaption(ControlButton* button, const char* text) {
  if (button == nullptr) return;
  if (Label* label = button->getTitleLabel()) label->setString(text);
}
}  // namespace

const char* const MartialLayerRank::kSheet = "Images/Images37.plist";
const char* const MartialLayerRank::kTexture = "Images/Images37.pvr.ccz";

// Ranks from 10 to 99 are put together from digit pictures: 42 gives 42 / 10 = 4 and 42 % 10 = 2,
// so the pictures of 4 and 2 in that order.
std::vector<std::string> MartialLayerRank::rankPictures(int rank) {
  if (rank <= 1) return {"imgRankNum1st.png"};
  if (rank == 2) return {"imgRankNum2nd.png"};
  if (rank == 3) return {"imgRankNum3rd.png"};
  if (rank <= 9) return {"imgRankNum" + std::to_string(rank) + ".png"};
  if (rank <= 99) return {"imgRankNum" + std::to_string(rank / 10) + ".png", "imgRankNum" + std::to_string(rank % 10) + ".png"};
  return {};
}

std::array<MARTIAL_RANK, 2> MartialLayerRank::otherGroups(MARTIAL_RANK group) {
  switch (group) {
    case MARTIAL_RANK_XINXIU: return {MARTIAL_RANK_GAOSHOU, MARTIAL_RANK_ZONGSHI};
    case MARTIAL_RANK_GAOSHOU: return {MARTIAL_RANK_XINXIU, MARTIAL_RANK_ZONGSHI};
    default: return {MARTIAL_RANK_XINXIU, MARTIAL_RANK_GAOSHOU};
  }
}

MartialLayerRank* MartialLayerRank::create(MARTIAL_RANK group) { return createWithInit<MartialLayerRank>(group); }

MartialLayerRank::~MartialLayerRank() {
  // The table is a child node and normally outlives this destructor body, so it is cut off from
  // its data source before it could call into a half-destroyed object.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}

Node* MartialLayerRank::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* MartialLayerRank::getTitle() { return Sprite::createWithSpriteFrameName(titlePicture(m_Group)); }

bool MartialLayerRank::init(MARTIAL_RANK group) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  // A value outside the known groups falls back to MARTIAL_RANK_ZONGSHI, like the default branches
  // above. The group is settled before PopUI::init because getTitle picks its picture by m_Group.
  m_Group = group >= MARTIAL_RANK_XINXIU && group <= MARTIAL_RANK_ZONGSHI ? group : MARTIAL_RANK_ZONGSHI;
  m_Others = otherGroups(m_Group);
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  const float w = m_Size.width;
  const float h = m_Size.height;
  // At a size of 670 by 1000 the panel is 600 by 725, which holds the 570 by 695 table with a
  // margin of 15 on each side.
  LayerColor* panel = LayerColor::create(Color4B(134, 117, 125, 255), 600, h - 275);
  if (panel != nullptr) {
    panel->setPosition(Vec2(35, 110));
    addChild(panel, true);
  }
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 0), Vec2(w / 2, h - 177), nullptr)) {
    bar->setScaleX(0.9f);
    bar->setScaleY(0.65f);
    addChild(bar, true);
  }
  const char* heads[3] = {"名次", "玩家", "积分"};
  // At a width of 670 the headings stand at 145, 335 and 525. The table begins at 35 + 15 = 50, so
  // the cell columns at 84, 290 and 480 land at 134, 340 and 530, close to their headings. Move
  // both together.
  for (int i = 0; i < 3; ++i) {
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, heads[i], Color4B(65, 16, 8, 255), 32, Vec2(0.5f, 0.5f),
                                          Vec2(w / 2 + 190.0f * static_cast<float>(i - 1), h - 140), nullptr)) {
      label->enableOutline(Color4B(255, 219, 166, 255), 3);
      addChild(label, true);
    }
  }
  if (panel != nullptr) {
    m_Table = TableView::create(this, Size(570, 695));
    if (m_Table != nullptr) {
      m_Table->setDirection(ScrollView::Direction::VERTICAL);
      m_Table->setPosition(Vec2(15, 15));
      panel->addChild(m_Table);
      // No records have arrived yet, so this first load draws ten blank cells.
      m_Table->reloadData();
    }
  }
  m_OwnRank = NodeTool::addLabel(NodeTool::kTitleFont, "", Color4B(220, 0, 0, 255), 26, Vec2(0, 0.5f), Vec2(30, 60), nullptr);
  if (m_OwnRank != nullptr) addChild(m_OwnRank, true);
  const auto handler = [this](Ref* sender, Control::EventType event) { onGroupTouch(sender, event); };
  for (int i = 0; i < 2; ++i) {
    // The tag holds the index into m_Others, not a group, so a change of group needs new captions
    // but no new tags.
    m_Buttons[i] = martial::button("btnBackgroundBlue.png", Size(189, 62), groupCaption(m_Others[static_cast<size_t>(i)]), NodeTool::kTitleFont,
                                   28, Vec2(305.0f + (189 + 42) * static_cast<float>(i), 70), GROUP_TAG + i, nullptr, handler);
    if (m_Buttons[i] != nullptr) {
      m_Buttons[i]->setZoomOnTouchDown(true);
      addChild(m_Buttons[i], true);
    }
  }
  return true;
}

void MartialLayerRank::request() {
  auto message = std::make_unique<ReqWulinRankMessage>();
  message->group = wulinRankGroupNumber(m_Group);
  m_Wait.send(std::move(message), AwaitedAnswer().answer(ResWulinRankMessage::_ID));
}

// Captions and m_Others change together, or a button would open another group than it names. In
// MARTIAL_RANK_GAOSHOU the second button stands for MARTIAL_RANK_ZONGSHI; after a tap on it, it
// stands for MARTIAL_RANK_GAOSHOU.
void MartialLayerRank::relabel() {
  if (auto* title = dynamic_cast<Sprite*>(m_Title)) title->setSpriteFrame(titlePicture(m_Group));
  m_Others = otherGroups(m_Group);
  for (int i = 0; i < 2; ++i) setCaption(m_Buttons[i], groupCaption(m_Others[static_cast<size_t>(i)]));
}

// The group is set first because relabel and request read it. Rows and own rank are emptied before
// the request, so that the old group's figures don't stand under the new title while the answer is
// awaited.
void MartialLayerRank::switchRankType(MARTIAL_RANK group) {
  m_Group = group;
  relabel();
  m_Rows.clear();
  if (m_Table != nullptr) m_Table->reloadData();
  if (m_OwnRank != nullptr) m_OwnRank->setString("");
  request();
}

void MartialLayerRank::refreshData() {
  // A rank of 0 leaves the label as it is, which after init or a change of group means empty.
  if (m_MyRank != 0 && m_OwnRank != nullptr) m_OwnRank->setString("我的名次:" + std::to_string(m_MyRank));
  if (m_Rows.empty()) {
    MessageTip::ShowNotice("没有排名信息");
    return;
  }
  if (m_Table == nullptr) return;
  m_Table->reloadData();
  // The first record is the top row: the list opens on it.
  m_Table->setContentOffset(m_Table->minContainerOffset());
}

void MartialLayerRank::onGroupTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  const int i = button->getTag() - GROUP_TAG;
  if (i < 0 || i > 1) return;
  SoundHelper::playBtnEffect();
  switchRankType(m_Others[static_cast<size_t>(i)]);
}

// Has to use the same minimum as dataRow. With 3 records there are 10 cells: cell 9 is data row 0
// at the top, and cells 6 to 0 are data rows 3 to 9, which have no record.
ssize_t MartialLayerRank::numberOfCellsInTableView(TableView*) {
  return std::max<ssize_t>(MIN_ROWS, static_cast<ssize_t>(m_Rows.size()));
}

// Ten cells come to 3 * 108 + 7 * 70 = 814, more than the view's 695, so even a nearly empty table
// scrolls and its offset matters.
Size MartialLayerRank::tableCellSizeForIndex(TableView*, ssize_t idx) { return Size(570, dataRow(idx) <= 2 ? 108 : 70); }

TableViewCell* MartialLayerRank::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t d = dataRow(idx);
  const Size size = tableCellSizeForIndex(table, idx);
  NodeTool::addScale9Sprite(d % 2 == 1 ? "mine_rank_back2.png" : "mine_rank_back1.png", Rect::ZERO, size, Vec2(0.5f, 0.5f),
                            Vec2(size.width / 2, size.height / 2), cell);
  // The background is already in place here, so filler rows keep the alternating stripes.
  if (d < 0 || d >= static_cast<ssize_t>(m_Rows.size()) || m_Rows[static_cast<size_t>(d)] == nullptr) return cell;
  const WulinFightRank& row = *m_Rows[static_cast<size_t>(d)];
  const std::vector<std::string> pictures = rankPictures(row.rank);
  if (pictures.size() == 2) {
    // The two digits meet at x 84: the tens end there and the units begin there.
    NodeTool::addSprite(pictures[0], Vec2(1, 0.5f), Vec2(84, 35), cell);
    NodeTool::addSprite(pictures[1], Vec2(0, 0.5f), Vec2(84, 35), cell);
  } else if (pictures.size() == 1) {
    // 54 and 35 are the middles of a 108 high and a 70 high cell.
    NodeTool::addSprite(pictures[0], Vec2(0.5f, 0.5f), Vec2(84, row.rank <= 3 ? 54 : 35), cell);
  }
  const int font = d <= 2 ? 30 : 24;
  const Color4B gold(255, 210, 0, 255);
  const Color4B outline(188, 188, 188, 255);
  if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, row.name, gold, font, Vec2(0.5f, 0.5f), Vec2(290, size.height / 2), cell)) {
    name->enableOutline(outline, 1);
  }
  if (Label* points = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(row.points), gold, font, Vec2(0.5f, 0.5f),
                                         Vec2(480, size.height / 2), cell)) {
    points->enableOutline(outline, 1);
  }
  return cell;
}

void MartialLayerRank::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResWulinRankMessage::_ID,
                                  [this](Message* message) {
                                    auto* answer = dynamic_cast<ResWulinRankMessage*>(message);
                                    if (answer == nullptr) return;
                                    // The answer replaces the rows as a whole. Null records are
                                    // left out, and clones are kept because the table asks for
                                    // cells again whenever it scrolls.
                                    m_Rows.clear();
                                    for (const auto& row : answer->ranks) {
                                      if (row != nullptr) m_Rows.push_back(row->clone());
                                    }
                                    m_MyRank = answer->myRank;
                                    refreshData();
                                  },
                                  uniqueKey("WLDHRANKmessageOk")));
  request();
}
