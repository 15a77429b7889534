/*
 * Shows the guild's level and picture beside a column of buttons for the guild's actions.
 * onBtnTouch either opens another popup or runs usurp, rename or leave, which check the player's
 * rights or ask for confirmation first. Results come back as messages registered in onEnter, not
 * as return values of those methods. The displayed level is read from GangManager, by init once
 * and by refresh after a guild info message or a successful upgrade. Confirmation dialogs and
 * child popups can outlast this one, so callbacks that use it hold a reference and check that it
 * is still on screen.
 */
#include "guild/GangManagerUI.h"

#include "battle/model/BattleManager.h"
#include "core/ConfigTable.h"
#include "guild/GangBannerUI.h"
#include "guild/GangChangeNameUI.h"
#include "guild/GangDonateMaterialUI.h"
#include "guild/GangJoinTermUI.h"
#include "guild/model/GangManager.h"
#include "guild/model/GangRights.h"
#include "guild/GangScreens.h"
#include "guild/GangUpgradeUI.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/PlayerMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/MessageUI.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/TextInputUI.h"

using namespace platform;

namespace {


// The name comes from the level's row in the table. init builds the sprite from it and refresh
// uses it as a frame name, so it has to work for both.
std::string levelPicture(int level) {
  return configText(GangManager::getBaseLevelData(level), "resources") + ".png";
}

}  // namespace

GangManagerUI* GangManagerUI::create() { return platform::createWithInit<GangManagerUI>(); }

Node* GangManagerUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* GangManagerUI::getTitle() { return Sprite::createWithSpriteFrameName("gangWuTitle.png"); }

// The order decides which notice is shown: a master is told so whatever his contribution, and a
// running battle is mentioned only to someone who could otherwise fight. An empty result lets the
// challenge start, and exactly USURP_CONTRIBUTION is enough.
std::string GangManagerUI::usurpRefusal(int job, int32_t contribution, bool busy) {
  if (job == static_cast<int>(GangJob::Master)) return "你已经是帮主了！";
  if (contribution < USURP_CONTRIBUTION) return "帮贡不足！";
  if (busy) return "请等待当前战斗结束再执行此操作！";
  return std::string();
}

// Only a count of exactly 1 warns that the guild will dissolve. leave passes 0 when there is no
// guild record, which gives the plain question.
std::string GangManagerUI::leaveText(size_t members) {
  return members == 1 ? "帮中已无其他成员，退出后帮派将解散，确认退出吗？" : "确认退出帮派吗？";
}

bool GangManagerUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_TAG);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const GangBean* gang = GangManager::getMyGang();
  const int level = gang != nullptr ? gang->level : 0;
  if (Label* label = gang_screens::addLabel(NodeTool::kTitleFont, std::to_string(level) + "级帮派", Color4B(252, 224, 0, 255), 32,
                                            Vec2(0.5f, 0.5f), Vec2(247, 574), m_Content, Color4B(133, 63, 17, 255), 2)) {
    label->setName("level");
  }
  if (Sprite* picture = NodeTool::addSprite(levelPicture(level), Vec2(0.0f, 1.0f), Vec2(24, 581), m_Content)) {
    picture->setName("iconMaterial");
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const struct {
    const char* title;
    int tag;
  } buttons[] = {{"捐旗", BANNERS_TAG},   {"捐献建材", MATERIALS_TAG}, {"入帮条件", JOIN_TERM_TAG}, {"群发邮件", MAIL_TAG},
                 {"夺位", USURP_TAG},     {"帮派改名", RENAME_TAG},    {"退帮", LEAVE_TAG}};
  // The bound has to match the number of entries above. The buttons go down in steps of 69, from y
  // = 537 for the first to 537 - 69 * 6 = 123 for the last.
  for (int i = 0; i < 7; ++i) {
    gang_screens::addButton(m_Content, buttons[i].title, "btnBackgroundBlue.png", Size(149, 46), Vec2(557, 537 - 69 * i),
                            buttons[i].tag, 28, this, handler);
  }
  if (ControlButton* upgrade = gang_screens::addButton(m_Content, "升级帮派", "activityBtnBg1.png", Size(243, 87),
                                                       Vec2(161 + 243 / 2.0f, 146 - 87 / 2.0f), UPGRADE_TAG, 30, this, handler)) {
    (void)upgrade;
  }
  return true;
}

void GangManagerUI::refresh() {
  const GangBean* gang = GangManager::getMyGang();
  // Without a guild record the last shown level and picture stay as they are.
  if (gang == nullptr || m_Content == nullptr) return;
  if (auto* label = dynamic_cast<Label*>(m_Content->getChildByName("level"))) label->setString(std::to_string(gang->level) + "级");
  if (auto* picture = dynamic_cast<Sprite*>(m_Content->getChildByName("iconMaterial"))) picture->setSpriteFrame(levelPicture(gang->level));
}

void GangManagerUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  switch (button->getTag()) {
    case BANNERS_TAG:
      if (GangBannerUI* banners = GangBannerUI::create()) banners->show();
      break;
    case MATERIALS_TAG:
      if (GangDonateMaterialUI* materials = GangDonateMaterialUI::create(0)) materials->show();
      break;
    case JOIN_TERM_TAG:
      if (GangJoinTermUI* terms = GangJoinTermUI::create()) terms->show();
      break;
    case MAIL_TAG:
      if (TextInputUI* mail = TextInputUI::create(TextInputUI::MODE_GANG_MAIL, nullptr)) mail->show();
      break;
    case USURP_TAG:
      usurp();
      break;
    case RENAME_TAG:
      rename();
      break;
    case LEAVE_TAG:
      leave();
      break;
    case UPGRADE_TAG:
      if (GangUpgradeUI* upgrade = GangUpgradeUI::create()) upgrade->show();
      break;
    default:
      break;
  }
}

void GangManagerUI::usurp() {
  MessageUI::Show(
      "帮派成员可消耗3500帮贡挑战全帮成员，夺取帮主之位，若在此之前帮主五天之内没有上线，则只需要战胜帮主即可！（注：挑战失败只扣除1500帮贡）（帮主七天未上线将自动转让帮主之位给战力最高的帮众）。确认要夺位吗？",
      "夺位", MESSAGEUI_OK_CANCEL, [self = RefPtr<GangManagerUI>(this)](int code, int) {
        if (code != 1 || self->isClosing() || self->getParent() == nullptr) return;
        // Job, contribution and battle state are read at the confirmation, not when the dialog
        // opens, because they can change while the player is reading.
        const std::string refusal = usurpRefusal(GangRights::myJob(), GangRights::myContribution(), BattleManager::isBusy());
        if (!refusal.empty()) {
          MessageTip::ShowNotice(refusal);
          return;
        }
        gang_screens::sendBattle(self->m_Usurp, std::make_unique<ReqBangZhuFightMessage>(),
                                 ResGangBangZhuFightResultMessage::_ID);
      });
}

void GangManagerUI::rename() {
  if (!GangRights::isMaster()) {
    MessageTip::ShowNotice("你不是帮主！");
    return;
  }
  // The cost is taken from GangManager when the popup is created.
  GangChangeNameUI* popup = GangChangeNameUI::create(GangManager::m_changeCost);
  if (popup == nullptr) return;
  popup->show();
  RefPtr<GangManagerUI> self(this);
  popup->m_CloseCallback = [self](bool renamed) {
    // A cancelled rename leaves this popup open; after a successful one it closes too, unless it
    // has already left its parent.
    if (!renamed || self->getParent() == nullptr) return;
    self->m_ClosedByAction = true;
    self->closeLayer();
  };
}

void GangManagerUI::leave() {
  const GangBean* gang = GangManager::getMyGang();
  const size_t members = gang != nullptr ? gang->members.size() : 0;
  // The callback captures nothing from this popup, so the answer can be handled even if the popup
  // has gone. The member count in the question is the one at the moment of the tap.
  MessageUI::Show(leaveText(members), "退帮", MESSAGEUI_OK_CANCEL, [](int code, int) {
    if (code != 1) return;
    auto request = std::make_unique<ReqExitMessage>();
    request->playerId = 0;
    PendingRequest::sendWithoutWait(std::move(request));
  });
}

// Several guild actions share this message type and differ only by code. Codes not named here are
// ignored, such as the one GangJoinTermUI waits for.
void GangManagerUI::onSucceed(Message* message) {
  const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
  if (success == nullptr) return;
  if (success->tag == RENAMED_CODE) {
    MessageTip::ShowNotice("成功修改帮派名字");
  } else if (success->tag == UPGRADED_CODE) {
    refresh();
  }
}

void GangManagerUI::onEnter() {
  PopUI::onEnter();
  // The message itself is not used, since refresh reads the record in GangManager.
  registerMsgHandle(MessageHandle(ResGangInfoMessage::_ID, [this](Message*) { refresh(); }, uniqueKey("gangManagerGangInfo")));
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); }, uniqueKey("GangManagerSuccess")));
  // Only the tip: the guild scene below takes the player back to the hub.
  registerMsgHandle(MessageHandle(ResAttbuteUpMessage::_ID, [](Message* m) {
    if (gang_screens::leavesGuild(m)) MessageTip::ShowNotice("成功退出帮派");
  }, uniqueKey("gangManagerQuit")));
}
