#include "character/TokenInfoUI.h"

TokenInfoUI* TokenInfoUI::createForOther(const TokenInfo* token) { return platform::createWithInit<TokenInfoUI>(token); }

bool TokenInfoUI::init(const TokenInfo* token) {
  if (token == nullptr || !PopUI::init()) return false;
  m_Token = token->clone();
  return true;
}
