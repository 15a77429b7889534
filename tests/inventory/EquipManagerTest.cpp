/*
 * Tests the static equipment store: lookups in its tables, the worn and backpack lists, and the
 * hint flags worked out from them. Server messages are dispatched to it, and as pieces come and go
 * it updates the lists, works out HintFull, HintEnough and HintNew again and runs the refresh
 * hooks a test has installed. Tokens and the forge offer pass through the same handler on their
 * way to TokenManager and GlobalData. The state is static, so some loops call Reset between cases,
 * while others build on the state left by the row before.
 */
#include <gtest/gtest.h>

#include <thread>

#include "InventoryTestSupport.h"
#include "core/GlobalData.h"

using namespace inventory_test;

namespace {

using EquipManagerTest = InventoryTest;

TEST_F(EquipManagerTest, TablesAndNames) {
  ASSERT_NE(EquipManager::getBaseData(slotRow(4)), nullptr);
  EXPECT_EQ(EquipManager::getBaseData(slotRow(4))->valueForKey("name")->getString(), "青铜武器");
  // An id without a row gives null, so callers have to check the result before they read a column.
  EXPECT_EQ(EquipManager::getBaseData(12345), nullptr);
  ASSERT_NE(EquipManager::getSuitBaseData(102), nullptr);
  EXPECT_EQ(EquipManager::getSuitBaseData(102)->valueForKey("parts")->intValue(), 1002);
  ASSERT_NE(EquipManager::getAnjinBaseData(10), nullptr);
  EXPECT_EQ(EquipManager::getAnjinBaseData(10)->valueForKey("describe2")->getString(), "次");
  EXPECT_EQ(EquipManager::getAnjinBaseData(2), nullptr);

  // Positions run from 1 to 10. Zero, negative and larger numbers get the fallback text, whose
  // spelling is part of what is checked.
  const struct {
    int position;
    const char* name;
  } positions[] = {{1, "头盔"}, {4, "武器"}, {5, "灵物"}, {9, "戒指"}, {10, "令牌"}, {0, "Unknow"}, {11, "Unknow"}, {-3, "Unknow"}};
  for (const auto& c : positions) EXPECT_EQ(EquipManager::getPosiName(c.position), c.name) << c.position;
  // This lookup takes a config id and finds the position through the piece's row. A row without a
  // position and an id without a row both end in the fallback.
  EXPECT_EQ(EquipManager::getEquipPosiName(kSecondWeapon), "武器");
  EXPECT_EQ(EquipManager::getEquipPosiName(kNoPosition), "Unknow");
  EXPECT_EQ(EquipManager::getEquipPosiName(12345), "Unknow");

  // Types outside 1 to 5 are given the name of type 1.
  const struct {
    int type;
    const char* name;
  } colours[] = {{1, "白色"}, {2, "绿色"}, {3, "蓝色"}, {4, "紫色"}, {5, "橙色"}, {0, "白色"}, {6, "白色"}};
  for (const auto& c : colours) EXPECT_EQ(EquipManager::getColorName(c.type), c.name) << c.type;
}

// A piece must score strictly more than the worn one: 500 against 500 gives no hint and 501 does.
// An empty slot loses to any piece that fits it, so a score of 1 is enough there. A piece without
// a position raises nothing, even at 900.
TEST_F(EquipManagerTest, UpgradeHintComparesScoresPerPosition) {
  const struct {
    const char* what;
    int wornScore;  // < 0: no weapon worn
    int backpackConfig;
    int backpackScore;
    bool hint;
  } cases[] = {
      {"equal score", 500, kSecondWeapon, 500, false},
      {"one point better", 500, kSecondWeapon, 501, true},
      {"worse", 500, kSecondWeapon, 300, false},
      {"nothing worn in the slot", -1, kSecondWeapon, 1, true},
      {"piece without a position", -1, kNoPosition, 900, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties both lists and clears the flags, so no case inherits the hint of the one before.
    EquipManager::Reset();
    // Eight other slots worn with high scores, so only the weapon slot can raise the hint.
    std::vector<std::unique_ptr<EquipInfo>> worn;
    for (int p = 1; p <= 9; ++p)
      if (p != 4) worn.push_back(equip(100 + p, slotRow(p), 10000));
    // A negative score in the table leaves the weapon slot empty, which is not the same as a
    // weapon of score 0.
    if (c.wornScore >= 0) worn.push_back(equip(104, slotRow(4), c.wornScore));
    wear(std::move(worn));
    addToBackpack(equip(1, c.backpackConfig, c.backpackScore));
    EXPECT_EQ(EquipManager::HintNew, c.hint);
    std::vector<int32_t> posi;
    if (c.hint) posi.push_back(4);
    // Positions 10 (nothing worn, nothing held) never show.
    EXPECT_EQ(EquipManager::HintPosi, posi);
  }
}

TEST_F(EquipManagerTest, UpgradeHintFollowsEachArrivalAndRemoval) {
  // A weapon worn at 500; backpack weapons come and go one message at a time.
  std::vector<std::unique_ptr<EquipInfo>> worn;
  worn.push_back(equip(104, slotRow(4), 500));
  wear(std::move(worn));
  // The steps build on each other, so their order matters. Pieces 2 and 3 both score 600 against
  // the worn 500, and the hint lasts until both are gone. Piece 1 then rises to 700 unnoticed
  // until piece 9 arrives, and its fall to 400 shows only when piece 9 leaves.
  const struct {
    const char* what;
    int8_t op;  // 1 add, 2 remove, 3 update (which leaves the hint to the next add or removal)
    int64_t id;
    int configId;
    int32_t score;
    bool hint;
  } steps[] = {
      {"a worse weapon", 1, 1, slotRow(4), 300, false},
      {"a better one", 1, 2, slotRow(4), 600, true},
      {"a second at the same best score", 1, 3, slotRow(4), 600, true},
      {"one of the two best goes", 2, 2, slotRow(4), 0, true},
      {"the last better one goes", 2, 3, slotRow(4), 0, false},
      {"the worse one improves past the worn", 3, 1, slotRow(4), 700, false},
      {"the next arrival counts it", 1, 9, kNoPosition, 0, true},
      {"it falls back", 3, 1, slotRow(4), 400, true},
      {"the next removal counts that", 2, 9, kNoPosition, 0, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ResUpEquiMessage up;
    up.op = step.op;
    // A removal goes by the id alone; the config and score of its piece play no part.
    up.equip = equip(step.id, step.configId, step.score);
    dispatch(up);
    EXPECT_EQ(EquipManager::HintNew, step.hint);
    EXPECT_EQ(EquipManager::HintPosi, step.hint ? std::vector<int32_t>{4} : std::vector<int32_t>{});
  }
}

TEST_F(EquipManagerTest, WearListOnlyRaisesTheHint) {
  int bottom = 0;
  int equipPanel = 0;
  // The hooks only count their calls, so a pass that runs none or one too many shows up in the
  // totals.
  EquipManager::refreshTipBottom = [&] { ++bottom; };
  EquipManager::refreshTipEquip = [&] { ++equipPanel; };
  // Nothing better anywhere: the worn-list pass leaves a set flag set and runs no hooks.
  std::vector<std::unique_ptr<EquipInfo>> worn;
  worn.push_back(equip(104, slotRow(4), 500));
  // Set by hand with nothing to justify it, to show that a worn list does not clear the flag. Only
  // HintPosi is worked out afresh and comes out empty.
  EquipManager::HintNew = true;
  wear(std::move(worn));
  EXPECT_TRUE(EquipManager::HintNew);
  EXPECT_TRUE(EquipManager::HintPosi.empty());
  EXPECT_EQ(EquipManager::getEquipInfos(nullptr, 1).size(), 1u);
  EXPECT_EQ(bottom, 1);  // HintNew is set, so the badges are told

  // A better piece in the backpack: the pass raises the flag and names the slot.
  EquipManager::HintNew = false;
  // Starts the counts again, so the totals below belong to the backpack message alone.
  bottom = equipPanel = 0;
  ResBackpackItemMessage pack;
  pack.capacity = 50;
  pack.equips.push_back(equip(1, kSecondWeapon, 900));
  dispatch(pack);
  EXPECT_TRUE(EquipManager::HintNew);
  EXPECT_EQ(EquipManager::HintPosi, std::vector<int32_t>{4});
  EXPECT_EQ(bottom, 2);  // setBagCount, then the raised hint
  EXPECT_EQ(equipPanel, 2);
  EXPECT_TRUE(log.contains("equipManager update set weard Equips"));
  EXPECT_TRUE(log.contains("equipManager update set Equips"));
  EXPECT_TRUE(log.contains("mapEquips size:1,4"));
  EXPECT_TRUE(log.contains("equipManager update tip"));
}

// The set resonates at the level of its lowest gem, provided there are enough gems. Nine pieces
// with 36 gems give 3 for a lowest gem of 30031, while 35 gems give 0, and so do eight pieces with
// 32. In the last case the odd gem is the highest, so the lowest is 30051 and the result is 5.
TEST_F(EquipManagerTest, GemResonance) {
  const struct {
    const char* what;
    int pieces;
    int gemsOnLast;  // the other pieces carry four gems each
    int lowestGem;
    int expected;
  } cases[] = {
      {"eight pieces, 32 gems", 8, 4, 30031, 0},
      {"nine pieces, 35 gems", 9, 3, 30031, 0},
      {"nine pieces, 36 gems", 9, 4, 30031, 3},
      {"ten pieces, level 4 lowest", 10, 4, 30041, 4},
      {"nine pieces, the last gem the highest", 9, 4, 31991, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The raw pointers in set are valid only while owned holds the pieces, so both live for the
    // whole case.
    std::vector<std::unique_ptr<EquipInfo>> owned;
    std::vector<EquipInfo*> set;
    for (int i = 0; i < c.pieces; ++i) {
      const bool last = i == c.pieces - 1;
      auto piece = equip(i, slotRow(1), 0, {30051, 30061, 30071});
      // Adds the fourth hole. When the last piece is to carry three gems this is skipped, and the
      // line below then overwrites its third gem instead, which keeps the count at three.
      if (!last || c.gemsOnLast == 4) piece->holes.push_back(std::make_unique<HoleInfo>());
      // The lowest-level gem sits in the fourth hole of the last piece; others are level 9.
      piece->holes.back()->gemPropId = last ? c.lowestGem : 30091;
      piece->holes.push_back(std::make_unique<HoleInfo>());  // an empty hole never counts
      // The pointer is taken before the piece is moved. The move hands over ownership but leaves
      // the object where it is, so the pointer stays good.
      set.push_back(piece.get());
      owned.push_back(std::move(piece));
    }
    EXPECT_EQ(EquipManager::getGemMaxLevel(set), c.expected);
  }
}

TEST_F(EquipManagerTest, UpEquipOps) {
  // The list is built in a lambda because unique pointers cannot be copied out of a braced list.
  wear([] {
    std::vector<std::unique_ptr<EquipInfo>> worn;
    worn.push_back(equip(50, slotRow(4), 100));
    return worn;
  }());
  addToBackpack(equip(1, slotRow(1), 10));
  // One store serves all the rows, so each expectation includes the changes made before it. Piece
  // 1 goes from 10 to 15 to 17, and the worn piece 50 from 100 to 120. Removal looks at the
  // backpack alone, while an update reaches worn pieces too and adds nothing when the id is not
  // held.
  const struct {
    const char* what;
    int8_t op;
    int64_t id;
    int32_t score;
    std::vector<int64_t> backpack;
    int32_t score1;   // score of piece 1 after
    int32_t score50;  // score of worn piece 50 after
  } cases[] = {
      {"add a new piece", 1, 2, 20, {1, 2}, 10, 100},
      {"add an id already held updates in place", 1, 1, 15, {1, 2}, 15, 100},
      {"remove by id", 2, 2, 0, {1}, 15, 100},
      {"remove a worn id removes nothing", 2, 50, 0, {1}, 15, 100},
      {"update a worn piece", 3, 50, 120, {1}, 15, 120},
      {"any other op updates", 7, 1, 17, {1}, 17, 120},
      {"update an id not held", 3, 99, 1, {1}, 17, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResUpEquiMessage up;
    up.op = c.op;
    // Every message brings one hole. Piece 1 is updated twice and must still end with one, which
    // shows that the list is replaced and not added to.
    up.equip = equip(c.id, slotRow(1), c.score, {30031});
    dispatch(up);
    EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, 0)), c.backpack);
    EXPECT_EQ(EquipManager::getEquipInfo(1, 0)->score, c.score1);
    ASSERT_NE(EquipManager::getEquipInfo(50, 1), nullptr);
    EXPECT_EQ(EquipManager::getEquipInfo(50, 1)->score, c.score50);
  }
  // An update replaces the nested lists with copies of the message's.
  EXPECT_EQ(EquipManager::getEquipInfo(1, 0)->holes.size(), 1u);
}

TEST_F(EquipManagerTest, EquipListOps) {
  // The updates of one message are applied in the order they stand in. Unknown ops differ from the
  // single message: op 5 is ignored here, while there any other op counts as an update.
  ResEquipListMessage list;
  auto update = [](int8_t op, std::unique_ptr<EquipInfo> piece) {
    auto made = std::make_unique<UpEquip>();
    made->op = op;
    made->equip = std::move(piece);
    return made;
  };
  list.updates.push_back(update(1, equip(1, slotRow(1), 10)));
  list.updates.push_back(update(1, equip(2, slotRow(2), 10)));
  list.updates.push_back(update(3, equip(1, slotRow(1), 44)));
  list.updates.push_back(update(2, equip(2, slotRow(2))));
  list.updates.push_back(update(5, equip(3, slotRow(3))));  // ignored
  list.updates.push_back(std::make_unique<UpEquip>());       // no piece: skipped
  dispatch(list);
  // Piece 2 was added and taken out again within the same message, and piece 3 never got in.
  EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, 0)), std::vector<int64_t>{1});
  EXPECT_EQ(EquipManager::getEquipInfo(1, 0)->score, 44);
}

