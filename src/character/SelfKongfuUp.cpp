/*
 * Runs the popup in which the player puts three books into slots and uses them up to raise his own
 * kung-fu by one level. A press in the book grid goes to onbookClick, which checks the book,
 * enters the loan in m_Ledger and fills a slot; a press on a filled slot undoes both. comprehend
 * checks the slots and the rules, sends the request and remembers the sent id in m_SentId;
 * onComprehended matches the answer against it, marks the books as spent and redraws. The store's
 * item counts are not changed here: the ledger subtracts what is lent or used, so a count meant
 * for the player has to come through shownCount.
 */
#include "character/SelfKongfuUp.h"

#include <algorithm>
#include <memory>

#include "character/model/PlayerManager.h"
#include "character/SelfKongfuCreateInfo.h"
#include "character/model/SkillManager.h"
#include "core/ConfigTable.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "protocol/KungfuMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images16.plist";
const char* const kTexture = "Images/Images16.pvr.ccz";
const Color4B kBrown(89, 38, 20, 255);
const Color4B kCaption(69, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
// Offsets from the panel's centre line; the middle slot hangs 80 points lower than the outer two.
const float kSlotDx[SelfKongfuUp::SLOTS] = {-180, 0, 180};
const float kSlotY[SelfKongfuUp::SLOTS] = {200, 120, 200};


// Ids run in blocks of ten, one per kung-fu: the last digit plus 1 is the level, so within a block
// id + 1 is the next level.
int levelOf(int32_t kungfuId) { return kungfuId % 10 + 1; }

// The player's current kung-fu of his own making: the store's last record.
const SelfKungfuInfo* lastRecord() {
  // The pointer belongs to the store. Callers use it at once, and comprehend carries only the id
  // over to the answer.
  const std::vector<SelfKungfuInfo*> held = SkillManager::getSelfKungFuInfos(nullptr);
  return held.empty() ? nullptr : held.back();
}

int32_t heldCount(int64_t objectId) {
  // An item that is no longer in the store counts as 0, so the ledger sees a stack that was used
  // up as a changed count.
  const ItemInfo* item = PropsManager::getItemInfo(static_cast<long long>(objectId));
  return item != nullptr ? item->count : 0;
}

std::string iconOf(int32_t configId) {
  return std::to_string(configInt(PropsManager::getBaseData(configId), "icon")) + ".png";
}

ControlButton* captionButton(const char* frame, const char* caption, int size, int tag, const Vec2& position, Node* parent,
                             Ref* target, Control::Handler handler) {
  ControlButton* button =
      createCaptionButton(frame, caption, size, Size(135, 60), Color4B(), tag, target, std::move(handler), 0);
  if (button == nullptr) return nullptr;
  button->setPosition(position);
  parent->addChild(button);
  return button;
}

}  // namespace

// ---- the ledger

void SelfKongfuUp::Ledger::settle(int64_t id, int32_t held) {
  // shown, lend and spend call this first, so that they work on an entry that already agrees with
  // the store's present count.
  auto it = m_Entries.find(id);
  if (it == m_Entries.end()) return;
  // With 5 books of which 3 were used, spent is 3 and spentFrom 5. While the store still says 5, 2
  // are shown. Once it says 2, spent falls to 0 and the display stays at 2 instead of subtracting
  // the books twice.
  Entry& entry = it->second;
  // The store's count moved since the books were used: it is the server's count after them.
  if (entry.spent > 0 && held != entry.spentFrom) entry.spent = 0;
  // An entry lives only as long as it has something to subtract.
  if (entry.inSlots == 0 && entry.spent == 0) m_Entries.erase(it);
}

int32_t SelfKongfuUp::Ledger::shown(int64_t id, int32_t held) {
  settle(id, held);
  // Looked up after settle, which may have erased the entry; an iterator taken earlier could be
  // invalid.
  auto it = m_Entries.find(id);
  if (it == m_Entries.end()) return std::max(held, 0);
  // Of 5 held, with 1 in a slot and 2 spent, 2 are shown. The clamp keeps the figure at 0 when the
  // store's count has dropped below what is lent.
  return std::max(held - it->second.inSlots - it->second.spent, 0);
}

void SelfKongfuUp::Ledger::lend(int64_t id, int32_t held) {
  settle(id, held);
  Entry& entry = m_Entries[id];
  // Taken at the first loan and kept through later ones, so spend can tell whether the store's
  // count moved while books were in the slots.
  if (entry.inSlots == 0) entry.lentFrom = held;
  ++entry.inSlots;
}

