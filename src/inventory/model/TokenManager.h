#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/StoreInstance.h"
#include "platform/data/Dictionary.h"
#include "protocol/BackpackMessages.h"

// The client's mirror of the player's tokens and of the worn token, with the token level table.
// Token updates arrive through EquipManager's hook, deletions through PropsManager's.
//
// Every operation is static and acts on the single instance: before `init` and after `Release`
// getters answer null or empty and updates do nothing. The worn token is kept apart from the
// instance.
class TokenManager {
 public:
  using Predicate = std::function<bool(const TokenInfo*)>;

  static void init();
  static TokenManager* getInstance();
  static void Release();

  // Empties the held tokens and the worn token: both belong to the account that logged out.
  static void Reset();

  // The level row, null when absent.
  static platform::Dictionary* getBaseByLevel(int level);

  // An empty predicate takes every held token.
  static std::vector<TokenInfo*> getTokenInfos(const Predicate& predicate);
  // The first held token that matches; with `alsoWorn` and no token held, the worn token when it
  // matches. Valid until the next message is dispatched.
  static TokenInfo* getTokenInfo(const Predicate& predicate, bool alsoWorn);
  static TokenInfo* getTokenInfo(long long id, bool alsoWorn);

  static void add(const TokenInfo* token);
  // Updates the held token with that id, else the worn token when it has that id, else adds it.
  static void updateToken(const TokenInfo* token);
  static void updateTokens(const std::vector<TokenInfo*>& tokens);
  // With `destroy` false the tokens are handed back to the caller instead of being destroyed.
  static std::vector<std::unique_ptr<TokenInfo>> remove(const Predicate& predicate, bool destroy);

  // The worn token: an owned copy, or null.
  static std::unique_ptr<TokenInfo> WeardToken;
  // A clone of `token` becomes the worn token; null or id 0 means none is worn.
  static void setWeardToken(const TokenInfo* token);

  TokenManager(const TokenManager&) = delete;
  TokenManager& operator=(const TokenManager&) = delete;

 private:
  TokenManager();
  ~TokenManager();

  friend class StoreInstance<TokenManager>;

  static StoreInstance<TokenManager> s_instance;

  std::vector<std::unique_ptr<TokenInfo>> m_tokens;
  platform::RefPtr<platform::Dictionary> m_tokenConfig;
};
