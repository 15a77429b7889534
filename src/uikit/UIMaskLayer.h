#pragma once

#include <functional>

#include "platform/base/Geometry.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Layer.h"

// The black dimming layer behind a popup (and behind the newbie guide overlay). It covers the
// whole window, is anchored at its centre, and, when it swallows, claims every touch that reaches
// it so nothing under it hears the touch. Taps (touches that moved less than 5 points) are handed
// to a PopUI parent through the two callbacks.
class UIMaskLayer : public platform::LayerColor {
 public:
  static constexpr int MASK_TAG = 11184810;
  // A touch that moved this far or more is a drag, not a tap.
  static constexpr float TAP_DISTANCE = 5.0f;

  using TapCallback = std::function<void(platform::Touch*, platform::Event*)>;

  // The mask `parent` already holds, or a new one (not attached yet); null when set-up fails.
  // A z-order of -1 keeps the default of -10.
  static UIMaskLayer* create(platform::Node* parent, bool swallow, int opacity, int zOrder);

  using platform::LayerColor::initWithColor;
  bool initWithColor(const platform::Color4B& color) override;

  // Attaches the mask to its parent and fades it in; nothing when already shown.
  void show(float seconds);
  // Fades out and leaves the parent (at once for 0.01 s or less); nothing when not shown.
  void close(float seconds);

  void onEnter() override;
  void onExit() override;

  void setOnTapBegan(TapCallback callback) { m_OnTapBegan = std::move(callback); }
  void setOnTapEnded(TapCallback callback) { m_OnTapEnded = std::move(callback); }

  bool isShown() const { return m_IsShown; }
  bool isClosing() const { return m_IsClosing; }
  bool isSwallowTouches() const { return m_SwallowTouches; }
  int getMaskZOrder() const { return m_ZOrder; }
  uint8_t getTargetOpacity() const { return m_Opacity; }
  platform::Node* getParentNode() const { return m_ParentNode; }

  UIMaskLayer() = default;

 protected:
  ~UIMaskLayer() override;

 private:
  bool onTouchBegan(platform::Touch* touch, platform::Event* event);
  void onTouchMoved(platform::Touch* touch, platform::Event* event);
  void onTouchEnded(platform::Touch* touch, platform::Event* event);
  bool parentIsPopUI() const;

  bool m_IsShown = false;
  bool m_SwallowTouches = false;
  TapCallback m_OnTapEnded;
  TapCallback m_OnTapBegan;
  bool m_IsClosing = false;
  int m_ZOrder = -10;
  uint8_t m_Opacity = 0;
  platform::Vec2 m_MoveDistance;
  // Not retained: the mask is the parent's child while it matters.
  platform::Node* m_ParentNode = nullptr;
  platform::EventListenerTouchOneByOne* m_TouchListener = nullptr;
};
