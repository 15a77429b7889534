#include "social/MailboxUI.h"

MailboxUI* MailboxUI::create() { return platform::createWithInit<MailboxUI>(); }

bool MailboxUI::init() {
  return PopUI::init();
}
