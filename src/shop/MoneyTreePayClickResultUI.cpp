/*
 * Lays out a popup that sums up a round of taps: a title plate, a framed list of four figures and
 * a confirm button. The figures travel from create into init, which writes them straight into
 * labels and stores none of them, so the popup shows a fixed snapshot. The confirm button leads
 * back through onBtnTouch, which closes the layer.
 */
#include "shop/MoneyTreePayClickResultUI.h"

#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "shop/ShopWidgets.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

MoneyTreePayClickResultUI* MoneyTreePayClickResultUI::create(int32_t taps, int32_t crits, int32_t ingots, int32_t silver) {
  return createWithInit<MoneyTreePayClickResultUI>(taps, crits, ingots, silver);
}

Node* MoneyTreePayClickResultUI::getBackground() {
  return ShopWidgets::popupBoard("imgPopupBoard2.png", Rect(40, 45, 1, 1), getSize());
}

// All four figures are int32_t, so swapping two at a call still compiles. Ingots come before
// silver here, though the silver row is drawn above the ingot row.
bool MoneyTreePayClickResultUI::init(int32_t taps, int32_t crits, int32_t ingots, int32_t silver) {
  if (!PopUI::init()) return false;
  ShopWidgets::showCloseButton(getCloseButton(), 20, 20);
  const Size size = getSize();
  // The top-centre anchor hangs the plate 16 below the popup's upper edge. The title is centred in
  // the plate's own size, so without a plate there is no title either.
  if (Sprite* plate = NodeTool::addSprite("imgPopTitleBg.png", Vec2(0.5f, 1), Vec2(size.width / 2.0f, size.height - 16.0f), nullptr)) {
    addChild(plate, true);
    const Size p = plate->getContentSize();
    if (Label* title = NodeTool::addLabel(NodeTool::kTitleFont, "金银满盆", Color4B(255, 250, 150, 255), 50, Vec2(0.5f, 0.5f),
                                          Vec2(p.width / 2.0f, p.height / 2.0f), plate)) {
      title->enableOutline(Color4B(84, 22, 0, 255), 2);
    }
  }
  if (Label* lead = NodeTool::addLabel(NodeTool::kTitleFont, "恭喜获得：", Color4B(119, 31, 0, 255), 28, Vec2(0, 0), Vec2(39, 449), nullptr)) {
    addChild(lead, true);
  }
  const Size frameSize(588, 282);
  Node* frame = NodeTool::addScale9Sprite("redTextBack.png", Rect(47, 49, 1, 1), frameSize, Vec2(0.5f, 0.5f),
                                          Vec2(size.width / 2.0f, 310), nullptr);
  if (frame == nullptr) {
    // Without its picture the frame still holds the rows in their places.
    frame = Node::create();
    // Same size, anchor and centre as the pictured frame: 282 high around y 310, it spans 169 to
    // 451, so a row at 209 lands at 378 in the popup.
    frame->setContentSize(frameSize);
    frame->setAnchorPoint(Vec2(0.5f, 0.5f));
    frame->setPosition(Vec2(size.width / 2.0f, 310));
  }
  addChild(frame, true);
  const Color4B white(255, 255, 255, 255);
  // A row has either a caption or a picture; the null caption is what selects the picture in the
  // loop.
  const struct {
    float y;
    const char* caption;
    const char* picture;
    int32_t value;
  } rows[] = {{209, "点击", nullptr, taps},
              {164, "暴击", nullptr, crits},
              {130, nullptr, "imgMainSceneSilverIngot.png", silver},
              {81, nullptr, "imgMainSceneGoldIngot.png", ingots}};
  // The rows are the frame's own: their places are measured inside it.
  for (const auto& row : rows) {
    if (row.caption != nullptr) {
      NodeTool::addLabel(NodeTool::kSystemFont, row.caption, white, 25, Vec2(0.5f, 0.5f), Vec2(132, row.y), frame);
    } else {
      NodeTool::addSprite(row.picture, Vec2(0.5f, 0.5f), Vec2(132, row.y), frame);
    }
    // Anchored at its left edge, so longer numbers grow rightwards and the column stays aligned;
    // zero shows as "x0".
    NodeTool::addLabel(NodeTool::kSystemFont, "x" + std::to_string(row.value), white, 25, Vec2(0, 0.5f), Vec2(237, row.y), frame);
  }
  if (ControlButton* ok = ShopWidgets::titledButton("btnBackgroundBlue.png", "确 定", 32, Color4B(23, 57, 125, 255), 3, Size(128, 50),
                                                    OK_TAG, Vec2(size.width / 2.0f, 83), nullptr,
                                                    [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); })) {
    addChild(ok, true);
  }
  return true;
}

// The event type is ignored, so whichever event is delivered counts as a press. A null sender or
// one that is not a ControlButton makes the cast null and is dropped before the sound.
void MoneyTreePayClickResultUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  if (button->getTag() == OK_TAG) closeLayer();
}
