#pragma once

#include <cstdint>
#include <deque>

#include "platform/widgets/Control.h"
#include "uikit/PageHandlers.h"
#include "uikit/PendingRequest.h"
#include "uikit/TabLayer.h"

namespace platform {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace platform


// The lucky-draw page of the activity window: one draw for 300 ingots (free when the server says
// a free draw is due) or ten for 2700, from level 18; the prizes show in the draw-result popup.
// On the first visit a guide points at the page.
class LuckDrawUI : public TabLayer {
 public:
  static constexpr int ACTIVITY = 10009;
  static constexpr int SINGLE_TAG = 20;
  static constexpr int TEN_TAG = 30;
  static constexpr int LEVEL = 18;
  static constexpr int GUIDE_STEP = 16;
  static constexpr int GUIDE_ENTRY_STEP = 14;

  // Null without a parent.
  static LuckDrawUI* create(platform::Node* parent);
  bool init(platform::Node* parent);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void tickDown(float dt);
  void showNewbieTips();
  void hideNewbieTips();
  void refresh() override {}

  void onEnter() override;
  void onExit() override;

  int32_t getFreeWait() const { return m_FreeWait; }
  bool isGuideShowing() const { return m_GuideShowing; }
  platform::ControlButton* getSingleButton() const { return m_Single; }
  platform::Label* getSingleLabel() const { return m_SingleLabel; }

 private:
  void draw(int8_t mode, const char* report, int32_t price);

  int32_t m_FreeWait = 0;
  bool m_GuideShowing = false;
  platform::Node* m_Guide = nullptr;  // the guide overlay, child while showing
  platform::ControlButton* m_Single = nullptr;
  platform::Label* m_SingleLabel = nullptr;
  platform::Sprite* m_SingleIngot = nullptr;
  platform::EventListenerTouchOneByOne* m_Listener = nullptr;  // held by the dispatcher
  // A draw waits under the spinner for its prizes; a paid one is reported when they come.
  PendingRequest m_Draw;
  PageHandlers m_Handlers;
};
