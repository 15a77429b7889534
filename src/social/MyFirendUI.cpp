/*
 * Fills a popup with the player's friends and opens further popups from its buttons and heads.
 * refresh copies the ids out of FriendsManager into m_FriendIds and reloads the table, whose
 * callbacks count the rows from those ids and fetch each record from the store as they draw. It
 * runs at the end of init, on the list, delete and add answers while the popup shows, and when a
 * popup opened here closes with a change. A head's tag carries its place in m_FriendIds, which is
 * how onBtnTouch finds the friend again.
 */
#include "social/MyFirendUI.h"

#include <utility>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "protocol/FriendMessages.h"
#include "social/FriendApplyUI.h"
#include "social/FriendDetailsUI.h"
#include "social/FriendPromptUI.h"
#include "social/model/FriendsManager.h"
#include "social/RecommendFriendUI.h"
#include "social/SocialWidgets.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images12.plist";
const char* const kTexture = "Images/Images12.pvr.ccz";
const Color4B kWhite(255, 255, 255, 255);
const Color4B kOutline(23, 57, 125, 255);
const Size kRowSize(612.0f, 135.0f);

}  // namespace

MyFirendUI::MyFirendUI() = default;
MyFirendUI::~MyFirendUI() = default;

MyFirendUI* MyFirendUI::create() { return platform::createWithInit<MyFirendUI>(); }

std::string MyFirendUI::countText(size_t friends, int64_t cap) {
  return std::to_string(friends) + "/" + std::to_string(cap);
}

Node* MyFirendUI::getBackground() { return social_ui::centredBoard("imgPopupBoard2.png"); }

Node* MyFirendUI::getTitle() { return Sprite::createWithSpriteFrameName("myFirendTitle.png"); }

bool MyFirendUI::init() {
  // The sheet is registered before the base init, so that whatever is built from here on can find
  // its frames by name. onExit takes the texture out of the cache again.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  const float w = m_Size.width;
  const float h = m_Size.height;
  Node* board = addContentNode();
  if (board == nullptr) return false;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };

  NodeTool::addSprite("dragon2.png", Vec2(0.0f, 0.5f), Vec2(40, h - 110), board);
  NodeTool::addSprite("friendPeople.png", Vec2(0.0f, 0.5f), Vec2(50, h - 110), board);
  m_Count = NodeTool::addLabel(NodeTool::kSystemFont, "0/0", kWhite, 28, Vec2(0.0f, 0.5f), Vec2(130, h - 110), board);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "扩充上限", NodeTool::kSystemFont, 24, kOutline, 3,
                              Size(161, 55), Vec2(w - 120, h - 110), EXPAND_TAG, this, handler);

  const Color4B noteColour(85, 46, 0, 255);
  // The note is three pieces side by side, with x running along as each is placed: a lead 300 wide
  // puts the heart at 40 + 300 + 4 = 344. A piece that could not be made adds nothing, so the next
  // one closes the gap.
  float x = 40.0f;
  const float noteY = h - 170.0f;
  if (Label* lead = NodeTool::addLabel(NodeTool::kTitleFont, "注：每天0点后上线所有好友", noteColour, 24, Vec2(0.0f, 0.5f),
                                       Vec2(x, noteY), board)) {
    x += lead->getContentSize().width + 4.0f;
  }
  if (Sprite* heart = NodeTool::addSprite("friendXin.png", Vec2(0.0f, 0.5f), Vec2(x, noteY), board)) {
    x += heart->getContentSize().width + 4.0f;
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "增加1点。", noteColour, 24, Vec2(0.0f, 0.5f), Vec2(x, noteY), board);

  // The table sits 5 inside this panel at both ends: for a height of 960 the panel runs from 125
  // to 755 and the table from 130 to 750.
  NodeTool::addScale9Sprite("redTextBack.png", Rect::ZERO, Size(620, h - 330), Vec2(0.5f, 0.0f), Vec2(w / 2, 125), board);
  m_Table = social_ui::addTable(board, this, Size(kRowSize.width, h - 340), Vec2((w - kRowSize.width) / 2.0f, 130),
                                TableView::VerticalFillOrder::TOP_DOWN);
  if (m_Table == nullptr) return false;

  m_ApplyButton = social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "好友申请", NodeTool::kSystemFont, 24,
                                              kOutline, 3, Size(161, 55), Vec2(w / 2 - 200, 70), APPLY_TAG, this, handler);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "在线推荐", NodeTool::kSystemFont, 24, kOutline, 3,
                              Size(161, 55), Vec2(w / 2, 70), RECOMMEND_TAG, this, handler);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "添加好友", NodeTool::kSystemFont, 24, kOutline, 3,
                              Size(161, 55), Vec2(w / 2 + 200, 70), ADD_TAG, this, handler);
  // Shows the friends the store already holds, without waiting for the list that onEnter asks for.
  // It comes last because refresh passes over a label or table that is still null.
  refresh();
  return true;
}

void MyFirendUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResFriendsListMessage::_ID, [this](Message*) {
    if (m_IsShowing) refresh();
  }, uniqueKey("onGetFriendsList")));
  registerMsgHandle(MessageHandle(ResDelFriendMessage::_ID, [this](Message*) { if (m_IsShowing) refresh(); },
                                  uniqueKey("onDelFriend")));
  registerMsgHandle(MessageHandle(ResAddFriendMessage::_ID, [this](Message*) { if (m_IsShowing) refresh(); },
                                  uniqueKey("onAddFriend")));
  // Sent once the handlers above are registered, so the answer finds the one that redraws the
  // list.
  m_ListRequest.send(std::make_unique<ReqOpenFriendListMessage>(), AwaitedAnswer().answer(ResFriendsListMessage::_ID));
}

void MyFirendUI::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  PopUI::onExit();
}

void MyFirendUI::refresh() {
  // The ids are replaced first and the table reloaded last, because the row count and the rows are
  // read from m_FriendIds.
  m_FriendIds.clear();
  const std::vector<MyFriendBean*> friends = FriendsManager::getFriends();
  m_FriendIds.reserve(friends.size());
  for (const MyFriendBean* record : friends) m_FriendIds.push_back(record->playerId);
  // Counts the ids just copied, so the label agrees with the rows: 12 ids under a cap of 50 read
  // "12/50".
  if (m_Count != nullptr) m_Count->setString(countText(m_FriendIds.size(), PlayerManager::getAttribute(101)));
  social_ui::setRedDot(m_ApplyButton, FriendsManager::HasNewApply, Vec2(10, 10));
  if (m_Table != nullptr) m_Table->reloadData();
}

Size MyFirendUI::cellSizeForTable(TableView*) { return kRowSize; }

ssize_t MyFirendUI::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(m_FriendIds.size()); }

const MyFriendBean* MyFirendUI::friendAt(ssize_t position) const {
  // The range is checked before the cast to size_t, which would turn a negative position into a
  // huge index. The store is given both the place and the id, so a place now held by another
  // friend can be told apart.
  if (position < 0 || position >= static_cast<ssize_t>(m_FriendIds.size())) return nullptr;
  return FriendsManager::getFriendAt(static_cast<size_t>(position), m_FriendIds[static_cast<size_t>(position)]);
}

