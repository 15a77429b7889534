/*
 * Keeps the player's tokens in one shared manager, with the worn token held apart from the list.
 * init() publishes the instance and Release() takes it down; the static methods fetch it
 * themselves and do nothing, or return null or an empty list, when there is none. Incoming tokens
 * are cloned or copied into stored ones, while lookups hand out plain pointers that the manager
 * still owns, valid until that token is removed or replaced.
 */
#include "inventory/TokenManager.h"

#include <string>

std::atomic<TokenManager*> TokenManager::s_instance{nullptr};
// Lives outside m_tokens, so replacing the whole list in updateTokens() leaves the worn token as
// it was.
std::unique_ptr<TokenInfo> TokenManager::WeardToken;

namespace {

// The fields an update carries; the id stays.
void copyTokenData(TokenInfo& target, const TokenInfo& source) {
  target.configId = source.configId;
  target.luck = source.luck;
  target.refinesLeft = source.refinesLeft;
  wire::copy(target.dragonSouls, source.dragonSouls);
  wire::copy(target.aptitudes, source.aptitudes);
}

}  // namespace

TokenManager::TokenManager() {
  platform::PlistReadOptions options;
  options.unscramble = true;
  m_tokenConfig = platform::loadDictionaryFromFile("Config/TokenConfig.xml", options);
}

TokenManager::~TokenManager() = default;

void TokenManager::init() {
  if (s_instance.load(std::memory_order_acquire) != nullptr) return;
  auto* made = new TokenManager();
  TokenManager* expected = nullptr;
  // If two threads get past the check above, one exchange succeeds and the other thread deletes
  // the manager it made, so a published instance is never overwritten.
  if (!s_instance.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) delete made;
}

TokenManager* TokenManager::getInstance() { return s_instance.load(std::memory_order_acquire); }

void TokenManager::Release() {
  if (getInstance() == nullptr) return;
  // Reset acts on the published instance, so it runs before the pointer is taken.
  Reset();
  delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void TokenManager::Reset() {
  TokenManager* self = getInstance();
  if (self == nullptr) return;
  self->m_tokens.clear();
  WeardToken.reset();
}

platform::Dictionary* TokenManager::getBaseByLevel(int level) {
  TokenManager* self = getInstance();
  // The level in decimal is the key, so level 3 looks up "3". Null also results when the config
  // did not load.
  return self && self->m_tokenConfig ? self->m_tokenConfig->dictionaryForKey(std::to_string(level)) : nullptr;
}

std::vector<TokenInfo*> TokenManager::getTokenInfos(const Predicate& predicate) {
  std::vector<TokenInfo*> found;
  TokenManager* self = getInstance();
  if (self == nullptr) return found;
  for (const auto& token : self->m_tokens)
    if (token && (!predicate || predicate(token.get()))) found.push_back(token.get());
  return found;
}

TokenInfo* TokenManager::getTokenInfo(const Predicate& predicate, bool alsoWorn) {
  TokenManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // The worn token is considered only while the list is empty; with tokens in the list, alsoWorn
  // changes nothing.
  if (alsoWorn && self->m_tokens.empty()) {
    return WeardToken && (!predicate || predicate(WeardToken.get())) ? WeardToken.get() : nullptr;
  }
  for (const auto& token : self->m_tokens)
    if (token && (!predicate || predicate(token.get()))) return token.get();
  return nullptr;
}

TokenInfo* TokenManager::getTokenInfo(long long id, bool alsoWorn) {
  return getTokenInfo([id](const TokenInfo* token) { return token->id == id; }, alsoWorn);
}

void TokenManager::add(const TokenInfo* token) {
  TokenManager* self = getInstance();
  if (self == nullptr || token == nullptr) return;
  // The lookup leaves out the worn token, so a token with the worn one's id is still added to the
  // list.
  if (getTokenInfo(token->id, false) != nullptr) {
    updateToken(token);
  } else {
    self->m_tokens.push_back(token->clone());
  }
}

void TokenManager::updateToken(const TokenInfo* token) {
  TokenManager* self = getInstance();
  if (self == nullptr || token == nullptr) return;
  TokenInfo* target = getTokenInfo(token->id, false);
  // The worn token takes only its own updates; another token's data would overwrite it.
  if (target == nullptr && WeardToken && WeardToken->id == token->id) target = WeardToken.get();
  // An id found neither in the list nor on the worn token is treated as new and appended.
  if (target == nullptr) {
    self->m_tokens.push_back(token->clone());
    return;
  }
  // A caller may pass the stored token itself, after editing it in place; there is nothing to copy
  // then.
  if (target != token) copyTokenData(*target, *token);
}

void TokenManager::updateTokens(const std::vector<TokenInfo*>& tokens) {
  TokenManager* self = getInstance();
  if (self == nullptr) return;
  // Clearing destroys the stored tokens before the loop reads its input, so the pointers passed in
  // must not come from this list. A repeated id updates the entry added first.
  self->m_tokens.clear();
  for (const TokenInfo* token : tokens) add(token);
}

std::vector<std::unique_ptr<TokenInfo>> TokenManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<TokenInfo>> removed;
  TokenManager* self = getInstance();
  if (self == nullptr) return removed;
  std::vector<std::unique_ptr<TokenInfo>> kept;
  // Each token moves to one of two lists, both in their old order; an empty predicate matches
  // every token.
  for (auto& token : self->m_tokens) {
    if (token && (!predicate || predicate(token.get()))) {
      removed.push_back(std::move(token));
    } else if (token) {
      kept.push_back(std::move(token));
    }
  }
  self->m_tokens = std::move(kept);
  // With destroy set the matches are deleted here and the caller gets an empty list; otherwise
  // ownership passes to the caller.
  if (destroy) removed.clear();
  return removed;
}

void TokenManager::setWeardToken(const TokenInfo* token) {
  // Null or id 0 means nothing is worn. Otherwise a separate copy is kept, so later changes to the
  // caller's token do not reach it.
  if (token == nullptr || token->id == 0) {
    WeardToken.reset();
  } else {
    WeardToken = token->clone();
  }
}
