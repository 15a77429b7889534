/*
 * Draws the team scene from what TeamManager and PlayerManager hold. init builds the lasting parts
 * once: background, matching panel, four buttons and bottom bar. refreshData then switches between
 * the matching panel and a team panel that it builds anew, and it runs again after team messages,
 * after leaving and after popups that report a change. A timer calls tickDown each second to count
 * m_Countdown down, while refreshData and the refresh-time message set it afresh from the store.
 * The message handlers and the timer are tied to string keys, which onExit uses to take them off.
 */
#include "social/TeamScene.h"

#include <cstdio>
#include <utility>

#include "character/model/PlayerManager.h"
#include "character/model/TitleManager.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/PlayerMessages.h"
#include "protocol/TeamMessages.h"
#include "social/FriendBattleUI.h"
#include "social/RequestTeamUI.h"
#include "social/SocialWidgets.h"
#include "social/model/TeamManager.h"
#include "social/TeamMatchingUI.h"
#include "social/TeamNoticeUI.h"
#include "uikit/NodeTool.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/WaitProgress.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images29.plist";
const char* const kTexture = "Images/Images29.pvr.ccz";
// The scene's own keys: an empty key would also take other screens' entries off.
const char* const kProfileKey = "reqOtherPlayer";
// Each key is used twice, to register a handler in onEnterAfterChildren and to remove it in
// onExit, so the two places must name the same constants.
const char* const kTeamInfoKey = "TeamScene.teamInfo";
const char* const kRefreshTimeKey = "TeamScene.refreshTime";
const Color4B kBrown(100, 39, 10, 255);
const Color4B kOutline(23, 57, 125, 255);

// Gives 0 when there is no current player; callers have to tell that apart from a real id.
int64_t ownId() {
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  return player != nullptr ? player->playerId : 0;
}

}  // namespace

TeamScene* TeamScene::create() { return platform::createWithInit<TeamScene>(); }

// Negative input counts as 0. 3725 seconds give 01:02:05; hours are not wrapped at a day, so 90061
// seconds give 25:01:01.
std::string TeamScene::countdownText(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[64];
  std::snprintf(text, sizeof text, "（升级倒计时 %02d:%02d:%02d）", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Only the upper end is limited: 7 gives 5, while 3 and 0 come back as they are.
int TeamScene::shownTeamLevel(int day) { return day > 5 ? 5 : day; }

const TeamPlayer* TeamScene::strongest(const std::vector<TeamPlayer*>& members) {
  const TeamPlayer* best = nullptr;
  int32_t power = 0;
  for (const TeamPlayer* member : members) {
    // The strict comparison keeps the earlier of two equals: powers 300, 500, 500 pick the second
    // member. Starting from 0, a team whose powers are all 0 gives null.
    if (member != nullptr && member->fightPower > power) {
      best = member;
      power = member->fightPower;
    }
  }
  return best;
}

bool TeamScene::init() {
  // The sheet is loaded before any node is made, because the sprites below are looked up by frame
  // name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  if (!SceneBase::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  // Offsets are written for a screen 1280 high. At a height of 960 the scale is 0.75, so the
  // banner's offset of 80 becomes 60 and its centre lies at 540.
  const float scale = height / 1280.0f;
  float backgroundHeight = 0.0f;
  if (Sprite* background = NodeTool::addSprite("imgTeamBg.png", Vec2(0.5f, 1.0f), Vec2(width / 2, height), this)) {
    background->setScale(scale);
    backgroundHeight = background->getContentSize().height;
  }
  NodeTool::addScale9Sprite("friendBg01.png", Rect::ZERO, Size(width, height - backgroundHeight - SceneBottomBar::HEIGHT),
                            Vec2(0.5f, 0.0f), Vec2(width / 2, SceneBottomBar::HEIGHT), this);

  auto handler = [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); };
  // The banner and the matching button share this node so that refreshData can show or hide both
  // with one call.
  m_MatchingPanel = NodeTool::addNode(Size(width, height), Vec2::ZERO, Vec2::ZERO, this);
  const float bannerY = height / 2 + 80.0f * scale;
  if (Sprite* banner = NodeTool::addSprite("imgTeamRiversOrder.png", Vec2(0.5f, 0.5f), Vec2(width / 2, bannerY), m_MatchingPanel)) {
    banner->setScale(scale);
  }
  social_ui::addCaptionButton(m_MatchingPanel, "btnBackgroundBlue.png", "开始匹配", NodeTool::kTitleFont, 32, kOutline, 3,
                              Size(189, 70), Vec2(width / 2, bannerY - 230.0f * scale), MATCH_TAG, this, handler);

  const float y = SceneBottomBar::HEIGHT + 50.0f * scale;
  // The table must have as many entries as m_Buttons, since the loop below indexes both. Its order
  // is not the order on screen: at a width of 720 the x values are 110, 445, 610 and 275.
  const struct {
    int tag;
    const char* caption;
    float x;
  } buttons[] = {{PARTNERS_TAG, "查看上阵", 110.0f},
                 {BOARD_TAG, "留言板", width / 2 + 85.0f},
                 {RULES_TAG, "组队规则", width - 110.0f},
                 {REQUESTS_TAG, "求组信息", width / 2 - 85.0f}};
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    m_Buttons[i] = social_ui::addCaptionButton(this, "btnBackgroundBlue.png", buttons[i].caption, NodeTool::kSystemFont, 24,
                                               kOutline, 3, Size(161, 55), Vec2(buttons[i].x, y), buttons[i].tag, this,
                                               handler);
  }
  if (SceneBottomBar* bar = SceneBottomBar::create(6)) addChild(bar, SceneBottomBar::Z_ORDER);
  refreshData();
  // Without a team there is nothing to count; onTeamInfo starts the timer if a team turns up
  // later.
  if (TeamManager::getTeamID() != 0) startCountdown();
  return true;
}

