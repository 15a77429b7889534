/*
 * Checks the token store, which keeps a list of held tokens, one worn token apart from that list,
 * and a table by level. The tests pin down which of the two places a lookup or an update reaches,
 * and what is left after Reset, after Release and when the config tables cannot be read. The
 * manager is static, so the looped cases call Reset first to drop what the previous case stored.
 * The last two tests also cover the equipment and props stores, which follow the same init and
 * Release cycle.
 */
#include <gtest/gtest.h>

#include "InventoryTestSupport.h"

using namespace inventory_test;

namespace {

using TokenManagerTest = InventoryTest;

// The token made here is destroyed on return, so a test that reads WeardToken later relies on the
// manager holding its own copy.
void wearToken(int64_t id, int configId) {
  auto worn = token(id, configId);
  TokenManager::setWeardToken(worn.get());
}

// The worn token is looked at only when the held list is empty, the caller asks for it and the id
// matches. With token 1 held and 7 worn, asking for 7 gives null even with alsoWorn set.
TEST_F(TokenManagerTest, FindingWithTheWornToken) {
  const struct {
    const char* what;
    std::vector<int64_t> held;
    int64_t worn;  // 0: none
    int64_t asked;
    bool alsoWorn;
    int64_t found;  // 0: null
  } cases[] = {
      {"nothing held: the worn token by its id", {}, 7, 7, true, 7},
      {"nothing held: another id", {}, 7, 8, true, 0},
      {"nothing held, worn not asked for", {}, 7, 7, false, 0},
      {"nothing held, nothing worn", {}, 0, 7, true, 0},
      {"held tokens hide the worn one", {1}, 7, 7, true, 0},
      {"a held token", {1, 2}, 7, 2, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TokenManager::Reset();
    for (int64_t id : c.held) TokenManager::add(token(id, 40001).get());
    // Zero stands for no token in these tables, so it cannot be used as a real id.
    if (c.worn) wearToken(c.worn, 40001);
    TokenInfo* found = TokenManager::getTokenInfo(c.asked, c.alsoWorn);
    EXPECT_EQ(found ? found->id : 0, c.found);
  }
}

// An update goes to the worn token if the id is its own, else to the held token with that id, else
// it is added to the list. Unlike a lookup, an empty list does not redirect it to the worn token:
// with 7 worn and nothing held, an update for 9 gives the list {9} and leaves 7 alone.
TEST_F(TokenManagerTest, UpdateReachesOnlyTheTokenWithThatId) {
  const struct {
    const char* what;
    std::vector<int64_t> held;
    int64_t worn;  // 0: none
    int64_t updated;
    std::vector<int64_t> heldAfter;
    int wornConfigAfter;  // 0: none worn
  } cases[] = {
      {"a held token", {1, 2}, 7, 2, {1, 2}, 40001},
      {"the worn token by its own id", {1}, 7, 7, {1}, 40005},
      {"an unknown id is added, the worn token untouched", {1}, 7, 9, {1, 9}, 40001},
      {"an unknown id with nothing held is added", {}, 7, 9, {9}, 40001},
      {"nothing worn: added", {}, 0, 9, {9}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TokenManager::Reset();
    for (int64_t id : c.held) TokenManager::add(token(id, 40001).get());
    if (c.worn) wearToken(c.worn, 40001);
    // The update has config 40005 while the stored tokens have 40001, so the config id shows which
    // token was reached.
    auto update = token(c.updated, 40005);
    update->luck = 3;
    update->refinesLeft = 2;
    update->dragonSouls = {21001, 21002};
    auto aptitude = std::make_unique<AptitudeInfo>();
    aptitude->type = 39;
    aptitude->value = 12;
    update->aptitudes.push_back(std::move(aptitude));
    TokenManager::updateToken(update.get());

    // The list is compared in order: a changed token keeps its place and a new one goes to the
    // end.
    EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), c.heldAfter);
    if (c.wornConfigAfter) {
      ASSERT_NE(TokenManager::WeardToken, nullptr);
      EXPECT_EQ(TokenManager::WeardToken->id, c.worn);
      EXPECT_EQ(TokenManager::WeardToken->configId, c.wornConfigAfter);
    } else {
      EXPECT_EQ(TokenManager::WeardToken, nullptr);
    }
    // A worn target is read from WeardToken directly, because getTokenInfo would not find it while
    // other tokens are held.
    const TokenInfo* target =
        c.updated == c.worn ? TokenManager::WeardToken.get() : TokenManager::getTokenInfo(c.updated, false);
    ASSERT_NE(target, nullptr);
    // The store must hold a deep copy. The update is freed at the end of the round, so sharing the
    // token or its aptitude objects would leave dangling pointers.
    EXPECT_NE(target, update.get());
    EXPECT_EQ(target->configId, 40005);
    EXPECT_EQ(target->luck, 3);
    EXPECT_EQ(target->refinesLeft, 2);
    EXPECT_EQ(target->dragonSouls, (std::vector<int32_t>{21001, 21002}));
    ASSERT_EQ(target->aptitudes.size(), 1u);
    EXPECT_NE(target->aptitudes[0].get(), update->aptitudes[0].get());
    EXPECT_EQ(target->aptitudes[0]->value, 12);
  }
}

TEST_F(TokenManagerTest, ListOperations) {
  std::vector<std::unique_ptr<TokenInfo>> owned;
  owned.push_back(token(1, 40001));
  owned.push_back(token(2, 40001));
  owned.push_back(token(3, 40002));
  TokenManager::add(token(9, 40001).get());
  // updateTokens replaces the whole list, so token 9 is gone afterwards. The raw pointers stay
  // valid because the vector above owns the tokens.
  TokenManager::updateTokens({owned[0].get(), owned[1].get(), owned[2].get()});
  EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(ids(TokenManager::getTokenInfos([](const TokenInfo* t) { return t->configId == 40001; })),
            (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(TokenManager::getTokenInfo([](const TokenInfo* t) { return t->configId == 40002; }, false)->id, 3);

  // An empty predicate erases nothing, as in every store.
  EXPECT_TRUE(TokenManager::remove(nullptr, true).empty());
  EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), (std::vector<int64_t>{1, 2, 3}));
  // With false the removed tokens are handed back, here 1 and 3; with true, as below, they are
  // dropped and the result is empty.
  auto taken = TokenManager::remove([](const TokenInfo* t) { return t->id != 2; }, false);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), std::vector<int64_t>{2});
  EXPECT_TRUE(TokenManager::remove([](const TokenInfo*) { return true; }, true).empty());
  EXPECT_TRUE(TokenManager::getTokenInfos(nullptr).empty());
}

