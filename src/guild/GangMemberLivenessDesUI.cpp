/*
 * Fills a popup with a table computed from static guild data: the ordered keys in GangManager pick
 * the config rows, and rowTexts turns one position into three column texts. init builds the frame,
 * headings, table and note, then reloads the table, which calls back into the data source methods
 * here. No row data is kept in the popup, so a reload reads the keys and config again.
 */
#include "guild/GangMemberLivenessDesUI.h"

#include "core/ConfigTable.h"
#include "guild/model/GangManager.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {
const Size kRow(586.0f, 49.0f);
}  // namespace

GangMemberLivenessDesUI* GangMemberLivenessDesUI::create() { return platform::createWithInit<GangMemberLivenessDesUI>(); }

Node* GangMemberLivenessDesUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* GangMemberLivenessDesUI::getTitle() { return Sprite::createWithSpriteFrameName("gangLivenessTitle.png"); }

// The threshold of a title is stored on the title before it, so two config rows are read per line.
// Row 0 has no predecessor and needs "0"; row 2 shows the "lively" of the row for keys[1] beside
// its own title and degree.
std::vector<std::string> GangMemberLivenessDesUI::rowTexts(size_t fromTop) {
  const std::vector<int32_t>& keys = GangManager::m_livenessKeys;
  // Every return hands back exactly three strings, because the drawing loop pairs them by index
  // with three x positions.
  if (fromTop >= keys.size()) return {"", "", ""};
  const Dictionary* row = GangManager::getBaseLivenessData(keys[fromTop]);
  const Dictionary* previous = fromTop > 0 ? GangManager::getBaseLivenessData(keys[fromTop - 1]) : nullptr;
  // A missing predecessor row and an empty "lively" both end up as "0", so the middle column is
  // blank only when the title's own row is missing.
  const std::string needed = previous != nullptr ? configText(previous, "lively") : "0";
  if (row == nullptr) return {"", "", ""};
  return {configText(row, "title"), needed.empty() ? "0" : needed, configText(row, "degree")};
}

bool GangMemberLivenessDesUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  const float top = m_Size.height;
  if (ControlButton* help = createControlButton("imgBtnHelper2.png", nullptr, nullptr, this,
                                                [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                                Size(80, 80), true, HELP_TAG, 1.0f, 1.0f)) {
    help->setPosition(Vec2(40, top - 40));
    content->addChild(help);
  }
  NodeTool::addLayerColor(Color4B(80, 0, 9, 255), 596, 601, Vec2(centre - 298, 53), content);
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1.0f), Vec2(centre, top - 111), content)) bar->setScale(0.9f, 0.75f);
  const struct {
    const char* text;
    float x;
  } heads[] = {{"帮派称号", 126}, {"所需活跃度", centre}, {"奖励帮贡", 561}};
  for (const auto& head : heads) {
    gang_screens::addLabel(NodeTool::kTitleFont, head.text, Color4B(65, 16, 8, 255), 30, Vec2(0.5f, 0.5f), Vec2(head.x, top - 148),
                           content, Color4B(255, 219, 166, 255), 3);
  }
  // The table is stored before refresh runs at the end of init, since refresh does nothing while
  // m_Table is null.
  m_Table = TableView::create(this, Size(586, 592));
  if (m_Table == nullptr) return false;
  m_Table->setPosition(Vec2(centre - 293, 57));
  content->addChild(m_Table);
  if (Label* note = NodeTool::addLabel(
          NodeTool::kTitleFont,
          "参加帮战、名门、帮派副本、帮派签到、捐献可提升你的帮派活跃度，以获取更高的帮派地位与称号，同时帮派签到会获得额外的帮贡奖励！(退出帮派不会清空)",
          Color4B(99, 49, 34, 255), 20, Vec2(0.0f, 1.0f), Vec2(49, 121), content)) {
    note->setDimensions(584, 0);
  }
  refresh();
  return true;
}

void GangMemberLivenessDesUI::refresh() {
  if (m_Table != nullptr) m_Table->reloadData();
}

Size GangMemberLivenessDesUI::cellSizeForTable(TableView*) { return kRow; }

ssize_t GangMemberLivenessDesUI::numberOfCellsInTableView(TableView*) {
  return static_cast<ssize_t>(GangManager::m_livenessKeys.size());
}

TableViewCell* GangMemberLivenessDesUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // Table indexes run opposite to the title order. With 10 titles, idx 9 gives row 0, the first
  // title, and idx 0 gives row 9, the last.
  const ssize_t fromTop = numberOfCellsInTableView(table) - 1 - idx;
  if (fromTop < 0) return cell;
  // Striping follows the position from the top, so the first title has the lighter colour however
  // many titles there are.
  NodeTool::addLayerColor(fromTop % 2 == 0 ? Color4B(243, 219, 185, 255) : Color4B(201, 160, 132, 255), kRow.width, kRow.height,
                          Vec2::ZERO, cell);
  const std::vector<std::string> texts = rowTexts(static_cast<size_t>(fromTop));
  const float xs[] = {77, kRow.width / 2.0f, 516};
  for (size_t i = 0; i < texts.size(); ++i) {
    // Empty texts get no label; a title without a config row therefore leaves a bare coloured
    // stripe.
    if (texts[i].empty()) continue;
    NodeTool::addLabel(NodeTool::kTitleFont, texts[i], Color4B(101, 56, 34, 255), 28, Vec2(0.5f, 0.5f), Vec2(xs[i], kRow.height / 2.0f),
                       cell);
  }
  return cell;
}

void GangMemberLivenessDesUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == HELP_TAG) {
    Switchboard::get().hub.openHelp(HELP_PAGE);
  }
}
