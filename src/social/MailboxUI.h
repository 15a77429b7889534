#pragma once

#include "uikit/PopUI.h"

// The mailbox popup.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class MailboxUI : public PopUI {
 public:
  static MailboxUI* create();
  bool init() override;

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }
};
