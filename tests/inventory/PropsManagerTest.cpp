/*
 * Feeds server messages to the stores and checks which stacks they hold afterwards and which tips
 * the player gets. A message passes through the props store and then the equipment store; tokens
 * have no step of their own, so snapshots and deletions reach them from one of these two. Inside a
 * table-driven case the stores are not reset between rows, so a row's expectation builds on the
 * rows before it and their order matters.
 */
#include <gtest/gtest.h>

#include "InventoryTestSupport.h"
#include "character/model/PlayerManager.h"

using namespace inventory_test;

namespace {

using PropsManagerTest = InventoryTest;

constexpr int kCharm = 20015;  // "幸运符" in the fixture
constexpr int kGem = 30031;    // "红宝石"
constexpr int kNoRow = 55555;

// In these cases op 1 adds, 2 removes by id and 3 updates; the unlisted 9 acts as an update.
ResItemInfoMessage itemMessage(int8_t op, int64_t id, int configId, int32_t count) {
  ResItemInfoMessage message;
  message.op = op;
  message.item = item(id, configId, count);
  return message;
}

// A tip names the gain and not the new count: 5 to 8 gives "3个", and the drop to 2 gives none. An
// update of an unknown id is dropped instead of adding a stack, while an add of a held id turns
// into an update.
TEST_F(PropsManagerTest, ItemInfoOpsAndGainTips) {
  const struct {
    const char* what;
    int8_t op;
    int64_t id;
    int configId;
    int32_t count;
    std::vector<std::string> tips;
    std::vector<int32_t> counts;  // counts of the held stacks after, in store order
  } cases[] = {
      {"a first stack of 10", 1, 1, kCharm, 10, {"获得幸运符 10个"}, {10}},
      {"a second stack", 1, 2, kGem, 5, {"获得红宝石 5个"}, {10, 5}},
      {"raised from 5 to 8", 3, 2, kGem, 8, {"获得红宝石 3个"}, {10, 8}},
      {"lowered", 3, 2, kGem, 2, {}, {10, 2}},
      {"add of a held id updates", 1, 1, kCharm, 11, {"获得幸运符 1个"}, {11, 2}},
      {"any other op updates", 9, 1, kCharm, 12, {"获得幸运符 1个"}, {12, 2}},
      {"update of a stack not held", 3, 9, kCharm, 50, {}, {12, 2}},
      {"remove by id", 2, 1, 0, 0, {}, {2}},
      {"remove an id not held", 2, 1, 0, 0, {}, {2}},
      {"a prop without a row is kept without a tip", 1, 3, kNoRow, 4, {}, {2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tips.clear();
    auto message = itemMessage(c.op, c.id, c.configId, c.count);
    dispatch(message);
    EXPECT_EQ(tips, c.tips);
    std::vector<int32_t> counts;
    PropsManager::foreach([&](ItemInfo* held) { counts.push_back(held->count); }, nullptr);
    EXPECT_EQ(counts, c.counts);
  }
}

// The update turns a held charm stack into gems, and the search by type follows at once. The
// message's item is still alive here, so the pointer check shows that the store did not take it
// over.
TEST_F(PropsManagerTest, UpdateCopiesTheStackFields) {
  auto first = itemMessage(1, 1, kCharm, 3);
  dispatch(first);
  auto change = itemMessage(3, 1, kGem, 3);
  change.item->luck = -4;
  dispatch(change);
  ItemInfo* held = PropsManager::getItemInfo(1);
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, change.item.get());
  EXPECT_EQ(held->configId, kGem);
  EXPECT_EQ(held->luck, -4);
  EXPECT_EQ(PropsManager::getItemInfoByType(kGem), held);
  EXPECT_EQ(PropsManager::getItemInfoByType(kCharm), nullptr);
}

TEST_F(PropsManagerTest, Finders) {
  // Odd ids are charms and even ids gems, with the count equal to the id: gems are 2 and 4, and
  // the first stack with a count above 2 is 3.
  for (int i = 1; i <= 4; ++i) {
    auto message = itemMessage(1, i, i % 2 ? kCharm : kGem, i);
    dispatch(message);
  }
  // For a search a null predicate selects every stack, the reverse of remove further down.
  EXPECT_EQ(PropsManager::getItemInfos(nullptr).size(), 4u);
  auto gems = PropsManager::getItemInfos([](const ItemInfo* i) { return i->configId == kGem; });
  ASSERT_EQ(gems.size(), 2u);
  EXPECT_EQ(gems[0]->id, 2);
  EXPECT_EQ(gems[1]->id, 4);
  EXPECT_EQ(PropsManager::getItemInfo([](const ItemInfo* i) { return i->count > 2; })->id, 3);
  EXPECT_EQ(PropsManager::getItemInfo(99), nullptr);
  EXPECT_EQ(PropsManager::getItemInfoByType(kGem)->id, 2);
  ASSERT_NE(PropsManager::getBaseData(kGem), nullptr);
  EXPECT_EQ(PropsManager::getBaseData(kGem)->valueForKey("effect")->intValue(), 2);
  EXPECT_EQ(PropsManager::getBaseData(kNoRow), nullptr);

  // An empty predicate erases nothing, as in every store.
  EXPECT_TRUE(PropsManager::remove(nullptr, true).empty());
  EXPECT_EQ(PropsManager::getItemInfos(nullptr).size(), 4u);
  auto kept = PropsManager::remove([](const ItemInfo* i) { return i->id <= 2; }, false);
  EXPECT_EQ(kept.size(), 2u);  // handed back, not destroyed
  EXPECT_EQ(PropsManager::getItemInfos(nullptr).size(), 2u);
  PropsManager::Reset();
  EXPECT_TRUE(PropsManager::getItemInfos(nullptr).empty());
}

TEST_F(PropsManagerTest, BackpackSnapshotReplacesEverythingWithoutTips) {
  auto old = itemMessage(1, 1, kCharm, 3);
  dispatch(old);
  addToBackpack(equip(1, kNoPosition));
  // add is given a pointer to a temporary that dies with this statement, so the case relies on the
  // store keeping a copy.
  TokenManager::add(token(9, 40001).get());
  tips.clear();

  int bottom = 0;
  EquipManager::refreshTipBottom = [&] { ++bottom; };
  ResBackpackItemMessage pack;
  // Two pieces in a bag of 2 fill it, which is what turns HintFull on below.
  pack.capacity = 2;
  pack.items.push_back(item(5, kGem, 7));
  pack.items.push_back(item(6, kCharm, 1));
  pack.equips.push_back(equip(20, kNoPosition));
  pack.equips.push_back(equip(21, kNoPosition));
  pack.tokens.push_back(token(30, 40001));
  pack.tokens.push_back(token(30, 40002));  // a repeated id updates the first
  dispatch(pack);
  EXPECT_TRUE(tips.empty());
  std::vector<int64_t> stacks;
  PropsManager::foreach([&](ItemInfo* held) { stacks.push_back(held->id); }, nullptr);
  EXPECT_EQ(stacks, (std::vector<int64_t>{5, 6}));
  EXPECT_EQ(EquipManager::getBagCount(), 2);
  EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, 0)), (std::vector<int64_t>{20, 21}));
  EXPECT_TRUE(EquipManager::HintFull);
  EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), std::vector<int64_t>{30});
  EXPECT_EQ(TokenManager::getTokenInfo(30, false)->configId, 40002);
  EXPECT_GE(bottom, 1);
}

