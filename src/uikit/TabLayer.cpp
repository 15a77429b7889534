/*
 * Keeps a page's active flag and visibility together; leaving the screen clears only the flag.
 */
#include "uikit/TabLayer.h"

void TabLayer::setActivited(bool active) {
  m_Activited = active;
  setVisible(active);
}

void TabLayer::refresh() {}

void TabLayer::onExit() {
  m_Activited = false;
  platform::Layer::onExit();
}
