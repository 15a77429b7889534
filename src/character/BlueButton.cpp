/*
 * Makes the shared blue button through createControlButton, then dresses its title for the normal
 * state.
 */
#include "character/BlueButton.h"

#include "platform/labels/Label.h"
#include "uikit/CustomButton.h"

using namespace platform;

ControlButton* createBlueButton(const std::string& caption, int fontSize, const Size& size, int tag, Ref* target,
                                Control::Handler handler) {
  ControlButton* button =
      createControlButton("btnBackgroundBlue.png", nullptr, nullptr, target, std::move(handler), size, true, tag, 1.0f, 1.0f);
  // No styling can run without a button, so callers must check the result for null too.
  if (button == nullptr) return nullptr;
  button->setTitleForState(caption, Control::State::NORMAL);
  button->setTitleTTFForState("fonts/SIMLI.TTF", Control::State::NORMAL);
  button->setTitleTTFSizeForState(static_cast<float>(fontSize), Control::State::NORMAL);
  // The title label is checked because the outline is set on it directly, not through the button.
  if (Label* title = button->getTitleLabel()) title->enableOutline(Color4B(23, 57, 125, 255), 3);
  return button;
}
