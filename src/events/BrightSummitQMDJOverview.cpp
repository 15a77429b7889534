/*
 * Lists the entries of a config table under a fixed introduction, with no requests and no state
 * beyond the table view. init builds everything and loads the rows at once, since the keys come
 * from BrightSummitManager and not from an answer. The row count and the row contents both read
 * the same shared key list, so a change to it would need a reload of the table.
 */
#include "events/BrightSummitQMDJOverview.h"

#include "core/ConfigTable.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"

using namespace platform;

BrightSummitQMDJOverview* BrightSummitQMDJOverview::create() { return createWithInit<BrightSummitQMDJOverview>(); }

BrightSummitQMDJOverview::~BrightSummitQMDJOverview() {
  // The table may still be referenced when this object goes, so its plain pointer back to the data
  // source is cleared first.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* BrightSummitQMDJOverview::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 663, 978); }

bool BrightSummitQMDJOverview::init() {
  if (!PopUI::init()) return false;
  const float w = m_Size.width;
  summit::addPictureTitle(this, "imgQmgyTitle.png", 20);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  summit::addCloseButton(this, CLOSE_TAG, handler);
  if (Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg43.png", Rect(40, 30, 1, 1), Size(583, 780), Vec2(0.5f, 0), Vec2(w / 2, 102), nullptr)) {
    addChild(board, true);
    NodeTool::addSprite("xiulianBg.png", Vec2(0.5f, 0), Vec2(291.5f, 115), board);
    if (Sprite* reel = NodeTool::addSprite("contentReelBg.png", Vec2(0.5f, 0.5f), Vec2(289, 689), board)) reel->setScale(0.95f, 0.6f);
    // Placed on the board at the reel's centre, not inside the reel, whose uneven scale would
    // distort the text.
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont,
                                         "在光明顶中的每一次交锋都有几率获得奇门遁甲秘籍，当开启光明顶十一层等一些宝箱时必得奇门遁甲秘籍。"
                                         "在背包中学习这些秘籍并在奇门遁甲界面上阵即可大幅提升在光明顶中的战斗力。",
                                         Color4B(121, 49, 11, 255), 22, Vec2(0.5f, 0.5f), Vec2(289, 689), board)) {
      text->setDimensions(519, 160);
      text->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
    NodeTool::addLabel(NodeTool::kTitleFont, "奇门遁甲主属性效果", Color4B(55, 60, 178, 255), 35, Vec2(0.5f, 1), Vec2(291.5f, 575), board);
    // The view takes the lower 530 of the 780-high board. The heading hangs from y 575 and so sits
    // just above it, and at 80 per row between six and seven rows show.
    m_Table = TableView::create(this, Size(583, 530));
    if (m_Table != nullptr) {
      m_Table->setDirection(ScrollView::Direction::VERTICAL);
      m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
      m_Table->setPosition(Vec2(0, 0));
      board->addChild(m_Table);
      m_Table->reloadData();
    }
  }
  summit::addBlueButton(this, "关 闭", SHUT_TAG, Size(163, 53), Vec2(0.5f, 0.5f), Vec2(w / 2, 60), handler);
  return true;
}

Size BrightSummitQMDJOverview::tableCellSizeForIndex(TableView* table, ssize_t) { return Size(table->getViewSize().width, 80); }

ssize_t BrightSummitQMDJOverview::numberOfCellsInTableView(TableView*) {
  return static_cast<ssize_t>(BrightSummitManager::m_ShushuKeys.size());
}

TableViewCell* BrightSummitQMDJOverview::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const std::vector<int32_t>& keys = BrightSummitManager::m_ShushuKeys;
  // Cells fill from the top here, so turning the index round puts the last key in the first row. A
  // negative result means there is no key for this cell, which is then returned empty.
  const ssize_t index = NodeTool::lastFirstIndex(keys.size(), idx);
  if (index < 0) return cell;
  const float width = table->getViewSize().width;
  // The stripes follow the cell's position and not the key, so neighbouring rows differ whatever
  // the table holds.
  NodeTool::addScale9Sprite(idx % 2 == 1 ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect::ZERO, Size(width, 80), Vec2(0.5f, 0.5f),
                            Vec2(width / 2, 40), cell);
  Dictionary* row = BrightSummitManager::getShushuBaseData(keys[static_cast<size_t>(index)]);
  const Color4B white(255, 255, 255, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, configText(row, "name"), white, 24, Vec2(0, 0.5f), Vec2(60, 40), cell);
  if (Label* effect = NodeTool::addLabel(NodeTool::kSystemFont, "增加" + configText(row, "effect_list"), white, 22, Vec2(0, 0.5f), Vec2(317, 40), cell)) {
    // The text wraps at 226, which ends it at x 543 within the 583-wide row. Height 0 lets it take
    // as many lines as it needs, centred on the row.
    effect->setDimensions(226, 0);
  }
  return cell;
}

void BrightSummitQMDJOverview::onBtnTouch(Ref* sender, Control::EventType event) {
  const int tag = NodeTool::pressedTag(sender, event, this, summit::kHoldSeconds);
  // The corner button and the wide button at the bottom do the same. Other tags, including what
  // pressedTag gives for an event that is no press, are ignored.
  if (tag == CLOSE_TAG || tag == SHUT_TAG) closeLayer();
}
