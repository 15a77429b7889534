#pragma once

#include <functional>
#include <string>

#include "platform/engine/EventListener.h"
#include "platform/engine/Node.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/TouchInterceptor.h"

namespace platform {

// A picture button: normal, pressed and disabled frames (pressed and disabled fall back to
// normal), optionally drawn as scale-9 with cap insets, an optional title, a click callback run on
// a release over the button, and a swallow switch (on by default). It reacts only while enabled,
// touch-enabled, visible with all its ancestors and not clipped away. With pressed zoom on it
// scales by 1.1 while held. Inside a scroll, table or page view a drag past the list's threshold
// cancels the press (no click) and scrolls the list; a button leaving the screen mid-press goes
// back to its resting look and scale. Dump: normal/pressed/disabled frames, title, state, enabled.
class ImageButton : public Node {
 public:
  enum class TextureResType { LOCAL, PLIST };
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using ClickCallback = std::function<void(Ref* sender)>;
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  static ImageButton* create();
  static ImageButton* create(const std::string& normal, const std::string& pressed = "",
                             const std::string& disabled = "",
                             TextureResType type = TextureResType::PLIST);
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            TextureResType type);

  // A missing picture is logged and leaves that state without one (it falls back to normal).
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::PLIST);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::PLIST);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::PLIST);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::PLIST);
  const std::string& getNormalFile() const { return m_files[0]; }
  const std::string& getPressedFile() const { return m_files[1]; }
  const std::string& getDisabledFile() const { return m_files[2]; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return m_capInsets; }
  // With scale-9 on, the pictures stretch to the content size; off, the size is the normal
  // picture's.
  void setContentSize(const Size& size) override;

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& font);
  void setTitleColor(const Color3B& color);
  Label* getTitleRenderer() const { return m_title; }

  void addClickEventListener(ClickCallback callback) { m_click = std::move(callback); }
  void addTouchEventListener(TouchCallback callback) { m_touch = std::move(callback); }

  void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  void setBright(bool bright) { setEnabled(bright); }
  void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isTouchEnabled() const { return m_touchEnabled; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return m_swallow; }
  void setPressedActionEnabled(bool enabled) { m_zoomOnPress = enabled; }
  bool isHighlighted() const { return m_pressed; }

  bool canClaimTouchAt(const Vec2& worldPoint) const;

  void onEnter() override;
  void onExit() override;
  void describe(NodeDescription& out) const override;

  ImageButton() = default;

 private:
  void loadTexture(int index, const std::string& name, TextureResType type);
  void updateRenderers();

  std::string m_files[3];
  RefPtr<Scale9Sprite> m_renderers[3];
  Scale9Sprite* m_shown = nullptr;  // child
  Label* m_title = nullptr;  // child, made on first use
  bool m_scale9 = false;
  Rect m_capInsets;
  Size m_customSize;
  bool m_enabled = true;
  bool m_touchEnabled = true;
  bool m_swallow = true;
  bool m_zoomOnPress = false;
  bool m_pressed = false;
  float m_restScaleX = 1.0f;
  float m_restScaleY = 1.0f;
  bool m_inLayout = false;
  ClickCallback m_click;
  TouchCallback m_touch;
  EventListenerTouchOneByOne* m_listener = nullptr;
  // The scrolling container around a press under way (see TouchInterceptor); a swallowing
  // button forwards the touch to it.
  TouchInterceptor* m_interceptor = nullptr;
  RefPtr<Node> m_interceptorNode;
  bool m_forwarding = false;
  int m_touchId = -1;
  void dropInterceptor(Touch* touch, Event* event, bool forwardEnd);
};

}  // namespace platform
