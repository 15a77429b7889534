/*
 * Shows players who can be invited to a team and lets the user open a candidate's profile.
 * Entering the popup registers for the server's list and then asks for it; each answer replaces
 * the stored candidates and rebuilds the boxes. A candidate's index ties the parts together: it
 * gives the box its place and its tag, and a press turns the tag back into the index. Requests and
 * partners open in popups of their own.
 */
#include "social/TeamMatchingUI.h"

#include <algorithm>
#include <utility>

#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/TeamMessages.h"
#include "social/FriendBattleUI.h"
#include "social/RequestTeamUI.h"
#include "social/SocialWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"

using namespace platform;

TeamMatchingUI* TeamMatchingUI::create(PlayerInfo* player, int kind) {
  return platform::createWithInit<TeamMatchingUI>(player, kind);
}

Node* TeamMatchingUI::getBackground() { return social_ui::centredBoard("imgPopupBoard1.png"); }

Node* TeamMatchingUI::getTitle() { return Sprite::createWithSpriteFrameName("matchTitle.png"); }

// Three boxes to a row, 200 apart, with rows going down by 220. Index 0 is at (53, 580) and index
// 4, the middle of the second row, at (253, 360).
Vec2 TeamMatchingUI::boxPosition(int index) {
  return Vec2(static_cast<float>((index % 3) * 200 + 53), static_cast<float>(580 - (index / 3) * 220));
}

bool TeamMatchingUI::init(PlayerInfo* /*player*/, int kind) {
  m_Kind = kind;
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  const float w = m_Size.width;
  m_Board = addContentNode();
  if (m_Board == nullptr) return false;
  NodeTool::addScale9Sprite("imgMineBar1.png", Rect::ZERO, Size(630, 76), Vec2(0.5f, 0.5f), Vec2(w / 2, 840), m_Board);
  if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, "可邀请玩家", Color4B(65, 16, 8, 255), 30, Vec2::ZERO,
                                          Vec2(55, 830), m_Board)) {
    caption->enableOutline(Color4B(248, 201, 133, 255), 2);
  }
  NodeTool::addScale9Sprite("imgBg55.png", Rect::ZERO, Size(610, 720), Vec2(0.5f, 0.5f), Vec2(w / 2, 470), m_Board);
  // Same picture, size and place as the panel before it, but added later so that it lies on top.
  // onCandidates shows it for an empty list and hides it otherwise.
  m_EmptyPanel = NodeTool::addScale9Sprite("imgBg55.png", Rect::ZERO, Size(610, 720), Vec2(0.5f, 0.5f), Vec2(w / 2, 470), m_Board);
  if (m_EmptyPanel != nullptr) {
    NodeTool::addLabel(NodeTool::kTitleFont, "没有符合条件的玩家", Color4B(224, 205, 178, 255), 30, Vec2(0.5f, 0.0f),
                       Vec2(305, 360 + 70), m_EmptyPanel);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B outline(23, 57, 125, 255);
  social_ui::addCaptionButton(m_Board, "btnBackgroundBlue.png", "求组信息", NodeTool::kSystemFont, 28, outline, 3,
                              Size(160, 59), Vec2(w / 2 - 200, 65), REQUESTS_TAG, this, handler);
  social_ui::addCaptionButton(m_Board, "btnBackgroundBlue.png", "查看上阵", NodeTool::kSystemFont, 28, outline, 3,
                              Size(160, 59), Vec2(w / 2, 65), PARTNERS_TAG, this, handler);
  social_ui::addCaptionButton(m_Board, "btnBackgroundBlue.png", "重新筛选", NodeTool::kSystemFont, 28, outline, 3,
                              Size(160, 59), Vec2(w / 2 + 200, 65), AGAIN_TAG, this, handler);
  return true;
}

void TeamMatchingUI::onEnter() {
  PopUI::onEnter();
  // The handler is registered before the request goes out, so that the answer cannot arrive with
  // nobody listening.
  registerMsgHandle(MessageHandle(ResMatchingPlayerMessage::_ID, [this](Message* m) { onCandidates(m); },
                                  uniqueKey("reqOtherPlayer1")));
  ask();
}

// The request carries no data from here, so entering the popup and pressing the filter button ask
// for exactly the same thing.
void TeamMatchingUI::ask() {
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqMatchingPlayerMessage>());
}

// A message of another type leaves the present list alone. A proper answer replaces it whole, even
// when the new list is empty.
void TeamMatchingUI::onCandidates(Message* message) {
  auto* list = dynamic_cast<ResMatchingPlayerMessage*>(message);
  if (list == nullptr) return;
  m_Candidates.clear();
  for (const auto& player : list->players) {
    // Cloning lets the candidates outlive the message. Null entries are left out, which is why
    // getOnePlayBox can use a record without checking it.
    if (player != nullptr) m_Candidates.push_back(player->clone());
  }
  if (m_EmptyPanel != nullptr) m_EmptyPanel->setVisible(m_Candidates.empty());
  refreshData();
}