TEST_F(EquipManagerTest, StoreSelection) {
  wear([] {
    std::vector<std::unique_ptr<EquipInfo>> worn;
    worn.push_back(equip(50, slotRow(4), 100));
    worn.push_back(equip(51, slotRow(5), 100));
    return worn;
  }());
  addToBackpack(equip(1, slotRow(1), 100));
  addToBackpack(equip(2, slotRow(2), 5));
  // Store 0 is the backpack, 1 the worn pieces and -1 both, backpack first. Any other number
  // selects nothing, so 2 and -2 give empty lists instead of falling back to both.
  const struct {
    char store;
    std::vector<int64_t> all;
  } cases[] = {{0, {1, 2}}, {1, {50, 51}}, {-1, {1, 2, 50, 51}}, {2, {}}, {-2, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.store));
    EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, c.store)), c.all);
    std::vector<int64_t> visited;
    // The second function is a filter that is asked before the visitor runs, so piece 2 with its
    // score of 5 is passed over.
    EquipManager::foreach([&](EquipInfo* e) { visited.push_back(e->id); },
                    [](const EquipInfo* e) { return e->score >= 100; }, c.store);
    std::vector<int64_t> strong;
    for (int64_t id : c.all)
      if (id != 2) strong.push_back(id);
    EXPECT_EQ(visited, strong);
  }
  // The first match wins. Pieces 1, 50 and 51 all score 100, and over both stores the backpack
  // comes first, so the answer is 1.
  EXPECT_EQ(EquipManager::getEquipInfo([](const EquipInfo* e) { return e->score == 100; }, -1)->id, 1);
  EXPECT_EQ(EquipManager::getEquipInfo([](const EquipInfo* e) { return e->score == 100; }, 1)->id, 50);
  // Piece 50 is worn, so a search of the backpack alone does not find it.
  EXPECT_EQ(EquipManager::getEquipInfo(50, 0), nullptr);
  // An empty predicate erases nothing, as in every store.
  EXPECT_TRUE(EquipManager::remove(nullptr, true).empty());
  EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, 0)), (std::vector<int64_t>{1, 2}));
}