// All three stores hold ids 1 to 3, so a deletion sent to the wrong store would show. Rows add up:
// once equipment 1 is gone, the later rows still expect {2, 3}. The unheld 99 is skipped, and kind
// 4 removes nothing although id 2 is held as equipment and token.
TEST_F(PropsManagerTest, DeleteGoodsByKind) {
  for (int i = 1; i <= 3; ++i) {
    auto message = itemMessage(1, i, kCharm, 1);
    dispatch(message);
    addToBackpack(equip(i, kNoPosition));
    TokenManager::add(token(i, 40001).get());
  }
  const struct {
    const char* what;
    int8_t kind;
    std::vector<int64_t> deleted;
    std::vector<int64_t> equipsLeft, propsLeft, tokensLeft;
  } cases[] = {
      {"equipment", 1, {1, 99}, {2, 3}, {1, 2, 3}, {1, 2, 3}},
      {"props", 2, {2, 3}, {2, 3}, {1}, {1, 2, 3}},
      {"tokens", 3, {3}, {2, 3}, {1}, {1, 2}},
      {"unknown kind", 4, {2}, {2, 3}, {1}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResDelGoodsMessage del;
    del.kind = c.kind;
    del.ids = c.deleted;
    dispatch(del);
    EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, 0)), c.equipsLeft);
    std::vector<int64_t> stacks;
    for (ItemInfo* held : PropsManager::getItemInfos(nullptr)) stacks.push_back(held->id);
    EXPECT_EQ(stacks, c.propsLeft);
    EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), c.tokensLeft);
  }
}

