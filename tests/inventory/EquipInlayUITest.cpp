/*
 * Tests the popup that sets gems into the holes of a piece and takes them out again. A test puts
 * the piece into the backpack, opens the popup on it, then taps gem cells or presses hole buttons
 * and looks at the requests sent. Choices that cannot work end in a local tip or in nothing at
 * all. A change that does go out keeps the spinner up until a code message answers it, and the
 * popup then redraws from the store.
 */
#include <gtest/gtest.h>

#include "PropsScreensSupport.h"
#include "inventory/EquipInlayUI.h"
#include "protocol/EquipMessages.h"
#include "support/NodeFinder.h"
#include "uikit/WaitProgress.h"

namespace {

using inventory_test::equip;
using inventory_test::slotRow;
using props_screens_test::PropsScreenTest;
using testing_support::UiHarness;

constexpr int64_t kPiece = 900;

bool spinnerShown() {
  WaitProgress* spinner = WaitProgress::getInstance();
  return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
}

class EquipInlayUITest : public PropsScreenTest {
 protected:
  // Each entry is one open hole of the piece: the prop id of its gem, or 0 for an empty hole.
  EquipInlayUI* open(std::initializer_list<int32_t> holes) {
    std::vector<std::unique_ptr<EquipInfo>> list;
    list.push_back(equip(kPiece, slotRow(4), 0, holes));
    deliverBackpack(std::move(list), 50);
    // The store is searched with -1, which covers backpack and worn pieces alike.
    return ui.open(EquipInlayUI::create(EquipManager::getEquipInfo(kPiece, -1)));
  }
  platform::Vec2 gemCentre(EquipInlayUI* popup, int index) {
    platform::Node* cell = popup->getGemCell(index);
    // A node's position is given in its parent's space, so the parent does the conversion, not the
    // cell.
    return cell->getParent()->convertToWorldSpace(cell->getPosition());
  }
  // A stack that is not listed gives the length of the list, not -1, so the result is a valid
  // index only for a listed gem.
  static int index(EquipInlayUI* popup, int64_t stack) {
    const auto& ids = popup->getGemIds();
    return static_cast<int>(std::find(ids.begin(), ids.end(), stack) - ids.begin());
  }
  static bool locked(EquipInlayUI* popup, int hole) {
    for (platform::Node* child : popup->getHoleFrame(hole)->getChildren()) {
      // A locked hole has a node with the button's tag that is no ControlButton. A missing node
      // reads as not locked.
      if (child->getTag() == EquipInlayUI::HOLE_BUTTON_TAG && dynamic_cast<platform::ControlButton*>(child) == nullptr) return true;
    }
    return false;
  }
};

TEST_F(EquipInlayUITest, APieceWithTwoHolesShowsTwoLockedFrames) {
  EquipInlayUI* popup = open({0, 0});
  EXPECT_FALSE(locked(popup, 0));
  EXPECT_FALSE(locked(popup, 1));
  EXPECT_TRUE(locked(popup, 2));
  EXPECT_TRUE(locked(popup, 3));
  EXPECT_EQ(popup->getHoleFrame(1)->getTag(), 10);
}

TEST_F(EquipInlayUITest, GemsAreListedByTheirLevelHighestFirst) {
  giveStack(11, 10332, 1);  // "level" 3
  giveStack(12, 10352, 1);  // 5
  giveStack(13, 10342, 1);  // 4
  giveStack(14, 22005, 1);  // not a gem
  EquipInlayUI* popup = open({0});
  // The stacks came in as levels 3, 5 and 4 and are listed as 5, 4 and 3. Stack 14 is left out.
  EXPECT_EQ(popup->getGemIds(), (std::vector<int64_t>{12, 13, 11}));
}

TEST_F(EquipInlayUITest, AGemOfATypeAlreadyInlaidIsGreyAndRefused) {
  giveStack(21, 10342, 1);  // type 2, like the inlaid 10332
  giveStack(22, 10306, 1);  // type 6
  EquipInlayUI* popup = open({10332, 0});
  EXPECT_EQ(popup->getInlaidTypes(), (std::vector<int32_t>{2}));
  const int grey = index(popup, 21);
  EXPECT_EQ(popup->getGemCell(grey)->getName(), "grey");
  // Clears the sounds made so far, so that the list checked below holds only what the tap played.
  platform::AudioPlayer::getInstance()->clearCalls();
  engine.tap(gemCentre(popup, grey));
  EXPECT_TRUE(tipShown("同类型宝石不能镶嵌到一起"));
  EXPECT_EQ(effects(), (std::vector<std::string>{"music/failMusic.mp3"}));
  EXPECT_TRUE(sent<ReqInlayMessage>().empty());

  // A drag is a scroll, not a choice.
  const platform::Vec2 other = gemCentre(popup, index(popup, 22));
  // The finger goes down on a gem that could be inlaid, so nothing but the movement keeps the
  // request from being sent.
  engine.drag(other, other + platform::Vec2(0, 12));
  EXPECT_TRUE(sent<ReqInlayMessage>().empty());

  engine.tap(other);
  auto requests = sent<ReqInlayMessage>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->equipId, kPiece);
  // The request carries the stack id 22, not the gem's prop id 10306.
  EXPECT_EQ(requests[0]->gemItemId, 22);
}

