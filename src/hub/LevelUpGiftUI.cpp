/*
 * Lists the level gifts, one table row per five levels, and lets the player claim those already
 * reached. init reads the tiers once into m_Rows; refresh copies the player's claimed levels into
 * m_Claimed and reloads the table, which calls back into tableCellAtIndex and fillCell. A claim
 * button carries its tier in its tag, from which onBtnTouch builds the request. The handlers
 * registered in onEnter lead to onAnswer, which refreshes the rows.
 */
#include "hub/LevelUpGiftUI.h"

#include <algorithm>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/ChatMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images41.plist";
const char* const kTexture = "Images/Images41.pvr.ccz";
const Color4B kWhite(255, 255, 255, 255);
const Color4B kDarkRed(102, 0, 0, 255);
const Color4B kTitleRed(106, 0, 0, 255);
const Color4B kRewardText(232, 113, 53, 255);

// A missing column reads as 0.
int column(Dictionary* row, const char* key) {
  const String* value = row->valueForKey(key);
  return value != nullptr ? value->intValue() : 0;
}

// The number goes in front although it is the second argument: withNumber("元宝", 50) gives "50元宝".
std::string withNumber(const char* suffix, int value) { return std::to_string(value) + suffix; }

}  // namespace

LevelUpGiftUI* LevelUpGiftUI::create() { return createWithInit<LevelUpGiftUI>(); }

LevelUpGiftUI::~LevelUpGiftUI() {
  // The table got this popup as its data source. Clearing it keeps a table that outlives the popup
  // from calling a destroyed object.
  if (m_Table != nullptr) m_Table->setDataSource(nullptr);
}

Node* LevelUpGiftUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

// Reads the keys "5", "10", "15" and so on, so rows[i] belongs to level (i + 1) * 5; the tier
// itself is not stored. A null table gives no rows.
std::vector<LevelUpGiftUI::Row> LevelUpGiftUI::readRows(Dictionary* table) {
  std::vector<Row> rows;
  if (table == nullptr) return rows;
  for (size_t i = 0; i < table->count(); ++i) {
    // A gap in the tiers ends the table: the rows after it could not be told apart.
    Dictionary* row = table->dictionaryForKey(std::to_string(i * 5 + 5));
    if (row == nullptr) break;
    // fillCell relies on this order: 0 and 1 are the currencies, 2 and 3 are item ids.
    rows.push_back({column(row, "money"), column(row, "dollar"), column(row, "item1"), column(row, "item2")});
  }
  return rows;
}

// Upper bounds are inclusive: 100 gives recharge3.png and 101 gives recharge4.png.
std::string LevelUpGiftUI::goldIcon(int gold) {
  if (gold <= 50 || gold > 1000) return "recharge1.png";
  if (gold <= 100) return "recharge3.png";
  if (gold <= 200) return "recharge4.png";
  if (gold <= 500) return "recharge5.png";
  return "recharge6.png";
}

bool LevelUpGiftUI::init() {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;

  if (Sprite* left = NodeTool::addSprite("doortxtBg.png", Vec2(0, 0), Vec2(342, 834), nullptr)) addChild(left, true);
  if (Sprite* right = NodeTool::addSprite("doortxtBg.png", Vec2(0, 0), Vec2(345, 834), nullptr)) {
    // The negative scale mirrors the picture about its anchor at the left edge, so this copy
    // reaches left from x = 345 while the first reaches right from x = 342.
    right->setScaleX(-1.0f);
    addChild(right, true);
  }
  const struct {
    const char* text;
    float x;
  } titles[] = {{"等级", 80}, {"奖励", 330}, {"备注", 600}};
  for (const auto& title : titles) {
    Label* label = NodeTool::addLabel(NodeTool::kTitleFont, title.text, kWhite, 30, Vec2(0.5f, 0.5f), Vec2(title.x, 858), nullptr);
    if (label == nullptr) continue;
    label->enableOutline(kDarkRed, 2);
    addChild(label, true);
  }
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0.5f), Vec2(345, 930), nullptr)) {
    addChild(plate, true);
    const Size size = plate->getContentSize();
    NodeTool::addSprite("activityUpGift.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f + 20.0f), plate);
  }

  m_CloseBtn = createControlButton("imgBtnClose.png", nullptr, nullptr, this,
                                   [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                   Size(57, 55), true, CLOSE_TAG, 1.0f, 1.0f);
  if (m_CloseBtn != nullptr) {
    m_CloseBtn->setPosition(Vec2(653, 938));
    addChild(m_CloseBtn, true);
  }

  // The rows must be there before the table, which takes its cells from them. refresh does not
  // read them again.
  m_Rows = readRows(GlobalData::getInstance()->m_LevelUpGiftConfig);
  m_Table = TableView::create(this, Size(664, 786));
  if (m_Table != nullptr) {
    m_Table->setPosition(Vec2(13, 40));
    addChild(m_Table, true);
  }
  refresh();
  return true;
}

void LevelUpGiftUI::refresh() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a current player the list is empty; fillCell then takes the level as 0 and offers no
  // claim.
  m_Claimed = player != nullptr ? player->levelGifts : std::vector<int16_t>();
  if (m_Table != nullptr) m_Table->reloadData();
}

