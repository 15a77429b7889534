/*
 * Runs the team copy popup in two modes that work as a chain. The list instance draws the copy
 * boxes and the challenges left; pressing a box opens a second instance, which is given the box's
 * tag as its copy. That instance combines the tag with the chosen difficulty into a game copy id,
 * used both to look up the reward text and to ask the server for the fight. The server's battle
 * result, not the button press, opens the battle. When a popup opened from the list closes and
 * reports a change, the list refreshes its count.
 */
#include "social/TeamCityUI.h"

#include <utility>

#include "battle/model/BattleManager.h"
#include "character/model/PlayerManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "hub/model/ActivityManager.h"
#include "hub/model/BattleUIType.h"
#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "social/SocialWidgets.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SpecialUse.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

// Each pair is a frame list and its texture. Loading needs both, while onExit uses the second name
// alone as the texture cache key.
const char* const kSheets[][2] = {{"Images/Images18.plist", "Images/Images18.pvr.ccz"},
                                  {"Images/Images24.plist", "Images/Images24.pvr.ccz"}};
const char* const kBattleKey = "onTeamCopyBattle";
const Color4B kText(42, 10, 6, 255);
constexpr int kDoubleActivity = 10034;
// These two bound the ids accepted in onBattleResult, both ends included. The first is also the id
// of the first copy at difficulty 1, from which buildList counts up.
constexpr int kFirstTeamCopy = 200001;
constexpr int kLastTeamCopy = 299999;

const Dictionary* copyRow(int id) { return configRow(GlobalData::getInstance()->m_GameCopyConfig, id); }


}  // namespace

TeamCityUI* TeamCityUI::create(int mode, int copy) { return platform::createWithInit<TeamCityUI>(mode, copy); }

// The count never goes below zero, so with attribute 90 at 1 the result is 3, and at 6 the
// difference of -2 becomes 0.
int TeamCityUI::remainingChallenges() {
  const int64_t left = DAILY_CHALLENGES - PlayerManager::getAttribute(90);
  return left > 0 ? static_cast<int>(left) : 0;
}

Node* TeamCityUI::getBackground() {
  return social_ui::centredBoard(m_Mode == LIST ? "imgPopupBoard2.png" : "imgPopupBoard1.png");
}

Node* TeamCityUI::getTitle() {
  return Sprite::createWithSpriteFrameName(m_Mode == LIST ? "zuiduifubentitle.png" : "xuanzenandutitle.png");
}

bool TeamCityUI::init(int mode, int copy) {
  // A mode other than DIFFICULTY falls back to LIST. It must be set before PopUI::init, because
  // getBackground and getTitle choose their pictures by it.
  m_Mode = mode == DIFFICULTY ? DIFFICULTY : LIST;
  m_Copy = copy;
  // The sheets go into the frame cache before the base and the builders look up pictures by frame
  // name.
  for (const auto& sheet : kSheets) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet[0], sheet[1]);
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  m_Board = addContentNode();
  if (m_Board == nullptr) return false;
  if (m_Mode == LIST) {
    buildList(m_Board);
  } else {
    buildDifficulty(m_Board);
  }
  // This fills the count in list mode and does nothing in difficulty mode, where m_Remaining stays
  // null.
  refreshData();
  return true;
}