TEST_F(EquipManagerTest, BackpackFullNeedsAKnownCapacity) {
  int bottom = 0;
  int equipPanel = 0;
  int backpackTab = 0;
  EquipManager::refreshTipBottom = [&] { ++bottom; };
  EquipManager::refreshTipEquip = [&] { ++equipPanel; };
  EquipManager::refreshTipBackEquip = [&] { ++backpackTab; };

  // Capacity 0 (not sent yet): never full, however many pieces arrive.
  addToBackpack(equip(1, kNoPosition));
  addToBackpack(equip(2, kNoPosition));
  // A plain comparison of two pieces with capacity 0 would call this full, so the unknown capacity
  // has to be handled apart.
  EXPECT_FALSE(EquipManager::HintFull);
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(equipPanel, 2);
  EXPECT_EQ(backpackTab, 2);

  // The capacity arrives: full at once; the bottom bar and the worn panel are told.
  EquipManager::setBagCount(2);
  EXPECT_EQ(EquipManager::getBagCount(), 2);
  EXPECT_TRUE(EquipManager::HintFull);
  EXPECT_EQ(bottom, 3);
  EXPECT_EQ(equipPanel, 3);
  // The backpack tab's hook has not run again: a change of capacity tells just the other two.
  EXPECT_EQ(backpackTab, 2);

  // A removal that takes nothing keeps the backpack full.
  ResUpEquiMessage removeUnknown;
  removeUnknown.op = 2;
  removeUnknown.equip = equip(77, kNoPosition);
  dispatch(removeUnknown);
  EXPECT_TRUE(EquipManager::HintFull);
  // The tab's hook runs even though the removal found nothing.
  EXPECT_EQ(backpackTab, 3);

  // A deletion of a held piece frees a place.
  ResDelGoodsMessage del;
  // Kind 1 makes the ids those of equipment pieces.
  del.kind = 1;
  del.ids = {1};
  dispatch(del);
  EXPECT_FALSE(EquipManager::HintFull);
  EXPECT_EQ(EquipManager::getBackpackCount(), 1u);
}