void SelfKongfuUp::Ledger::giveBack(int64_t id) {
  auto it = m_Entries.find(id);
  // Giving back a book that is not lent changes nothing, so the count in the slots cannot go below
  // zero.
  if (it == m_Entries.end() || it->second.inSlots == 0) return;
  // The decrement happens first, in the condition. An entry that still has spent books stays until
  // settle sees the store's count move.
  if (--it->second.inSlots == 0 && it->second.spent == 0) m_Entries.erase(it);
}

void SelfKongfuUp::Ledger::spend(int64_t id, int32_t held) {
  // The caller runs this once per slot, but the first call for an id handles all its copies. With
  // three copies from a stack of 5, it moves 3 from inSlots to spent and sets spentFrom to 5; the
  // next two calls find nothing in the slots and leave the entry as it is.
  settle(id, held);
  auto it = m_Entries.find(id);
  if (it == m_Entries.end()) return;
  Entry& entry = it->second;
  // When the store's count moved while they were lent, the server's item update came first and
  // already took them.
  if (entry.inSlots > 0 && held == entry.lentFrom) {
    entry.spent += entry.inSlots;
    entry.spentFrom = held;
  }
  // Cleared in both cases: the books have left the slots whether the store has counted them out
  // yet or not.
  entry.inSlots = 0;
  if (entry.spent == 0) m_Entries.erase(it);
}

int32_t SelfKongfuUp::Ledger::lent(int64_t id) const {
  auto it = m_Entries.find(id);
  return it != m_Entries.end() ? it->second.inSlots : 0;
}

// ---- the rules

bool SelfKongfuUp::isBook(int32_t configId) { return configInt(PropsManager::getBaseData(configId), "effect") == BOOK_EFFECT; }

std::string SelfKongfuUp::bookRefusal(int32_t bookConfigId, int level) {
  if (level >= MAX_LEVEL) return "技能已经升满了";
  const int32_t base = configInt(PropsManager::getBaseData(bookConfigId), "skillid");
  // Looks for a learned kung-fu of the book's block at the wanted level or above. With skillid
  // 101230 and level 4, id 101233 passes and 101232 does not. An empty result accepts the book.
  const KungfuInfo* learned = SkillManager::getKungFuInfo([base, level](const KungfuInfo* info) {
    return info->kungfuId - info->kungfuId % 10 == base && levelOf(info->kungfuId) >= level;
  });
  if (learned != nullptr) return std::string();
  // A learned kung-fu has at least level 1, so failing at level 1 means it is not learned at all,
  // hence the different text.
  return level == 1 ? std::string("需要先学会该技能") : "该技能必须达到" + std::to_string(level) + "级";
}

std::string SelfKongfuUp::comprehendRefusal(int level) {
  // The checks run in a fixed order, and the first that fails gives the tip: top level, sect
  // skills, proficiency, silver.
  if (level >= MAX_LEVEL) return "技能已经升满了";
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int32_t actorType = player != nullptr ? player->values[5] : 0;
  for (int k = 100; k <= 600; k += 100) {
    // Builds the six id blocks of the player's sect from values[5]: a value of 2 gives 102100,
    // 102200 and so on up to 102600. One skill found below the level is enough to refuse.
    const int32_t sect = 100000 + 1000 * actorType + k;
    const KungfuInfo* low = SkillManager::getKungFuInfo([sect, level](const KungfuInfo* info) {
      return info->kungfuId - info->kungfuId % 10 == sect && levelOf(info->kungfuId) < level;
    });
    if (low != nullptr) return "所有门派武功都必须达到" + std::to_string(level) + "级";
  }
  const SelfKungfuInfo* record = lastRecord();
  // The row stays null without a record; the next line then returns before the price is read from
  // it.
  Dictionary* row = record != nullptr ? SkillManager::getBaseData(record->kungfuId) : nullptr;
  if (record == nullptr || record->proficiency < configInt(row, "proficiency")) return "技能熟练度不够";
  const int64_t silver = player != nullptr ? player->values[0] : 0;
  if (silver < configInt64(row, "money")) return "银两不够";
  return std::string();
}

// ---- building

SelfKongfuUp* SelfKongfuUp::create() { return createWithInit<SelfKongfuUp>(); }

// Takes the sheet's texture, which init loads under the same key, out of the cache again.
SelfKongfuUp::~SelfKongfuUp() { TextureCache::getInstance()->removeTextureForKey(kTexture); }

