/*
 * Builds the shared parts of an ingot-price popup: a framed board for the text, a cancel and
 * confirm pair, and a button about VIP privileges. The functions keep no state; they add what they
 * create to the popup passed in, and clicks go to the handler the caller supplies. That handler
 * tells the buttons apart by tag alone, so the tags given here must be the ones it checks for.
 */
#include "battle/PricePopup.h"

#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/PopUI.h"

using namespace platform;

namespace pricepopup {

namespace {
const Color4B kBlueOutline(23, 57, 125, 255);
const Color4B kRedOutline(122, 23, 101, 255);
}  // namespace

// For a width of 670 the frame is 590 by 240 and the board 570 by 220. The board is placed in the
// frame's own coordinates, which puts its centre at (295, 120).
Node* textHolder(PopUI* popup, float width) {
  Scale9Sprite* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), Size(width - 80, 240),
                                                  Vec2(0.5f, 0.5f), Vec2(width / 2, 290), nullptr);
  if (frame == nullptr) return nullptr;
  popup->addChild(frame, true);
  Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect(43, 40, 1, 1), Size(width - 100, 220),
                                                  Vec2(0.5f, 0.5f), Vec2((width - 80) / 2, 120), frame);
  return inner != nullptr ? static_cast<Node*>(inner) : frame;
}

// Tags come from the caller because the two popups number them the opposite way: QuickBattleUI
// confirms with 10 and cancels with 20, PurchaseTimesUI cancels with 10 and confirms with 20.
void choiceButtons(PopUI* popup, float width, int cancelTag, int confirmTag, const char* titleFont, int outline,
                   const Control::Handler& handler) {
  const struct {
    int tag;
    const char* caption;
    float x;
  } buttons[] = {{cancelTag, "取  消", width / 2 - 160}, {confirmTag, "确  定", width / 2 + 160}};
  for (const auto& b : buttons) {
    ControlButton* button = createControlButton("btnBackgroundBlue.png", nullptr, nullptr, popup, handler, Size(188, 70), true,
                                                b.tag, 1.0f, 1.0f);
    // One button that cannot be built is skipped, and the other is still added.
    if (button == nullptr) continue;
    button->setTitleForState(b.caption, Control::State::NORMAL);
    if (titleFont != nullptr) button->setTitleTTFForState(titleFont, Control::State::NORMAL);
    button->setTitleTTFSizeForState(30, Control::State::NORMAL);
    // The outline goes on after the caption and font, to the label that carries both.
    if (Label* title = button->getTitleLabel()) title->enableOutline(kBlueOutline, outline);
    button->setPosition(Vec2(b.x, 100));
    popup->addChild(button, true);
  }
}

void vipButton(PopUI* popup, int tag, const char* titleFont, const Control::Handler& handler) {
  ControlButton* vip = createControlButton("btnBackgroundRed.png", nullptr, nullptr, popup, handler, Size(190, 62), true, tag, 1.0f, 1.0f);
  if (vip == nullptr) return;
  vip->setTitleForState("了解VIP特权", Control::State::NORMAL);
  if (titleFont != nullptr) vip->setTitleTTFForState(titleFont, Control::State::NORMAL);
  vip->setTitleTTFSizeForState(26, Control::State::NORMAL);
  if (Label* title = vip->getTitleLabel()) title->enableOutline(kRedOutline, 3);
  vip->setPosition(Vec2(525, 470));
  popup->addChild(vip, true);
}

}  // namespace pricepopup