void TeamCityUI::buildList(Node* board) {
  const float w = m_Size.width;
  const float h = m_Size.height;
  const bool doubled = ActivityManager::getActivity(kDoubleActivity) != nullptr;
  Scale9Sprite* panel = NodeTool::addScale9Sprite("redTextBack.png", Rect::ZERO, Size(616, 640), Vec2(0.5f, 0.5f),
                                                  Vec2(w / 2, h / 2 + 100), board);
  // If the panel could not be made, its intended width of 616 still lays out the scroll view and
  // the columns.
  const float panelWidth = panel != nullptr ? panel->getContentSize().width : 616.0f;
  ScrollView* view = ScrollView::create(Size(panelWidth, 630));
  if (view != nullptr) {
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setInnerContainerSize(Size(panelWidth, 1050));
    view->setPosition(Vec2(w / 2 - panelWidth / 2, 600 - 315));
    board->addChild(view);
    // The content is 1050 tall and the view 630, so an offset of -420 opens the list at its top;
    // the first row at y 945 then appears at 525.
    view->setContentOffset(Vec2(0, 630 - 1050));
    m_CopyList = view;
    const float xs[] = {panelWidth / 2 - 200, panelWidth / 2, panelWidth / 2 + 200};
    const float ys[] = {945, 735, 525, 315, 105};
    // Boxes fill three columns and five rows from the top left. For k = 7 the column is 1 and the
    // row is 2, which gives the middle column at y 525.
    for (int k = 0; k < COPIES; ++k) {
      // Ids of neighbouring copies lie 100 apart and the last digits are the difficulty, so k = 7
      // reads row 200701. That is what gameCopyId gives for tag 2007 at difficulty 1, so the box
      // shows the data of its easiest level.
      const Dictionary* row = copyRow(kFirstTeamCopy + 100 * k);
      addCityBox(Vec2(xs[k % 3], ys[k / 3]), std::to_string(configInt(row, "resources")) + ".png", configText(row, "scean"),
                 configInt(row, "lvdi"), configInt(row, "lvgao"), COPY_TAG_BASE + k, doubled);
    }
  }
  if (Label* lead = NodeTool::addLabel(NodeTool::kTitleFont, "温馨提示：", Color4B(255, 189, 189, 255), 24, Vec2(0.0f, 1.0f),
                                       Vec2(85, 255), board)) {
    lead->enableOutline(Color4B(89, 49, 31, 255), 2);
  }
  if (Label* note = NodeTool::addLabel(NodeTool::kSystemFont,
                                       "本副本难度较高，需至少两人组队参与。闯关成功有几率掉落上古兽魂密卷，可与装备锻造解开封印力量。",
                                       kText, 22, Vec2(0.0f, 1.0f), Vec2(85, 220), board)) {
    note->setDimensions(550, 100);
  }
  // Created empty; refreshData writes the text at the end of init and after each reported change.
  m_Remaining = NodeTool::addLabel(NodeTool::kSystemFont, "", kText, 24, Vec2(0.5f, 1.0f), Vec2(405, 125), board);
  if (Label* renew = NodeTool::addLabel(NodeTool::kSystemFont, "每日凌晨4点刷新剩余次数", kText, 20, Vec2(0.5f, 1.0f),
                                        Vec2(324, 100), board)) {
    renew->setDimensions(300, 33);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  social_ui::addCaptionButton(board, "btnBackgroundRed.png", "购买次数", NodeTool::kSystemFont, 24, Color4B(122, 23, 101, 255),
                              3, Size(161, 55), Vec2(565, 95), BUY_TAG, this, handler);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "套装图鉴", NodeTool::kSystemFont, 24, Color4B(23, 57, 125, 255),
                              3, Size(161, 55), Vec2(125, 95), SUITS_TAG, this, handler);
}