TEST_F(EquipManagerTest, DeletingGoodsRecomputesTheBadges) {
  const struct {
    const char* what;
    int capacity;
    int pieces;
    std::vector<int64_t> deleted;
    bool full;
    bool enough;
  } cases[] = {
      {"empty backpack, capacity unknown", 0, 0, {5}, false, false},
      {"unknown id in a full backpack", 3, 3, {99}, true, false},
      {"unknown id with six pieces", 10, 6, {99}, false, true},
      {"one of six deleted", 10, 6, {1}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EquipManager::Reset();
    for (int i = 1; i <= c.pieces; ++i) addToBackpack(equip(i, kNoPosition));
    if (c.capacity) EquipManager::setBagCount(c.capacity);
    EquipManager::HintFull = !c.full;  // whatever was set before, the deletion recomputes it
    ResDelGoodsMessage del;
    del.kind = 1;
    del.ids = c.deleted;
    dispatch(del);
    EXPECT_EQ(EquipManager::HintFull, c.full);
    EXPECT_EQ(EquipManager::HintEnough, c.enough);
  }
}

TEST_F(EquipManagerTest, SixthPieceCallsTheSmeltGuide) {
  int guide = 0;
  EquipManager::showSmeltGuideUI = [&] { ++guide; };
  for (int i = 1; i <= 5; ++i) addToBackpack(equip(i, kNoPosition));
  EXPECT_FALSE(EquipManager::HintEnough);
  EXPECT_EQ(guide, 0);
  addToBackpack(equip(6, kNoPosition));
  EXPECT_TRUE(EquipManager::HintEnough);
  EXPECT_EQ(guide, 1);
  addToBackpack(equip(7, kNoPosition));
  EXPECT_EQ(guide, 2);

  // While HintNew is set the guide stays away. HintNew is still clear when the piece that raises
  // it arrives (it is recomputed after HintEnough), so that piece calls the guide once more.
  addToBackpack(equip(8, kSecondWeapon, 1));
  EXPECT_TRUE(EquipManager::HintNew);
  EXPECT_EQ(guide, 3);
  addToBackpack(equip(9, kNoPosition));
  EXPECT_EQ(guide, 3);
}

TEST_F(EquipManagerTest, ResetEmptiesTheAccount) {
  EquipManager::setBagCount(1);
  addToBackpack(equip(1, kSecondWeapon, 10));
  for (int i = 2; i <= 6; ++i) addToBackpack(equip(i, kNoPosition));
  ASSERT_TRUE(EquipManager::HintFull);
  ASSERT_TRUE(EquipManager::HintNew);
  ASSERT_TRUE(EquipManager::HintEnough);
  EquipManager::Reset();
  EXPECT_TRUE(EquipManager::getEquipInfos(nullptr, -1).empty());
  EXPECT_EQ(EquipManager::getBagCount(), 0);
  EXPECT_FALSE(EquipManager::HintFull);
  EXPECT_FALSE(EquipManager::HintNew);
  EXPECT_FALSE(EquipManager::HintEnough);
  EXPECT_TRUE(EquipManager::HintPosi.empty());
  // The tables stay.
  EXPECT_NE(EquipManager::getBaseData(slotRow(1)), nullptr);
}

TEST_F(EquipManagerTest, TokenMessagesGoToTheTokenStore) {
  ResWearTokenMessage wearToken;
  wearToken.token = token(7, 40001);
  dispatch(wearToken);
  ASSERT_NE(TokenManager::WeardToken, nullptr);
  EXPECT_EQ(TokenManager::WeardToken->id, 7);
  EXPECT_NE(TokenManager::WeardToken.get(), wearToken.token.get());

  ResUpTokenMessage up;
  auto change = [](int8_t op, int64_t id, int configId) {
    auto made = std::make_unique<UpToken>();
    made->op = op;
    made->token = token(id, configId);
    return made;
  };
  up.updates.push_back(change(1, 1, 40001));
  up.updates.push_back(change(1, 2, 40001));
  up.updates.push_back(change(3, 2, 40002));
  up.updates.push_back(change(2, 1, 40001));  // tokens leave through ResDelGoodsMessage
  up.updates.push_back(change(3, 7, 40003));  // the worn token's own update
  dispatch(up);
  EXPECT_EQ(ids(TokenManager::getTokenInfos(nullptr)), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(TokenManager::getTokenInfo(2, false)->configId, 40002);
  EXPECT_EQ(TokenManager::WeardToken->configId, 40003);

  wearToken.token = token(0, 0);
  dispatch(wearToken);
  EXPECT_EQ(TokenManager::WeardToken, nullptr);
  wearToken.token = token(8, 40001);
  dispatch(wearToken);
  wearToken.token.reset();  // a message without its record reads as none worn
  dispatch(wearToken);
  EXPECT_EQ(TokenManager::WeardToken, nullptr);
}

TEST_F(EquipManagerTest, KeepsTheLatestForgeOffer) {
  GlobalData::getInstance();  // the shell made it at launch
  ResEverydayEquipMessage offer;
  offer.equipConfigId = slotRow(4);
  offer.score = 300;
  dispatch(offer);
  offer.score = 310;
  dispatch(offer);
  const auto& kept = GlobalData::getInstance()->m_EverydayEquip;
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept.get(), &offer);
  EXPECT_EQ(kept->score, 310);
}

TEST_F(EquipManagerTest, ForgeOfferNeverCreatesGlobalData) {
  ASSERT_EQ(GlobalData::instance.load(), nullptr);
  ResEverydayEquipMessage offer;
  offer.equipConfigId = slotRow(4);
  dispatch(offer);
  EXPECT_EQ(GlobalData::instance.load(), nullptr);
}

TEST_F(EquipManagerTest, OtherMessagesChangeNothing) {
  addToBackpack(equip(1, kNoPosition));
  ResOtherEquipMessage other;
  other.equips.push_back(equip(2, kNoPosition));
  dispatch(other);
  ResItemsMessage items;
  dispatch(items);
  EXPECT_EQ(ids(EquipManager::getEquipInfos(nullptr, -1)), std::vector<int64_t>{1});
}

TEST(EquipManagerLifecycle, CreatedOnceAndPublishedToOtherThreads) {
  auto* files = platform::FileUtils::getInstance();
  const auto saved = files->getSearchPaths();
  files->setSearchPaths({testing_support::fixtureDir("inventory")});
  ASSERT_EQ(EquipManager::getInstance(), nullptr);
  // The loader thread creates the store while the main thread already dispatches.
  std::thread loader([] { EquipManager::init(); });
  ResUpEquiMessage up;
  up.op = 1;
  up.equip = equip(1, slotRow(1));
  bool dispatched = false;
  while (!dispatched) {
    if (EquipManager::getInstance() != nullptr) {
      EquipManager::ProcessMsgData(&up);
      dispatched = true;
    } else {
      std::this_thread::yield();
    }
  }
  loader.join();
  EquipManager* first = EquipManager::getInstance();
  EXPECT_NE(EquipManager::getBaseData(slotRow(1)), nullptr);
  EquipManager::init();
  EXPECT_EQ(EquipManager::getInstance(), first);
  EXPECT_EQ(EquipManager::getBackpackCount(), 1u);
  EquipManager::Release();
  EXPECT_EQ(EquipManager::getInstance(), nullptr);
  EquipManager::Release();  // a second release does nothing
  files->setSearchPaths(saved);
}

}  // namespace
