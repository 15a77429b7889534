/*
 * Shows the mailbox popup, a table of mails with buttons to reply, claim or delete, and sends the
 * matching requests. refresh reads MailManager, orders the mails by date text and fills three
 * parallel lists (id, place in the store, row height) that the table callbacks then read by row.
 * Each row button carries its row index in its tag, and onBtnTouch turns that back into a mail
 * through mailAt. Pressing a button changes no row by itself; the table is rebuilt when a mail
 * message from the server triggers refresh.
 */
#include "social/MailboxUI.h"

#include <algorithm>
#include <utility>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "social/model/MailManager.h"
#include "social/SocialWidgets.h"
#include "uikit/NodeTool.h"
#include "uikit/TextInputUI.h"

using namespace platform;

namespace {

const char* const kHandlerKey = "MailBoxResult";
const Color4B kLight(255, 248, 226, 255);
const Color4B kBrown(100, 39, 10, 255);
const Color4B kRedOutline(122, 23, 101, 255);
const Color4B kBlueOutline(23, 57, 125, 255);
// Height of a row without attachments. tableCellAtIndex also uses it as the threshold above which
// a row has an attachment strip.
constexpr float kRowBase = 170.0f;

// A token of a table template ("%d") filled with a number; the rest of the template stays.
std::string fill(const std::string& pattern, int64_t value) {
  std::string out = pattern;
  const size_t at = out.find("%d");
  // Only the first "%d" is replaced: "有%d个" with 3 becomes "有3个". A pattern without one comes back
  // unchanged.
  if (at != std::string::npos) out.replace(at, 2, std::to_string(value));
  return out;
}

// Splits attachments into those drawn as framed icons (kinds up to 2) and those drawn as amounts.
// Null gives false, the same answer as a currency, so callers must skip nulls first.
bool isGoods(const GoodsBean* goods) { return goods != nullptr && goods->kind <= 2; }

}  // namespace

MailboxUI* MailboxUI::create() { return platform::createWithInit<MailboxUI>(); }

// Kinds count from 1 and the array from 0, so kind 3 reads entry 2, "银两". The empty result for
// other kinds is what addAttachments uses to skip them.
std::string MailboxUI::kindName(int kind) {
  static const char* const kNames[] = {"道具", "装备", "银两", "元宝", "声望", "荣誉", "经验", "帮派贡献", "令牌"};
  if (kind < 1 || kind > 9) return "";
  return kNames[kind - 1];
}