Node* SelfKongfuUp::getBackground() { return SelfKongfuCreateInfo::makeBoard(getSize()); }

Node* SelfKongfuUp::getTitle() { return Sprite::createWithSpriteFrameName("SelfKongfuLingWuTitle.png"); }

bool SelfKongfuUp::init() {
  // Loaded before the base init, so the sheet's frames are in the cache before the sprites of this
  // popup are made by frame name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  SelfKongfuCreateInfo::showCloseButton(m_CloseButton);
  Node* frame = SelfKongfuCreateInfo::addFrames(this, Size(600, 860), Size(580, 830));
  if (frame == nullptr) return false;
  // Read from the store once; after that onComprehended raises it together with the record. Both
  // refusal checks work with this level.
  if (const SelfKungfuInfo* record = lastRecord()) m_Level = levelOf(record->kungfuId);
  buildUpper(frame);
  buildBar(frame);
  buildBookBox(frame);
  // Has to follow the three build steps, as it fills the cost label and the grid that they create.
  refreshData();
  return true;
}

void SelfKongfuUp::buildUpper(Node* frame) {
  const Size inner = frame->getContentSize();
  Node* panel = NodeTool::addNode(Size(inner.width - 30.0f, 400), Vec2(0.5f, 1), Vec2(inner.width / 2.0f, inner.height - 30.0f), nullptr);
  // Drawn above the bar and the book box, which have order 10, because it overlaps the bar: in a
  // frame 830 high the panel's bottom edge is at 400 and the bar's top at 410.
  frame->addChild(panel, 11);
  const Size size = panel->getContentSize();
  if (Sprite* back = NodeTool::addSprite("xiulianBg.png", Vec2(0.5f, 1), Vec2(size.width / 2.0f, size.height - 30.0f), panel)) {
    back->setScale(0.7f);
  }
  if (Sprite* select = NodeTool::addSprite("rlSelectBg.png", Vec2(0.5f, 1), Vec2(size.width / 2.0f, size.height - 10.0f), panel)) {
    select->setScale(0.7f);
    const std::vector<SelfKungfuInfo*> held = SkillManager::getSelfKungFuInfos(nullptr);
    if (!held.empty()) {
      NodeTool::addSprite(configText(SkillManager::getBaseData(held.front()->kungfuId), "icon") + ".png", Vec2(0.5f, 0.5f),
                          Vec2(132, 194), select);
    }
  }
  for (int i = 0; i < SLOTS; ++i) {
    // The slot's index is captured by value, so each button reports its own slot to onbooksClick.
    ControlButton* slot = createControlButton(
        "rlClBg.png", nullptr, nullptr, this, [this, i](Ref*, Control::EventType) { onbooksClick(i); }, Size(0, 0), false, i, 0.8f, 0.8f);
    // A slot without its picture is skipped; fillSlot and emptySlot test the button pointer for
    // this reason.
    if (slot == nullptr) continue;
    slot->setPosition(Vec2(size.width / 2.0f + kSlotDx[i], kSlotY[i]));
    panel->addChild(slot);
    m_Slots[static_cast<size_t>(i)] = slot;
    const Size s = slot->getContentSize();
    NodeTool::addSprite("imgEquipBg4.png", Vec2(0.5f, 0.5f), Vec2(s.width / 2.0f, s.height / 2.0f), slot);
    // Created empty and found again by its tag, so that filling or emptying a slot only has to
    // change the text.
    if (Label* caption = NodeTool::addLabel(NodeTool::kSystemFont, "", kCaption, 20, Vec2(0.5f, 1), Vec2(s.width / 2.0f, -5), slot)) {
      caption->setDimensions(200, 0);
      caption->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
      caption->setTag(CAPTION_TAG);
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  captionButton("btnBackgroundBlue.png", "说明", 30, EXPLAIN_TAG, Vec2(size.width - 100.0f, size.height - 40.0f), panel, this, handler);
}

void SelfKongfuUp::buildBar(Node* frame) {
  const Size inner = frame->getContentSize();
  // The bar's top stands 10 above the upper panel's bottom edge.
  const float top = inner.height - 30.0f - 400.0f + 10.0f;
  Scale9Sprite* bar = NodeTool::addScale9Sprite("imgBg51.png", Rect::ZERO, Size(inner.width - 30.0f, 150), Vec2(0.5f, 1),
                                                Vec2(inner.width / 2.0f, top), nullptr);
  if (bar == nullptr) return;
  frame->addChild(bar, 10);
  NodeTool::addLabel(NodeTool::kTitleFont, "消耗:", kBrown, 22, Vec2(0.5f, 1), Vec2(364, 67), bar);
  Sprite* silver = NodeTool::addSprite("imgMainSceneSilverIngot.png", Vec2(0.5f, 0.5f), Vec2(364, 22), bar);
  // The cost stands 40 points right of the icon's edge: an icon 60 wide gives 364 + 30 + 40 = 434.
  // Without an icon it starts at 404.
  const float x = 364.0f + (silver != nullptr ? silver->getContentSize().width / 2.0f : 0.0f) + 40.0f;
  m_CostLabel = NodeTool::addLabel(NodeTool::kSystemFont, "X0", kBrown, 25, Vec2(0, 0.5f), Vec2(x, 22), bar);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  captionButton("btnBackgroundRed.png", "领悟", 30, COMPREHEND_TAG, Vec2(473, 112), bar, this, handler);
  captionButton("btnBackgroundBlue.png", "琅嬛福地", 30, LUCKY_DRAW_TAG, Vec2(101, 112), bar, this, handler);
  captionButton("btnBackgroundBlue.png", "碎片兑换", 30, EXCHANGE_TAG, Vec2(101, 40), bar, this, handler);
}

void SelfKongfuUp::buildBookBox(Node* frame) {
  const Size inner = frame->getContentSize();
  // The bar's bottom edge less a 10-point gap. In a frame 830 high that is 410 - 150 - 10 = 250,
  // so the box of 230 ends 20 points above the frame's bottom.
  const float top = inner.height - 30.0f - 400.0f + 10.0f - 150.0f - 10.0f;
  Scale9Sprite* box = NodeTool::addScale9Sprite("imgMeridianBrownBg.png", Rect::ZERO, Size(inner.width - 30.0f, 230), Vec2(0.5f, 1),
                                                Vec2(inner.width / 2.0f, top), nullptr);
  if (box == nullptr) return;
  frame->addChild(box, 10);
  const Size size = box->getContentSize();
  m_Grid = ScrollView::create(Size(size.width - 20.0f, size.height - 20.0f), Node::create());
  if (m_Grid == nullptr) return;
  m_Grid->setDirection(ScrollView::Direction::VERTICAL);
  m_Grid->setBounceable(true);
  m_Grid->setPosition(Vec2(10, 10));
  box->addChild(m_Grid);
}

int32_t SelfKongfuUp::shownCount(int64_t objectId) { return m_Ledger.shown(objectId, heldCount(objectId)); }

void SelfKongfuUp::refreshData() {
  // The list is rebuilt together with the grid, because each book button carries an index into it.
  // It keeps ids instead of item pointers, and onbookClick looks the item up anew.
  m_Books.clear();
  for (const ItemInfo* item : PropsManager::getItemInfos([](const ItemInfo* i) { return isBook(i->configId); })) {
    m_Books.push_back(item->id);
  }
  const SelfKungfuInfo* record = lastRecord();
  // Done before the grid is tested, so the cost is renewed even when there is no grid.
  if (m_CostLabel != nullptr) {
    const int64_t money = record != nullptr ? configInt64(SkillManager::getBaseData(record->kungfuId), "money") : 0;
    m_CostLabel->setString("X" + std::to_string(static_cast<long long>(money)));
  }
  if (m_Grid == nullptr) return;
  Node* container = m_Grid->getContainer();
  container->removeAllChildren();
  // Rounds up to whole rows of four: 4 books need 1 row, 5 need 2, none need 0.
  const size_t rows = (m_Books.size() + 3) / 4;
  const float height = 160.0f * static_cast<float>(rows);
  m_Grid->setContainerSize(Size(m_Grid->getViewSize().width, height));
  for (size_t i = 0; i < m_Books.size(); ++i) {
    const ItemInfo* item = PropsManager::getItemInfo(static_cast<long long>(m_Books[i]));
    if (item == nullptr) continue;
    const int index = static_cast<int>(i);
    ControlButton* book = createControlButton("imgGoodBg4.png", "imgGoodBg4.png", "imgGoodBg4.png", this,
                                              [this, index](Ref*, Control::EventType) { onbookClick(index); }, Size(0, 0), true, index,
                                              1, 1);
    if (book == nullptr) continue;
    book->setScale(0.9f);
    // Columns stand at x 60, 195, 330 and 465, rows 150 points apart from the top. With 5 books
    // the height is 320, and the fifth one (i = 4) sits at (60, 100).
    book->setPosition(Vec2(60.0f + 135.0f * static_cast<float>(i % 4), height - 70.0f - 150.0f * static_cast<float>(i / 4)));
    container->addChild(book);
    const Size s = book->getContentSize();
    NodeTool::addSprite(iconOf(item->configId), Vec2(0.5f, 0.5f), Vec2(s.width / 2.0f, s.height / 2.0f), book);
    NodeTool::addLabel(NodeTool::kSystemFont, configText(PropsManager::getBaseData(item->configId), "name"), kWhite, 20, Vec2(0.5f, 1),
                       Vec2(s.width / 2.0f, -5), book);
    // The count is the ledger's figure, not the store's. A stack that is wholly lent stays in the
    // grid with 0, and onbookClick ignores presses on it.
    if (Label* count = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(shownCount(item->id)), kWhite, 20, Vec2(1, 0),
                                          Vec2(s.width - 11.0f, 5), book)) {
      count->setTag(COUNT_TAG);
    }
  }
  // Puts the first row at the top of the view on every refresh: a view 210 high over a 320-point
  // container gives -110, over a single 160-point row it gives +50.
  m_Grid->setContentOffset(Vec2(0, m_Grid->getViewSize().height - height));
}

// ---- the player's presses

void SelfKongfuUp::onbookClick(int index) {
  SoundHelper::playBtnEffect();
  if (index < 0 || static_cast<size_t>(index) >= m_Books.size()) return;
  const int64_t id = m_Books[static_cast<size_t>(index)];
  const ItemInfo* item = PropsManager::getItemInfo(static_cast<long long>(id));
  if (item == nullptr) return;
  // Checked on the way into a slot, so the slots hold books that were accepted at the current
  // level.
  const std::string refused = bookRefusal(item->configId, m_Level);
  if (!refused.empty()) {
    MessageTip::ShowNotice(refused);
    return;
  }
  if (shownCount(id) <= 0) return;
  // Takes the first free slot. Several copies of one stack may fill several slots; when all three
  // are taken the press has no effect.
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (m_SlotBooks[static_cast<size_t>(slot)] != 0) continue;
    // The loan is entered before refreshData, so the grid is redrawn with the reduced count.
    m_Ledger.lend(id, item->count);
    fillSlot(slot, id, item->configId);
    refreshData();
    return;
  }
}

