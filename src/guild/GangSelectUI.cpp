/*
 * Shows a popup with one text box and three buttons: cancel, search by name and search by number.
 * A search click sends the typed text with a byte that says how to read it, and the popup stays
 * open without waiting. The result comes back through the handler that onEnter registers, which
 * swaps the whole scene for the guild scene.
 */
#include "guild/GangSelectUI.h"

#include "guild/GangScene.h"
#include "guild/GangScreens.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/ChatMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"

using namespace platform;

GangSelectUI* GangSelectUI::create() { return platform::createWithInit<GangSelectUI>(); }

Node* GangSelectUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }

Node* GangSelectUI::getTitle() { return Sprite::createWithSpriteFrameName("sousuoGangTitle.png"); }

bool GangSelectUI::init() {
  if (!PopUI::init()) return false;
  gang_screens::showCloseButton(this);
  Node* content = gang_screens::addContent(this);
  if (content == nullptr) return false;
  const float centre = m_Size.width / 2.0f;
  Node* panel = gang_screens::addEntryPanel(content, centre);
  if (panel == nullptr) return false;
  NodeTool::addLabel(NodeTool::kTitleFont, "提示:输入帮派名称或帮派编号即可加入帮派", Color4B(88, 49, 31, 255), 28,
                     Vec2(0.5f, 0.5f), Vec2(310, 150), panel);
  // The last three numbers are the placeholder size, the text size and the length limit. The
  // position is in panel coordinates, where x 310 is the middle of the 620 wide panel.
  m_EditBox = gang_screens::addEditBox(panel, Size(530, 65), Vec2(310, 70), "请输入帮派名称或帮派编号", "fonts/SIMLI.TTF", 20, 20, 20);
  // The same number as BY_NUMBER_TAG, but the box hangs under the panel and the buttons under the
  // content node.
  if (m_EditBox != nullptr) m_EditBox->setTag(30);
  const struct {
    const char* title;
    int tag;
    // Offset from the board's centre: 220 between buttons 189 wide leaves gaps of 31.
    float dx;
  } buttons[] = {{"取 消", CANCEL_TAG, -220}, {"搜索名称", BY_NAME_TAG, 0}, {"搜索编号", BY_NUMBER_TAG, 220}};
  for (const auto& b : buttons) {
    gang_screens::addButton(content, b.title, "btnBackgroundBlue.png", Size(189, 70), Vec2(centre + b.dx, 85), b.tag, 32, this,
                            [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); });
  }
  return true;
}

void GangSelectUI::onBtnTouch(Ref* sender, Control::EventType) {
  const int tag = gang_screens::pressedTag(sender);
  if (tag == CANCEL_TAG) {
    closeLayer();
    return;
  }
  if (tag != BY_NAME_TAG && tag != BY_NUMBER_TAG) return;
  // init succeeds even without an edit box; a search click then ends in the empty-text tip.
  const std::string text = m_EditBox != nullptr ? m_EditBox->getText() : std::string();
  if (text.empty()) {
    MessageTip::ShowNotice(tag == BY_NAME_TAG ? "请输入帮派名" : "请输入帮派编号");
    return;
  }
  auto request = std::make_unique<ReqGangByNameMessage>();
  request->searchBy = tag == BY_NAME_TAG ? SEARCH_BY_NAME : SEARCH_BY_NUMBER;
  request->text = text;
  PendingRequest::sendWithoutWait(std::move(request));
}

void GangSelectUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResSucceedMessage::_ID, [](Message* message) {
    const auto* success = dynamic_cast<const ResSucceedMessage*>(message);
    // Other requests are answered by the same message type, so the code has to tell a join from
    // them.
    if (success == nullptr || success->tag != JOINED_CODE) return;
    MessageTip::ShowNotice("成功加入");
    gang_screens::changeScene(GangScene::create());
  }, uniqueKey("onJoinGang")));
}
