/*
 * Shows the summit ranking as a scrolling table and opens a player's profile from the picture in a
 * row. onEnter asks for the ranks; the answer makes refreshRanks copy the store's records into
 * m_Ranks, from which the rows are drawn. The table fills from the bottom, so drawing a row and
 * handling its press both turn the table index round with NodeTool::lastFirstIndex. A press only
 * sends a request, and the profile opens when its answer arrives. The picture sheet is loaded in
 * init and its texture leaves the cache in onExit.
 */
#include "events/BrightSummitRankUI.h"

#include "character/model/PlayerManager.h"
#include "events/BrightSummitText.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/RankPictures.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

const char* const BrightSummitRankUI::kSheet = "Images/Images37.plist";
// Used both to load the sheet in init and as the key that removes the texture in onExit, so the
// two have to name the same path.
const char* const BrightSummitRankUI::kTexture = "Images/Images37.pvr.ccz";

BrightSummitRankUI* BrightSummitRankUI::create() { return createWithInit<BrightSummitRankUI>(); }

// The table holds this object as its data source by plain pointer. It may be kept alive elsewhere
// for longer, so the link is cut before the object goes.
BrightSummitRankUI::~BrightSummitRankUI() {
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* BrightSummitRankUI::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 691, 995); }

bool BrightSummitRankUI::init() {
  // Comes before PopUI::init, so that the sheet's frames are in the cache when the background and
  // the pictures below are looked up by name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  summit::addPictureTitle(this, "imgRankTitle.png", 16);
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  summit::addCloseButton(this, CLOSE_TAG, handler);
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("mine_rank_content.png", Rect::ZERO, Size(618, 800), Vec2(0.5f, 0.5f), Vec2(347, 460), nullptr)) {
    addChild(frame, true);
  }
  if (LayerColor* layer = LayerColor::create(Color4B(134, 117, 125, 255), 612, 794)) {
    // A colour layer is placed by its lower left corner, so half its size is taken off the frame's
    // centre: 347 - 306 = 41 and 460 - 397 = 63. That leaves a border of 3 inside the 618 by 800
    // frame.
    layer->setPosition(Vec2(347 - 306, 460 - 397));
    addChild(layer, true);
  }
  if (Scale9Sprite* bar = NodeTool::addScale9Sprite("gangtitle9png.png", Rect::ZERO, Size(622, 50), Vec2(0.5f, 0.5f), Vec2(347, 863), nullptr)) {
    addChild(bar, true);
    const Color4B colour(242, 210, 184, 255);
    const Color4B outline(22, 3, 3, 255);
    const struct {
      const char* text;
      Vec2 anchor;
      float x;
    } captions[] = {{"排名", Vec2(0.5f, 0.5f), 90}, {"角色", Vec2(0.5f, 0.5f), 311 + 30}, {"关卡", Vec2(1, 0.5f), 622 - 60}};
    for (const auto& c : captions) {
      if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, c.text, colour, 28, c.anchor, Vec2(c.x, 25), bar)) label->enableOutline(outline, 3);
    }
  }
  m_Table = TableView::create(this, Size(609, 765));
  if (m_Table != nullptr) {
    m_Table->setDirection(ScrollView::Direction::VERTICAL);
    // Index 0 is the bottom row, which is why the row code counts the records from the other end.
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    m_Table->setPosition(Vec2(43, 63));
    addChild(m_Table, true);
    m_Table->reloadData();
  }
  return true;
}

// Keeps its own clones, so rows drawn later while scrolling do not depend on records the store may
// have replaced. Null records are skipped and get no row.
void BrightSummitRankUI::refreshRanks() {
  m_Ranks.clear();
  for (const CustomsRankInfo* record : PlayerManager::getBrightSummitRankDatas()) {
    if (record != nullptr) m_Ranks.push_back(record->clone());
  }
  if (m_Table == nullptr) return;
  m_Table->reloadData();
  // The best record is the top row: the list opens on it.
  m_Table->setContentOffset(m_Table->minContainerOffset());
}