void SelfKongfuUp::onbooksClick(int slot) {
  SoundHelper::playBtnEffect();
  // An id of 0 marks an empty slot, and a press on one does nothing.
  if (slot < 0 || slot >= SLOTS || m_SlotBooks[static_cast<size_t>(slot)] == 0) return;
  // Must come before emptySlot, which resets the id that the ledger needs.
  m_Ledger.giveBack(m_SlotBooks[static_cast<size_t>(slot)]);
  emptySlot(slot);
  refreshData();
}

void SelfKongfuUp::fillSlot(int slot, int64_t objectId, int32_t configId) {
  // Set ahead of the button test: comprehend and the ledger go by this id, whether or not the slot
  // has a button to show it.
  m_SlotBooks[static_cast<size_t>(slot)] = objectId;
  ControlButton* button = m_Slots[static_cast<size_t>(slot)];
  if (button == nullptr) return;
  const Size s = button->getContentSize();
  // Removes any icon left in the slot, so that one child at most carries this tag.
  button->removeChildByTag(ICON_TAG);
  if (Sprite* icon = NodeTool::addSprite(iconOf(configId), Vec2(0.5f, 0.5f), Vec2(s.width / 2.0f, s.height / 2.0f), button)) {
    icon->setTag(ICON_TAG);
    icon->setName(std::to_string(static_cast<long long>(objectId)));
  }
  if (auto* caption = button->getChildByTag<Label*>(CAPTION_TAG)) {
    caption->setString(configText(PropsManager::getBaseData(configId), "name"));
  }
}

