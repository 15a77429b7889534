/*
 * Shows one friend's details with four actions: hire, rebate, gift and delete. It works on its own
 * copy of the friend record, taken in init and used by the header, the level check and the
 * prompts. The action buttons are built from the kActions table and share onBtnTouch with the head
 * button. An action opens a FriendPromptUI in the mode that belongs to it, and the popup closes
 * itself after a prompt just when the friend has been deleted.
 */
#include "social/FriendDetailsUI.h"

#include <utility>

#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/FriendMessages.h"
#include "protocol/PlayerMessages.h"
#include "social/FriendPromptUI.h"
#include "social/model/FriendsManager.h"
#include "social/SocialWidgets.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kDark(46, 9, 2, 255);
const Color4B kOutline(23, 57, 125, 255);

// One action row. The hearts and the amounts in the description are only drawn; a press in this
// popup does not compare them with the friend's record.
struct FriendAction {
  const char* caption;
  int hearts;
  const char* description;
  int tag;
};

// The order here is the order on screen, from the top down. A new entry also needs its tag handled
// in onBtnTouch.
const FriendAction kActions[] = {
    {"雇 佣", 1, "同帮派成员可以直接雇佣", FriendDetailsUI::HIRE_TAG},
    {"互 惠", 5, "好友会获得你的充值的5%返利元宝", FriendDetailsUI::REBATE_TAG},
    {"赠 礼", 7, "花费29999银两，好友获得一颗一级宝石", FriendDetailsUI::GIFT_TAG},
    {"删 除", 0, "已经不能很好的玩耍了，朋友再见", FriendDetailsUI::DELETE_TAG},
};

}  // namespace

FriendDetailsUI::FriendDetailsUI() = default;
FriendDetailsUI::~FriendDetailsUI() = default;

FriendDetailsUI* FriendDetailsUI::create(const MyFriendBean* record) {
  // Must be checked here, because init clones the record without a test.
  if (record == nullptr) return nullptr;
  return platform::createWithInit<FriendDetailsUI>(record);
}

Node* FriendDetailsUI::getBackground() { return social_ui::centredBoard("imgPopupBoard1.png"); }

Node* FriendDetailsUI::getTitle() { return Sprite::createWithSpriteFrameName("firendDetails.png"); }

bool FriendDetailsUI::init(const MyFriendBean* record) {
  // The copy keeps the popup independent of the store's record, which can be deleted while it is
  // open. It also means the level and name shown are those from the moment of opening.
  m_Friend = record->clone();
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  Node* board = addContentNode();
  if (board == nullptr) return false;
  buildHeader(board);
  buildActions(board);
  return true;
}

void FriendDetailsUI::buildHeader(Node* board) {
  const float w = m_Size.width;
  Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect::ZERO, Size(620, 152), Vec2(0.5f, 1.0f),
                                                  Vec2(w / 2, m_Size.height - 80), board);
  if (frame == nullptr) return;
  Sprite* row = NodeTool::addSprite("friendBgBox.png", Vec2(0.5f, 0.5f), Vec2(310, 76), frame);
  // Without the row picture the contents go straight onto the frame. Heights are taken from
  // whichever holder is used, so the layout follows it.
  Node* holder = row != nullptr ? static_cast<Node*>(row) : static_cast<Node*>(frame);
  const float h = holder->getContentSize().height;
  const MyFriendBean* record = m_Friend.get();
  const std::string head = configText(PlayerManager::getTypeData(record->actorType), "headid") + ".png";
  ControlButton* button = social_ui::addHeadButton(holder, head, Vec2(75, h / 2), HEAD_TAG, this,
                                                   [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  if (button != nullptr) {
    const Size& size = button->getContentSize();
    if (Sprite* plate = NodeTool::addSprite("imgLevelBoard.png", Vec2(1.0f, 0.0f), Vec2(size.width, 0), button)) {
      NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record->level), kWhite, 24, Vec2(0.5f, 0.5f),
                         Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2), plate);
    }
  }
  social_ui::addText(holder, NodeTool::kSystemFont, record->name, kWhite, 26, Vec2(0.0f, 0.5f), Vec2(150, h - 35));
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record->value1), kDark, 24, Vec2(0.0f, 0.5f), Vec2(200, 30), holder);
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(record->value2), kDark, 24, Vec2(0.0f, 0.5f), Vec2(420, 30), holder);
  if (Sprite* plate = NodeTool::addSprite("fontvipback.png", Vec2(0.5f, 0.5f), Vec2(400, h - 35), holder)) {
    NodeTool::addSprite("fontvip" + std::to_string(record->vipLevel) + ".png", Vec2(0.5f, 0.5f),
                        Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2), plate);
  }
}

