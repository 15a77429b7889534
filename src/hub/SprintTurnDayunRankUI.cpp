/*
 * Builds the popup in init: the tier texts are copied out of the activity record into m_Rows, and
 * the table then pulls its cells from them through the data source calls. Each cell cuts its text
 * into fields as it is drawn, so nothing parsed is stored. Both buttons report to onBtnTouch,
 * which tells them apart by tag and closes the popup in either case.
 */
#include "hub/SprintTurnDayunRankUI.h"

#include "core/Tool.h"
#include "hub/model/ActivityManager.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {
constexpr int kWheelActivity = 10013;
constexpr size_t kRows = 4;
}  // namespace

SprintTurnDayunRankUI* SprintTurnDayunRankUI::create() { return createWithInit<SprintTurnDayunRankUI>(); }

SprintTurnDayunRankUI::~SprintTurnDayunRankUI() {
  // The table is a descendant node, so it is released only with the base class, after this part of
  // the object is gone. Clearing the source keeps it from calling back into a destroyed popup.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* SprintTurnDayunRankUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* SprintTurnDayunRankUI::getTitleBg() {
  Sprite* plate = Sprite::createWithSpriteFrameName("imgPopTitleBg.png");
  if (plate != nullptr) plate->setScale(0.8f);
  return plate;
}

Node* SprintTurnDayunRankUI::getTitle() { return Sprite::createWithSpriteFrameName("imgActivityScoreRankAward.png"); }

// Dropping an empty piece moves the later ones forward: "1;;50" gives "1", "50" and "", so the 50
// is read as the title. The resize also cuts off anything past the third field, which lets callers
// index 0 to 2 without a check.
std::vector<std::string> SprintTurnDayunRankUI::rowFields(const std::string& text) {
  std::vector<std::string> fields;
  for (std::string& piece : Tool::splistStr(text, ";")) {
    if (!piece.empty()) fields.push_back(std::move(piece));
  }
  fields.resize(3);
  return fields;
}

bool SprintTurnDayunRankUI::init() {
  // Sprites are found by frame name in this cache, so both sheets are loaded before the base init
  // and before any sprite below is made.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images41.plist", "Images/Images41.pvr.ccz");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images13.plist", "Images/Images13.pvr.ccz");
  if (!PopUI::init()) return false;
  // Without the activity record m_Rows stays empty and the popup still opens, with an empty list.
  // With it, texts must hold at least kRows entries.
  if (const Activity* wheel = ActivityManager::getBaseData(kWheelActivity)) {
    for (size_t i = 0; i < kRows; ++i) m_Rows.push_back(wheel->texts[i]);
  }
  const float w = m_Size.width;
  const float h = m_Size.height;

  ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this,
                                             [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                             Size(57, 55), true, CLOSE_TAG, 1.0f, 1.0f);
  if (close != nullptr) {
    close->setPosition(Vec2(w - 37, h - 32));
    addChild(close, true);
  }
  if (Scale9Sprite* explain = NodeTool::addScale9Sprite("imgBg45.png", Rect(25, 25, 1, 1), Size(603, 200), Vec2(0, 0), Vec2(37, 604), nullptr)) {
    addChild(explain, true);
    NodeTool::addSprite("activityExplain.png", Vec2(0.5f, 0.5f), Vec2(301.5f, 170), explain);
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, "1.每日0点结算积分排行奖励；\n\n2.系统通过邮件发放奖励。",
                                         Color4B(125, 43, 6, 255), 22, Vec2(0, 0), Vec2(31, 34), explain)) {
      text->setDimensions(546, 98);
    }
  }
  if (Scale9Sprite* board = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(620, 447), Vec2(0.5f, 0), Vec2(w / 2, 122), nullptr)) {
    addChild(board, true);
    // The view is 427 high and four rows of 120 take 480, so the list scrolls by 53. m_Rows has to
    // be filled before reloadData, which asks for the row count.
    m_Table = TableView::create(this, Size(600, 427));
    if (m_Table != nullptr) {
      m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
      m_Table->setPosition(Vec2(10, 10));
      board->addChild(m_Table);
      m_Table->reloadData();
    }
  }
  Label* caption = Label::createWithTTF("查看排行", "fonts/SIMLI.TTF", 36);
  if (ControlButton* ranking = NodeTool::addBtn(caption, "activityBtnBg1.png", Size(207, 72), Vec2(0.5f, 0.5f), Vec2(w / 2, 63), nullptr)) {
    ranking->setTag(RANKING_TAG);
    ranking->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
    addChild(ranking, true);
  }
  return true;
}

TableViewCell* SprintTurnDayunRankUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // The order is reversed here: with four rows the top cell, idx 0, shows m_Rows[3]. A negative
  // result means no such row, and the cell stays blank.
  const ssize_t row = NodeTool::lastFirstIndex(m_Rows.size(), idx);
  if (row < 0) return cell;
  const std::vector<std::string> fields = rowFields(m_Rows[static_cast<size_t>(row)]);
  NodeTool::addScale9Sprite("imgBg27.png", Rect(23, 57, 1, 1), Size(600, 120), Vec2(0.5f, 0.5f), Vec2(300, 60), cell);
  if (Label* rank = NodeTool::addLabel(NodeTool::kTitleFont, fields[0], Color4B(255, 255, 255, 255), 26, Vec2(0.5f, 0.5f), Vec2(300, 94), cell)) {
    rank->enableOutline(Color4B(75, 32, 10, 255), 3);
  }
  Sprite* plate = NodeTool::addSprite("titleBg.png", Vec2(0.5f, 0.5f), Vec2(95, 60), cell);
  // If the plate image is missing, the title goes straight on the cell at (95, 60), the point
  // where the plate's centre would have been.
  Node* onPlate = plate != nullptr ? static_cast<Node*>(plate) : cell;
  const Vec2 middle = plate != nullptr ? Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2) : Vec2(95, 60);
  if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, fields[1], Color4B(127, 17, 18, 255), 32, Vec2(0.5f, 0.5f), middle, onPlate)) {
    title->enableOutline(Color4B(255, 216, 131, 255), 1);
  }
  NodeTool::addLabel(NodeTool::kSystemFont, "奖励：" + fields[2], Color4B(15, 50, 199, 255), 28, Vec2(0, 0.5f), Vec2(128, 38), cell);
  return cell;
}

void SprintTurnDayunRankUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == CLOSE_TAG) {
    closeLayer();
  } else if (button->getTag() == RANKING_TAG) {
    // Closing may release this popup, so nothing after it touches a member; the ranking is opened
    // through the global switchboard.
    closeLayer();
    Switchboard::get().battle.openRanking(4);  // on the points
  }
}