void SelfKongfuUp::emptySlot(int slot) {
  // Clears the slot alone. The ledger is the caller's part: giveBack when a book is taken out,
  // spend when it is used, clear when the popup leaves.
  m_SlotBooks[static_cast<size_t>(slot)] = 0;
  ControlButton* button = m_Slots[static_cast<size_t>(slot)];
  if (button == nullptr) return;
  button->removeChildByTag(ICON_TAG);
  if (auto* caption = button->getChildByTag<Label*>(CAPTION_TAG)) caption->setString("");
}

void SelfKongfuUp::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case COMPREHEND_TAG:
      comprehend();
      break;
    case EXPLAIN_TAG:
      if (SelfKongfuCreateInfo* info = SelfKongfuCreateInfo::create(SelfKongfuCreateInfo::COMPREHEND)) info->show();
      break;
    case LUCKY_DRAW_TAG: {
      // Holds a reference over both calls: should opening the activities release this popup,
      // closeLayer would otherwise run on a destroyed object.
      RefPtr<SelfKongfuUp> self(this);
      Switchboard::get().hub.openActivities(1, LUCKY_DRAW_ACTIVITY);
      closeLayer();
      break;
    }
    case EXCHANGE_TAG:
      Switchboard::get().shop.openPatchExchange(0);
      break;
    default:
      break;
  }
}