TEST_F(EquipInlayUITest, AFullPieceTakesNoMoreGems) {
  giveStack(31, 10333, 1);
  EquipInlayUI* popup = open({10332, 10306});
  // Both holes are taken, so the tap ends in a tip before any request.
  engine.tap(gemCentre(popup, 0));
  EXPECT_TRUE(tipShown("宝石孔不足"));
  EXPECT_TRUE(sent<ReqInlayMessage>().empty());
}

TEST_F(EquipInlayUITest, TakingGemsOutSendsTheHolesGemOrAll) {
  EquipInlayUI* bare = open({0, 0});
  // Both holes are empty, so there is nothing to take out and no request is made.
  ASSERT_TRUE(ui.pressButton(bare, EquipInlayUI::DISCHARGE_ALL_TAG));
  EXPECT_TRUE(sent<ReqInlayDischargeMessage>().empty());
  bare->closeLayer();
  ui.settle();

  EquipInlayUI* popup = open({10332, 10306});
  ASSERT_TRUE(ui.pressButton(popup->getHoleFrame(1), EquipInlayUI::HOLE_BUTTON_TAG));
  // The first request is answered before the next press, so that the second one is not held up by
  // it.
  deliverSuccess(0);
  engine.frame();
  ASSERT_TRUE(ui.pressButton(popup, EquipInlayUI::DISCHARGE_ALL_TAG));
  auto requests = sent<ReqInlayDischargeMessage>();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]->gemPropId, 10306);
  // A hole's own button sends the prop id of its gem, while 0 asks for all the gems of the piece.
  EXPECT_EQ(requests[1]->gemPropId, 0);
  EXPECT_EQ(requests[1]->equipId, kPiece);

  // The piece comes back empty before the answer; the answer redraws from the store.
  auto up = std::make_unique<ResUpEquiMessage>();
  up->op = 3;
  up->equip = equip(kPiece, slotRow(4), 0, {0, 0});
  deliver(std::move(up));
  deliverCode(EquipInlayUI::INLAID_CODE);
  EXPECT_TRUE(popup->getInlaidTypes().empty());
  bool changed = false;
  // The callback gets true because the gems changed while the popup was open.
  popup->m_CloseCallback = [&changed](bool flag) { changed = flag; };
  popup->closeLayer();
  EXPECT_TRUE(changed);
}

TEST_F(EquipInlayUITest, ARefusedChangeEndsTheSpinnerAndTheNextPressSends) {
  EquipInlayUI* popup = open({10332, 10306});
  ASSERT_TRUE(ui.pressButton(popup, EquipInlayUI::DISCHARGE_ALL_TAG));
  EXPECT_TRUE(spinnerShown());
  // A code other than INLAID_CODE ends the wait as well, and the button can send again.
  deliverCode(1007);
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(ui.pressButton(popup, EquipInlayUI::DISCHARGE_ALL_TAG));
  EXPECT_EQ(sent<ReqInlayDischargeMessage>().size(), 2u);
  EXPECT_TRUE(spinnerShown());
  // A send the link refuses shows nothing.
  deliverCode(EquipInlayUI::INLAID_CODE);
  // The request before this one has been answered, so a spinner seen after the press could only
  // come from the send that failed.
  dropLink();
  ASSERT_TRUE(ui.pressButton(popup, EquipInlayUI::DISCHARGE_ALL_TAG));
  EXPECT_FALSE(spinnerShown());
}

}  // namespace