Node* TeamCityUI::addCityBox(const Vec2& position, const std::string& picture, const std::string& name, int entryLevel,
                             int shownLevel, int tag, bool doubled) {
  // The boxes live inside the scroll view, so without one there is nothing to add them to.
  if (m_CopyList == nullptr) return nullptr;
  Node* box = NodeTool::addNode(Size::ZERO, Vec2::ZERO, position, m_CopyList);
  box->setTag(tag);
  if (Scale9Sprite* back = NodeTool::addScale9Sprite("imgBg26.png", Rect::ZERO, Size(190, 190), Vec2(0.5f, 0.5f), Vec2::ZERO, box)) {
    back->setRotation(180.0f);
  }
  const PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // A player exactly at the entry level may enter. With no current player the level counts as 0,
  // which locks each copy whose entry level is above 0.
  const bool locked = (player != nullptr ? player->level : 0) < entryLevel;
  ControlButton* button = createControlButton("imgTeamHeadBox.png", nullptr, nullptr, this,
                                              [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                              Size(116, 115), true, tag, 1.0f, 1.0f);
  if (button != nullptr) {
    button->setPosition(Vec2(0, 15));
    box->addChild(button);
    const Size& size = button->getContentSize();
    NodeTool::addSprite(locked ? "cityLock.png" : picture, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), button);
    // Disabling the button is what keeps a locked copy shut, as onBtnTouch checks the challenges
    // left but not the player's level.
    if (locked) button->setEnabled(false);
    if (doubled) {
      if (Sprite* badge = NodeTool::addSprite("imgActivityDouble.png", Vec2(0.5f, 0.5f), Vec2(105, 105), button)) {
        badge->setRotation(30.0f);
      }
    }
  }
  // The caption shows the lvgao value, while the lock above compares the lvdi value, so the number
  // on a box need not be the level that unlocks it.
  NodeTool::addScale9Sprite("imgBg44.png", Rect(19, 16, 1, 1), Size(180, 32), Vec2(0.5f, 0.5f), Vec2(0, -76), box);
  // The copy's name is table text: shown as it is, never a format.
  social_ui::addText(box, NodeTool::kSystemFont, name + ":" + std::to_string(shownLevel) + "级", kText, 20, Vec2(0.5f, 0.5f),
                     Vec2(0, -78));
  return box;
}

