#pragma once

#include "platform/engine/Layer.h"

// The base of a tab page. Active between setActivited(true) and setActivited(false) or leaving
// the screen.
class TabLayer : public platform::Layer {
 public:
  PLATFORM_CREATE_FUNC(TabLayer)

  // Stores the flag and shows the page when true, hides it when false.
  void setActivited(bool active);
  bool isActivited() const { return m_Activited; }
  // Redraws the page from its manager's data; nothing in the base.
  virtual void refresh();

  void onExit() override;

  TabLayer() = default;

 protected:
  bool m_Activited = false;
};
