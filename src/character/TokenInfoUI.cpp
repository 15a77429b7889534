#include "character/TokenInfoUI.h"

#include "inventory/TokenManager.h"

namespace {

const TokenInfo* ownToken(int64_t id) {
  const TokenInfo* worn = TokenManager::WeardToken.get();
  if (worn != nullptr && worn->id == id) return worn;
  return TokenManager::getTokenInfo(id, true);
}

}  // namespace

TokenInfoUI* TokenInfoUI::create(int64_t tokenId, bool inBackpack, int mode) {
  return platform::createWithInit<TokenInfoUI>(tokenId, inBackpack, mode);
}

TokenInfoUI* TokenInfoUI::createForOther(const TokenInfo* token) { return platform::createWithInit<TokenInfoUI>(token); }

bool TokenInfoUI::init(const TokenInfo* token) {
  if (token == nullptr || !PopUI::init()) return false;
  m_Token = token->clone();
  m_TokenId = token->id;
  return true;
}

bool TokenInfoUI::init(int64_t tokenId, bool inBackpack, int mode) {
  if (ownToken(tokenId) == nullptr || !PopUI::init()) return false;
  m_TokenId = tokenId;
  m_InBackpack = inBackpack;
  m_Mode = mode;
  return true;
}

const TokenInfo* TokenInfoUI::getToken() const { return m_Token != nullptr ? m_Token.get() : ownToken(m_TokenId); }
