/*
 * Builds tab bars with three captions and checks their layout, the tab they pick by themselves and
 * how a press reaches the owner. RecordingOwner plays the delegate: it notes each index it is
 * asked about and turns down those in its refused set, so a test can set the questions against the
 * bar's current index and highlight. A bar offers tab 0 on its own once it is on the scene and
 * frames have run, so the press test lets that happen before it presses anything.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/device/AudioPlayer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "support/UiHarness.h"
#include "uikit/TabSelectedDelegate.h"
#include "uikit/TabUIBar.h"

using namespace platform;
using testing_support::UiTest;

namespace {

class RecordingOwner : public TabSelectedDelegate {
 public:
  // The index is noted before the verdict, so a refused tab still shows up in asked: with 2 in
  // refused, the call appends 2 and returns false.
  bool onTabSelected(int index) override {
    asked.push_back(index);
    return refused.count(index) == 0;
  }
  std::vector<int> asked;
  std::set<int> refused;
};

class TabUIBarTest : public UiTest {
 protected:
  TabUIBar* makeBar(TabSelectedDelegate* delegate) {
    // The nullptr on the next line ends the caption list; the three captions before it become
    // buttons 0 to 2.
    return TabUIBar::create(delegate, Size(160, 70), "tabSelected.png", "tabNormal.png", "装备", "道具", "宝物",
                            nullptr);
  }
  static Color3B captionColour(ControlButton* button) {
    return button->getTitleColorForState(Control::State::NORMAL);
  }
  static std::string backgroundFrame(ControlButton* button) {
    return button->getBackgroundSpriteForState(Control::State::NORMAL)->getFrameName();
  }
};

TEST_F(TabUIBarTest, WithoutCaptionsThereIsNoStrip) {
  // The nullptr stands where the first caption would be, so the list is empty.
  EXPECT_EQ(TabUIBar::create(nullptr, Size(160, 70), "a.png", "b.png", nullptr), nullptr);
}

TEST_F(TabUIBarTest, TabsStandOnTheBottomEdgeTenPointsApart) {
  TabUIBar* bar = makeBar(nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getTag(), 10);
  EXPECT_EQ(bar->getContentSize(), Size(720, 91));
  EXPECT_EQ(TabUIBar::Height, 90);
  // A 160 wide button and a 10 point gap make a step of 170: 90, 260, 430. The first button's left
  // edge is at 90 - 80 = 10.
  const float centres[] = {90, 260, 430};
  for (int i = 0; i < 3; ++i) {
    ControlButton* button = bar->getButton(i);
    ASSERT_NE(button, nullptr);
    // Button 0 therefore has tag 10, the same as the bar itself.
    EXPECT_EQ(button->getTag(), i + 10);
    EXPECT_EQ(button->getPosition(), Vec2(centres[i], 0));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(button->getContentSize(), Size(160, 70));
    EXPECT_EQ(captionColour(button), Color3B(94, 93, 93));
    EXPECT_EQ(backgroundFrame(button), "tabNormal.png");
    EXPECT_EQ(button->getTitleLabel()->getFontName(), "fonts/SIMLI.TTF");
    EXPECT_EQ(button->getTitleLabel()->getFontSize(), 30.0f);
  }
  EXPECT_EQ(bar->getButton(0)->getCurrentTitle(), "装备");
  EXPECT_EQ(bar->getButton(3), nullptr);

  // The flowers along the top: 9 × 23/18 + 1 = 12.5, so 13 of them.
  int flowers = 0;
  for (Node* child : bar->getChildren()) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) flowers += sprite->getFrameName() == "equipBgFlowerTop.png";
  }
  EXPECT_EQ(flowers, 13);
}

TEST_F(TabUIBarTest, ComingOnScreenOffersTabZeroOnce) {
  RecordingOwner owner;
  TabUIBar* bar = makeBar(&owner);
  uiScene()->addChild(bar);
  engine.frame();
  // The second frame would bring a second question if the offer were repeated.
  engine.frame();
  EXPECT_EQ(owner.asked, std::vector<int>{0});
  EXPECT_EQ(bar->getCurrentIndex(), 0);
  EXPECT_EQ(captionColour(bar->getButton(0)), Color3B(109, 0, 0));
  EXPECT_EQ(backgroundFrame(bar->getButton(0)), "tabSelected.png");
}

TEST_F(TabUIBarTest, AnOwnerThatChoseFirstKeepsItsTab) {
  RecordingOwner owner;
  TabUIBar* bar = makeBar(&owner);
  // Choosing before the bar is attached asks the owner about 2 and also keeps the later automatic
  // offer of tab 0 from happening.
  bar->SetCurrentIndex(2);
  uiScene()->addChild(bar);
  engine.advance(0.1);
  EXPECT_EQ(owner.asked, std::vector<int>{2});
  EXPECT_EQ(bar->getCurrentIndex(), 2);
}

TEST_F(TabUIBarTest, PressingATabAsksTheOwnerAndMovesTheHighlight) {
  RecordingOwner owner;
  TabUIBar* bar = makeBar(&owner);
  uiScene()->addChild(bar);
  engine.advance(0.1);
  // Drops sounds recorded so far, so the comparison below covers the press alone.
  AudioPlayer::getInstance()->clearCalls();

  ASSERT_TRUE(ui.widgets().press(bar->getButton(1)));
  EXPECT_EQ(owner.asked, (std::vector<int>{0, 1}));
  EXPECT_EQ(bar->getCurrentIndex(), 1);
  EXPECT_EQ(bar->getPreviousIndex(), 0);
  EXPECT_EQ(captionColour(bar->getButton(1)), Color3B(109, 0, 0));
  EXPECT_EQ(captionColour(bar->getButton(0)), Color3B(94, 93, 93));
  EXPECT_EQ(backgroundFrame(bar->getButton(0)), "tabNormal.png");
  EXPECT_EQ(AudioPlayer::getInstance()->calls(),
            (std::vector<AudioPlayer::Call>{{"playEffect", "music/buttonMusic.mp3", false}}));

  // The tab already selected: no question, no change.
  ASSERT_TRUE(ui.widgets().press(bar->getButton(1)));
  EXPECT_EQ(owner.asked, (std::vector<int>{0, 1}));

  // A refused tab leaves the current one marked.
  owner.refused.insert(2);
  ASSERT_TRUE(ui.widgets().press(bar->getButton(2)));
  // The owner was asked about 2, yet the index below stays 1: the bar moves its highlight only
  // after a yes.
  EXPECT_EQ(owner.asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(bar->getCurrentIndex(), 1);
  EXPECT_EQ(captionColour(bar->getButton(1)), Color3B(109, 0, 0));
  EXPECT_EQ(captionColour(bar->getButton(2)), Color3B(94, 93, 93));
  EXPECT_EQ(backgroundFrame(bar->getButton(2)), "tabNormal.png");
}

TEST_F(TabUIBarTest, AnIndexThatIsNoTabIsIgnored) {
  RecordingOwner owner;
  TabUIBar* bar = makeBar(&owner);
  bar->SetCurrentIndex(7);
  EXPECT_TRUE(owner.asked.empty());
  // -1 means that no tab is selected; 7 lies outside 0 to 2 and is not even put to the owner.
  EXPECT_EQ(bar->getCurrentIndex(), -1);
}

}  // namespace
