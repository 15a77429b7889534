#pragma once

#include <cstdint>
#include <memory>

#include "protocol/BackpackMessages.h"
#include "uikit/PopUI.h"

// The token details popup. Opened for another player's token it keeps its own copy of the
// record, so nothing points into the screen that opened it.
//
// FIXME: a placeholder until its own screen is built: the bare board only.
class TokenInfoUI : public PopUI {
 public:
  // The player's own token by id (the worn one when the id is the worn token's), from the backpack
  // or the worn slot, in mode 1 (details) or 2; null when the player holds no such token.
  static TokenInfoUI* create(int64_t tokenId, bool inBackpack, int mode);
  static TokenInfoUI* createForOther(const TokenInfo* token);
  bool init(const TokenInfo* token);
  bool init(int64_t tokenId, bool inBackpack, int mode);

  // The token shown: the player's own, looked up by its id each time, or the copy of another's.
  const TokenInfo* getToken() const;
  int64_t getTokenId() const { return m_TokenId; }
  bool isInBackpack() const { return m_InBackpack; }
  int getMode() const { return m_Mode; }
  bool isForeign() const { return m_Token != nullptr; }

 protected:
  platform::Size getSize() override { return platform::Size(640.0f, 900.0f); }

 private:
  std::unique_ptr<TokenInfo> m_Token;  // another player's token only
  int64_t m_TokenId = 0;
  bool m_InBackpack = false;
  int m_Mode = 1;
};
