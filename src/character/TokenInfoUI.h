#pragma once

#include <memory>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The token details popup. Opened for another player's token it keeps its own copy of the
// record, so nothing points into the screen that opened it.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class TokenInfoUI : public PopUI {
 public:
  static TokenInfoUI* createForOther(const TokenInfo* token);
  bool init(const TokenInfo* token);

  const TokenInfo* getToken() const { return m_Token.get(); }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<TokenInfo> m_Token;
};