// With 20 rows, idx 0 gives n = 20, tier 100 and m_Rows[19], while idx 19 gives n = 1, tier 5 and
// m_Rows[0]. An index out of range returns the cleared cell.
TableViewCell* LevelUpGiftUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // Index 0 sits at the bottom: the highest tier there, tier 5 at the top.
  const ssize_t n = static_cast<ssize_t>(m_Rows.size()) - idx;
  if (n >= 1 && n <= static_cast<ssize_t>(m_Rows.size())) fillCell(cell, static_cast<int>(n * 5), m_Rows[n - 1]);
  return cell;
}

void LevelUpGiftUI::fillCell(TableViewCell* cell, int tier, const Row& row) {
  NodeTool::addScale9Sprite("imgBg24.png", Rect(23, 23, 20, 7), Size(650, 130), Vec2(0, 0), Vec2(5, 5), cell);
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(tier) + "级奖励", kTitleRed, 25, Vec2(0.5f, 0.5f), Vec2(75, 70), cell);
  for (int k = 0; k < 4; ++k) {
    // The four rewards stand at x = 180, 280, 380 and 480.
    const float x = 180.0f + 100.0f * static_cast<float>(k);
    if (Sprite* box = NodeTool::addSprite(k < 2 ? "rechargeBox.png" : "imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(x, 81), cell)) {
      box->setScale(0.6f);
    }
    std::string icon;
    std::string text;
    if (k == 0) {
      icon = "lvMoney.png";
      text = withNumber("银两", row[0]);
    } else if (k == 1) {
      icon = goldIcon(row[1]);
      text = withNumber("元宝", row[1]);
    } else if (Dictionary* item = PropsManager::getBaseData(row[k])) {
      const String* number = item->valueForKey("icon");
      const String* name = item->valueForKey("name");
      icon = std::to_string(number != nullptr ? number->intValue() : 0) + ".png";
      text = name != nullptr ? name->getString() : std::string();
    }
    // An item id without base data leaves both strings empty, so its box stays without a picture.
    if (!icon.empty()) {
      if (Sprite* sprite = NodeTool::addSprite(icon, Vec2(0.5f, 0.5f), Vec2(x, 81), cell)) sprite->setScale(0.6f);
    }
    NodeTool::addLabel(NodeTool::kSystemFont, text, kRewardText, 17, Vec2(0.5f, 0.5f), Vec2(x, 27), cell);
  }
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int level = player != nullptr ? player->level : 0;
  // The level is tested before the claimed list. At level 12, tier 15 shows as too high, while
  // tiers 5 and 10 show either the claimed text or a button.
  if (level < tier) {
    NodeTool::addLabel(NodeTool::kTitleFont, "等级不足", kTitleRed, 22, Vec2(0.5f, 0.5f), Vec2(590, 70), cell);
  } else if (std::find(m_Claimed.begin(), m_Claimed.end(), tier) != m_Claimed.end()) {
    NodeTool::addLabel(NodeTool::kTitleFont, "已领取", kTitleRed, 22, Vec2(0.5f, 0.5f), Vec2(590, 70), cell);
  } else {
    // The tier travels in the tag, and onBtnTouch subtracts CLAIM_TAG_BASE to get it back.
    ControlButton* claim = createControlButton("jmUpBtn02.png", nullptr, nullptr, this,
                                               [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                               Size(91, 47), true, tier + CLAIM_TAG_BASE, 1.0f, 1.0f);
    if (claim != nullptr) {
      if (Scale9Sprite* frame = claim->getBackgroundSpriteForState(Control::State::NORMAL)) {
        frame->setCapInsets(Rect(48, 19, 50, 21));
      }
      claim->setTitleForState("领取", Control::State::NORMAL);
      claim->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
      claim->setTitleTTFSizeForState(26, Control::State::NORMAL);
      if (Label* title = claim->getTitleLabel()) title->enableOutline(kDarkRed, 2);
      claim->setPosition(Vec2(585, 70));
      cell->addChild(claim);
    }
  }
}

void LevelUpGiftUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag > CLAIM_TAG_BASE - 1) {
    auto request = std::make_unique<ReqDrawLvGiftMessage>();
    request->level = static_cast<int16_t>(tag - CLAIM_TAG_BASE);
    SocketThread::getInstance()->sendOrDestroy(std::move(request), false);
  }
}

// Serves success and failure alike. The rows are redrawn from the player's current gift list, not
// from the message.
void LevelUpGiftUI::onAnswer() {
  refresh();
  m_ClosedByAction = true;
}

void LevelUpGiftUI::onEnter() {
  PopUI::onEnter();
  // Both handlers capture this, so they must not be called after the popup is gone; their keys
  // differ so that the two registrations stay apart.
  registerMsgHandle(MessageHandle(ResPassLvGiftMessage::_ID, [this](Message*) { onAnswer(); }, uniqueKey("opGetLevelGift")));
  registerMsgHandle(MessageHandle(ResFailureMessage::_ID, [this](Message*) { onAnswer(); }, uniqueKey("opGetLevelGiftFailed")));
}

void LevelUpGiftUI::onExit() {
  // Uses the same key that init loaded the sheet's texture with, so the two must stay in step.
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  PopUI::onExit();
}