TEST_F(TokenManagerTest, LevelTable) {
  ASSERT_NE(TokenManager::getBaseByLevel(2), nullptr);
  EXPECT_EQ(TokenManager::getBaseByLevel(2)->valueForKey("maxvalue")->intValue(), 200);
  // A level without a row gives null, so callers must check before they read a value.
  EXPECT_EQ(TokenManager::getBaseByLevel(3), nullptr);
}

TEST_F(TokenManagerTest, ResetForgetsTheAccountsTokensAndWornToken) {
  TokenManager::add(token(1, 40001).get());
  wearToken(7, 40001);
  TokenManager::Reset();
  EXPECT_TRUE(TokenManager::getTokenInfos(nullptr).empty());
  EXPECT_EQ(TokenManager::WeardToken, nullptr);
  EXPECT_EQ(TokenManager::getTokenInfo(7, true), nullptr);
  // The level table is config rather than account data, so it survives Reset; Release drops it
  // too, as the last test shows.
  EXPECT_NE(TokenManager::getBaseByLevel(1), nullptr);
}

// A plain TEST, with no fixture that has loaded the tables before. The search path points to a
// folder that does not exist while the three init calls run, and is put back at the end because
// FileUtils is shared by the whole process.
TEST(InventoryTables, MissingTablesLeaveEmptyLookups) {
  auto* files = platform::FileUtils::getInstance();
  const auto saved = files->getSearchPaths();
  files->setSearchPaths({testing_support::fixtureDir("no-such-folder")});
  EquipManager::init();
  PropsManager::init();
  TokenManager::init();
  EXPECT_EQ(EquipManager::getBaseData(1004), nullptr);
  EXPECT_EQ(EquipManager::getEquipPosiName(1004), "Unknow");
  EXPECT_EQ(PropsManager::getBaseData(20015), nullptr);
  EXPECT_EQ(TokenManager::getBaseByLevel(1), nullptr);
  EquipManager::Release();
  PropsManager::Release();
  TokenManager::Release();
  files->setSearchPaths(saved);
}