ControlButton* TeamScene::getButton(int tag) const {
  for (ControlButton* button : m_Buttons) {
    if (button != nullptr && button->getTag() == tag) return button;
  }
  return nullptr;
}

Node* TeamScene::getTeamPanel() const { return m_TeamPanel; }

void TeamScene::startCountdown() {
  // onTeamInfo calls this for every team message, so the timer may already be running. The shared
  // key is what lets tickDown and onExit stop it.
  schedule([this](float dt) { tickDown(dt); }, 1.0f, TICK_KEY);
}

void TeamScene::onEnterAfterChildren() {
  SceneBase::onEnterAfterChildren();
  // The handlers are registered before the request at the end is sent, so the answer finds them in
  // place.
  registerMsgHandle(MessageHandle(ResOtherPlayerMessage::_ID, [this](Message* m) {
    auto* profile = dynamic_cast<ResOtherPlayerMessage*>(m);
    if (profile != nullptr && isSceneRunning()) platform::log("code = %d", static_cast<int>(ResOtherPlayerMessage::_ID));
    social_ui::openProfileLater(this, isSceneRunning(), profile);
  }, kProfileKey));
  registerMsgHandle(MessageHandle(ResTeamInfoMessage::_ID, [this](Message*) { onTeamInfo(); }, kTeamInfoKey));
  registerMsgHandle(MessageHandle(ResRefrensTimeMessage::_ID, [this](Message*) {
    // Only the number changes here; the label follows at the next tick.
    if (isSceneRunning()) m_Countdown = TeamManager::getNextLevelTime();
  }, kRefreshTimeKey));
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqOpenTeamMessage>());
}

void TeamScene::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  // The handlers capture this scene, so they must go before it does; otherwise a later message
  // would call into a destroyed object.
  for (const char* key : {kProfileKey, kTeamInfoKey, kRefreshTimeKey}) removeMsgHandle(key);
  unschedule(TICK_KEY);
  SceneBase::onExit();
}

void TeamScene::onTeamInfo() {
  if (!isSceneRunning()) return;
  if (TeamManager::getTeamID() != 0) {
    // Being in a team makes the matching popup pointless, so it is closed before the scene is
    // redrawn. With no team the timer is left alone here, because tickDown stops itself.
    if (TeamMatchingUI* matching = PopUI::getPopUI<TeamMatchingUI*>()) matching->closeLayer();
    startCountdown();
  }
  refreshData();
}

