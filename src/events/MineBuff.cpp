/*
 * Lists the blessings a player holds and lets one of them be put in use. onEnter registers the
 * handlers and requests the list; onBuffs stores copies of the answer and reloads the table, whose
 * cells are drawn from m_Buffs, m_Kings and m_Current. Touching an unticked box sends a switch
 * request and notes the new id in m_Current. The success handler then reloads the table so that
 * the tick moves, while another outcome restores the former id.
 */
#include "events/MineBuff.h"

#include <algorithm>
#include <tuple>

#include "core/GlobalData.h"
#include "events/MineText.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

// Mixes units: `now` is in seconds, while the gain time is divided down from milliseconds. Only
// full days count, so a blessing gained 172800 seconds ago gives 7 - 2 = 5, and one gained an hour
// ago still gives 7. After seven full days the result is 0, and it goes on below zero from there.
int64_t MineBuff::daysLeft(int64_t now, int64_t gainedMs) { return 7 - (now - gainedMs / 1000) / 86400; }

MineBuff* MineBuff::create() { return createWithInit<MineBuff>(); }

MineBuff::~MineBuff() {
  // The table holds this popup as its data source. The link is cut here because the base
  // destructors, which run later, may still release the table as a child.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* MineBuff::getBackground() { return mine::board("imgPopupBoard1.png", 670, 1000); }

Node* MineBuff::getTitle() { return Sprite::createWithSpriteFrameName("YaoWangBuffTitle.png"); }

bool MineBuff::init() {
  // Names and descriptions are copied by id, so drawing a cell needs no further look into the
  // global table.
  for (const auto& [id, king] : GlobalData::getInstance()->m_MineBossInfos) {
    if (king != nullptr) m_Kings[id] = {king->name, king->description};
  }
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  const float panelHeight = 1000 - 275;
  if (LayerColor* panel = LayerColor::create(Color4B(134, 117, 125, 255), 600, panelHeight)) {
    panel->setPosition(Vec2((670 - 600) / 2.0f, 110));
    addChild(panel, true);
    // The table is 30 smaller than the panel both ways and starts at (15, 15), which leaves an
    // even border of 15. Its width of 570 equals the cell width.
    m_Table = TableView::create(this, Size(600 - 30, panelHeight - 30));
    if (m_Table != nullptr) {
      m_Table->setDirection(ScrollView::Direction::VERTICAL);
      m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
      m_Table->setPosition(Vec2(15, 15));
      panel->addChild(m_Table);
      // m_Buffs is still empty here, so this first load draws ten blank rows until the list
      // arrives.
      m_Table->reloadData();
    }
  }
  return true;
}

// Short lists are filled up to MIN_ROWS with blank rows. tableCellAtIndex relies on the same count
// to turn an index into a row.
ssize_t MineBuff::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(std::max<size_t>(m_Buffs.size(), MIN_ROWS)); }

TableViewCell* MineBuff::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t n = static_cast<ssize_t>(m_Buffs.size());
  // The table fills from the bottom, so the index is reversed to put the first blessing at the
  // top. With 3 blessings there are 10 rows: index 9 gives r = 0, index 7 gives r = 2, and index 6
  // gives r = 3, a blank row. With 12 blessings, index 11 gives r = 0.
  const ssize_t r = (n < MIN_ROWS ? MIN_ROWS - 1 : n - 1) - idx;
  NodeTool::addScale9Sprite(r % 2 == 1 ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect::ZERO, Size(570, 150), Vec2(0.5f, 0.5f),
                            Vec2(285, 75), cell);
  // Blank rows keep their striped background and stop here, before m_Buffs is read out of range.
  if (r < 0 || r >= n) return cell;
  const PlayerYaoWangBuff& buff = *m_Buffs[static_cast<size_t>(r)];
  // A blessing the table does not know keeps its row, with empty texts.
  std::string name;
  std::string description;
  auto king = m_Kings.find(buff.buffId);
  if (king != m_Kings.end()) std::tie(name, description) = king->second;
  const Color4B brown(65, 16, 8, 255);
  NodeTool::addLabel(NodeTool::kSystemFont, name, brown, 26, Vec2(0.5f, 0.5f), Vec2(50, 75), cell);
  if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, description, brown, 23, Vec2(0.5f, 0.5f), Vec2(315, 75), cell)) {
    text->setDimensions(300, 0);
    text->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBoxTouch(sender, event); };
  // The box carries the blessing's id as its tag, which onBoxTouch reads back for the request.
  if (ControlButton* box = createControlButton("imgHookBox03.png", "imgHookBox03.png", "imgHookBox03.png", this, handler, Size(0, 0), false,
                                               buff.buffId, 1, 1)) {
    box->setPosition(Vec2(520, 95));
    cell->addChild(box);
    const Size size = box->getContentSize();
    if (Sprite* tick = NodeTool::addSprite("imgHook03.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), box)) {
      // Every box has a tick child, visible or not; onBoxTouch finds it by this tag to tell
      // whether the blessing is already in use.
      tick->setTag(TICK_TAG);
      tick->setVisible(buff.buffId == m_Current);
    }
  }
  const int64_t days = daysLeft(GlobalData::getInstance()->m_ServerTime, buff.gainTime);
  NodeTool::addLabel(NodeTool::kSystemFont, "剩余" + std::to_string(days) + "天", Color4B(134, 43, 40, 255), 24, Vec2(0.5f, 0.5f), Vec2(520, 45),
                     cell);
  return cell;
}

