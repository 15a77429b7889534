/*
 * Fills one popup with one of two layouts, picked by the mode given to create. In board mode it
 * draws up to three member rows from the team store and a button that opens the text input; in
 * rules mode it lays out fixed headings and paragraphs. init stores the mode first, then runs the
 * base set-up and hands the content node to the matching builder. m_Panel points at the background
 * panel of whichever builder ran and stays null if that panel could not be made.
 */
#include "social/TeamNoticeUI.h"

#include <utility>

#include "character/model/PlayerManager.h"
#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/ChatMessages.h"
#include "protocol/TeamMessages.h"
#include "social/SocialWidgets.h"
#include "social/model/TeamManager.h"
#include "uikit/NodeTool.h"
#include "uikit/TextInputUI.h"

using namespace platform;

namespace {

const Color4B kBrown(100, 39, 10, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRule(255, 206, 187, 255);

}  // namespace

TeamNoticeUI* TeamNoticeUI::create(int mode) { return platform::createWithInit<TeamNoticeUI>(mode); }

Size TeamNoticeUI::getSize() { return m_Mode == RULES ? Size(658, 718) : Size(658, 838); }

Node* TeamNoticeUI::getBackground() { return social_ui::centredBoard("imgPopupBoard1.png"); }

Node* TeamNoticeUI::getTitle() {
  return Sprite::createWithSpriteFrameName(m_Mode == RULES ? "rulesTitle.png" : "messageTitle.png");
}

bool TeamNoticeUI::init(int mode) {
  // Any value other than RULES becomes BOARD, so 0 or 7 opens the board. The mode is stored before
  // PopUI::init because the getSize and getTitle overrides depend on it.
  m_Mode = mode == RULES ? RULES : BOARD;
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  Node* board = addContentNode();
  if (board == nullptr) return false;
  if (m_Mode == BOARD) {
    buildBoard(board);
  } else {
    buildRules(board);
  }
  return true;
}

void TeamNoticeUI::buildBoard(Node* board) {
  const float w = m_Size.width;
  // A direct child of the popup: the text input finds it by name there.
  m_Panel = NodeTool::addScale9Sprite("imgBg55.png", Rect(30, 30, 1, 1), Size(580, 603), Vec2(0.5f, 0.5f),
                                      Vec2(w / 2, 430), nullptr);
  if (m_Panel != nullptr) {
    addChild(m_Panel, true);
    m_Panel->setName(PANEL_NAME);
    const Size& size = m_Panel->getContentSize();
    // Row centres counted from the panel's bottom. In a panel 603 high they are 485.5, 301.5 and
    // 117.5; rows 172 high placed 184 apart leave gaps of 12.
    const float ys[] = {size.height / 2 + 184, size.height / 2, size.height / 2 - 184};
    const std::vector<TeamPlayer*> members = TeamManager::getPlayers(nullptr);
    // Stops at three rows or at the end of a shorter list. A member without a row leaves its place
    // empty, the rows below do not move up.
    for (size_t i = 0; i < 3 && i < members.size(); ++i) {
      Node* row = getOneRule(members[i]);
      if (row == nullptr) continue;
      row->setPosition(Vec2(size.width / 2, ys[i]));
      m_Panel->addChild(row);
    }
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "留言字数不得超过30个字符！", Color4B(110, 20, 10, 255), 22, Vec2(0.0f, 0.5f),
                     Vec2(40, 70), board);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "更新留言", NodeTool::kSystemFont, 32,
                              Color4B(23, 57, 125, 255), 3, Size(190, 70), Vec2(w - 135, 70), UPDATE_TAG, this,
                              [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
}

// The row is returned without a parent; the caller places and adds it. A null member gives null.
Node* TeamNoticeUI::getOneRule(const TeamPlayer* member) {
  if (member == nullptr) return nullptr;
  const Size size(532, 172);
  Node* row = NodeTool::addNode(size, Vec2(0.5f, 0.5f), Vec2::ZERO, nullptr);
  NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), size, Vec2::ZERO, Vec2::ZERO, row);
  NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(80, 90), row);
  NodeTool::addSprite(std::to_string(member->headId) + ".png", Vec2(0.5f, 0.5f), Vec2(80, 90), row);
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const bool own = player != nullptr && member->playerId == player->playerId;
  // The player's own level comes from the current player record, the other members' levels from
  // the team store.
  const int level = own ? player->level : member->level;
  social_ui::addText(row, NodeTool::kSystemFont, std::to_string(level) + "级 " + member->name, kBrown, 26, Vec2::ZERO,
                     Vec2(147, 124));
  Label* lead = NodeTool::addLabel(NodeTool::kSystemFont, "留言：", Color4B(198, 37, 34, 255), 26, Vec2(0.0f, 1.0f),
                                   Vec2(147, 120), row);
  // The message starts right after the measured caption: a caption 78 wide puts it at 225. Without
  // a caption it starts at 147.
  const float x = 147.0f + (lead != nullptr ? lead->getContentSize().width : 0.0f);
  Label* message = social_ui::addText(row, NodeTool::kSystemFont, member->boardMessage, kBrown, 26, Vec2(0.0f, 1.0f),
                                      Vec2(x, 120));
  if (message != nullptr) message->setDimensions(290, 120);
  if (own) {
    // OWN_MESSAGE_TAG has the same value as UPDATE_TAG, 50. The label hangs under this row and the
    // button under the board, so a search among one parent's children meets just one of them.
    row->setTag(OWN_ROW_TAG);
    if (message != nullptr) message->setTag(OWN_MESSAGE_TAG);
  }
  return row;
}

