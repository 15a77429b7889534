/*
 * Offers unlocked equipment for sale by quality, one row for each, or all at once. m_Counts holds
 * the pieces per quality and feeds both the row captions and the enabled state of the buttons. A
 * tap is turned from button tag into quality and sent as a request; while m_Sale is pending the
 * sell buttons are disabled and further sell taps are dropped. The answer clears the sold counts
 * locally, and any other outcome leaves them as they were.
 */
#include "inventory/BatchSellUI.h"

#include "core/ConfigTable.h"
#include "inventory/model/EquipManager.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// Ordered by quality: entry k stands for quality k + 1, the same order as m_Counts, so the blue
// row at index 2 is quality 3.
const struct {
  const char* picture;
  const char* name;
  Color4B colour;
} kRows[BatchSellUI::ROWS] = {{"sellWhite.png", "白色装备", Color4B(0, 0, 0, 255)},
                              {"sellGreen.png", "绿色装备", Color4B(43, 143, 16, 255)},
                              {"sellBlue.png", "蓝色装备", Color4B(32, 105, 204, 255)},
                              {"sellBink.png", "紫色装备", Color4B(105, 28, 191, 255)}};

}  // namespace

BatchSellUI* BatchSellUI::create() { return createWithInit<BatchSellUI>(); }

Node* BatchSellUI::getBackground() {
  Scale9Sprite* board = NodeTool::createCentredPopupBoard();
  if (board != nullptr) board->setContentSize(getSize());
  return board;
}

Node* BatchSellUI::getTitle() { return Sprite::createWithSpriteFrameName("sellAllTitle.png"); }

// Tallies the pieces that are not locked by the type in their table row. Type 3 adds to counts[2];
// a type outside 1 to 4 is left out, so it appears neither in a row nor in the total.
std::array<int32_t, BatchSellUI::ROWS> BatchSellUI::countByQuality() {
  std::array<int32_t, ROWS> counts{};
  EquipManager::foreach(
      [&counts](EquipInfo* e) {
        const int quality = configInt(EquipManager::getBaseData(e->configId), "type");
        if (quality >= 1 && quality <= ROWS) ++counts[static_cast<size_t>(quality - 1)];
      },
      [](const EquipInfo* e) { return e->locked == 0; }, 0);
  return counts;
}

// Reverses the row tags 10 * (i + 1) given out in init(). 0 means every quality at once and -1 a
// tag that is no sell button, so callers must test for -1 before using the result as an index.
int BatchSellUI::qualityForTag(int tag) {
  switch (tag) {
    case 10: return 1;
    case 20: return 2;
    case 30: return 3;
    case 40: return 4;
    case ALL_TAG: return 0;
    default: return -1;
  }
}

bool BatchSellUI::init() {
  if (!PopUI::init()) return false;
  m_CloseButtonCloses = false;
  const Size size = getSize();
  // Shared by the row buttons and the sell-all button, which are told apart by tag alone.
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // Has its own callback and does not go through onBtnTouch(), so the popup can be closed while a
  // sale is still pending.
  if (ControlButton* close = createControlButton("imgBtnClose1.png", nullptr, nullptr, this,
                                                 [this](Ref*, Control::EventType) {
                                                   SoundHelper::playBtnEffect();
                                                   closeLayer();
                                                 },
                                                 Size(0, 0), true, CLOSE_TAG, 1.0f, 1.0f)) {
    close->setAnchorPoint(Vec2(0, 0));
    close->setPosition(Vec2(size.width - 17.0f, size.height - 19.0f));
    addChild(close, true);
  }
  Scale9Sprite* frameSprite = NodeTool::addScale9Sprite("imgBg31.png", Rect(20, 20, 1, 1), Size(590, 590), Vec2(0.5f, 0),
                                                        Vec2(size.width / 2.0f, 116), nullptr);
  Node* frame = frameSprite != nullptr ? static_cast<Node*>(frameSprite)
                                       : NodeTool::addNode(Size(590, 590), Vec2(0.5f, 0), Vec2(size.width / 2.0f, 116), nullptr);
  addChild(frame, true);
  if (Sprite* strip = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1), Vec2(size.width / 2.0f, size.height - 90.0f), nullptr)) {
    strip->setScale(0.9f, 0.75f);
    addChild(strip, true);
  }
  if (Label* line = NodeTool::addLabel(NodeTool::kTitleFont, "卖出装备可获得银两", Color4B(65, 16, 8, 255), 34, Vec2(0, 0.5f),
                                       Vec2(56, size.height - 90.0f - 34.0f), nullptr)) {
    line->enableOutline(Color4B(248, 201, 133, 255), 3);
    addChild(line, true);
  }
  const float frameWidth = frame->getContentSize().width;
  for (int i = 0; i < ROWS; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Row tops lie at 574, 432, 290 and 148; with rows 136 high that leaves gaps of 6 and ends 12
    // above the bottom of the 590-high frame.
    const Vec2 top(frameWidth / 2.0f, 574.0f - 142.0f * static_cast<float>(i));
    Scale9Sprite* rowSprite = NodeTool::addScale9Sprite("imgBg34.png", Rect(40, 40, 1, 1), Size(566, 136), Vec2(0.5f, 1), top, frame);
    Node* row = rowSprite != nullptr ? static_cast<Node*>(rowSprite) : NodeTool::addNode(Size(566, 136), Vec2(0.5f, 1), top, frame);
    const float rh = row->getContentSize().height;
    NodeTool::addSprite(kRows[k].picture, Vec2(0, 1), Vec2(4, rh - 4.0f), row);
    m_RowLabels[k] = NodeTool::addLabel(NodeTool::kSystemFont, kRows[k].name, kRows[k].colour, 32, Vec2(0, 0.5f), Vec2(105, rh / 2.0f), row);
    if (m_RowLabels[k] != nullptr) m_RowLabels[k]->setTag(ROW_LABEL_TAG_BASE + i);
    m_RowButtons[k] = createBlueCaptionButton("卖 出", 24, Size(124, 56), 10 * (i + 1), this, handler);
    if (m_RowButtons[k] != nullptr) {
      m_RowButtons[k]->setPosition(Vec2(482, rh / 2.0f));
      row->addChild(m_RowButtons[k]);
    }
  }
  m_AllButton = createCaptionButton("btnBackgroundRed.png", "一键卖出", 32, Size(188, 68), Color4B(122, 23, 101, 255), ALL_TAG, this,
                                    handler);
  if (m_AllButton != nullptr) {
    m_AllButton->setPosition(Vec2(size.width / 2.0f + 168.0f, 66));
    addChild(m_AllButton, true);
  }
  // Comes last because it writes to the labels and buttons made above. With a recount every row is
  // redrawn and the row argument is not used.
  refresh(true, 0);
  return true;
}

