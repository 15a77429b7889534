/*
 * Exercises the panel of worn equipment and the popups its slots open. A test first fills the
 * shared managers, by delivering server messages or by setting static fields, and then puts a
 * panel in the scene and presses a slot button. An empty slot leads to a picker, a filled one to
 * the details popup, and the token slot to popups of its own. The server's side is played by
 * delivering a new worn list, after which the open popup must be gone and the slots must show the
 * new pieces.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EquipScreensSupport.h"
#include "character/TokenInfoUI.h"
#include "inventory/ActorEquipsUI.h"
#include "inventory/EquipmentDetailsUI.h"
#include "inventory/SelectEquipUI.h"
#include "inventory/model/TokenManager.h"
#include "platform/files/FileUtils.h"
#include "platform/labels/Label.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "protocol/EquipMessages.h"
#include "social/FriendPromptUI.h"
#include "support/Fixtures.h"
#include "support/NodeFinder.h"
#include "support/TempDir.h"
#include "uikit/SkeletonDataCache.h"

namespace {

using equip_screens_test::EquipScreenTest;
using inventory_test::equip;
using inventory_test::slotRow;
using testing_support::UiHarness;

// The limit is grade minus level, with exactly 100 still allowed: 120 at level 20 passes and 121
// does not. The last case takes the largest int grade and the smallest int level, whose difference
// does not fit in an int, so the rule must hold without a wrapped subtraction turning it into a
// small number.
TEST(ActorEquipsWearRule, APieceMayBeAtMostAHundredGradesAboveThePlayer) {
  const struct {
    int grade, level;
    bool allowed;
  } cases[] = {{120, 20, true}, {121, 20, false}, {10, 20, true}, {100, 0, true}, {101, 0, false}, {2147483647, -2147483647 - 1, false}};
  for (const auto& c : cases) EXPECT_EQ(ActorEquipsUI::canWear(c.grade, c.level), c.allowed) << c.grade << " at " << c.level;
}

class ActorEquipsUITest : public EquipScreenTest {
 protected:
  // The scene owns the panel and the caller gets a borrowed pointer. One frame runs before it is
  // returned, so tests look at a panel that is already standing in the scene.
  ActorEquipsUI* panel() {
    ActorEquipsUI* made = ActorEquipsUI::create();
    uiScene()->addChild(made, 1);
    engine.frame();
    return made;
  }
  // A slot counts as filled when its button carries a child tagged FACE_TAG. A position without a
  // button reads as empty instead of being dereferenced.
  static bool showsPiece(ActorEquipsUI* p, int position) {
    platform::ControlButton* button = p->getSlotButton(position);
    return button != nullptr && button->getChildByTag(ActorEquipsUI::FACE_TAG) != nullptr;
  }
};

// The character's skeleton is read once into the shared cache; each panel counts one use of it
// while it stands and gives it back when it goes.
TEST_F(ActorEquipsUITest, TheCharacterComesFromTheSkeletonCache) {
  // The cache is static, so it is emptied on both ends: entries from earlier tests cannot satisfy
  // the checks, and the fixture skeleton is not left for later ones. Declared first, it is
  // destroyed last, after the temporary files and search roots.
  struct EmptyCache {
    EmptyCache() { SkeletonDataCache::removeAllSkeletonData(); }
    ~EmptyCache() { SkeletonDataCache::removeAllSkeletonData(); }
  } emptied;
  testing_support::TempDir files;
  std::vector<std::string> paths = platform::FileUtils::getInstance()->getSearchPaths();
  // The temporary directory goes in front of the existing search paths, so the two files written
  // below are found before others of the same name.
  paths.insert(paths.begin(), files.path());
  testing_support::ScopedFileRoots roots(paths);
  const std::string json = files.file("actions/acts/18001.json");
  const std::string atlas = files.file("actions/acts/18001.atlas");
  testing_support::writeFixtureFile(json, "{\"skeleton\": {\"width\": 120, \"height\": 180}, \"animations\": {\"stand\": {}}}");
  testing_support::writeFixtureFile(atlas, "page.png\nsize: 2,2\nbody\n");
  const std::string key = "18001_1Key";  // look 1

  ActorEquipsUI* first = panel();
  EXPECT_NE(testing_support::findByType<platform::SkeletonAnimation>(first), nullptr);
  EXPECT_TRUE(SkeletonDataCache::isExistSkeletonDataInCache(key));
  EXPECT_EQ(SkeletonDataCache::getUseCount(key), 1);
  // The files are read no more: the next entry stands on the cached data.
  std::remove(json.c_str());
  std::remove(atlas.c_str());
  first->removeFromParent();
  engine.frame();
  // A use count of zero must not evict the entry. Both files are deleted by now, so the second
  // panel can get its skeleton from nowhere but the data still cached.
  EXPECT_EQ(SkeletonDataCache::getUseCount(key), 0);
  ActorEquipsUI* second = panel();
  EXPECT_NE(testing_support::findByType<platform::SkeletonAnimation>(second), nullptr);
  EXPECT_EQ(SkeletonDataCache::getUseCount(key), 1);
  second->removeFromParent();
  engine.frame();
  EXPECT_EQ(SkeletonDataCache::getUseCount(key), 0);
}

TEST_F(ActorEquipsUITest, AnEmptySlotOffersBackpackPiecesAndRefusesOnesFarAboveThePlayer) {
  // One grade apart on purpose: with a limit of 100, refusing 121 and accepting 120 pins both the
  // rule and the fixture's player, who must stand at level 20.
  setRow(slotRow(4), "grade", 121);
  setRow(inventory_test::kSecondWeapon, "grade", 120);
  std::vector<std::unique_ptr<EquipInfo>> backpack;
  backpack.push_back(equip(41, slotRow(4), 900));
  backpack.push_back(equip(42, inventory_test::kSecondWeapon, 100));
  deliverBackpack(std::move(backpack), 50);
  ActorEquipsUI* p = panel();
  EXPECT_FALSE(showsPiece(p, 4));

  ASSERT_TRUE(ui.pressButton(p, ActorEquipsUI::SLOT_TAG_BASE + 4));
  engine.advance(0.15);
  auto* picker = UiHarness::findPopup<SelectEquipUI>();
  ASSERT_NE(picker, nullptr);
  // The order matters below: row 0 is piece 41, the one too high in grade, and row 1 is piece 42.
  ASSERT_EQ(picker->getPieceIds(), (std::vector<int64_t>{41, 42}));
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 0));
  ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CONFIRM_TAG));
  EXPECT_TRUE(tipShown("不能装备大于自身100级以上的装备"));
  EXPECT_TRUE(sent<ReqWearEquipMessage>().empty());
  // A refusal leaves the same picker open, so the player can choose again without reopening the
  // slot.
  EXPECT_EQ(UiHarness::findPopup<SelectEquipUI>(), picker);

  // The first tick is not taken back by hand. The single request for 42 shows that the later tick
  // is the one that counts.
  ASSERT_TRUE(ui.pressButton(picker->getTable(), SelectEquipUI::TICK_TAG_BASE + 1));
  ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CONFIRM_TAG));
  auto requests = sent<ReqWearEquipMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipId, 42);

  // The worn list is the server's answer to the request. kSecondWeapon belongs to position 4 just
  // as slotRow(4) does, which is why slot 4 fills.
  std::vector<std::unique_ptr<EquipInfo>> worn;
  worn.push_back(equip(42, inventory_test::kSecondWeapon, 100));
  deliverWorn(std::move(worn));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<SelectEquipUI>(), nullptr);
  EXPECT_TRUE(showsPiece(p, 4));
}

TEST_F(ActorEquipsUITest, TheSlotsKeepRedrawingAfterAWearFromTheDetailsPopup) {
  std::vector<std::unique_ptr<EquipInfo>> worn;
  worn.push_back(equip(51, slotRow(4), 100));
  deliverWorn(std::move(worn));
  std::vector<std::unique_ptr<EquipInfo>> backpack;
  backpack.push_back(equip(52, inventory_test::kSecondWeapon, 500));
  deliverBackpack(std::move(backpack), 50);
  ActorEquipsUI* p = panel();
  ASSERT_TRUE(showsPiece(p, 4));

  ASSERT_TRUE(ui.pressButton(p, ActorEquipsUI::SLOT_TAG_BASE + 4));
  engine.advance(0.15);
  auto* details = UiHarness::findPopup<EquipmentDetailsUI>();
  ASSERT_NE(details, nullptr);
  // The bare base tag is the first replacement row, and the backpack holds just piece 52 to fill
  // it.
  ASSERT_TRUE(ui.pressButton(details->getTable(), EquipmentDetailsUI::REPLACE_TAG_BASE));
  std::vector<std::unique_ptr<EquipInfo>> afterSwap;
  afterSwap.push_back(equip(52, inventory_test::kSecondWeapon, 500));
  deliverWorn(std::move(afterSwap));
  ui.settle();
  EXPECT_EQ(UiHarness::findPopup<EquipmentDetailsUI>(), nullptr);

  // A later wear the server reports on its own still reaches the panel.
  std::vector<std::unique_ptr<EquipInfo>> later;
  later.push_back(equip(52, inventory_test::kSecondWeapon, 500));
  later.push_back(equip(53, slotRow(1), 10));
  deliverWorn(std::move(later));
  EXPECT_TRUE(showsPiece(p, 1));
}

TEST_F(ActorEquipsUITest, MarkersCountDownAsTheirSlotsAreOpened) {
  // Set before the panel is made, because the panel's markers and hint count come from these
  // positions.
  EquipManager::HintPosi = {3, 7};
  ActorEquipsUI* p = panel();
  EXPECT_EQ(p->getHintCount(), 2);
  EXPECT_TRUE(EquipManager::HintNew);
  for (int position : {3, 7}) {
    ASSERT_NE(p->getChildByTag(ActorEquipsUI::MARKER_TAG_BASE + position), nullptr);
    ASSERT_TRUE(ui.pressButton(p, ActorEquipsUI::SLOT_TAG_BASE + position));
    engine.advance(0.15);
    PopUI* picker = UiHarness::findPopup<SelectEquipUI>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(ui.pressButton(picker, SelectEquipUI::CLOSE_TAG));
    ui.settle();
    engine.advance(0.5);  // the slot buttons come back after their pause
    EXPECT_EQ(p->getChildByTag(ActorEquipsUI::MARKER_TAG_BASE + position), nullptr);
    // The flag stays up while some marker is left: after slot 3 the marker on 7 remains, and after
    // slot 7 there is none. The comparison with 3 therefore depends on the order of the loop.
    EXPECT_EQ(EquipManager::HintNew, position == 3) << position;
  }
  EXPECT_EQ(p->getHintCount(), 0);
  EXPECT_TRUE(EquipManager::HintPosi.empty());
}

TEST_F(ActorEquipsUITest, TheTokenSlotExplainsTokensWhenNoneIsWorn) {
  ActorEquipsUI* p = panel();
  ASSERT_TRUE(ui.pressButton(p, ActorEquipsUI::SLOT_TAG_BASE + ActorEquipsUI::TOKEN_POSITION));
  engine.advance(0.15);
  EXPECT_NE(UiHarness::findPopup<FriendPromptUI>(), nullptr);
}

TEST_F(ActorEquipsUITest, TheTokenSlotOpensTheWornTokenByItsId) {
  TokenManager::WeardToken = inventory_test::token(77, 40001);
  ActorEquipsUI* p = panel();
  ASSERT_TRUE(ui.pressButton(p, ActorEquipsUI::SLOT_TAG_BASE + ActorEquipsUI::TOKEN_POSITION));
  engine.advance(0.15);
  auto* popup = UiHarness::findPopup<TokenInfoUI>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTokenId(), 77);
  EXPECT_FALSE(popup->isInBackpack());
  EXPECT_EQ(popup->getMode(), 1);
  EXPECT_FALSE(popup->isForeign());
  EXPECT_EQ(popup->getToken(), TokenManager::WeardToken.get());
  // The popup refers to the very object WeardToken owns, so it is closed and settled before the
  // token is released. The reset also keeps this static from reaching the next test.
  popup->closeLayer();
  ui.settle();
  TokenManager::WeardToken.reset();
}

}  // namespace