// Returns positions in the given vector, smallest date first. Null mails are skipped, so the
// result can be shorter than the input, and equal dates keep their input order.
std::vector<size_t> MailboxUI::dateOrder(const std::vector<MailBean*>& mails) {
  // Byte order of the date texts (std::string compares as unsigned bytes). The sort orders
  // keys, not the mails: the 8 bytes after the prefix every date shares, as a big-endian number
  // (zero past the end), then the length; only dates that agree on both and run longer are
  // compared as texts.
  struct Key {
    uint64_t head;
    uint32_t length;
    // Index into mails, not into keys; the two differ once a null mail has been skipped.
    uint32_t place;
  };
  std::vector<Key> keys;
  keys.reserve(mails.size());
  const std::string* first = nullptr;
  size_t common = 0;
  for (size_t place = 0; place < mails.size(); ++place) {
    const MailBean* mail = mails[place];
    if (mail == nullptr) continue;
    const std::string& date = mail->sortText;
    if (first == nullptr) {
      first = &date;
      // The first date starts as the whole shared prefix, and each later date can only shorten it.
      // Comparing with the first date alone is enough, because a prefix shared by all is also a
      // prefix of the first.
      common = date.size();
    } else {
      size_t same = 0;
      const size_t limit = std::min(common, date.size());
      while (same < limit && date[same] == (*first)[same]) ++same;
      common = same;
    }
    // The head stays 0 for now, since the prefix length is final only after the last date has been
    // seen.
    keys.push_back(Key{0, static_cast<uint32_t>(date.size()), static_cast<uint32_t>(place)});
  }
  for (Key& key : keys) {
    const std::string& date = mails[key.place]->sortText;
    // Packing the earliest byte highest makes number order equal text order. For "2024-05-01
    // 10:00" and "2024-05-03 09:00" the prefix is 9 bytes, and the heads hold "1 10:00" and "3
    // 09:00", each with one zero byte after it. The unsigned char cast keeps bytes from 0x80 up
    // from being sign-extended.
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i) {
      const size_t at = common + i;
      head = (head << 8) | (at < date.size() ? static_cast<unsigned char>(date[at]) : 0u);
    }
    key.head = head;
  }
  // A stable radix sort on (head, length), least significant byte first, so equal keys keep
  // store order; a pass whose byte is the same for every key is skipped.
  std::vector<Key> spare(keys.size());
  auto pass = [&](auto byteOf) {
    // Counts are stored one slot up, so after the running sum counts[b] is the first output slot
    // for byte b. For bytes 5, 3, 5 the sums give slot 0 to the 3 and slots 1 and 2 to the two 5s,
    // in the order they came.
    size_t counts[257] = {};
    for (const Key& key : keys) ++counts[byteOf(key) + 1];
    for (size_t b = 1; b < 257; ++b) {
      // With no keys the first comparison is 0 == 0, so an empty list returns here too.
      if (counts[b] == keys.size()) return;
    }
    for (size_t b = 1; b < 257; ++b) counts[b] += counts[b - 1];
    for (const Key& key : keys) spare[counts[byteOf(key)]++] = key;
    // The sorted keys must end up in keys, because the next pass reads from there; spare has the
    // same size and takes over the old buffer.
    keys.swap(spare);
  };
  // Length goes first because the later passes outrank the earlier ones: the head decides, and
  // length only separates equal heads.
  for (int shift = 0; shift < 32; shift += 8) pass([shift](const Key& key) { return (key.length >> shift) & 0xFFu; });
  for (int shift = 0; shift < 64; shift += 8) {
    pass([shift](const Key& key) { return static_cast<uint32_t>((key.head >> shift) & 0xFFu); });
  }
  // Within one head, the dates the head holds whole come first (shortest first: each is a prefix
  // of the longer ones); those that run past it are put in order by their texts.
  const size_t covered = common + 8;
  for (size_t begin = 0; begin < keys.size();) {
    size_t end = begin + 1;
    while (end < keys.size() && keys[end].head == keys[begin].head) ++end;
    // The run is sorted by length, so one scan finds where the dates longer than the head begin.
    size_t longer = begin;
    while (longer < end && keys[longer].length <= covered) ++longer;
    // A single longer date is already in place. For several, the length order is replaced by text
    // order, and equal texts still keep their input order.
    if (end - longer > 1) {
      std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(longer), keys.begin() + static_cast<std::ptrdiff_t>(end),
                       [&](const Key& a, const Key& b) { return mails[a.place]->sortText.compare(mails[b.place]->sortText) < 0; });
    }
    begin = end;
  }
  std::vector<size_t> order;
  order.reserve(keys.size());
  for (const Key& key : keys) order.push_back(key.place);
  return order;
}

// Goes through dateOrder like refresh, so the ids come in the order of the table's rows.
std::vector<int64_t> MailboxUI::orderedMailIds(const std::vector<MailBean*>& mails) {
  std::vector<int64_t> ids;
  for (size_t place : dateOrder(mails)) ids.push_back(mails[place]->mailId);
  return ids;
}

// Gives 170 without attachments, 240 for amounts only, 295 for goods only and 340 for both.
// addAttachments takes 165 off for its strip, leaving 75, 130 or 175.
float MailboxUI::cellHeight(const MailBean* mail) {
  if (mail == nullptr || mail->goods.empty()) return kRowBase;
  bool goods = false;
  bool currency = false;
  for (const auto& attachment : mail->goods) {
    if (attachment == nullptr) continue;
    (isGoods(attachment.get()) ? goods : currency) = true;
  }
  if (goods && currency) return kRowBase + 170.0f;
  if (currency) return kRowBase + 70.0f;
  return kRowBase + 125.0f;
}

Node* MailboxUI::getBackground() { return social_ui::centredBoard("imgPopupBoard2.png"); }

Node* MailboxUI::getTitle() { return Sprite::createWithSpriteFrameName("emailBoxTitle.png"); }

