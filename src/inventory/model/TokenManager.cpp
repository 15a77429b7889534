/*
 * Keeps tokens in two places, the list inside the single instance and the static worn slot, and
 * decides which one a lookup or an update reaches. A full refresh goes through add, which hands an
 * id already held to updateToken, so the list gains no second entry for it. Updates write into the
 * existing object, so pointers handed out earlier see the new values.
 */
#include "inventory/model/TokenManager.h"

#include <string>

#include "core/ConfigTable.h"
#include "core/StoreRecords.h"

StoreInstance<TokenManager> TokenManager::s_instance;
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
  m_tokenConfig = loadConfigTable("Config/TokenConfig.xml");
}

TokenManager::~TokenManager() = default;

void TokenManager::init() {
  s_instance.create([] { return new TokenManager(); });
}

TokenManager* TokenManager::getInstance() { return s_instance.get(); }

void TokenManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  s_instance.destroyAfter([] { Reset(); });
}

void TokenManager::Reset() {
  TokenManager* self = getInstance();
  if (self == nullptr) return;
  self->m_tokens.clear();
  WeardToken.reset();
}

platform::Dictionary* TokenManager::getBaseByLevel(int level) {
  TokenManager* self = getInstance();
  return self ? configRow(self->m_tokenConfig, level) : nullptr;
}

std::vector<TokenInfo*> TokenManager::getTokenInfos(const Predicate& predicate) {
  TokenManager* self = getInstance();
  return self ? collectRecords(self->m_tokens, predicate) : std::vector<TokenInfo*>{};
}

TokenInfo* TokenManager::getTokenInfo(const Predicate& predicate, bool alsoWorn) {
  TokenManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // The worn token stands in for an empty list only. With token 5 held and token 9 worn, asking
  // for id 9 finds nothing even when alsoWorn is true.
  if (alsoWorn && self->m_tokens.empty()) {
    return WeardToken && (!predicate || predicate(WeardToken.get())) ? WeardToken.get() : nullptr;
  }
  return firstRecord(self->m_tokens, predicate);
}

TokenInfo* TokenManager::getTokenInfo(long long id, bool alsoWorn) {
  return getTokenInfo([id](const TokenInfo* token) { return token->id == id; }, alsoWorn);
}

void TokenManager::add(const TokenInfo* token) {
  TokenManager* self = getInstance();
  if (self == nullptr || token == nullptr) return;
  // Only the held list is checked, so a token with the worn token's id still gets its own entry
  // here, and later updates of that id reach the held one.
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
  if (target == nullptr) {
    self->m_tokens.push_back(token->clone());
    return;
  }
  if (target != token) copyTokenData(*target, *token);
}

void TokenManager::updateTokens(const std::vector<TokenInfo*>& tokens) {
  TokenManager* self = getInstance();
  if (self == nullptr) return;
  // Clearing destroys the old tokens, so the pointers passed in must not come from this list. If
  // an id occurs twice, the later record overwrites the earlier.
  self->m_tokens.clear();
  for (const TokenInfo* token : tokens) add(token);
}

std::vector<std::unique_ptr<TokenInfo>> TokenManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<TokenInfo>> removed;
  TokenManager* self = getInstance();
  // An empty predicate erases nothing, as in every store.
  if (self == nullptr || !predicate) return removed;
  std::vector<std::unique_ptr<TokenInfo>> kept;
  // Entries already passed are null in the old list, so the predicate should judge only its
  // argument and not look into the store.
  for (auto& token : self->m_tokens) {
    if (token && predicate(token.get())) {
      removed.push_back(std::move(token));
    } else if (token) {
      kept.push_back(std::move(token));
    }
  }
  self->m_tokens = std::move(kept);
  if (destroy) removed.clear();
  return removed;
}

void TokenManager::setWeardToken(const TokenInfo* token) {
  if (token == nullptr || token->id == 0) {
    WeardToken.reset();
  } else {
    // The clone is made before the old worn token goes, so passing the worn token itself works.
    WeardToken = token->clone();
  }
}
