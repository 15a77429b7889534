/*
 * Builds the famous-sect battle screen and steers its one action button through the day. The
 * shared state lives in GangManager; refreshData turns it into a phase, a boss line and a sign-up
 * count, and onBtnTouch acts on the phase stored last. Server answers close the loop: the list and
 * fight-log messages call refreshData again. init has to build the labels and the action button
 * before its own refreshData call, and onEnter registers the handlers before it sends the first
 * requests.
 */
#include "guild/MingmenScene.h"

#include "battle/model/BattleManager.h"
#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "guild/MingmenBattleReportUI.h"
#include "guild/MingmenJoinNameUI.h"
#include "guild/MingmenSelectUI.h"
#include "hub/model/BattleUIType.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBottomBar.h"
#include "uikit/SceneTitleBar.h"
#include "uikit/SoundHelper.h"
#include "uikit/PendingRequest.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

// Names the sheet both when init loads it and when onExit drops it from the texture cache, so the
// two calls must go on sharing one key.
const char* const kTexture = "Images/Images28.pvr.ccz";
// One key per handler registered in onEnter, in the same order. onExit walks this array to remove
// them, so a new handler needs its key added here too.
const char* const kKeys[] = {"MineScene1", "MineScene2", "MineScene3", "MineScene4", "MineScene5"};


void showBattle() {
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}

std::string countText(int count) { return "已报名数量：" + std::to_string(count); }

}  // namespace

MingmenScene* MingmenScene::create() { return platform::createWithInit<MingmenScene>(); }

// The row is looked up with the whole key, while the difficulty comes from its tens: 3 gives 0,
// "(简单)", 23 gives 2, "(困难)", and 40 or more falls through to "(噩梦)".
std::string MingmenScene::bossLine(int declared) {
  const Dictionary* row = configRow(GlobalData::getInstance()->m_MmChallengeConfig, declared);
  if (row == nullptr) return std::string();
  static const char* const levels[] = {"(简单)", "(普通)", "(困难)", "(极难)"};
  const int level = declared / 10;
  return configText(row, "name") + (level >= 0 && level < 4 ? levels[level] : "(噩梦)");
}

Sprite* MingmenScene::addDoorSp(const std::string& frame, const Vec2& position, const Vec2& anchor, float scale, float rotation,
                                Node* parent) {
  Sprite* sprite = NodeTool::addSprite(frame, anchor, position, parent);
  if (sprite == nullptr) return nullptr;
  sprite->setScale(scale);
  sprite->setRotation(rotation);
  return sprite;
}

Label* MingmenScene::addLabelThis(const std::string& text, int size, const Vec2& position, Node* parent, int tag) {
  Label* label = NodeTool::addLabel(NodeTool::kTitleFont, text, Color4B(255, 255, 255, 255), size, Vec2(0.5f, 0.5f), position, parent);
  if (label != nullptr) label->setTag(tag);
  return label;
}