bool MailboxUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  const float w = m_Size.width;
  const float h = m_Size.height;
  Node* board = addContentNode();
  if (board == nullptr) return false;
  NodeTool::addScale9Sprite("imgBg32.png", Rect(19, 18, 1, 1), Size(w - 60.0f, 730.0f), Vec2(0.5f, 0.0f),
                            Vec2(w / 2.0f, 145.0f), board);
  // This text is only a placeholder until refresh, run from onEnter, writes the real status.
  m_Status = NodeTool::addLabel(NodeTool::kSystemFont, "当前邮件", Color4B(125, 33, 4, 255), 28, Vec2(0.0f, 0.5f),
                                Vec2(40.0f, h - 100.0f), board);
  // Row 0 is the bottom row, so the greatest date is at the top.
  m_Table = social_ui::addTable(board, this, Size(w - 80.0f, 700.0f), Vec2(40.0f, 155.0f),
                                TableView::VerticalFillOrder::BOTTOM_UP);
  if (m_Table == nullptr) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  social_ui::addCaptionButton(board, "btnBackgroundRed.png", "一键领取", NodeTool::kTitleFont, 30, kBlueOutline, 2,
                              Size(190, 70), Vec2(505, 85), CLAIM_ALL_TAG, this, handler);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "一键删除", NodeTool::kTitleFont, 30, kBlueOutline, 2,
                              Size(190, 70), Vec2(175, 85), DELETE_ALL_TAG, this, handler);
  return true;
}

// The refresh at the end shows what MailManager already holds, without waiting for the server. The
// handlers ignore the message they are given and read MailManager again, so new mails appear only
// if it has taken them in by then.
void MailboxUI::onEnter() {
  PopUI::onEnter();
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqOpenMailMessage>());
  const std::string key = uniqueKey(kHandlerKey);
  registerMsgHandle(MessageHandle(ResReceiveMailsMessage::_ID, [this](Message*) { if (m_IsShowing) refresh(); }, key));
  registerMsgHandle(MessageHandle(ResMailsMessage::_ID, [this](Message*) { if (m_IsShowing) refresh(); }, key));
  refresh();
}

void MailboxUI::refresh() {
  const std::vector<MailBean*> mails = MailManager::getMails(nullptr);
  const std::vector<size_t> order = dateOrder(mails);
  // The three lists are cleared and filled together; entry n of each must describe the same row.
  m_MailIds.clear();
  m_Places.clear();
  m_Heights.clear();
  m_MailIds.reserve(order.size());
  m_Places.reserve(order.size());
  m_Heights.reserve(order.size());
  for (size_t place : order) {
    m_MailIds.push_back(mails[place]->mailId);
    m_Places.push_back(place);
    m_Heights.push_back(cellHeight(mails[place]));
  }
  std::string status;
  // Unclaimed rewards take precedence over the total. With 3 unclaimed among 5 mails the text
  // gives 3 and the hint is on; with none unclaimed it gives 5 and the hint is off.
  if (MailManager::UnGetRewardCount > 0) {
    MailManager::HintNew = true;
    status = fill("当前有%d个邮件未领取,邮件最多保存30天", MailManager::UnGetRewardCount);
  } else {
    MailManager::HintNew = false;
    status = m_MailIds.empty() ? "邮箱为空"
                               : fill("当前共有%d封邮件,邮件最多保存30天", static_cast<int64_t>(m_MailIds.size()));
  }
  if (m_Status != nullptr) m_Status->setString(status);
  // Comes last because the reload asks this class for row counts, heights and cells, which are
  // read from the lists filled above.
  if (m_Table != nullptr) m_Table->reloadData();
}

// Looks the mail up anew at each call instead of keeping a pointer from the last refresh. Callers
// must handle null, which is also the answer for a row out of range.
const MailBean* MailboxUI::mailAt(ssize_t index) const {
  if (index < 0 || index >= static_cast<ssize_t>(m_MailIds.size())) return nullptr;
  const auto row = static_cast<size_t>(index);
  return MailManager::getMailAt(m_Places[row], m_MailIds[row]);
}

ssize_t MailboxUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_MailIds.size()); }

Size MailboxUI::cellSizeForTable(TableView*) { return Size(CELL_WIDTH, kRowBase); }

Size MailboxUI::tableCellSizeForIndex(TableView*, ssize_t idx) {
  if (idx < 0 || idx >= static_cast<ssize_t>(m_Heights.size())) return Size(CELL_WIDTH, kRowBase);
  return Size(CELL_WIDTH, m_Heights[static_cast<size_t>(idx)]);
}