void TeamScene::refreshData() {
  // The list and the labels live inside the old panel, so their pointers are cleared along with
  // it. tickDown and updataTeamInfo test for null and would otherwise write to removed nodes.
  if (m_TeamPanel != nullptr) {
    m_TeamPanel->removeFromParent();
    m_TeamPanel = nullptr;
    m_MemberList = nullptr;
    m_LevelLine = nullptr;
    m_CountdownLabel = nullptr;
    m_StrongestLine = nullptr;
  }
  // 0 marks a slot without a member, and onMemberButton refuses to kick for it. Clearing first
  // keeps ids of a former team from staying behind.
  m_SlotIds.fill(0);
  const bool inTeam = TeamManager::getTeamID() != 0;
  for (ControlButton* button : m_Buttons) {
    if (button != nullptr) button->setVisible(inTeam);
  }
  if (m_MatchingPanel != nullptr) m_MatchingPanel->setVisible(!inTeam);
  if (inTeam) {
    const float width = static_cast<float>(GlobalData::ScreenWidth);
    const float height = static_cast<float>(GlobalData::ScreenHeight);
    const float scale = height / 1280.0f;
    m_Countdown = TeamManager::getNextLevelTime();
    m_TeamPanel = NodeTool::addNode(Size(width, height), Vec2::ZERO, Vec2::ZERO, this);
    m_TeamPanel->setName(PANEL_NAME);
    const std::vector<TeamPlayer*> members = TeamManager::getPlayers(nullptr);

    Node* top = NodeTool::addNode(Size(720, 170), Vec2(0.5f, 1.0f), Vec2(width / 2, height - 394), m_TeamPanel);
    top->setName("spTop");
    NodeTool::addFourFlower("equipBgBox.png", Rect::ZERO, 170, 0, 0, 720, top, Color3B::WHITE);
    const PlayerInfo* player = PlayerManager::getCurrentPlayer();
    if (NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(95, 85), top) != nullptr) {
      // The picture name is the player's value plus 18000: a value of 3 gives 18003.png, and no
      // player gives 18000.png.
      const int look = player != nullptr ? player->values[5] : 0;
      NodeTool::addSprite(std::to_string(look + 18000) + ".png", Vec2(0.5f, 0.5f), Vec2(95, 85), top);
    }
    m_LevelLine = NodeTool::addLabel(NodeTool::kSystemFont, "当前队伍等级", kBrown, 24, Vec2::ZERO, Vec2(185, 95), top);
    if (m_LevelLine != nullptr) m_LevelLine->setName("labTxt01");
    // Starts empty and on the same spot as the level line. The next tick fills it and moves it
    // behind that line's text.
    m_CountdownLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(0, 3, 136, 255), 24, Vec2::ZERO, Vec2(185, 95), top);
    if (m_CountdownLabel != nullptr) m_CountdownLabel->setName("daojishi");
    m_StrongestLine = NodeTool::addLabel(NodeTool::kSystemFont, "", kBrown, 24, Vec2::ZERO, Vec2(185, 65), top);
    if (m_StrongestLine != nullptr) m_StrongestLine->setName("labTxt03");

    // The header hangs from height - 394 and is 170 high, so it ends at height - 564; the list
    // starts 20 below it.
    const float listTop = height - 584.0f;
    const float listHeight = listTop - SceneBottomBar::HEIGHT - 80.0f;
    Scale9Sprite* list = NodeTool::addScale9Sprite("imgBg55.png", Rect::ZERO, Size(680, listHeight), Vec2(0.5f, 1.0f),
                                                   Vec2(width / 2, listTop), m_TeamPanel);
    if (list != nullptr) {
      m_MemberList = ScrollView::create(Size(680, listHeight - 10));
      m_MemberList->setDirection(ScrollView::Direction::VERTICAL);
      m_MemberList->setInnerContainerSize(Size(680, 460));
      m_MemberList->setPosition(Vec2(0, 5));
      list->addChild(m_MemberList);
      bool captainSeen = false;
      for (int i = 0; i < SLOTS; ++i) {
        // A short member list yields null for the remaining slots, which getTeamMember turns into
        // empty rows. Members past the third are not shown.
        const TeamPlayer* member = i < static_cast<int>(members.size()) ? members[static_cast<size_t>(i)] : nullptr;
        // captainSeen lets at most one row count as the captain's, even if two records carry the
        // captain's id.
        const bool captain = member != nullptr && member->playerId != 0 && !captainSeen &&
                             member->playerId == TeamManager::getCaptainID();
        captainSeen = captainSeen || captain;
        if (member != nullptr) m_SlotIds[static_cast<size_t>(i)] = member->playerId;
        Node* row = getTeamMember(member, captain, i);
        if (row == nullptr) continue;
        // On a screen 1280 high the row centres are 365, 210 and 55. The step of 155 leaves 10
        // between rows 145 high.
        row->setPosition(Vec2(340, 460 - scale * 95 - 155.0f * static_cast<float>(i)));
        m_MemberList->addChild(row);
      }
    }
    // Must come after the labels are made, because it writes into them.
    updataTeamInfo();
  }
  // Runs with or without a team. openPopup sets attribute 67 to 1, so refreshes after that ask for
  // no dot.
  social_ui::setRedDot(getButton(BOARD_TAG), PlayerManager::getAttribute(67) == 0, Vec2(10, 15));
}