// Updates one row from m_Counts; a row out of range is ignored. The button needs at least one
// piece and no sale under way, so this must run again whenever either changes.
void BatchSellUI::redrawRow(int row) {
  if (row < 0 || row >= ROWS) return;
  const size_t k = static_cast<size_t>(row);
  if (m_RowLabels[k] != nullptr) m_RowLabels[k]->setString(std::string(kRows[k].name) + "×" + std::to_string(m_Counts[k]));
  if (m_RowButtons[k] != nullptr) m_RowButtons[k]->setEnabled(!m_Sale.isPending() && m_Counts[k] >= 1);
}

// The sell-all button follows the sum of the four counts, under the same pending rule as the rows.
void BatchSellUI::redrawAll() {
  int32_t total = 0;
  for (int32_t count : m_Counts) total += count;
  if (m_AllButton != nullptr) m_AllButton->setEnabled(!m_Sale.isPending() && total >= 1);
}

void BatchSellUI::refresh(bool recount, int row) {
  if (recount) {
    m_Counts = countByQuality();
    for (int i = 0; i < ROWS; ++i) redrawRow(i);
  } else {
    redrawRow(row);
  }
  redrawAll();
}

// Starts a sale. The pending test comes first, so a second tap before the answer neither sends a
// request nor plays the sound.
void BatchSellUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr || m_Sale.isPending()) return;
  SoundHelper::playBtnEffect();
  const int tag = node->getTag();
  const int quality = qualityForTag(tag);
  if (quality < 0) return;
  auto request = std::make_unique<ReqSellEquipMessage>();
  request->quality = static_cast<int8_t>(quality);
  // Waits for SOLD_CODE for at most PENDING_SECONDS. On an outcome other than Answered the counts
  // are untouched and the redraw gives the buttons a fresh state, so the player can try again.
  const bool sent = m_Sale.send(std::move(request), AwaitedAnswer().success(SOLD_CODE).timeout(PENDING_SECONDS),
                                [this, tag](PendingRequest::Outcome outcome, Message*) {
                                  if (outcome == PendingRequest::Outcome::Answered) return onSold(tag);
                                  for (int i = 0; i < ROWS; ++i) redrawRow(i);
                                  redrawAll();
                                });
  if (!sent) return;
  // The request is now out, so this redraw disables the buttons until the outcome arrives.
  for (int i = 0; i < ROWS; ++i) redrawRow(i);
  redrawAll();
}

// Applies an answered sale to the counts. The tag comes from onBtnTouch(), which has already
// refused unknown ones, so quality is 0 to 4 here.
void BatchSellUI::onSold(int tag) {
  m_ClosedByAction = true;
  const int quality = qualityForTag(tag);
  if (quality == 0) {
    // Zeroed directly and not counted again, so the rows do not depend on whether the equipment
    // store has already dropped the sold pieces.
    m_Counts.fill(0);
    for (int i = 0; i < ROWS; ++i) redrawRow(i);
    redrawAll();
    // Closes a moment later and not from within the answer's own callback, which is still running
    // here.
    scheduleOnce([this](float) { closeLayer(); }, 0.05f, "closeAfterSale");
    return;
  }
  // Tag 30 gives quality 3 and clears m_Counts[2].
  m_Counts[static_cast<size_t>(quality - 1)] = 0;
  // All rows are redrawn, not just the sold one, because sending the request had disabled the
  // others too.
  for (int i = 0; i < ROWS; ++i) redrawRow(i);
  redrawAll();
}