TableViewCell* MyFirendUI::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = NodeTool::clearedCell(table);
  // Turns the order around: of 3 friends, row 0 at the top shows position 2, the last in the
  // store, and row 2 shows position 0.
  const ssize_t position = NodeTool::lastFirstIndex(m_FriendIds.size(), idx);
  const MyFriendBean* record = friendAt(position);
  // A friend the store dropped since the snapshot leaves an empty row until the next refresh.
  if (record == nullptr) return cell;
  const float h = kRowSize.height;
  NodeTool::addSprite("friendBgBox.png", Vec2(0.5f, 0.5f), Vec2(kRowSize.width / 2, h / 2), cell);
  const std::string head = configText(PlayerManager::getTypeData(record->actorType), "headid") + ".png";
  // The tag holds the snapshot position, not the row number: position 3 gives 103, and onBtnTouch
  // takes the 100 off again to reach the same friend.
  ControlButton* button = social_ui::addHeadButton(
      cell, head, Vec2(75, h / 2), HEAD_TAG_BASE + static_cast<int>(position), this,
      [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  if (button != nullptr) {
    const Size& size = button->getContentSize();
    // The level plate is a child of the head button, its lower right corner on the button's, so it
    // is placed in the button's coordinates and moves with it.
    if (Sprite* plate = NodeTool::addSprite("imgLevelBoard.png", Vec2(1.0f, 0.0f), Vec2(size.width, 0), button)) {
      NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record->level), kWhite, 24, Vec2(0.5f, 0.5f),
                         Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2), plate);
    }
  }
  social_ui::addText(cell, NodeTool::kSystemFont, record->name, kWhite, 26, Vec2(0.0f, 0.5f), Vec2(150, h - 35));
  const Color4B figure(46, 9, 2, 255);
  const Color4B figureOutline(84, 22, 0, 255);
  if (Label* first = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record->value1), figure, 24,
                                        Vec2(0.0f, 0.5f), Vec2(200, 30), cell)) {
    first->enableOutline(figureOutline, 2);
  }
  if (Label* second = NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record->value2), figure, 24,
                                         Vec2(0.0f, 0.5f), Vec2(420, 30), cell)) {
    second->enableOutline(figureOutline, 2);
  }
  if (Sprite* plate = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(400, h - 35), cell)) {
    NodeTool::addSprite("fontvip" + std::to_string(record->vipLevel) + ".png", Vec2(0.5f, 0.5f),
                        Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2), plate);
  }
  // Any value but 0 counts as online. The word is anchored at its right edge, so it ends 30 short
  // of the row's edge whatever its width.
  const bool online = record->online != 0;
  NodeTool::addLabel(NodeTool::kSystemFont, online ? "在线" : "离线",
                     online ? Color4B(0, 150, 18, 255) : Color4B(95, 105, 96, 255), 24, Vec2(1.0f, 0.5f),
                     Vec2(kRowSize.width - 30, h - 35), cell);
  return cell;
}

std::function<void(bool)> MyFirendUI::refreshOnChange() {
  // The counted reference keeps this object alive for as long as the callback exists, even if this
  // popup is closed first. The parent check then skips the redraw once it has been taken off its
  // parent.
  platform::RefPtr<MyFirendUI> keep(this);
  return [keep](bool changed) {
    if (changed && keep->getParent() != nullptr) keep->refresh();
  };
}

void MyFirendUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  PopUI* opened = nullptr;
  switch (tag) {
    case CLOSE_TAG:
      closeLayer();
      return;
    case EXPAND_TAG:
      // Equal values already refuse: with both attributes at 5 the tip appears and no popup opens.
      if (PlayerManager::getAttribute(99) >= PlayerManager::getAttribute(100)) {
        MessageTip::Show("已达到好友扩充上限", MessageTip::NOTICE_COLOR, 1.0f);
        return;
      }
      opened = FriendPromptUI::create(1, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
      break;
    case APPLY_TAG:
      opened = FriendApplyUI::create();
      break;
    case RECOMMEND_TAG:
      opened = RecommendFriendUI::create();
      break;
    case ADD_TAG:
      opened = FriendPromptUI::create(2, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
      break;
    default: {
      // Any tag without a case of its own lands here. One below 100 gives a negative position, for
      // which friendAt returns null, so the press does nothing.
      const MyFriendBean* record = friendAt(tag - HEAD_TAG_BASE);
      if (record == nullptr) return;
      opened = FriendDetailsUI::create(record);
      break;
    }
  }
  if (opened == nullptr) return;
  opened->show();
  // Whichever popup was opened gets the same callback, so a change reported by any of them redraws
  // this list.
  opened->m_CloseCallback = refreshOnChange();
}