void TeamNoticeUI::buildRules(Node* board) {
  Scale9Sprite* panel = NodeTool::addScale9Sprite("imgBg31.png", Rect(21, 24, 1, 1), Size(560, 530), Vec2(0.5f, 0.5f),
                                                  Vec2(m_Size.width / 2, 330), board);
  if (panel == nullptr) return;
  m_Panel = panel;
  struct Line {
    const char* text;
    bool heading;
    float y;
    float boxHeight;
  };
  // Heights count from the panel's bottom. Headings stand on their y, bodies hang down from
  // theirs: the first body runs from 450 down to 330 and so clears the heading at 303. A longer
  // text needs a larger boxHeight and lower values for the lines after it.
  const Line lines[] = {
      {"组队挂机规则：", true, 470, 0},
      {"1.随着队伍成员的增多，出战的怪物也会相应的增多。\n2.怪物数量越多，战斗所获得的经验和金钱奖励也越多。", false, 450, 120},
      {"队伍等级规则：", true, 303, 0},
      {"1.队伍等级每24小时升一级，最高队伍等级为5级。\n"
       "2.组队挂机会掉落残章，且队伍等级越高，残章掉率越大，所在副本与所通关的最远副本等级差越大，掉率越低。",
       false, 283, 150},
      {"队员收益规则:", true, 109, 0},
      {"1.队伍中战力最高成员额外获得经验和金钱奖励，残章掉率也会相应较高。", false, 90, 65},
  };
  for (const Line& line : lines) {
    if (line.heading) {
      NodeTool::addLabel(NodeTool::kSystemFont, line.text, kWhite, 26, Vec2::ZERO, Vec2(30, line.y), panel);
    } else if (Label* body = NodeTool::addLabel(NodeTool::kSystemFont, line.text, kRule, 20, Vec2(0.0f, 1.0f),
                                                Vec2(70, line.y), panel)) {
      body->setDimensions(450, line.boxHeight);
    }
  }
}

void TeamNoticeUI::onEnter() {
  PopUI::onEnter();
  // TeamScene sets attribute 67 to 1 before it creates the board, so a board opened from there
  // passes this test and the request goes out.
  if (PlayerManager::getAttribute(67) != 0) {
    auto request = std::make_unique<ReqTongYongMessage>();
    request->value = 1;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
  }
}

void TeamNoticeUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG) {
    closeLayer();
  } else if (tag == UPDATE_TAG) {
    if (TextInputUI* input = TextInputUI::create(TextInputUI::MODE_TEAM_MESSAGE, nullptr)) input->show();
  }
}