// Release empties the account (badges and worn token included); afterwards the stores answer
// empty and messages and updates change nothing until the next init.
TEST_F(TokenManagerTest, WithoutInstanceStoresAnswerEmptyAndIgnoreUpdates) {
  constexpr int kCharm = 20015;  // rows of the props fixture
  constexpr int kGem = 30031;
  // Six pieces in a bag of one, with a weapon among them, switch on all three hints. The ASSERT
  // below makes sure of that, since the later checks for false would otherwise prove nothing.
  EquipManager::setBagCount(1);
  addToBackpack(equip(1, kSecondWeapon, 10));
  for (int i = 2; i <= 6; ++i) addToBackpack(equip(i, kNoPosition));
  wearToken(7, 40001);
  ASSERT_TRUE(EquipManager::HintFull && EquipManager::HintNew && EquipManager::HintEnough);
  PropsManager::Release();
  EquipManager::Release();
  TokenManager::Release();
  EXPECT_FALSE(EquipManager::HintFull);
  EXPECT_FALSE(EquipManager::HintNew);
  EXPECT_FALSE(EquipManager::HintEnough);
  EXPECT_TRUE(EquipManager::HintPosi.empty());
  EXPECT_EQ(TokenManager::WeardToken, nullptr);

  int hooks = 0;
  // The hooks are set after Release, so any call they count comes from the updates sent below.
  EquipManager::refreshTipBottom = [&hooks] { ++hooks; };
  EquipManager::refreshTipEquip = [&hooks] { ++hooks; };
  EquipManager::refreshTipBackEquip = [&hooks] { ++hooks; };
  EquipManager::showSmeltGuideUI = [&hooks] { ++hooks; };
  // The messages carry an overfull bag, an item gain, a new token and a deletion, so the handlers
  // of all three stores run without an instance.
  ResBackpackItemMessage pack;
  pack.capacity = 1;
  pack.items.push_back(item(10, kCharm, 3));
  for (int i = 1; i <= 7; ++i) pack.equips.push_back(equip(i, kSecondWeapon, i));
  pack.tokens.push_back(token(30, 40001));
  dispatch(pack);
  ResItemInfoMessage gain;
  gain.op = 1;
  gain.item = item(11, kCharm, 2);
  dispatch(gain);
  addToBackpack(equip(20, kSecondWeapon, 99));
  ResUpTokenMessage up;
  auto change = std::make_unique<UpToken>();
  change->op = 1;
  change->token = token(31, 40002);
  up.updates.push_back(std::move(change));
  dispatch(up);
  ResDelGoodsMessage del;
  del.kind = 1;
  del.ids = {1};
  dispatch(del);
  // The same again through direct calls, which do not pass through the message handlers.
  EquipManager::setBagCount(1);
  EquipManager::setHintEnough(true);
  EquipManager::updataNewEquip();
  PropsManager::add(item(12, kGem, 1).get());
  TokenManager::add(token(32, 40001).get());
  TokenManager::updateToken(token(33, 40001).get());

  EXPECT_EQ(hooks, 0);
  EXPECT_TRUE(tips.empty());
  EXPECT_FALSE(EquipManager::HintFull || EquipManager::HintNew || EquipManager::HintEnough);
  EXPECT_EQ(EquipManager::getBagCount(), 0);
  EXPECT_EQ(EquipManager::getBackpackCount(), 0u);
  EXPECT_EQ(EquipManager::getEquipInfo(1, -1), nullptr);
  // The null here picks the overload that takes a predicate, not the one that takes an id.
  EXPECT_EQ(EquipManager::getEquipInfo(nullptr, -1), nullptr);
  EXPECT_TRUE(EquipManager::getEquipInfos(nullptr, -1).empty());
  EXPECT_TRUE(EquipManager::remove(nullptr, false).empty());
  EXPECT_EQ(EquipManager::getBaseData(slotRow(1)), nullptr);
  EXPECT_EQ(EquipManager::getSuitBaseData(102), nullptr);
  EXPECT_EQ(EquipManager::getAnjinBaseData(10), nullptr);
  EXPECT_EQ(EquipManager::getEquipPosiName(kSecondWeapon), "Unknow");
  EXPECT_EQ(PropsManager::getItemInfo(10), nullptr);
  EXPECT_EQ(PropsManager::getItemInfoByType(kCharm), nullptr);
  EXPECT_TRUE(PropsManager::getItemInfos(nullptr).empty());
  EXPECT_TRUE(PropsManager::remove(nullptr, false).empty());
  EXPECT_EQ(PropsManager::getBaseData(kCharm), nullptr);
  EXPECT_TRUE(TokenManager::getTokenInfos(nullptr).empty());
  EXPECT_EQ(TokenManager::getTokenInfo(nullptr, true), nullptr);
  EXPECT_TRUE(TokenManager::remove(nullptr, false).empty());
  EXPECT_EQ(TokenManager::getBaseByLevel(1), nullptr);
  int visited = 0;
  EquipManager::foreach([&visited](EquipInfo*) { ++visited; }, nullptr, -1);
  PropsManager::foreach([&visited](ItemInfo*) { ++visited; }, nullptr);
  EXPECT_EQ(visited, 0);

  // Nothing was kept for the next instance.
  PropsManager::init();
  EquipManager::init();
  TokenManager::init();
  EXPECT_TRUE(EquipManager::getEquipInfos(nullptr, -1).empty());
  EXPECT_TRUE(PropsManager::getItemInfos(nullptr).empty());
  EXPECT_TRUE(TokenManager::getTokenInfos(nullptr).empty());
  EXPECT_EQ(TokenManager::WeardToken, nullptr);
}

}  // namespace