void FriendDetailsUI::buildActions(Node* board) {
  const float w = m_Size.width;
  Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg31.png", Rect::ZERO, Size(620, 640), Vec2(0.5f, 1.0f),
                                                  Vec2(w / 2, m_Size.height - 250), board);
  if (frame == nullptr) return;
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  // Rows start at 630, 473, 316 and 159, each 140 tall, so the last one ends 19 above the frame's
  // bottom. A fifth would start at 2 and hang out of the frame.
  float top = 640.0f - 10.0f;
  for (const FriendAction& action : kActions) {
    Scale9Sprite* box = NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, Size(600, 140), Vec2(0.5f, 1.0f),
                                                  Vec2(310, top), frame);
    // Moved on before the null check, so a box that could not be made leaves its gap and the later
    // rows keep their places.
    top -= 157.0f;
    if (box == nullptr) continue;
    social_ui::addCaptionButton(box, "btnBackgroundBlue.png", action.caption, NodeTool::kSystemFont, 30, kOutline, 3,
                                Size(124, 76), Vec2(85, 70), action.tag, this, handler);
    // Runs along the condition line: each piece moves x on by its own width and a gap. A piece
    // that is missing takes no room, and the next one moves left.
    float x = 175.0f;
    if (Label* condition = NodeTool::addLabel(NodeTool::kSystemFont, "条件", kDark, 30, Vec2(0.0f, 0.5f), Vec2(x, 100), box)) {
      x += condition->getContentSize().width + 10.0f;
    }
    if (Sprite* heart = NodeTool::addSprite("friendXin.png", Vec2(0.0f, 0.5f), Vec2(x, 100), box)) {
      x += heart->getContentSize().width + 6.0f;
    }
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(action.hearts), kDark, 24, Vec2(0.0f, 0.5f), Vec2(x, 100), box);
    Label* description = NodeTool::addLabel(NodeTool::kSystemFont, action.description, kDark, 24, Vec2(0.0f, 1.0f),
                                             Vec2(175, 75), box);
    // A description too long for one line wraps inside its box.
    if (description != nullptr && description->getContentSize().width >= 340.0f) description->setDimensions(350, 70);
  }
}

void FriendDetailsUI::onEnter() {
  PopUI::onEnter();
  // Receives the reply to the profile request that a press on the head sends.
  registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, [this](Message* m) {
    social_ui::openProfileLater(this, m_IsShowing, dynamic_cast<ResOtherPlayerMessage*>(m));
  }, uniqueKey("frienddetailui")));
}

// The modes used here are 3 for hire, 4 for rebate, 5 for gift and 6 for delete. Just the last
// gets a close callback, since the others leave the friend in place.
void FriendDetailsUI::openPrompt(int mode) {
  FriendPromptUI* prompt = FriendPromptUI::create(mode, m_Friend.get(), nullptr, nullptr, 0, 0, 0, 0, 0);
  if (prompt == nullptr) return;
  prompt->show();
  if (mode != 6) return;
  platform::RefPtr<FriendDetailsUI> keep(this);
  const int64_t playerId = m_Friend->playerId;
  // Closes the popup if the prompt reports a change, the store no longer has the friend and the
  // popup is still on screen. The id is captured by value, so the lookup does not depend on the
  // record.
  prompt->m_CloseCallback = [keep, playerId](bool changed) {
    if (!changed || FriendsManager::getFriend(playerId) != nullptr || keep->getParent() == nullptr) return;
    keep->m_ClosedByAction = true;
    keep->closeLayer();
  };
}

void FriendDetailsUI::onBtnTouch(Ref* sender, Control::EventType) {
  switch (social_ui::pressedTag(sender)) {
    case CLOSE_TAG:
      closeLayer();
      break;
    case HIRE_TAG:
      // Tested against the copied level before any prompt opens. The message spells out its
      // number, so a change to LOWEST_HIRE_LEVEL needs the text changed too.
      if (m_Friend->level < LOWEST_HIRE_LEVEL) {
        MessageTip::Show("雇佣对象必须大于等于11级", MessageTip::NOTICE_COLOR, 1.0f);
      } else {
        openPrompt(3);
      }
      break;
    case REBATE_TAG: openPrompt(4); break;
    case GIFT_TAG: openPrompt(5); break;
    case DELETE_TAG: openPrompt(6); break;
    case HEAD_TAG: social_ui::requestProfile(m_Friend->playerId); break;
    default: break;
  }
}