void SelfKongfuUp::comprehend() {
  // The request needs all three ids, so a single empty slot stops it before the other rules are
  // checked.
  for (int64_t book : m_SlotBooks) {
    if (book == 0) {
      MessageTip::ShowNotice("必须放满三本技能书");
      return;
    }
  }
  const std::string refused = comprehendRefusal(m_Level);
  if (!refused.empty()) {
    MessageTip::ShowNotice(refused);
    return;
  }
  const SelfKungfuInfo* record = lastRecord();
  if (record == nullptr) return;  // comprehendRefusal refuses first
  auto request = std::make_unique<ReqUpSelfKungfuLvMessage>();
  request->kungfuId = record->kungfuId;
  // Copied in slot order; a stack that fills two slots has its id in the list twice.
  request->bookItemIds.assign(m_SlotBooks.begin(), m_SlotBooks.end());
  // Kept by value for the lambda below, which runs when an answer arrives and must not rely on the
  // record pointer.
  const int32_t sent = record->kungfuId;
  // Its answer is the record one level above the one sent; any result code refuses it.
  const AwaitedAnswer awaited = AwaitedAnswer().answer(ResUpSelfKungfuInfoMessage::_ID, [sent](const Message& m) {
    const auto& update = static_cast<const ResUpSelfKungfuInfoMessage&>(m);
    return update.info != nullptr && update.info->kungfuId == sent + 1;
  });
  // Any outcome other than an answer resets m_SentId, so a later update is not taken for this
  // request's. After an answer the id is left for onComprehended to clear. If send returns false,
  // the id is not set and the books stay in their slots.
  if (!m_Comprehend.send(std::move(request), awaited, [this](PendingRequest::Outcome outcome, Message*) {
        if (outcome != PendingRequest::Outcome::Answered) m_SentId = 0;
      })) {
    return;
  }
  m_SentId = sent;
}

// ---- answers

void SelfKongfuUp::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResUpSelfKungfuInfoMessage::_ID, [this](Message* message) { onComprehended(message); },
                                  uniqueKey("SelfUPOk")));
}

void SelfKongfuUp::onExit() {
  // The books in the slots were only lent in the ledger: forgetting it gives them all back.
  for (int slot = 0; slot < SLOTS; ++slot) emptySlot(slot);
  // Slots and ledger are emptied together, so that neither still names a book the other has let
  // go.
  m_Ledger.clear();
  PopUI::onExit();
}

void SelfKongfuUp::onComprehended(Message* message) {
  // Having sent 5003, the popup accepts 5004 and ignores 5003 or 5005. Another message type or an
  // update without a record is ignored as well.
  auto* update = dynamic_cast<ResUpSelfKungfuInfoMessage*>(message);
  // Only the record one level above the one sent for answers this popup.
  if (m_SentId == 0 || update == nullptr || update->info == nullptr || update->info->kungfuId != m_SentId + 1) return;
  // Reset at once, so a repeat of the same message does not raise the level or spend books again.
  m_SentId = 0;
  m_ClosedByAction = true;
  // Keeps the level in step with the record, whose id has also grown by one, so the next checks
  // ask for the higher level.
  ++m_Level;
  for (int slot = 0; slot < SLOTS; ++slot) {
    const int64_t id = m_SlotBooks[static_cast<size_t>(slot)];
    if (id == 0) continue;
    // Spent before the slot is emptied, while its id is still known. The ledger works out whether
    // the store has already counted these books out.
    m_Ledger.spend(id, heldCount(id));
    emptySlot(slot);
  }
  // Runs after all slots are settled, so the grid shows the used books as gone even if the item
  // update is still to come, and the cost is that of the new level.
  refreshData();
}