// Builds one row without a parent for the caller to place. A null member or an id of 0 is an empty
// slot, and index is the slot number that the kick and leave buttons pass on to onMemberButton.
Node* TeamScene::getTeamMember(const TeamPlayer* member, bool captain, int index) {
  const Size size(656, 145);
  Node* row = NodeTool::addNode(size, Vec2(0.5f, 0.5f), Vec2::ZERO, nullptr);
  NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, size, Vec2::ZERO, Vec2::ZERO, row);
  const int64_t own = ownId();
  // The test for 0 matters when there is no current player: a captain id of 0 would otherwise make
  // the viewer the captain.
  const bool viewerIsCaptain = own != 0 && TeamManager::getCaptainID() == own;
  if (member == nullptr || member->playerId == 0) {
    // Only the captain gets a matching button in an empty slot; other viewers see the bare row.
    if (viewerIsCaptain) {
      social_ui::addCaptionButton(row, "btnBackgroundBlue.png", "系统匹配", NodeTool::kTitleFont, 24, kOutline, 3,
                                  Size(161, 55), Vec2(size.width / 2, size.height / 2), MATCH_TAG, this,
                                  [this](Ref* sender, Control::EventType event) { onButtonClick(sender, event); });
    }
    return row;
  }
  const bool self = member->playerId == own;
  const std::string head = std::to_string(member->headId) + ".png";
  if (self) {
    NodeTool::addSprite("imgTeamHeadBox.png", Vec2(0.5f, 0.5f), Vec2(75, size.height / 2), row);
    NodeTool::addSprite(head, Vec2(0.5f, 0.5f), Vec2(75, size.height / 2), row);
  } else {
    // The handler keeps the id and not the member pointer, since the store may have dropped the
    // record by the time the head is pressed.
    const int64_t id = member->playerId;
    social_ui::addHeadButton(row, head, Vec2(75, size.height / 2), 0, this,
                             [id](Ref*, Control::EventType) {
                               SoundHelper::playBtnEffect();
                               social_ui::requestProfile(id);
                             });
  }
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  const int level = self && player != nullptr ? player->level : member->level;
  const bool online = member->online == 1;
  Label* line = social_ui::addText(row, NodeTool::kSystemFont,
                                   std::to_string(level) + "级 " + member->name + "(" + (online ? "在线" : "离线") + ")",
                                   online ? kBrown : Color4B(138, 132, 129, 255), 24, Vec2::ZERO, Vec2(150, 100));
  if (!self) {
    const float x = 150.0f + (line != nullptr ? line->getContentSize().width : 0.0f);
    const bool lined = member->inLineup == 1;
    NodeTool::addLabel(NodeTool::kSystemFont, lined ? "(已上阵)" : "(未上阵)",
                       lined ? Color4B(255, 0, 0, 255) : Color4B(50, 200, 30, 255), 24, Vec2::ZERO, Vec2(x, 100), row);
  }
  social_ui::addText(row, NodeTool::kSystemFont, TitleManager::getTitleString(member->titleIds), Color4B(166, 0, 207, 255),
                     24, Vec2::ZERO, Vec2(150, 60));
  float x = 150.0f;
  if (Sprite* icon = NodeTool::addSprite("gangForce.png", Vec2(0.0f, 0.5f), Vec2(x, 32), row)) {
    // The number moves past the icon: an icon 30 wide puts it at 190. Without the icon the number
    // takes its place at 150.
    x += icon->getContentSize().width + 10.0f;
  }
  // The player's own power is read from attribute 2, the others' from their team records.
  const int64_t power = self ? PlayerManager::getAttribute(2) : member->fightPower;
  NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(power), Color4B(144, 93, 52, 255), 24, Vec2(0.0f, 0.5f),
                     Vec2(x, 32), row);
  // The order of the tests decides what the right edge shows. The captain's row gets the badge, so
  // a captain finds no leave button on it; a captain gets a kick button on the others' rows, an
  // ordinary member a leave button on their own row and nothing on the rest.
  if (captain) {
    NodeTool::addSprite("imgTeamCaptain.png", Vec2(0.5f, 0.5f), Vec2(570, size.height / 2), row);
  } else if (viewerIsCaptain && !self) {
    social_ui::addCaptionButton(row, "btnBackgroundBlue.png", "移 除", NodeTool::kSystemFont, 24, kOutline, 3, Size(120, 55),
                                Vec2(570, size.height / 2), index, this,
                                [this, index](Ref*, Control::EventType) { onMemberButton(index, true); });
  } else if (!viewerIsCaptain && self) {
    social_ui::addCaptionButton(row, "btnBackgroundBlue.png", "离 队", NodeTool::kSystemFont, 24, kOutline, 3, Size(120, 55),
                                Vec2(570, size.height / 2), index, this,
                                [this, index](Ref*, Control::EventType) { onMemberButton(index, false); });
  }
  return row;
}

