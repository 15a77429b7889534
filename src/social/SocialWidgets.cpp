/*
 * Builds and adjusts the controls that the social screens have in common, and carries a profile
 * request to the server and its answer to the switchboard. The builders pass the drawing work to
 * NodeTool and the button helpers. A button made here gets its tag at creation, and a screen's
 * handler later reads that tag back through pressedTag to tell which button was pressed. The only
 * state kept between calls is the shared wait in requestProfile.
 */
#include "social/SocialWidgets.h"

#include <utility>

#include "core/GlobalData.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/PlayerMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace social_ui {

namespace {
}  // namespace

ControlButton* addCaptionButton(Node* parent, const char* frame, const std::string& caption, int fontKind,
                                int fontSize, const Color4B& outline, int outlineWidth, const Size& size,
                                const Vec2& position, int tag, Ref* target, Control::Handler handler) {
  // The label starts with no parent and a zero position, because addLabelButton is given it
  // together with the button's real place.
  Label* label = NodeTool::addLabel(fontKind, caption, Color4B(255, 255, 255, 255), fontSize, Vec2(0.5f, 0.5f),
                                    Vec2::ZERO, nullptr);
  // A width of 0 gives a plain caption without an outline.
  if (label != nullptr && outlineWidth > 0) label->enableOutline(outline, outlineWidth);
  return addLabelButton(label, frame, size, Vec2(0.5f, 0.5f), position, parent, tag, target, std::move(handler));
}

ControlButton* addHeadButton(Node* parent, const std::string& picture, const Vec2& position, int tag, Ref* target,
                             Control::Handler handler) {
  ControlButton* head = createControlButton("imgTeamHeadBox.png", nullptr, nullptr, target, std::move(handler),
                                            Size(116, 115), true, tag, 1.0f, 1.0f);
  if (head == nullptr) return nullptr;
  head->setPosition(position);
  // Half the head's own size centres the picture, so a head of 116 x 115 puts it at (58, 57.5).
  const Size& size = head->getContentSize();
  NodeTool::addSprite(picture, Vec2(0.5f, 0.5f), Vec2(size.width / 2.0f, size.height / 2.0f), head);
  if (parent != nullptr) parent->addChild(head);
  return head;
}

Label* addText(Node* parent, int fontKind, const std::string& text, const Color4B& color, int size, const Vec2& anchor,
               const Vec2& position) {
  return NodeTool::addLabel(fontKind, text, color, size, anchor, position, parent);
}

TableView* addTable(Node* parent, TableViewDataSource* source, const Size& size, const Vec2& position,
                    TableView::VerticalFillOrder order) {
  TableView* table = TableView::create(source, size);
  if (table == nullptr) return nullptr;
  table->setVerticalFillOrder(order);
  table->setPosition(position);
  if (parent != nullptr) parent->addChild(table);
  return table;
}

Node* centredBoard(const char* frame) {
  return NodeTool::createCentredPopupBoard(frame);
}

void setRedDot(Node* button, bool shown, const Vec2& inset) {
  if (button == nullptr) return;
  constexpr int kDotTag = 5;
  Node* dot = button->getChildByTag(kDotTag);
  if (!shown) {
    if (dot != nullptr) dot->removeFromParent();
    return;
  }
  // A dot already there stays as it is, so repeated calls neither stack dots nor move the old one
  // to a new inset.
  if (dot != nullptr) return;
  // The inset is taken off the top-right corner, so a 160 x 60 button with inset (10, 8) gets its
  // dot at (150, 52).
  const Size& size = button->getContentSize();
  if (Sprite* added = NodeTool::addSprite("imgMainBoo.png", Vec2(0.5f, 0.5f),
                                          Vec2(size.width - inset.x, size.height - inset.y), button)) {
    added->setTag(kDotTag);
  }
}

int pressedTag(Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  if (node == nullptr) return NOT_A_NODE;
  SoundHelper::playBtnEffect();
  return node->getTag();
}

void disableFor(ControlButton* button, float seconds) {
  if (button == nullptr) return;
  button->setEnabled(false);
  // The lambda holds a bare pointer, which relies on the timer belonging to the button itself.
  button->scheduleOnce([button](float) { button->setEnabled(true); }, seconds, "social.reenable");
}

void requestProfile(int64_t playerId) {
  // One profile at a time, whichever screen asks; never destroyed, so it outlives every screen.
  static PendingRequest* const wait = new PendingRequest();
  auto request = std::make_unique<ReqOtherInfoMessage>();
  request->playerId = playerId;
  wait->send(std::move(request), AwaitedAnswer().answer(ResOtherPlayerMessage::_ID));
}

void openProfileLater(Node* owner, bool onScreen, const ResOtherPlayerMessage* message) {
  // An answer that comes once the screen has gone is dropped here, and the message must be known
  // non-null before it is dereferenced below.
  if (!onScreen || owner == nullptr || message == nullptr) return;
  Switchboard::get().character.openProfile(owner, *message);
}

}  // namespace social_ui