// With 10 records the top row has idx 9 and shows m_Ranks[0]. An index outside the records gives
// back the cleared cell, still empty.
TableViewCell* BrightSummitRankUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t index = NodeTool::lastFirstIndex(m_Ranks.size(), idx);
  if (index < 0) return cell;
  const CustomsRankInfo& record = *m_Ranks[static_cast<size_t>(index)];
  NodeTool::addScale9Sprite(idx % 2 == 1 ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect::ZERO, Size(609, 110), Vec2(0.5f, 0.5f),
                            Vec2(304, 55), cell);
  RankPictures::addTo(cell, record.rank);
  if (ControlButton* head = NodeTool::addBtn(nullptr, "imgTeamHeadBox.png", Size(92.8f, 92), Vec2(0.5f, 0.5f), Vec2(210, 55), cell)) {
    const Size size = head->getContentSize();
    if (Sprite* face = NodeTool::addSprite("1800" + std::to_string(record.job) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), head)) {
      face->setScale(0.8f);
    }
    if (Scale9Sprite* box = head->getBackgroundSprite()) box->setScale(0.8f);
    // The player's own picture stays disabled and gets no handler. Without a current player every
    // row's picture can be pressed.
    head->setEnabled(false);
    const PlayerInfo* me = PlayerManager::getCurrentPlayer();
    if (me == nullptr || me->playerId != record.playerId) {
      head->setEnabled(true);
      // The tag holds the table's index, not the record's, so onBtnTouch has to turn it round
      // again.
      head->setTag(static_cast<int>(idx) + HEAD_TAG_BASE);
      head->addTargetWithActionForControlEvents(
          this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); }, Control::EventType::TOUCH_UP_INSIDE);
    }
  }
  const Color4B gold(255, 210, 0, 255);
  const Color4B outline(199, 42, 0, 255);
  if (Label* name = NodeTool::addLabel(NodeTool::kSystemFont, record.name, gold, 24, Vec2(0.5f, 0.5f), Vec2(339, 55), cell)) name->enableOutline(outline, 1);
  if (Label* level = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record.level), gold, 24, Vec2(0.5f, 0.5f), Vec2(525, 55), cell)) {
    level->enableOutline(outline, 1);
  }
  return cell;
}

void BrightSummitRankUI::onBtnTouch(Ref* sender, Control::EventType event) {
  const int tag = NodeTool::pressedTag(sender, event, nullptr, 0);
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag < HEAD_TAG_BASE) return;
  // Looked up in the list as it is at the time of the press; a row that no longer has a record
  // gives a negative index and sends nothing.
  const ssize_t index = NodeTool::lastFirstIndex(m_Ranks.size(), tag - HEAD_TAG_BASE);
  if (index < 0) return;
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = m_Ranks[static_cast<size_t>(index)]->playerId;
  m_ProfileAsk.send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID));
}

// The message is null when the handler's cast fails, and then nothing opens.
void BrightSummitRankUI::onProfile(const ResOtherPlayerMessage* message) {
  if (message == nullptr) return;
  // On this popup: the delayed step goes with it.
  Switchboard::get().character.openProfile(this, *message);
}

void BrightSummitRankUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID,
                                  [this](Message* message) { onProfile(dynamic_cast<ResOtherPlayerMessage*>(message)); },
                                  uniqueKey("resOtherPlayerMsg")));
  registerMsgHandle(MessageHandle(ResCustomsRankMessage::_ID,
                                  [this](Message*) { refreshRanks(); },
                                  uniqueKey("resRankInfoMsg")));
  // Sent after both handlers are registered, and again each time the popup enters, so the ranks
  // are asked for anew.
  m_RanksAsk.send(std::make_unique<ReqCustomsRankMessage>(), AwaitedAnswer().answer(ResCustomsRankMessage::_ID));
}

void BrightSummitRankUI::onExit() {
  PopUI::onExit();
  // Drops the cache's hold on the texture; sprites that still use it keep their own reference. The
  // next popup loads the sheet again in init.
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}