TableViewCell* MailboxUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  const MailBean* mail = mailAt(idx);
  // A mail that cannot be found leaves a blank cell, so the table still gets a cell for the row.
  if (mail == nullptr) return cell;
  const int i = static_cast<int>(idx);
  // Computed from the mail as it is now, while the table spaces its rows by the height stored in
  // refresh. The two must follow the same rule, or the contents would not fit the row.
  const float h = cellHeight(mail);
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  NodeTool::addScale9Sprite("imgBg27.png", Rect(23, 57, 1, 1), Size(CELL_WIDTH, h - 10.0f), Vec2::ZERO, Vec2(0, 10), cell);
  Label* title = social_ui::addText(cell, NodeTool::kSystemFont, mail->title, kLight, 28, Vec2(0.0f, 0.5f), Vec2(10, h - 30));
  if (title != nullptr) title->enableOutline(Color4B(88, 49, 31, 255), 2);
  // The date follows the title on the same line, so its position needs the width of the finished
  // label; without a title it starts at 20.
  const float titleWidth = title != nullptr ? title->getContentSize().width : 0.0f;
  social_ui::addText(cell, NodeTool::kSystemFont, mail->sortText, kLight, 18, Vec2(0.0f, 0.5f), Vec2(titleWidth + 20.0f, h - 36));
  // Only mails with a positive sender id can be answered; onBtnTouch repeats this test before
  // opening the input.
  if (mail->senderId > 0) {
    social_ui::addCaptionButton(cell, "btnBackgroundRed.png", "回 复", NodeTool::kTitleFont, 26, kRedOutline, 3,
                                Size(110, 50), Vec2(510, h - 30), REPLY_TAG_BASE + i, this, handler);
  }
  if (Label* body = social_ui::addText(cell, NodeTool::kSystemFont, mail->content, Color4B(130, 77, 54, 255), 20,
                                       Vec2(0.0f, 1.0f), Vec2(20, h - 60))) {
    body->setDimensions(400.0f, 100.0f);
  }
  if (h > kRowBase) addAttachments(cell, mail, h);
  // A mail with attachments offers claiming in place of deleting, so the row's delete button
  // appears only when goods is empty.
  if (!mail->goods.empty()) {
    social_ui::addCaptionButton(cell, "btnBackgroundRed.png", "领 取", NodeTool::kTitleFont, 30, kRedOutline, 3,
                                Size(122, 62), Vec2(515, h - 132), CLAIM_TAG_BASE + i, this, handler);
  } else {
    social_ui::addCaptionButton(cell, "btnBackgroundBlue.png", "删 除", NodeTool::kTitleFont, 30, kBlueOutline, 3,
                                Size(122, 72), Vec2(515, h - 100), DELETE_TAG_BASE + i, this, handler);
  }
  return cell;
}

