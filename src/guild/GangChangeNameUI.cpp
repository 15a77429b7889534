/*
 * Asks for a new guild name and applies it locally once the server accepts it. The confirm button
 * passes the text and the cost given to init to sendPaidName, and the name that was sent waits in
 * m_Sent. onEnter subscribes to the success message, and onSucceed acts on it only for the rename
 * code while a name is waiting. It then writes that name to the guild record and closes the popup,
 * so text typed after the press does not reach the record.
 */
#include "guild/GangChangeNameUI.h"

#include "guild/model/GangManager.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"

using namespace platform;

GangChangeNameUI* GangChangeNameUI::create(int cost) { return platform::createWithInit<GangChangeNameUI>(cost); }

Node* GangChangeNameUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* GangChangeNameUI::getTitle() { return Sprite::createWithSpriteFrameName("gangChangeNameTitle.png"); }

bool GangChangeNameUI::init(int cost) {
  m_Cost = cost;
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  m_EditBox = gang_screens::addEditBox(content, Size(530, 65), Vec2(centre, 320 - 32.5f), "请输入新帮派名称...", "fonts/SIMLI.TTF", 20, 26, 20);
  if (m_EditBox != nullptr) m_EditBox->setTag(EDIT_TAG);
  if (Label* note = NodeTool::addLabel(NodeTool::kTitleFont,
                                       "帮主可以修改帮派名称,需要" + std::to_string(cost) + "元宝,部分功能的帮派名称需要在一定时间后才能生效.",
                                       Color4B(75, 27, 6, 255), 22, Vec2(0.5f, 1.0f), Vec2(centre, 237), content)) {
    note->setDimensions(508, 0);
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  gang_screens::addButton(content, "取 消", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre - 150, 70), CANCEL_TAG, 32, this, handler);
  gang_screens::addButton(content, "修 改", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre + 150, 70), CONFIRM_TAG, 32, this, handler);
  return true;
}

void GangChangeNameUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = gang_screens::pressedTag(sender);
  if (tag == CANCEL_TAG) {
    closeLayer();
  } else if (tag == CONFIRM_TAG) {
    const std::string sent = gang_screens::sendPaidName<ReqChangeGangNameMessage>(m_EditBox, "请输入新帮派名", m_Cost);
    // An empty result means nothing was sent; keeping the old value lets a refused second press
    // leave an earlier, still unanswered name in place.
    if (!sent.empty()) m_Sent = sent;
  }
}

void GangChangeNameUI::onSucceed(Message* message) {
  const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
  // GangCreateUI listens to the same message type for its own code, so the code must match as well
  // as a name be waiting.
  if (success == nullptr || success->tag != RENAMED_CODE || !m_Sent) return;
  if (GangBean* gang = GangManager::getMyGang()) gang->name = *m_Sent;
  // A repeated success code then finds no waiting name and is ignored.
  m_Sent.reset();
  MessageTip::ShowNotice("改名成功");
  m_ClosedByAction = true;
  closeLayer();
}

void GangChangeNameUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); }, uniqueKey("onJoinGang")));
}
