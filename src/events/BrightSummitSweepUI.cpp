/*
 * Builds the popup that lists what a sweep or a chest gave. All the data arrives with init: the
 * amounts and the finished reward line are copied out of the message first, then the base popup is
 * set up, then the widgets are laid out from its size. Nothing is read from the message
 * afterwards, so the popup does not depend on how long it lives.
 */
#include "events/BrightSummitSweepUI.h"

#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/SummitMessages.h"
#include "uikit/NodeTool.h"

using namespace platform;

BrightSummitSweepUI* BrightSummitSweepUI::create(ResShaoDangCustomsMessage* message, int kind) {
  return createWithInit<BrightSummitSweepUI>(message, kind);
}

Node* BrightSummitSweepUI::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 676, 400); }

// A null message is refused before any member is set, and a failing base init also returns false.
bool BrightSummitSweepUI::init(ResShaoDangCustomsMessage* message, int kind) {
  if (message == nullptr) return false;
  m_Kind = kind;
  m_Exp = message->exp;
  m_Silver = message->silver;
  m_Zhenqi = message->zhenqi;
  m_Gold = message->gold;
  // The goods are read now, while their message is being dispatched.
  m_RewardText = summit::rewardText(m_Exp, m_Zhenqi, m_Gold, m_Silver, message->goods);
  // Happens when no amount is above 0 and no goods entry has a table row; the frame then shows
  // this word instead of staying blank.
  if (m_RewardText.empty()) m_RewardText = "无";
  if (!PopUI::init()) return false;
  const float w = m_Size.width;
  const float h = m_Size.height;
  if (Sprite* plate = NodeTool::addSprite("imgPopTitleBg.png", Vec2(0.5f, 0.5f), Vec2(w / 2, h - 16), nullptr)) {
    addChild(plate, true);
    const Size size = plate->getContentSize();
    if (Label* caption = NodeTool::addLabel(NodeTool::kTitleFont, kind == SWEEP_KIND ? "扫 荡" : "宝 箱", Color4B(255, 250, 150, 255), 58,
                                            Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2 - 8), plate)) {
      caption->enableOutline(Color4B(84, 22, 0, 255), 2);
    }
  }
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  if (Label* heading = NodeTool::addLabel(NodeTool::kTitleFont, "恭喜获得：", Color4B(55, 60, 178, 255), 35, Vec2(0, 0), Vec2(37, 262), nullptr)) {
    addChild(heading, true);
  }
  if (Scale9Sprite* frame = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(613, 202), Vec2(0.5f, 0), Vec2(w / 2, 61), nullptr)) {
    addChild(frame, true);
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, m_RewardText, Color4B(121, 49, 11, 255), 25, Vec2(0, 0.5f),
                                         Vec2(29, frame->getContentSize().height / 2), frame)) {
      // Fixed width with height 0 lets a long reward line wrap and grow; the left-middle anchor
      // keeps the block centred on the frame's height, at 101 of 202.
      text->setDimensions(564, 0);
    }
  }
  return true;
}
