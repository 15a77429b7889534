/*
 * Takes a name for a new guild and sends it with the founding price. Confirming goes through
 * sendPaidName and sets m_Asked once something was really sent. onEnter subscribes to the success
 * message, and onSucceed closes the popup on the founding code. The constant PRICE feeds the
 * label, the request and the purchase report, so the three amounts agree.
 */
#include "guild/GangCreateUI.h"

#include "guild/GangScreens.h"
#include "platform/device/MobClickCpp.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

GangCreateUI* GangCreateUI::create() { return platform::createWithInit<GangCreateUI>(); }

Node* GangCreateUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* GangCreateUI::getTitle() { return Sprite::createWithSpriteFrameName("createGangTitle.png"); }

bool GangCreateUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  Node* panel = gang_screens::addEntryPanel(content, centre);
  if (panel == nullptr) return false;
  const Color4B brown(88, 49, 31, 255);
  Label* lead = NodeTool::addLabel(NodeTool::kTitleFont, "创建帮派需要花费", brown, 30, Vec2(0.0f, 0.5f), Vec2(40, 150), panel);
  // Lays out text, ingot and price from left to right by measured width. If the label is missing,
  // 240 stands in for its width and the ingot starts at 280; if the ingot is missing, the price
  // takes its place.
  float x = 40.0f + (lead != nullptr ? lead->getContentSize().width : 240.0f);
  if (Sprite* ingot = NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(0.0f, 0.5f), Vec2(x, 150), panel)) {
    x += ingot->getContentSize().width;
  }
  NodeTool::addLabel(NodeTool::kTitleFont, std::to_string(PRICE), brown, 30, Vec2(0.0f, 0.5f), Vec2(x, 150), panel);
  m_EditBox = gang_screens::addEditBox(panel, Size(530, 65), Vec2(310, 70), "请输入帮派名称", "DroidSansFallback", 20, 26, 20);
  if (m_EditBox != nullptr) m_EditBox->setTag(EDIT_TAG);
  gang_screens::addButton(content, "取 消", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre - 170, 85), CANCEL_TAG, 32, this,
                          [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  gang_screens::addButton(content, "确 定", "btnBackgroundBlue.png", Size(189, 70), Vec2(centre + 170, 85), CONFIRM_TAG, 32, this,
                          [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  return true;
}

void GangCreateUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = gang_screens::pressedTag(sender);
  if (tag == CANCEL_TAG) {
    closeLayer();
  } else if (tag == CONFIRM_TAG && !gang_screens::sendPaidName<ReqCreateGangMessage>(m_EditBox, "帮派名不能为空", PRICE).empty()) {
    // Set only when sendPaidName returned a name; a refused press leaves the flag alone, so an
    // earlier request still counts.
    m_Asked = true;
  }
}

// The founding code closes the popup even if m_Asked is false; the flag decides only whether a
// purchase is reported.
void GangCreateUI::onSucceed(Message* message) {
  const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
  if (success == nullptr || success->tag != FOUNDED_CODE) return;
  // The purchase is reported once the server has taken it, and only the one this popup asked for.
  if (m_Asked) umeng::MobClickCpp::buy("创建帮派", 1, PRICE);
  // Cleared so that a second success code cannot report the same purchase twice.
  m_Asked = false;
  m_ClosedByAction = true;
  closeLayer();
}

void GangCreateUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [this](Message* m) { onSucceed(m); }, uniqueKey("createGangSuccess")));
}
