#pragma once

#include "uikit/PopUI.h"

// What a feature's slot does with a popup it made: shows it and gives it back, null left null.
inline PopUI* shownPopUI(PopUI* popup) {
  if (popup != nullptr) popup->show();
  return popup;
}
