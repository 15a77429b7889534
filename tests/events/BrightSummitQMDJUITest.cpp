/*
 * Drives the art screen from both sides: the tests deliver server answers and simulate touches,
 * then check what the screen shows and which requests reached the peer. The first test calls the
 * slot-level parser directly; the others open a screen on a linked connection and fill it through
 * allArts(), since the sprites, slots and labels they inspect come from that answer. An art is
 * known by two numbers, the sid used in requests and the table id, and the checks depend on
 * keeping them apart. Tests that outlive a screen make sure that late answers no longer reach it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SummitTestSupport.h"
#include "events/BrightSummitActorNatureUI.h"
#include "events/BrightSummitQMDJOverview.h"
#include "events/BrightSummitQMDJUI.h"
#include "events/BrightSummitShushuDetailsUI.h"
#include "events/ShushuSprite.h"
#include "events/UsedShushuSprite.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/ChatMessages.h"
#include "uikit/WaitProgress.h"

namespace {

using summit_test::sentOf;
using summit_test::SummitTest;
using testing_support::UiHarness;

TEST(BrightSummitSlotLevelsTest, ASlotTheRowDoesNotListStaysClosed) {
  using Levels = std::array<int32_t, BrightSummitQMDJUI::SLOTS>;
  constexpr int32_t none = BrightSummitQMDJUI::NO_LEVEL;
  EXPECT_EQ(BrightSummitQMDJUI::parseSlotLevels("10;20;30;40"), (Levels{10, 20, 30, 40}));
  // A fifth field is dropped, so a longer row cannot write past the four slots.
  EXPECT_EQ(BrightSummitQMDJUI::parseSlotLevels("10;20;30;40;50"), (Levels{10, 20, 30, 40}));
  // Missing fields become NO_LEVEL rather than 0, because 0 would read as a slot that is open to
  // everybody.
  EXPECT_EQ(BrightSummitQMDJUI::parseSlotLevels("10;20"), (Levels{10, 20, none, none}));
  EXPECT_EQ(BrightSummitQMDJUI::parseSlotLevels(""), (Levels{none, none, none, none}));
  // A bad field closes its own slot without shifting the later ones: in "10;;x;5" the empty second
  // and the unreadable third give NO_LEVEL, while 5 still lands in the fourth.
  EXPECT_EQ(BrightSummitQMDJUI::parseSlotLevels("10;;x;5"), (Levels{10, none, none, 5}));
}

class BrightSummitQMDJUITest : public SummitTest {
 protected:
  // Grid ids are deliberately unlike the slot indexes 0 to 3, so a request that carried the index
  // instead of the id would fail the checks.
  static constexpr int64_t kGrid[4] = {9001, 9002, 9003, 9004};

  BrightSummitQMDJUI* open() {
    BrightSummitQMDJUI* screen = ui.open(BrightSummitQMDJUI::create());
    return screen;
  }
  // The formation answer: `space` places, the arts (sid, table id), and four slots with the
  // sids placed in them.
  void allArts(int8_t space, const std::vector<std::pair<int64_t, int32_t>>& arts, const std::vector<int64_t>& placed,
               int8_t glow = 0) {
    // `placed` is matched to kGrid by index, so it may hold four sids at most; a sid of 0 leaves
    // that slot empty. `glow` goes to all the arts of the answer alike.
    auto message = std::make_unique<ResAllZhenFaMessage>();
    message->learnSpace = space;
    for (const auto& a : arts) {
      auto art = std::make_unique<ZhenFaSimple>();
      art->sid = a.first;
      art->artId = a.second;
      art->level = 12;
      art->quality = 3;
      art->flag = glow;
      message->arts.push_back(std::move(art));
    }
    for (size_t i = 0; i < placed.size(); ++i) {
      auto grid = std::make_unique<ZhenFaGridInfo>();
      grid->gridId = kGrid[i];
      grid->artSid = placed[i];
      message->grids.push_back(std::move(grid));
    }
    deliver(std::move(message));
    // Runs a frame after the delivery, so callers can read cells and positions straight away.
    engine.frame();
  }
  // A node's position is given in its parent's space, so the conversion goes through the parent;
  // the node must therefore be attached to one.
  static platform::Vec2 worldOf(platform::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
};

// Before C++17 a static constexpr member needs this definition outside the class once it is bound
// to a reference, as EXPECT_EQ does with its arguments.
constexpr int64_t BrightSummitQMDJUITest::kGrid[4];

TEST_F(BrightSummitQMDJUITest, TheListHasAPlaceForEachArtOrEachPlace) {
  link();
  BrightSummitQMDJUI* screen = open();
  std::vector<std::pair<int64_t, int32_t>> ten;
  for (int64_t sid = 1; sid <= 10; ++sid) ten.emplace_back(sid, 101);
  allArts(8, ten, {0, 0, 0, 0});
  // The list takes the larger of the two counts: ten arts in eight places still give ten cells,
  // and below, three arts in nine places give nine.
  EXPECT_EQ(screen->getCells().size(), 10u);
  EXPECT_EQ(screen->getCapacityLabel()->getString(), "10 / 8");
  // Ten cells fill three rows of 145, less 10 at the end: 425.
  EXPECT_EQ(screen->getList()->getContainer()->getContentSize().height, 145.0f * 3 - 10);

  allArts(9, {{1, 101}, {2, 205}, {3, 40201}}, {0, 0, 0, 0});
  EXPECT_EQ(screen->getCells().size(), 9u);
  EXPECT_EQ(screen->getCapacityLabel()->getString(), "3 / 9");
  EXPECT_NE(screen->getLearnedSprite(3), nullptr);
  // Sid 4 was in the first answer, so its absence shows that a new answer replaces the old list
  // instead of adding to it.
  EXPECT_EQ(screen->getLearnedSprite(4), nullptr);
}

TEST_F(BrightSummitQMDJUITest, SlotsOpenAtTheirLevelsAndShowTheirArts) {
  link();
  setPlayer(20);
  BrightSummitQMDJUI* screen = open();
  // Sid 12 sits in slot 0 and the other slots are empty. Flag 2 on both arts is what the glow
  // checks below rely on.
  allArts(4, {{11, 101}, {12, 205}}, {12, 0, 0, 0}, 2);
  EXPECT_TRUE(screen->isSlotOpen(0));
  EXPECT_TRUE(screen->isSlotOpen(1));  // level 20 opens at 20
  EXPECT_FALSE(screen->isSlotOpen(2));
  const std::vector<std::string> plate0 = UiHarness::texts(screen->getNameplate(0));
  EXPECT_TRUE(contains(plate0, "八卦阵"));
  EXPECT_TRUE(contains(plate0, "3"));
  EXPECT_TRUE(contains(plate0, "12级"));
  EXPECT_TRUE(contains(UiHarness::texts(screen->getNameplate(1)), "未放置"));
  EXPECT_TRUE(contains(UiHarness::texts(screen->getNameplate(2)), "30级开启"));
  // Despite its name, getShushuSid() gives the table id here: 205, not the sid 12 that was placed.
  EXPECT_EQ(screen->getSlotSprite(0)->getShushuSid(), 205);
  EXPECT_EQ(screen->getSlotSprite(0)->getGridId(), kGrid[0]);
  // With flag 2, glow 0 stays hidden while glows 1 and 2 show.
  EXPECT_FALSE(screen->getGlow(0, 0)->isVisible());
  EXPECT_TRUE(screen->getGlow(0, 1)->isVisible());
  EXPECT_TRUE(screen->getGlow(0, 2)->isVisible());
  EXPECT_TRUE(screen->getLearnedSprite(12)->m_IsUsed);
  EXPECT_FALSE(screen->getLearnedSprite(11)->m_IsUsed);
}

TEST_F(BrightSummitQMDJUITest, AShortOpeningRowLeavesTheMissingSlotsClosed) {
  // The row names two levels for four slots. It is written before the screen opens, so the screen
  // works from this row.
  writeConfig("LsDataConfig.xml", summit_test::plist({{"5", {{"data1", "1;5"}}}}));
  link();
  // Level 80 is far above both listed levels, so slots 2 and 3 can be closed only because the row
  // has no entry for them.
  setPlayer(80);
  BrightSummitQMDJUI* screen = open();
  allArts(4, {{11, 101}}, {0, 0, 0, 0});
  EXPECT_TRUE(screen->isSlotOpen(0));
  EXPECT_TRUE(screen->isSlotOpen(1));
  EXPECT_FALSE(screen->isSlotOpen(2));
  EXPECT_FALSE(screen->isSlotOpen(3));
  EXPECT_FALSE(contains(UiHarness::texts(screen->getNameplate(3)), "未放置"));
}

TEST_F(BrightSummitQMDJUITest, AnArtDraggedOntoAnOpenSlotIsLoadedAndALiftedOneUnloaded) {
  auto& peer = link();
  ASSERT_TRUE(peer.connected());
  BrightSummitQMDJUI* screen = open();
  allArts(4, {{11, 101}, {12, 205}}, {0, 0, 0, 0});
  ShushuSprite* art = screen->getLearnedSprite(11);
  ASSERT_NE(art, nullptr);
  const platform::Vec2 from = worldOf(art);
  const platform::Vec2 to = worldOf(screen->getSlotSprite(1));

  engine.press(from);
  ASSERT_NE(screen->getDragCopy(), nullptr);
  EXPECT_TRUE(screen->getDragCopy()->m_IsDrag);
  EXPECT_EQ(screen->getDragCopy()->getOpacity(), ShushuSprite::DRAG_OPACITY);
  // Moves in ten equal steps, the last landing exactly on the slot's position, so the screen sees
  // a continuous drag instead of one jump.
  for (int step = 1; step <= 10; ++step) engine.move(from + (to - from) * (step / 10.0f));
  EXPECT_EQ(screen->getDropTarget(), 1);
  // The holder turns green while it is the drop target, and must be back to its usual colour after
  // the release.
  EXPECT_EQ(screen->getHolder(1)->getColor(), platform::Color3B(0, 255, 0));
  engine.release();
  const auto loads = sentOf<ReqLoadZhenFaMessage>(peer);
  ASSERT_EQ(loads.size(), 1u);
  // The request names the slot by grid id and the art by sid, not by slot index 1 or table id 101.
  EXPECT_EQ(loads[0]->gridId, kGrid[1]);
  EXPECT_EQ(loads[0]->artSid, 11);
  EXPECT_EQ(screen->getHolder(1)->getColor(), platform::Color3B(237, 210, 173));
  // The screen lets go of the copy at the release, although the copy itself is still fading out.
  EXPECT_EQ(screen->getDragCopy(), nullptr);
  engine.advance(0.5);  // the copy fades and goes

  // The server places it; the slot shows it, and the list's art is in use.
  auto up = std::make_unique<ResZhenFaGridUpMessage>();
  up->op = 2;
  up->grid = std::make_unique<ZhenFaGridInfo>();
  up->grid->gridId = kGrid[1];
  up->grid->artSid = 11;
  deliver(std::move(up));
  engine.frame();
  EXPECT_EQ(screen->getSlotSprite(1)->getShushuSid(), 101);
  EXPECT_TRUE(screen->getLearnedSprite(11)->m_IsUsed);

  // An art in use makes no copy; a touch that begins on the filled slot unloads it wherever it
  // ends, and the list's art under the finger opens nothing.
  engine.press(worldOf(screen->getLearnedSprite(11)));
  EXPECT_EQ(screen->getDragCopy(), nullptr);
  engine.cancel();
  const platform::Vec2 slotAt = worldOf(screen->getSlotSprite(1));
  engine.press(slotAt);
  // The finger ends 200 units below the slot, so the release point cannot be what triggers the
  // unload.
  engine.move(slotAt + platform::Vec2(0, -200));
  engine.release();
  // The slot empties at the release, before any server answer to the unload is delivered.
  EXPECT_EQ(screen->getSlotSprite(1)->getShushuSid(), 0);
  const auto unloads = sentOf<ReqUnloadZhenFaMessage>(peer);
  ASSERT_EQ(unloads.size(), 1u);
  EXPECT_EQ(unloads[0]->gridId, kGrid[1]);
  EXPECT_EQ(UiHarness::findPopup<BrightSummitShushuDetailsUI>(), nullptr);
}

// A list rebuild during a drag takes the dragged sprite away: its touch is cancelled, the copy
// goes, nothing is loaded when the finger lifts, and the next drag carries its own art.
TEST_F(BrightSummitQMDJUITest, ARebuildDuringADragDropsTheCopy) {
  // Each case triggers a rebuild by a different message. The list need not differ: the first case
  // sends the same arts again, and the third deletes sid 99, which was never in it.
  const struct {
    const char* name;
    std::function<void()> rebuild;
  } cases[] = {
      {"all arts", [this] { allArts(4, {{11, 101}, {12, 205}}, {0, 0, 0, 0}); }},
      {"changed arts",
       [this] {
         auto changed = std::make_unique<ResChangeZhenFaListMessage>();
         changed->arts.push_back(std::make_unique<ZhenFaSimple>());
         changed->arts.back()->sid = 12;
         changed->arts.back()->artId = 205;
         deliver(std::move(changed));
       }},
      {"deleted art",
       [this] {
         auto deleted = std::make_unique<ResDeleteZhenFaMessage>();
         deleted->artSids = {99};
         deliver(std::move(deleted));
       }},
      {"bought place",
       [this] {
         auto bought = std::make_unique<ResSucceedMessage>();
         bought->tag = 95;
         deliver(std::move(bought));
       }},
  };
  auto& peer = link();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BrightSummitQMDJUI* screen = open();
    allArts(4, {{11, 101}, {12, 205}}, {0, 0, 0, 0});
    // The peer keeps its messages across the cases, so loads are compared with the count at the
    // start of the case.
    const size_t loadsBefore = sentOf<ReqLoadZhenFaMessage>(peer).size();
    const platform::Vec2 from = worldOf(screen->getLearnedSprite(11));
    const platform::Vec2 to = worldOf(screen->getSlotSprite(1));
    engine.press(from);
    for (int step = 1; step <= 10; ++step) engine.move(from + (to - from) * (step / 10.0f));
    // The drag must already be over an open slot; otherwise the missing load further down would
    // prove nothing.
    ASSERT_EQ(screen->getDropTarget(), 1);
    // Holds a reference, so the copy can still be asked for its parent after the screen has
    // removed it.
    platform::RefPtr<ShushuSprite> copy(screen->getDragCopy());
    ASSERT_NE(copy, nullptr);

    c.rebuild();
    engine.frame();
    EXPECT_EQ(screen->getDragCopy(), nullptr);
    EXPECT_EQ(screen->getDropTarget(), -1);
    EXPECT_EQ(screen->getHolder(1)->getColor(), platform::Color3B(237, 210, 173));
    // The finger is still down after the rebuild, so the old touch is played to its end over the
    // slot.
    engine.move(to);
    engine.release();
    engine.advance(0.5);
    EXPECT_EQ(copy->getParent(), nullptr) << "the frozen copy is gone";
    EXPECT_EQ(sentOf<ReqLoadZhenFaMessage>(peer).size(), loadsBefore);

    // Positions are read again because the rebuild replaced the sprites. Art 12 is used so that a
    // leftover of the first drag, sid 11, would show in the request.
    const platform::Vec2 next = worldOf(screen->getLearnedSprite(12));
    engine.drag(next, worldOf(screen->getSlotSprite(1)), 10);
    const auto loads = sentOf<ReqLoadZhenFaMessage>(peer);
    ASSERT_EQ(loads.size(), loadsBefore + 1);
    EXPECT_EQ(loads.back()->artSid, 12);
    // No answer to this load is delivered, so the wait is ended by hand before the next case opens
    // a new screen.
    WaitProgress::Close();
    screen->closeLayer();
    ui.settle();
  }
}

TEST_F(BrightSummitQMDJUITest, AClosedSlotIsNoTargetAndADropAwaySendsNothing) {
  auto& peer = link();
  // At level 15 slot 2, which opens at 30, is closed.
  setPlayer(15);
  BrightSummitQMDJUI* screen = open();
  allArts(4, {{11, 101}}, {0, 0, 0, 0});
  const platform::Vec2 from = worldOf(screen->getLearnedSprite(11));
  const platform::Vec2 closed = worldOf(screen->getSlotSprite(2));
  engine.drag(from, closed, 10);
  EXPECT_TRUE(sentOf<ReqLoadZhenFaMessage>(peer).empty());
  // The touch ended far from where it began, so it does not count as a tap either.
  EXPECT_EQ(UiHarness::findPopup<BrightSummitShushuDetailsUI>(), nullptr);
}

TEST_F(BrightSummitQMDJUITest, ATouchThatComesBackIsATapAndOpensTheDetails) {
  auto& peer = link();
  BrightSummitQMDJUI* screen = open();
  allArts(4, {{11, 101}}, {0, 0, 0, 0});
  const platform::Vec2 from = worldOf(screen->getLearnedSprite(11));
  engine.press(from);
  engine.move(from + platform::Vec2(15, 0));
  // What matters is where the touch ends: it strays 15 units but is back within 3 at the release,
  // so it is a tap and not a drag.
  engine.move(from + platform::Vec2(3, 0));
  engine.release();
  engine.advance(0.2);
  auto* details = UiHarness::findPopup<BrightSummitShushuDetailsUI>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->getArtSid(), 11);
  EXPECT_TRUE(sentOf<ReqLoadZhenFaMessage>(peer).empty());
  // Opening the details asks the server once for this art, by sid.
  const auto asked = sentOf<ReqZhenFaInfoMessage>(peer);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->artSid, 11);
}

TEST_F(BrightSummitQMDJUITest, ThePropertyButtonWaitsOnceAndItsHandlerGoesWithTheScreen) {
  auto& peer = link();
  BrightSummitQMDJUI* screen = open();
  allArts(4, {{11, 101}}, {0, 0, 0, 0});
  ASSERT_TRUE(ui.pressButton(screen, BrightSummitQMDJUI::PROPERTY_TAG));
  EXPECT_EQ(sentOf<ReqZhenFaAllPropertyMessage>(peer).size(), 1u);
  deliver(std::make_unique<ResZhenFaAllPropertyMessage>());
  engine.advance(0.2);
  auto* sheet = UiHarness::findPopup<BrightSummitActorNatureUI>();
  ASSERT_NE(sheet, nullptr);
  sheet->closeLayer();
  ui.settle();
  // Run once: a second answer shows nothing.
  deliver(std::make_unique<ResZhenFaAllPropertyMessage>());
  engine.advance(0.2);
  EXPECT_EQ(UiHarness::findPopup<BrightSummitActorNatureUI>(), nullptr);

  // Pressed again and closed before the answer: the waiting handler leaves with the screen.
  ASSERT_TRUE(ui.pressButton(screen, BrightSummitQMDJUI::PROPERTY_TAG));
  // Ends the wait without an answer, so the handler is still pending when the screen closes.
  WaitProgress::Close();
  engine.frame();
  screen->closeLayer();
  ui.settle();
  deliver(std::make_unique<ResZhenFaAllPropertyMessage>());
  engine.advance(0.2);
  EXPECT_EQ(UiHarness::findPopup<BrightSummitActorNatureUI>(), nullptr);
}

TEST_F(BrightSummitQMDJUITest, LeftScreensRedrawNothing) {
  link();
  BrightSummitQMDJUI* screen = open();
  allArts(4, {{11, 101}}, {0, 0, 0, 0});
  // Closing drops the screen's other owners; this reference keeps it alive for the checks and is
  // given back at the end.
  screen->retain();
  screen->closeLayer();
  ui.settle();
  // A screen still listening would now have six cells and read "2 / 6".
  allArts(6, {{11, 101}, {12, 205}}, {0, 0, 0, 0});
  auto bought = std::make_unique<ResSucceedMessage>();
  bought->tag = 95;
  deliver(std::move(bought));
  EXPECT_EQ(screen->getCells().size(), 4u);
  EXPECT_EQ(screen->getCapacityLabel()->getString(), "1 / 4");
  screen->release();
}

}  // namespace
