#pragma once

#include <functional>

#include "platform/base/Geometry.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Node.h"
#include "platform/widgets/ControlButton.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

// A picture button with its own touch handling: it shrinks to 0.9 while pressed and runs its
// callback when released over the picture. The picture is also the touch area.
class CustomButton : public platform::Node {
 public:
  static constexpr int SCALE_ACTION_TAG = 900;
  static constexpr float PRESSED_SCALE = 0.9f;
  static constexpr float SCALE_SECONDS = 0.1f;

  // Null when the frame is missing.
  static CustomButton* createWithSprite(const char* frame, const platform::Vec2& anchor);
  bool initWithSprite(const char* frame, const platform::Vec2& anchor);

  // Replaces every child of the picture by `label` (when given), centred on it.
  void setLabel(platform::Label* label);
  // Stops the running scale (tag 900) and scales to `s` over 0.1 s.
  void scaleButtonTo(float s);

  platform::Sprite* getSprite() const { return m_Sprite; }

  // A disabled button ignores touches; screens switch it directly.
  bool m_Enabled = true;
  // Written by the newbie guide before it presses the button for the player.
  int32_t m_GuideStep = 0;
  // Run on a completed press.
  std::function<void()> m_Callback;

  CustomButton() = default;

 protected:
  ~CustomButton() override;

 private:
  bool hits(platform::Touch* touch) const;
  bool onTouchBegan(platform::Touch* touch, platform::Event* event);
  void onTouchEnded(platform::Touch* touch, platform::Event* event);
  void onTouchCancelled(platform::Touch* touch, platform::Event* event);

  platform::Sprite* m_Sprite = nullptr;  // child
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
};

// A control button over scale-9 backgrounds of the given frames (null highlighted or disabled
// frames leave those states to the normal background). A preferred size with a non-zero width
// sizes every background; `scaleX` and `scaleY` scale them. Fires `handler` on touch-up-inside.
// Null when the normal frame is missing.
platform::ControlButton* createControlButton(const char* normalFrame, const char* highlightedFrame,
                                             const char* disabledFrame, platform::Ref* target,
                                             platform::Control::Handler handler,
                                             const platform::Size& preferredSize, bool zoomOnTouchDown,
                                             int tag, float scaleX, float scaleY);