void MailboxUI::addAttachments(Node* cell, const MailBean* mail, float height) {
  const Size stripSize(400.0f, height - 165.0f);
  Scale9Sprite* strip = NodeTool::addScale9Sprite("imgBg30.png", Rect(30, 30, 1, 1), stripSize, Vec2(0.5f, 0.0f),
                                                  Vec2(220, 25), cell);
  if (strip == nullptr) return;
  ScrollView* view = ScrollView::create(Size(stripSize.width - 20.0f, stripSize.height));
  if (view == nullptr) return;
  view->setDirection(ScrollView::Direction::HORIZONTAL);
  view->setPosition(Vec2(10.0f, 0.0f));
  strip->addChild(view);
  float x = 0.0f;
  // Height of the line of amounts, 32 below the top of the strip: 43 in a strip of 75, and 143 in
  // one of 175, where it stays above the frames centred at 71.
  const float line = stripSize.height - 32.0f;
  const Color4B kAmount(100, 39, 10, 255);
  // Currencies and points first, left to right.
  for (const auto& attachment : mail->goods) {
    if (attachment == nullptr || isGoods(attachment.get()) || attachment->count <= 0) continue;
    const int kind = attachment->kind;
    const std::string name = kindName(kind);
    // A kind this client does not know has no name to show; it is left out of the strip.
    if (name.empty()) continue;
    const std::string amount = "×" + std::to_string(attachment->count) + "  ";
    if (kind == 3 || kind == 4) {
      Sprite* icon = NodeTool::addSprite(kind == 3 ? "imgMainSceneSilverIngot.png" : "imgMainSceneGoldIngot.png",
                                         Vec2(0.0f, 0.5f), Vec2(x, line), view);
      if (icon != nullptr) x += icon->getContentSize().width;
      Label* label = NodeTool::addLabel(NodeTool::kSystemFont, amount, kAmount, 22, Vec2(0.0f, 0.5f), Vec2(x, line), view);
      if (label != nullptr) x += label->getContentSize().width;
    } else {
      Label* label = NodeTool::addLabel(NodeTool::kSystemFont, name + amount, kAmount, 22, Vec2(0.0f, 0.5f), Vec2(x, line), view);
      if (label != nullptr) x += label->getContentSize().width;
    }
    // x is the right end of what has been placed so far; the 30 separates this entry from the
    // next.
    x += 30.0f;
  }
  // Then items and equipment, named from the equipment table first, else the prop table.
  int placed = 0;
  for (const auto& attachment : mail->goods) {
    if (attachment == nullptr || !isGoods(attachment.get()) || attachment->count <= 0) continue;
    const int id = attachment->configId;
    const Dictionary* row = EquipManager::getBaseData(id);
    if (row == nullptr) row = PropsManager::getBaseData(id);
    if (row == nullptr) continue;
    std::string frameName = "imgGoodBg4.png";
    if (attachment->kind == 2) {
      frameName = "imgEquipBg" + std::to_string(configInt(row, "type")) + ".png";
    } else if (id == 21100) {
      frameName = "imgGoodBg3.png";
    } else if (id == 21102) {
      frameName = "imgGoodBg5.png";
    }
    // Centres are 100 apart: 46, 146, 246. placed grows only once a frame exists, so a skipped
    // attachment leaves no gap.
    const float fx = 46.0f + 100.0f * static_cast<float>(placed);
    Sprite* frame = NodeTool::addSprite(frameName, Vec2(0.5f, 0.5f), Vec2(fx, 71.0f), view);
    if (frame == nullptr) continue;
    ++placed;
    frame->setScale(0.6f);
    // This is the unscaled size. The icon, name and count are children of the frame, so they are
    // placed in its full-size coordinates and shrink to 0.6 with it.
    const Size& size = frame->getContentSize();
    NodeTool::addSprite(configText(row, "icon") + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), frame);
    social_ui::addText(frame, NodeTool::kSystemFont, configText(row, "name"), kAmount, 24, Vec2(0.5f, 1.0f),
                       Vec2(size.width / 2.0f, -20.0f));
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(attachment->count), Color4B(255, 255, 255, 255), 18,
                       Vec2(1.0f, 0.5f), Vec2(size.width - 11.0f, 17.0f), frame);
    // Right edge of the scaled frame. If a frame were 120 wide, the first would end at 46 + 36 =
    // 82. Taking the maximum keeps a longer line of amounts within reach of scrolling.
    x = std::max(x, fx + size.width * 0.6f / 2.0f);
  }
  // The inner width is never below the view's own 380, so short contents still fill it.
  view->setInnerContainerSize(Size(std::max(x, stripSize.width - 20.0f), stripSize.height));
}

// The tag alone decides what happens. Row tags are a base plus the row index and are tested from
// the reply base down to the delete base, so the bases must descend in that order, with gaps
// larger than the number of rows.
void MailboxUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
    return;
  }
  if (tag == CLAIM_ALL_TAG || tag == DELETE_ALL_TAG) {
    auto request = std::make_unique<ReqOptionMailMessage>();
    // This request has its own codes: 0 claims all and 1 deletes all. In the single-mail request
    // below, 2 claims and 1 deletes.
    request->op = tag == CLAIM_ALL_TAG ? 0 : 1;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
    return;
  }
  const MailBean* mail = nullptr;
  int op = 0;
  if (tag >= REPLY_TAG_BASE) {
    mail = mailAt(tag - REPLY_TAG_BASE);
    if (mail == nullptr || mail->senderId <= 0) return;
    if (TextInputUI* input = TextInputUI::create(TextInputUI::MODE_MAIL_REPLY, static_cast<long long>(mail->senderId))) {
      input->show();
    }
    return;
  }
  if (tag >= CLAIM_TAG_BASE) {
    mail = mailAt(tag - CLAIM_TAG_BASE);
    op = 2;
  } else if (tag >= DELETE_TAG_BASE) {
    mail = mailAt(tag - DELETE_TAG_BASE);
    op = 1;
  }
  // Reached with null when the tag belongs to no row button or the row's mail is gone; nothing is
  // sent then.
  if (mail == nullptr) return;
  auto request = std::make_unique<ReqOperateMailMessage>();
  request->op = static_cast<int8_t>(op);
  request->mailId = mail->mailId;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}