void TeamScene::onMemberButton(int slot, bool kick) {
  SoundHelper::playBtnEffect();
  if (slot < 0 || slot >= SLOTS) return;
  if (kick) {
    // Kicking changes nothing locally: the request goes out and the row stays until a later
    // refresh finds the member gone.
    const int64_t id = m_SlotIds[static_cast<size_t>(slot)];
    if (id == 0) return;
    auto request = std::make_unique<ReqKickTeamMessage>();
    request->playerId = id;
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
    return;
  }
  platform::log("quit team");
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqQuitTeamMessage>());
  platform::log("quit team1");
  // Leaving does not wait for the server. The store is changed before the redraw because
  // refreshData reads the team id from it.
  TeamManager::quit();
  platform::log("quit team2");
  // Rebuilding drops the row whose button this is; the button is held while its handler runs.
  refreshData();
  platform::log("quit team3");
}

void TeamScene::updataTeamInfo() {
  if (m_LevelLine != nullptr) {
    m_LevelLine->setString("当前队伍等级为" + std::to_string(shownTeamLevel(TeamManager::getDay())) + "级");
  }
  const TeamPlayer* best = strongest(TeamManager::getPlayers(nullptr));
  // With nobody above 0 power the line keeps its text, which is empty after a rebuild.
  if (best != nullptr && m_StrongestLine != nullptr) m_StrongestLine->setString("战力最高者：" + best->name);
}

void TeamScene::tickDown(float) {
  // Stops at 0 and stays there until a refresh or the refresh-time message sets a new value.
  m_Countdown = m_Countdown > 0 ? m_Countdown - 1 : 0;
  // After leaving or losing the team, the next tick ends the timer, so the code that leaves need
  // not do it.
  if (TeamManager::getTeamID() == 0) {
    unschedule(TICK_KEY);
    return;
  }
  if (m_CountdownLabel == nullptr || m_LevelLine == nullptr) return;
  m_CountdownLabel->setString(countdownText(m_Countdown));
  // The position is worked out at every tick because the level line's width depends on its text:
  // at x 185 with a width of 200 the countdown starts at 385.
  const Vec2& at = m_LevelLine->getPosition();
  m_CountdownLabel->setPosition(Vec2(at.x + m_LevelLine->getContentSize().width, at.y));
}

void TeamScene::openPopup(int tag) {
  PopUI* popup = nullptr;
  if (tag == BOARD_TAG) {
    // Set before the notice is created, because TeamNoticeUI::onEnter sends its request only when
    // this attribute is not 0.
    PlayerManager::setAttribute(67, 1);
    if (ControlButton* board = getButton(BOARD_TAG)) {
      // The delayed removal is scheduled on the button itself, so the pointer it captures is the
      // node that runs the timer.
      board->scheduleOnce([board](float) { board->removeChildByTag(DOT_TAG); }, 0.5f, "TeamScene.dot");
    }
    if (TeamNoticeUI* notice = TeamNoticeUI::create(TeamNoticeUI::BOARD)) {
      notice->setName(TeamNoticeUI::NAME);
      popup = notice;
    }
  } else if (tag == RULES_TAG) {
    popup = TeamNoticeUI::create(TeamNoticeUI::RULES);
  } else if (tag == REQUESTS_TAG) {
    popup = RequestTeamUI::create();
  }
  if (popup == nullptr) return;
  popup->show();
  // The popup may outlive the scene. The callback therefore tests the token before it touches the
  // scene, and it redraws only when the popup reports a change.
  std::weak_ptr<const char> alive = getAliveToken();
  popup->m_CloseCallback = [this, alive](bool changed) {
    if (changed && !alive.expired()) refreshData();
  };
}

void TeamScene::onButtonClick(Ref* sender, Control::EventType) {
  const int tag = social_ui::pressedTag(sender);
  switch (tag) {
    case MATCH_TAG:
      // Reached from the matching panel and from the captain's button in an empty slot; both use
      // MATCH_TAG.
      if (TeamMatchingUI* matching = TeamMatchingUI::create(PlayerManager::getCurrentPlayer(), 2)) matching->show();
      break;
    case PARTNERS_TAG:
      // Shown directly and not through openPopup, so closing it does not trigger a refresh.
      if (FriendBattleUI* partners = FriendBattleUI::create()) partners->show();
      break;
    case BOARD_TAG:
    case RULES_TAG:
    case REQUESTS_TAG:
      openPopup(tag);
      break;
    default:
      break;
  }
}