void MineBuff::onBoxTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* box = dynamic_cast<Node*>(sender);
  if (box == nullptr) return;
  SoundHelper::playBtnEffect();
  Node* tick = box->getChildByTag(TICK_TAG);
  // The blessing in use cannot be unticked, and touching it sends nothing.
  if (tick != nullptr && tick->isVisible()) return;
  auto request = std::make_unique<ReqSetYaowangIdMessage>();
  request->buffId = box->getTag();
  // Captured by value for the callback, since m_Current already holds the new id when the answer
  // comes.
  const int32_t before = m_Current;
  // A refused switch puts the tick back where it was.
  const bool sent = m_Switch.send(std::move(request), AwaitedAnswer().success(SWITCHED_CODE),
                                  [this, before](PendingRequest::Outcome outcome, Message*) {
                                    // An accepted switch needs nothing here: the ResSucceedMessage
                                    // handler from onEnter shows the notice and redraws.
                                    if (outcome == PendingRequest::Outcome::Answered) return;
                                    m_Current = before;
                                    if (m_Table != nullptr) m_Table->reloadData();
                                  });
  // When the request could not be sent, m_Current stays as it was.
  if (!sent) return;
  m_Current = box->getTag();
}

void MineBuff::onBuffs(const ResYaowangBuffIdsMessage* message) {
  if (message == nullptr) return;
  m_Buffs.clear();
  for (const auto& buff : message->buffs) {
    // Null entries are dropped here, so tableCellAtIndex can dereference each stored row. The
    // clones belong to m_Buffs and do not depend on the message's lifetime.
    if (buff != nullptr) m_Buffs.push_back(buff->clone());
  }
  // An empty list leaves m_Current unchanged.
  if (!m_Buffs.empty()) m_Current = message->activeBuffId;
  if (m_Table != nullptr) m_Table->reloadData();
  if (m_Buffs.empty()) MessageTip::ShowNotice("当前未取得妖王祝福");
}

void MineBuff::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResYaowangBuffIdsMessage::_ID, [this](Message* message) { onBuffs(dynamic_cast<ResYaowangBuffIdsMessage*>(message)); },
                                  uniqueKey("BuffMessage")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID,
                                  [this](Message* message) {
                                    auto* success = dynamic_cast<ResSucceedMessage*>(message);
                                    // ResSucceedMessage is told apart by its tag, so successes
                                    // with another code are ignored.
                                    if (success == nullptr || success->tag != SWITCHED_CODE) return;
                                    MessageTip::ShowNotice("切换成功");
                                    if (m_Table != nullptr) m_Table->reloadData();
                                  },
                                  uniqueKey("ChangeSuccess")));
  // Sent after both handlers are registered, so that the answer finds onBuffs in place.
  m_List.send(std::make_unique<ReqYaowangBuffIdsMessage>(), AwaitedAnswer().answer(ResYaowangBuffIdsMessage::_ID));
}