ControlButton* MingmenScene::addButtonThis(const std::string& label, int labelSize, const char* frame, const Size& size,
                                           const Vec2& position, int tag, Node* parent) {
  return gang_screens::addButton(parent, label, frame, size, position, tag, labelSize, this,
                                 [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
}

bool MingmenScene::init() {
  // The frames are registered before anything is built, because the pictures below are found by
  // frame name alone.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Images/Images28.plist", kTexture);
  if (!SceneBase::init()) return false;
  const float width = static_cast<float>(GlobalData::ScreenWidth);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  const float title = static_cast<float>(SceneTitleBar::Height);
  // The area between the bottom 110 units and the title bar is stretched from a 1280-high layout.
  // At a height of 1280, s is 1 and y(510) is 620; on a lower screen s drops below 1 and the items
  // move closer together, while the bottom strip keeps its height.
  const float s = (height - title - 110.0f) / (1280.0f - title - 110.0f);
  auto y = [s](float design) { return 110.0f + s * design; };
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (Sprite* background = addDoorSp("imgMingMenBg.png", Vec2(width / 2.0f, 110), Vec2(0.5f, 0.0f), 1.0f, 0.0f, this)) {
    // Stretched upwards from its bottom edge at 110 by the same factor as y(), so the picture and
    // the items placed on it stay aligned.
    background->setScaleY(s);
    background->setLocalZOrder(-1);
  }
  SceneTitleBar::create(this, "txtMMTZ.png");
  if (Node* top = NodeTool::addNode(Size(585, 193), Vec2(0.5f, 0.5f), Vec2(width / 2.0f, y(510)), this)) {
    top->setName("topBg");
    addDoorSp("txtMingMenBoss.png", Vec2(190, 120), Vec2(0.5f, 0.5f), 1.0f, 0.0f, top);
    m_Boss = gang_screens::addLabel(NodeTool::kTitleFont, "", Color4B(255, 242, 38, 255), 33, Vec2(0.0f, 0.5f), Vec2(340, 120), top,
                                    Color4B(189, 0, 0, 255), 4);
    addLabelThis("战斗将在20:30正式开始", 28, Vec2(292, 60), top);
  }
  m_Count = gang_screens::addLabel(NodeTool::kTitleFont, countText(0), Color4B(255, 255, 255, 255), 28, Vec2(0.5f, 0.5f),
                                   Vec2(width / 2.0f, y(231)), this, Color4B(0, 0, 0, 255), 3);
  if (ControlButton* action =
          addButtonThis("帮主宣战", 38, "activityBtnBg1.png", Size(243, 87), Vec2(width / 2.0f, y(308)), ACTION_TAG, this)) {
    m_Action = action->getTitleLabel();
    if (m_Action != nullptr) m_Action->enableOutline(Color4B(114, 20, 96, 255), 3);
  }
  const struct {
    const char* title;
    int tag;
    float x;
  } buttons[] = {{"参战名单", JOINED_TAG, -210}, {"近期战况", REPORTS_TAG, 0}, {"玩法说明", RULES_TAG, 210}};
  for (const auto& b : buttons) {
    gang_screens::addBlueButton(this, b.title, Size(166, 60), Vec2(width / 2.0f + b.x, y(125)), b.tag, 26, this, handler);
  }
  if (Node* bar = SceneBottomBar::create(10)) addChild(bar, 10);
  refreshData();
  return true;
}

// Counts from zero on each call, so repeated refreshes don't add up. Null entries and members
// whose signedUp is not 1 are passed over.
void MingmenScene::calculateJoinNum() {
  m_Joined = 0;
  for (const MingMenMenberBean* member : GangManager::getMingmenMembers()) {
    if (member != nullptr && member->signedUp == 1) ++m_Joined;
  }
}

// Tests the latest stage first: a fight log for today outranks a declaration. The early return
// keeps a challengeId that is still set from putting the button back to sign-up once the report
// exists.
void MingmenScene::refreshData() {
  auto setAction = [this](const char* text) {
    if (auto* button = dynamic_cast<ControlButton*>(getChildByTag(ACTION_TAG))) button->setTitleForState(text, Control::State::NORMAL);
  };
  if (GangManager::hasTodayMingmenFightLog) {
    m_Phase = REPORT;
    // The phase is already REPORT here, so a log that can't be found leaves the old boss text but
    // still offers the report.
    if (const FightMMLog* log = GangManager::getOneMingmenFightLog(GangManager::TodayMingmenLogID)) {
      if (m_Boss != nullptr) m_Boss->setString(log->bossName);
    }
    setAction("今日战报");
    return;
  }
  const GangBean* gang = GangManager::getMyGang();
  // Having no guild is treated like having declared nothing; both end in DECLARE.
  const int declared = gang != nullptr ? gang->challengeId : 0;
  if (declared == 0) {
    m_Phase = DECLARE;
    setAction("帮主宣战");
    if (m_Count != nullptr) m_Count->setString(countText(m_Joined));
    return;
  }
  m_Phase = SIGN_UP;
  const std::string boss = bossLine(declared);
  // A declared key without a table row yields "", and the label then keeps its previous text
  // instead of going blank.
  if (!boss.empty() && m_Boss != nullptr) m_Boss->setString(boss);
  setAction("报名参赛");
  calculateJoinNum();
  if (m_Count != nullptr) m_Count->setString(countText(m_Joined));
}

// The button's tag picks the branch, and for the action button m_Phase picks the meaning. The
// phase is the one refreshData stored last, so the GangManager flags are read again at the press.
void MingmenScene::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case ACTION_TAG:
      if (m_Phase == DECLARE) {
        const int64_t me = GangRights::playerId();
        // An id of 0 is refused before the comparison, so it can't match a leader id that is also
        // 0.
        if (me == 0 || (me != GangManager::getSecondMasterID() && me != GangManager::getMasterID())) {
          MessageTip::ShowNotice("只有帮主或副帮主才能宣战!");
        } else if (GangManager::SignupMingmen) {
          MessageTip::ShowNotice("不能重复宣战!");
        } else if (MingmenSelectUI* select = MingmenSelectUI::create()) {
          select->show();
        }
      } else if (m_Phase == SIGN_UP) {
        if (GangManager::SignupMingmen) {
          MessageTip::ShowNotice("不能重复报名!");
        } else {
          // Success means the answer carrying SIGNED_UP_CODE; other outcomes end without a notice.
          // The list is then requested again, and its answer reaches refreshData through the
          // handler from onEnter, which is what updates the count.
          m_SignUp.send(std::make_unique<ReqMemberApplyMessage>(), AwaitedAnswer().success(SIGNED_UP_CODE),
                        [](PendingRequest::Outcome outcome, Message*) {
                          if (outcome != PendingRequest::Outcome::Answered) return;
                          MessageTip::ShowNotice("报名成功!");
                          PendingRequest::sendWithoutWait(std::make_unique<ReqEnterListMessage>());
                        });
        }
      } else if (m_Phase == REPORT) {
        // A replay is not requested while another battle is running. Otherwise the request goes
        // out without a wait and the battle view opens at once, before the log has arrived.
        if (BattleManager::isBusy()) {
          MessageTip::ShowNotice("请等待当前战斗结束");
        } else if (GangManager::hasTodayMingmenFightLog) {
          auto request = std::make_unique<ReqPlayFightLogMessage>();
          request->logId = GangManager::TodayMingmenLogID;
          PendingRequest::sendWithoutWait(std::move(request));
          showBattle();
        }
      }
      break;
    case JOINED_TAG:
      if (MingmenJoinNameUI* joined = MingmenJoinNameUI::create()) joined->show();
      break;
    case REPORTS_TAG:
      if (GangManager::getMingmenFightLogs().empty()) {
        MessageTip::ShowNotice("尚未开战");
      } else if (MingmenBattleReportUI* reports = MingmenBattleReportUI::create()) {
        reports->show();
      }
      break;
    case RULES_TAG:
      Switchboard::get().hub.openHelp(11);
      break;
    default:
      break;
  }
}