void TeamMatchingUI::refreshData() {
  if (m_Board == nullptr) return;
  // Clears every possible box tag, not just as many as will be shown, since the former list may
  // have been longer: after five candidates and then two, the last three boxes must go as well.
  for (int i = 0; i < MAX_BOXES; ++i) m_Board->removeChildByTag(BOX_TAG_BASE + i);
  // Candidates beyond MAX_BOXES stay in the list but get no box.
  const int shown = std::min(static_cast<int>(m_Candidates.size()), MAX_BOXES);
  for (int i = 0; i < shown; ++i) {
    Node* box = getOnePlayBox(i);
    if (box == nullptr) continue;
    // The box has the same tag as the head button inside it. The box's tag serves the removal
    // above, the button's tag serves onBtnTouch.
    box->setTag(BOX_TAG_BASE + i);
    box->setPosition(boxPosition(i));
    m_Board->addChild(box);
  }
}

Node* TeamMatchingUI::getOnePlayBox(int index) {
  // An index outside the current list gives no box, and refreshData then skips that place.
  if (index < 0 || index >= static_cast<int>(m_Candidates.size())) return nullptr;
  const TeamPlayer* player = m_Candidates[static_cast<size_t>(index)].get();
  // Built without a parent at position zero; refreshData places it and adds it to the board.
  Node* box = NodeTool::addNode(Size(185, 200), Vec2::ZERO, Vec2::ZERO, nullptr);
  NodeTool::addScale9Sprite("imgBg45.png", Rect::ZERO, Size(185, 200), Vec2::ZERO, Vec2::ZERO, box);
  NodeTool::addLabel(NodeTool::kSystemFont, "战斗力：" + std::to_string(player->fightPower), Color4B(28, 21, 223, 255), 24,
                     Vec2(0.5f, 0.5f), Vec2(92, 20), box);
  social_ui::addText(box, NodeTool::kSystemFont, player->name, Color4B(126, 71, 52, 255), 24, Vec2(0.5f, 0.5f), Vec2(92, 165));
  ControlButton* head = createControlButton("imgTeamHeadBox.png", nullptr, nullptr, this,
                                            [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                            Size(116, 115), true, BOX_TAG_BASE + index, 1.0f, 1.0f);
  if (head != nullptr) {
    head->setPosition(Vec2(92, 100));
    box->addChild(head);
    const Size& size = head->getContentSize();
    if (Sprite* picture = NodeTool::addSprite(std::to_string(player->headId) + ".png", Vec2(0.5f, 0.5f),
                                              Vec2(size.width / 2, size.height / 2), head)) {
      picture->setScale(0.9f);
    }
  }
  // The level text is a child of the plate and centred on it, so without the plate picture there
  // is no level text either.
  if (Sprite* plate = NodeTool::addSprite("imgTeamLvBg.png", Vec2(0.5f, 0.5f), Vec2(120, 55), box)) {
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(player->level) + "级", Color4B(255, 255, 255, 255), 20,
                       Vec2(0.5f, 0.5f), Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2), plate);
  }
  return box;
}

void TeamMatchingUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag == REQUESTS_TAG) {
    if (RequestTeamUI* requests = RequestTeamUI::create()) requests->show();
  } else if (tag == AGAIN_TAG) {
    ask();
  } else if (tag == PARTNERS_TAG) {
    FriendBattleUI* partners = FriendBattleUI::create();
    if (partners == nullptr) return;
    partners->show();
    // The counted reference keeps the button alive until the callback runs, even if this popup has
    // closed by then. It is null when the sender is no ControlButton, hence the check inside.
    platform::RefPtr<ControlButton> button(dynamic_cast<ControlButton*>(sender));
    // The pause on the button begins when the partners popup closes, not when it opens.
    partners->m_CloseCallback = [button](bool) {
      if (button == nullptr) return;
      social_ui::disableFor(button.get(), PARTNERS_REENABLE_SECONDS);
    };
  } else if (tag >= BOX_TAG_BASE) {
    // The tag's distance from the base is the candidate's index, so BOX_TAG_BASE + 2 means the
    // third one. The check against the current size must come before the list is read.
    const int index = tag - BOX_TAG_BASE;
    if (index >= static_cast<int>(m_Candidates.size())) return;
    // Only the player id is taken from the candidate; the profile's contents are asked of the
    // server.
    social_ui::requestProfile(m_Candidates[static_cast<size_t>(index)]->playerId);
  }
}
