/*
 * Builds captioned buttons and labels in one font. createCaptionButton makes the caption the
 * button's title and leaves placing and adding to the caller; createBlueCaptionButton fixes its
 * picture and outline colour. captionLabel makes a loose label that can be passed to
 * addLabelButton, which has NodeTool build and place the button.
 */
#include "uikit/CaptionButton.h"

#include <utility>

#include "platform/labels/Label.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"

using namespace platform;

ControlButton* createCaptionButton(const char* frame, const std::string& caption, int fontSize, const Size& size,
                                   const Color4B& outline, int tag, Ref* target, Control::Handler handler,
                                   int outlineWidth) {
  // No highlighted or disabled picture is given, so the zoom is what shows a press.
  ControlButton* button = createControlButton(frame, nullptr, nullptr, target, std::move(handler), size, true, tag, 1.0f, 1.0f);
  if (button == nullptr) return nullptr;
  button->setTitleForState(caption, Control::State::NORMAL);
  button->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
  button->setTitleTTFSizeForState(static_cast<float>(fontSize), Control::State::NORMAL);
  if (outlineWidth > 0) {
    // Comes last because the outline goes on the label the button holds once text, font and size
    // are set.
    if (Label* title = button->getTitleLabel()) title->enableOutline(outline, outlineWidth);
  }
  return button;
}

ControlButton* createBlueCaptionButton(const std::string& caption, int fontSize, const Size& size, int tag, Ref* target,
                                       Control::Handler handler) {
  // Leaves the outline width at its default of 3.
  return createCaptionButton("btnBackgroundBlue.png", caption, fontSize, size, Color4B(23, 57, 125, 255), tag, target,
                             std::move(handler));
}

Label* captionLabel(const std::string& text, int fontSize, const Color4B& outline, int outlineWidth) {
  Label* label = Label::createWithTTF(text, "fonts/SIMLI.TTF", static_cast<float>(fontSize));
  if (label != nullptr && outlineWidth > 0) label->enableOutline(outline, outlineWidth);
  return label;
}

ControlButton* addLabelButton(Label* caption, const char* frame, const Size& size, const Vec2& anchor,
                              const Vec2& position, Node* parent, int tag, Ref* target, Control::Handler handler) {
  ControlButton* button = NodeTool::addBtn(caption, frame, size, anchor, position, parent);
  if (button == nullptr) return nullptr;
  // NodeTool::addBtn is given neither tag nor handler, so both are set on the button it returns.
  button->setTag(tag);
  button->addTargetWithActionForControlEvents(target, std::move(handler), Control::EventType::TOUCH_UP_INSIDE);
  return button;
}