// Handlers go in before the requests at the end, so no answer can come in unheard. New guild info
// doesn't redraw directly: it asks for the sign-up list, and that answer does.
void MingmenScene::onEnter() {
  SceneBase::onEnter();
  registerMsgHandle(MessageHandle(ResGangInfoMessage::_ID, [](Message*) { PendingRequest::sendWithoutWait(std::make_unique<ReqEnterListMessage>()); }, kKeys[0]));
  registerMsgHandle(MessageHandle(ResEnterListMessage::_ID, [this](Message*) { refreshData(); }, kKeys[1]));
  registerMsgHandle(MessageHandle(ResFightMMLogMessage::_ID, [this](Message*) { refreshData(); }, kKeys[2]));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [](Message* m) {
    const auto* success = dynamic_cast<const ResSucceedMessage*>(m);
    if (success != nullptr && success->tag == DECLARED_CODE) MessageTip::ShowNotice("宣战成功");
  }, kKeys[3]));
  registerMsgHandle(MessageHandle(ResAllFightLogMessage::_ID, [](Message* m) {
    const auto* log = dynamic_cast<const ResAllFightLogMessage*>(m);
    if (log != nullptr && (log->kind == 2 || log->kind == 3)) showBattle();
  }, kKeys[4]));
  // No callback is given, because the handler registered above for the same message id does the
  // redrawing.
  m_Load.send(std::make_unique<ReqFightMMLogMessage>(), AwaitedAnswer().answer(ResFightMMLogMessage::_ID));
  PendingRequest::sendWithoutWait(std::make_unique<ReqEnterListMessage>());
}

void MingmenScene::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  SceneBase::onExit();
  for (const char* key : kKeys) removeMsgHandle(key);
}
