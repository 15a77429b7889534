/*
 * Lists the challenges the player has received in a table with time, event and result columns.
 * init copies the records of the wanted kind out of GlobalData, turns them newest first and only
 * then creates the table, which asks this object for its row count and cells. lineTexts supplies
 * the wording of a row, and tableCellAtIndex maps table rows to logs and places the texts under
 * the headings.
 */
#include "battle/ContentFightLogUI.h"

#include <algorithm>
#include <ctime>

#include "battle/ContestText.h"
#include "core/GlobalData.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kRowText(115, 0, 5, 255);
const Color4B kHeading(242, 210, 184, 255);

}  // namespace

ContentFightLogUI* ContentFightLogUI::create(int kind) { return createWithInit<ContentFightLogUI>(kind); }

// The table can still exist while the base classes are being destroyed, so its pointer back to
// this object is cleared first.
ContentFightLogUI::~ContentFightLogUI() {
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* ContentFightLogUI::getBackground() { return contest::popupBoard("imgPopupBoard2.png", 670, 950); }

Node* ContentFightLogUI::getTitle() { return Sprite::createWithSpriteFrameName("contentFightLog.png"); }

// Milliseconds are cut off, so 1999 counts as second 1. A time that cannot be converted gives an
// empty string.
std::string ContentFightLogUI::formatTime(int64_t milliseconds) {
  const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::string();
  char text[64];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, n);
}

std::vector<std::string> ContentFightLogUI::lineTexts(const AreaFightLog& log) {
  return {formatTime(log.time), log.name + "向你发出挑战", std::string("你") + (log.won != 0 ? "胜利" : "失败") + "了"};
}

bool ContentFightLogUI::init(int kind) {
  m_Kind = kind;
  if (!PopUI::init()) return false;
  m_CloseButton->setVisible(true);
  for (const auto& log : GlobalData::myFightLog) {
    if (log != nullptr && log->kind == kind) m_Logs.push_back(log->clone());
  }
  // The global list is taken to run from oldest to newest; reversing the copies puts the newest at
  // index 0, which the row mapping relies on.
  std::reverse(m_Logs.begin(), m_Logs.end());

  const float w = m_Size.width;
  if (LayerColor* panel = LayerColor::create(Color4B(80, 0, 9, 255), 596, 694)) {
    panel->setPosition(Vec2((w - 596) / 2, 82));
    addChild(panel, true);
  }
  if (Sprite* bar = Sprite::createWithSpriteFrameName("imgMineBar1.png")) {
    bar->setPosition(Vec2(w / 2, 82 + 694 + 25));
    addChild(bar, true);
    const Size size = bar->getContentSize();
    const struct {
      const char* text;
      float x;
    } headings[] = {{"时间", 82}, {"事件", 303}, {"结果", 511}};
    for (const auto& h : headings) {
      NodeTool::addLabel(NodeTool::kTitleFont, h.text, kHeading, 26, Vec2(0.5f, 0.5f),
                         Vec2(h.x + (size.width - ROW_WIDTH) / 2, size.height / 2), bar);
    }
  }
  m_Table = TableView::create(this, Size(ROW_WIDTH, 690));
  if (m_Table != nullptr) {
    m_Table->setDirection(ScrollView::Direction::VERTICAL);
    m_Table->setPosition(Vec2((w - ROW_WIDTH) / 2, 84));
    addChild(m_Table, true);
    m_Table->reloadData();
  }
  return true;
}

// Short lists are padded to LEAST_ROWS, so the panel is filled with row backgrounds even without
// logs.
ssize_t ContentFightLogUI::numberOfCellsInTableView(TableView*) {
  return std::max<ssize_t>(static_cast<ssize_t>(m_Logs.size()), LEAST_ROWS);
}

TableViewCell* ContentFightLogUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  NodeTool::addScale9Sprite(idx % 2 == 0 ? "mine_rank_back2.png" : "mine_rank_back1.png", Rect::ZERO, Size(ROW_WIDTH, ROW_HEIGHT),
                            Vec2(0, 0), Vec2(0, 0), cell);
  // Row idx counts from the bottom; the newest log is the top row.
  const ssize_t index = numberOfCellsInTableView(table) - 1 - idx;
  // With 3 logs there are 8 rows: idx 7 shows log 0, idx 5 shows log 2, and idx 4 gives index 3,
  // so it and the rows below keep only their background.
  if (index < 0 || index >= static_cast<ssize_t>(m_Logs.size())) return cell;
  const std::vector<std::string> texts = lineTexts(*m_Logs[static_cast<size_t>(index)]);
  // One place for each text of lineTexts, in the same order. Another text there needs another
  // entry here, or the loop reads past the array.
  const struct {
    float x;
    Size box;
  } places[] = {{82, Size(180, 80)}, {303, Size(180, 90)}, {511, Size(170, 90)}};
  for (size_t i = 0; i < texts.size(); ++i) {
    Label* text = Label::createWithSystemFont(texts[i], "DroidSansFallback", 26, places[i].box, TextHAlignment::CENTER,
                                              TextVAlignment::CENTER);
    if (text == nullptr) continue;
    text->setTextColor(kRowText);
    text->setPosition(Vec2(places[i].x, ROW_HEIGHT / 2));
    cell->addChild(text);
  }
  return cell;
}
