/*
 * Builds the captioned button in two layers: the blue form fills in its picture and outline colour
 * and calls the general one, which makes the button and then styles its caption for the normal
 * state.
 */
#include "inventory/CaptionButton.h"

#include "platform/labels/Label.h"
#include "uikit/CustomButton.h"

using namespace platform;

ControlButton* createCaptionButton(const char* frame, const std::string& caption, int fontSize, const Size& size,
                                   const Color4B& outline, int tag, Ref* target, Control::Handler handler) {
  ControlButton* button = createControlButton(frame, nullptr, nullptr, target, std::move(handler), size, true, tag, 1.0f, 1.0f);
  // Without a button there is nothing to style, so the null goes back to the caller before the
  // caption calls can use it.
  if (button == nullptr) return nullptr;
  button->setTitleForState(caption, Control::State::NORMAL);
  button->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
  button->setTitleTTFSizeForState(static_cast<float>(fontSize), Control::State::NORMAL);
  if (Label* title = button->getTitleLabel()) title->enableOutline(outline, 3);
  return button;
}

ControlButton* createBlueCaptionButton(const std::string& caption, int fontSize, const Size& size, int tag, Ref* target,
                                       Control::Handler handler) {
  return createCaptionButton("btnBackgroundBlue.png", caption, fontSize, size, Color4B(23, 57, 125, 255), tag, target,
                             std::move(handler));
}