void TeamCityUI::buildDifficulty(Node* board) {
  const float w = m_Size.width;
  m_Difficulty = 1;
  NodeTool::addScale9Sprite("imgBg31.png", Rect::ZERO, Size(610, 680), Vec2(0.5f, 0.5f), Vec2(w / 2, 575), board);
  // Rows step down by 130 from y 830 for difficulty 1 to y 310 for difficulty 5. A button that
  // cannot be made is skipped and the others keep their places.
  for (int d = 1; d <= 5; ++d) {
    const std::string frame = "cityMap" + std::to_string(d) + ".png";
    ControlButton* button = createControlButton(frame.c_str(), nullptr, nullptr, this,
                                                [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
                                                Size(591, 127), true, LEVEL_TAG_BASE + d, 1.0f, 1.0f);
    if (button == nullptr) continue;
    button->setPosition(Vec2(w / 2, 960.0f - 130.0f * static_cast<float>(d)));
    board->addChild(button);
  }
  NodeTool::addLabel(NodeTool::kTitleFont, "通关奖励", Color4B(218, 0, 0, 255), 26, Vec2::ZERO, Vec2(115, 200), board);
  m_Description = NodeTool::addLabel(NodeTool::kSystemFont, "", Color4B(63, 18, 5, 255), 22, Vec2(0.0f, 1.0f), Vec2(115, 200), board);
  if (m_Description != nullptr) {
    m_Description->setName("description");
    m_Description->setDimensions(480, 120);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B outline(23, 57, 125, 255);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "挑战", NodeTool::kSystemFont, 30, outline, 3, Size(189, 70),
                              Vec2(w / 2 + 165, 75), FIGHT_TAG, this, handler);
  social_ui::addCaptionButton(board, "btnBackgroundBlue.png", "取消", NodeTool::kSystemFont, 30, outline, 3, Size(189, 70),
                              Vec2(w / 2 - 165, 75), CANCEL_TAG, this, handler);
  // Has to come last, since it marks the button of difficulty 1 and fills the description, both
  // created above.
  refreshMapBtns();
}

// Brings the glow and the reward text in line with m_Difficulty. Any glow is first taken off all
// five buttons, so choosing another level, or the same one again, leaves no second glow behind.
void TeamCityUI::refreshMapBtns() {
  if (m_Board == nullptr) return;
  for (int d = 1; d <= 5; ++d) {
    if (Node* button = m_Board->getChildByTag(LEVEL_TAG_BASE + d)) button->removeChildByTag(GLOW_TAG);
  }
  if (Node* chosen = m_Board->getChildByTag(LEVEL_TAG_BASE + m_Difficulty)) {
    SpecialUse::getInstance()->addFubenSpecial(chosen, 2);
  }
  // m_Copy holds a box tag, not a game copy id, so tag 2003 at difficulty 2 reads the row 200302.
  if (m_Description != nullptr) m_Description->setString(configText(copyRow(gameCopyId(m_Copy, m_Difficulty)), "describtion"));
}

void TeamCityUI::refreshData() {
  if (m_Remaining == nullptr) return;
  const int left = remainingChallenges();
  m_Remaining->setString("剩余次数" + std::to_string(left) + "次");
  platform::log("TeamCityUI::refreshData n=%d", left);
}

void TeamCityUI::onEnter() {
  PopUI::onEnter();
  // Only the difficulty instance listens. The list may still be open beneath it, and if both
  // listened, one result would open the battle twice.
  if (m_Mode == DIFFICULTY) {
    registerMsgHandle(MessageHandle(ResResultMessage::_ID, [this](Message* m) { onBattleResult(m); }, uniqueKey(kBattleKey)));
  }
}

void TeamCityUI::onExit() {
  PopUI::onExit();
  for (const auto& sheet : kSheets) TextureCache::getInstance()->removeTextureForKey(sheet[1]);
}

void TeamCityUI::onBattleResult(Message* message) {
  auto* result = dynamic_cast<ResResultMessage*>(message);
  // Results of other kinds of battle are ignored by their copy id: 200302 passes, 300000 does not.
  if (result == nullptr || result->copyId < kFirstTeamCopy || result->copyId > kLastTeamCopy) return;
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

void TeamCityUI::onBtnTouch(Ref* sender, Control::EventType) {
  // A sender that is no node yields -1, which matches no branch below.
  const int tag = social_ui::pressedTag(sender);
  if (tag == CLOSE_TAG || tag == CANCEL_TAG) {
    closeLayer();
  } else if (tag == BUY_TAG) {
    // The limit is tested before the purchase popup opens, so at three purchases the player sees
    // just the notice.
    if (PlayerManager::getAttribute(91) >= MOST_PURCHASES) {
      MessageTip::ShowNotice("每天最多购买3次");
      return;
    }
    PopUI* purchase = Switchboard::get().battle.openTeamCopyPurchases();
    if (purchase == nullptr) return;
    // The callback keeps a counted reference to this popup, so refreshData has a live object even
    // if this popup is closed before the purchase one.
    platform::RefPtr<TeamCityUI> keep(this);
    purchase->m_CloseCallback = [keep](bool changed) {
      if (changed) keep->refreshData();
    };
  } else if (tag == SUITS_TAG) {
    Switchboard::get().inventory.openSuits();
  } else if (tag >= COPY_TAG_BASE && tag < COPY_TAG_BASE + COPIES) {
    if (remainingChallenges() <= 0) {
      MessageTip::ShowNotice("挑战次数不足");
      return;
    }
    // The box tag itself is passed on as the copy, because gameCopyId expects a tag from 2000 to
    // 2014 and does the scaling.
    TeamCityUI* levels = TeamCityUI::create(DIFFICULTY, tag);
    if (levels == nullptr) return;
    levels->show();
    platform::RefPtr<TeamCityUI> keep(this);
    levels->m_CloseCallback = [keep](bool changed) {
      if (changed) keep->refreshData();
    };
  } else if (tag > LEVEL_TAG_BASE && tag <= LEVEL_TAG_BASE + 5) {
    // Tags 301 to 305 stand for difficulties 1 to 5, so 303 selects 3. Nothing is sent until the
    // fight button is pressed.
    m_Difficulty = tag - LEVEL_TAG_BASE;
    refreshMapBtns();
  } else if (tag == FIGHT_TAG) {
    // No request goes out while another battle is running.
    if (BattleManager::isBusy()) {
      MessageTip::ShowNotice("请等待当前战斗结束");
      return;
    }
    auto request = std::make_unique<ReqTeamFightMessage>();
    request->copyId = gameCopyId(m_Copy, m_Difficulty);
    // Ownership of the request moves to the socket thread. The popup stays open and waits for the
    // result registered in onEnter.
    SocketThread::getInstance()->sendOrDestroy(std::move(request));
  }
}