TEST_F(PropsManagerTest, TipNamesAreNeverFormats) {
  // A name holding printf directives comes out as it is.
  auto message = itemMessage(1, 1, 40009, 2);
  dispatch(message);
  EXPECT_EQ(tips, std::vector<std::string>{"获得百分%s%d%n 2个"});
  PropsManager::showTip = nullptr;  // unset: nothing shown, nothing breaks
  auto more = itemMessage(3, 1, 40009, 5);
  dispatch(more);
  // The rise from 2 to 5 would have given a tip; with the hook unset the count changes all the
  // same.
  EXPECT_EQ(PropsManager::getItemInfo(1)->count, 5);
}

}  // namespace

namespace {

TEST_F(PropsManagerTest, PropUseCountsNeedACurrentPlayer) {
  ResPropUseNumMessage uses;
  uses.useNum = std::make_unique<PropUseNum>();
  uses.useNum->itemId = kCharm;
  uses.useNum->useCount = 2;
  dispatch(uses);  // no player: nothing to change, nothing breaks

  // The fixture does not start PlayerManager, so this case has to start it and release it itself.
  PlayerManager::init();
  ResPlayerInfoMessage login;
  login.player = std::make_unique<PlayerInfo>();
  auto known = std::make_unique<PropUseNum>();
  known->itemId = kGem;
  known->useCount = 1;
  login.player->itemUses.push_back(std::move(known));
  PlayerManager::updatePlayerData(&login);
  ASSERT_NE(PlayerManager::getCurrentPlayer(), nullptr);

  // Three outcomes: a known counter is overwritten, an unknown one is appended, and the appended
  // one is overwritten the next time instead of doubled.
  const struct {
    int32_t prop;
    int8_t count;
    std::vector<std::pair<int32_t, int8_t>> after;
  } cases[] = {
      {kGem, 4, {{kGem, 4}}},
      {kCharm, 2, {{kGem, 4}, {kCharm, 2}}},
      {kCharm, 3, {{kGem, 4}, {kCharm, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop);
    uses.useNum->itemId = c.prop;
    uses.useNum->useCount = c.count;
    dispatch(uses);
    std::vector<std::pair<int32_t, int8_t>> after;
    for (const auto& held : PlayerManager::getCurrentPlayer()->itemUses) after.emplace_back(held->itemId, held->useCount);
    EXPECT_EQ(after, c.after);
  }
  // One message is reused for the rows. Had the player kept its record, changing the message would
  // have changed the player's counter too.
  EXPECT_NE(PlayerManager::getCurrentPlayer()->itemUses.back().get(), uses.useNum.get());
  PlayerManager::Release();
  // UserName is static, so it is not part of the GlobalData instance that TearDown destroys and is
  // emptied here to stay out of later cases.
  GlobalData::UserName.clear();
}

}  // namespace
