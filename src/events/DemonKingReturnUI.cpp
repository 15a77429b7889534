/*
 * Shows the damage ranking of a world boss and lets the player attack it or open the blessings
 * popup. init lays out the board and asks the server for the ranking; the handlers registered in
 * onEnter receive the answers. onRank copies the rows into m_Rows and reloads the table, which
 * reads them through the two data-source methods. An attack goes out from onBtnTouch, and its
 * result message starts the battle playback.
 */
#include "events/DemonKingReturnUI.h"

#include <algorithm>
#include <utility>

#include "battle/model/BattleManager.h"
#include "events/MineBuff.h"
#include "events/MineText.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ChatMessages.h"
#include "protocol/FriendMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

const char* const DemonKingReturnUI::kSheet = "Images/Images37.plist";
const char* const DemonKingReturnUI::kTexture = "Images/Images37.pvr.ccz";

DemonKingReturnUI* DemonKingReturnUI::create(int remainingAttempts) { return createWithInit<DemonKingReturnUI>(remainingAttempts); }

// The table holds a plain pointer to this popup as its data source. Clearing it keeps a table that
// is still referenced elsewhere from calling into a destroyed object.
DemonKingReturnUI::~DemonKingReturnUI() {
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* DemonKingReturnUI::getBackground() { return mine::board("imgPopupBoard2.png", 670, 1000); }

Node* DemonKingReturnUI::getTitle() {
  // Kept because onRank later swaps the picture for the one of the boss actually reported.
  m_TitleSprite = Sprite::createWithSpriteFrameName("mine_monster_name3.png");
  return m_TitleSprite;
}

bool DemonKingReturnUI::init(int remainingAttempts) {
  m_Attempts = remainingAttempts;
  // The frames are registered before the base init and the widgets, so that sprites looked up by
  // frame name can find them.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  if (LayerColor* panel = LayerColor::create(Color4B(134, 117, 125, 255), 590, 666)) {
    // Works out to (40, 175). The table at (45, 180) is 10 smaller both ways, which leaves a
    // border of 5 all round.
    panel->setPosition(Vec2(335 - 295, 666 / 2 + 175 - 333));
    addChild(panel, true);
  }
  m_Table = TableView::create(this, Size(580, 656));
  if (m_Table != nullptr) {
    m_Table->setDirection(ScrollView::Direction::VERTICAL);
    // Index 0 lies at the bottom in this order; tableCellAtIndex turns the index round to put the
    // first rank on top.
    m_Table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    m_Table->setPosition(Vec2(45, 180));
    addChild(m_Table, true);
  }
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 0), Vec2(335, 1000 - 177), nullptr)) {
    bar->setScaleX(0.87f);
    bar->setScaleY(0.65f);
    addChild(bar, true);
  }
  const struct {
    const char* text;
    float x;
  } headers[] = {{"玩家", 145}, {"伤害", 335}, {"奖励", 525}};
  for (const auto& header : headers) {
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, header.text, Color4B(255, 255, 255, 255), 30, Vec2(0.5f, 0.5f),
                                          Vec2(header.x, 1000 - 140), nullptr)) {
      label->enableOutline(Color4B(72, 36, 0, 255), 2);
      addChild(label, true);
    }
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"攻 打", ATTACK_TAG, 335 + 100}, {"我的祝福", BLESSINGS_TAG, 335 - 100}};
  for (const auto& b : buttons) {
    if (ControlButton* button = mine::titledButton(b.title, "btnBackgroundBlue.png", Size(150, 55), 22, Color4B(23, 57, 125, 255), 2, b.tag, handler)) {
      button->setPosition(Vec2(b.x, 70));
      addChild(button, true);
    }
  }
  m_Line = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(255, 255, 255, 255), 30, Vec2(0.5f, 0.5f), Vec2(335, 145), nullptr);
  if (m_Line != nullptr) addChild(m_Line, true);
  // No ranks have arrived yet, so this draws just the empty striped rows.
  if (m_Table != nullptr) m_Table->reloadData();
  m_Open.send(std::make_unique<ReqOpenWorldBossMessage>(), AwaitedAnswer().answer(ResWorldBossRankMessage::_ID));
  return true;
}

// Never below MIN_ROWS, so a short or empty ranking still fills the table with background rows.
ssize_t DemonKingReturnUI::numberOfCellsInTableView(TableView*) {
  return static_cast<ssize_t>(std::max<size_t>(m_Rows.size(), MIN_ROWS));
}

// A cell is cleared and filled again for each request, so nothing from the row it showed before
// remains.
TableViewCell* DemonKingReturnUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const ssize_t n = static_cast<ssize_t>(m_Rows.size());
  // Turns the bottom-up index into a rank counted from the top. With 3 ranks the highest index,
  // MIN_ROWS - 1, gives r = 0, the first rank, and index 0 gives MIN_ROWS - 1, the last row.
  const ssize_t r = (n < MIN_ROWS ? MIN_ROWS - 1 : n - 1) - idx;
  NodeTool::addScale9Sprite(idx % 2 == 1 ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect::ZERO, Size(580, 70), Vec2(0.5f, 0.5f),
                            Vec2(290, 35), cell);
  // Filler rows have r at or above n and keep their background only; the test also guards the
  // access to m_Rows below.
  if (r < 0 || r >= n) return cell;
  const WorldBossRankData& row = *m_Rows[static_cast<size_t>(r)];
  const Color4B colour = r % 2 == 1 ? Color4B(255, 255, 255, 255) : Color4B(65, 16, 8, 255);
  // The label centres are relative to the cell. Adding the table's x of 45 gives 146, 335 and 525,
  // under the headings at 145, 335 and 525.
  NodeTool::addLabel(NodeTool::kSystemFont, row.name, colour, 24, Vec2(0.5f, 0.5f), Vec2(101, 35), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, row.damageShare + "%", colour, 24, Vec2(0.5f, 0.5f), Vec2(290, 35), cell);
  NodeTool::addLabel(NodeTool::kSystemFont, "荣誉X" + std::to_string(row.honour) + "\n" + "银两X" + std::to_string(row.silver), colour, 24,
                     Vec2(0.5f, 0.5f), Vec2(480, 35), cell);
  return cell;
}

// Replaces the whole ranking with each answer. An answer that arrives while the popup is not
// showing is ignored.
void DemonKingReturnUI::onRank(const ResWorldBossRankMessage* message) {
  if (message == nullptr || !isShowing()) return;
  m_Rows.clear();
  for (const auto& row : message->ranks) {
    // Clones are needed because the table asks for rows long after the message has been handled.
    // Null entries are dropped here, and tableCellAtIndex relies on that when it dereferences a
    // row.
    if (row != nullptr) m_Rows.push_back(row->clone());
  }
  if (m_Line != nullptr) m_Line->setString(message->caption);
  // The last decimal digit of the boss id picks the name picture. The remainder of a negative
  // number is negative in C++, so it is negated: 21 gives 1, and -13 gives 3.
  const int32_t digit = message->bossId % 10 < 0 ? -(message->bossId % 10) : message->bossId % 10;
  if (m_TitleSprite != nullptr) m_TitleSprite->setSpriteFrame("mine_monster_name" + std::to_string(digit) + ".png");
  if (m_Rows.empty()) MessageTip::ShowNotice("暂无排名信息");
  if (m_Table != nullptr) m_Table->reloadData();
}

void DemonKingReturnUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == BLESSINGS_TAG) {
    if (MineBuff* blessings = MineBuff::create()) blessings->show();
    return;
  }
  if (button->getTag() != ATTACK_TAG) return;
  // Checked before the attempts, so that neither an attack nor the prompt starts while a battle is
  // running.
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice(mine::kBattleRunning);
    return;
  }
  if (m_Attempts > 0) {
    // Only the attack's own refusals end its wait.
    AwaitedAnswer awaited = AwaitedAnswer().answer(ResWorldBossResultMessage::_ID);
    for (int32_t code : {11132, 11134, 11135}) awaited.refusedBy(code);
    m_Attack.send(std::make_unique<ReqAttackWorldBossMessage>(), awaited);
    return;
  }
  // Reached with no attempts left: nothing is sent from here, and the prompt gets the count
  // instead.
  FriendPromptArgs confirm(20);
  confirm.int4 = m_Attempts;
  Switchboard::get().social.openPrompt(std::move(confirm), nullptr);
}

void DemonKingReturnUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResWorldBossRankMessage::_ID, [this](Message* message) { onRank(dynamic_cast<ResWorldBossRankMessage*>(message)); },
                                  uniqueKey("getGangFightRank")));
  // The result's content is not read here; its arrival is the signal to play the battle.
  registerMsgHandle(MessageHandle(ResWorldBossResultMessage::_ID,
                                  [](Message*) { mine::playBattle(); },
                                  uniqueKey("FightWorldBoss")));
}

void DemonKingReturnUI::onExit() {
  PopUI::onExit();
  // The key must stay the same texture path that init gave to the frame cache, or the texture
  // would remain cached after the popup closes.
  TextureCache::getInstance()->removeTextureForKey(kTexture);
}
