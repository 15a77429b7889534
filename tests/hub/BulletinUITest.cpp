/*
 * Tests the scrolling strip that shows server marquees: how item ids in a text become names, how
 * queued texts follow one another, and what survives a scene change or a reset. The strip is a
 * singleton, released before and after a test so that no text, queue or position carries over.
 * adopt hangs it on a scene, marquee sends a text through the dispatcher, and the engine clock
 * then moves it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GlobalData.h"
#include "hub/BulletinUI.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ClippingNode.h"
#include "protocol/ChatMessages.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"
#include "support/UiHarness.h"

namespace {

using testing_support::UiTestScene;

// Twelve wide characters of 25 points: a text 300 points long.
const char* const kLongText = "恭喜少侠喜得稀世神兵一把";
// Six characters at the same size, so 150 points long.
const char* const kNextText = "华山论剑开始";

class BulletinUITest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PropsManager::init();
    BulletinUI::releaseInstance();
  }
  void TearDown() override {
    BulletinUI::releaseInstance();
    PropsManager::Release();
    UiTest::TearDown();
  }

  // The strip on the test scene, as a bottom bar would put it there.
  BulletinUI* adopt(platform::Scene* scene) {
    BulletinUI* strip = BulletinUI::getInstance();
    // Holds the strip while it has no parent, since leaving the old one may drop the last
    // reference. Passing false for cleanup keeps its running actions, so a text can go on
    // scrolling in the next scene; once addChild holds the strip, the extra reference is released.
    strip->retain();
    strip->removeFromParentAndCleanup(false);
    scene->addChild(strip);
    strip->release();
    return strip;
  }
  static void marquee(const std::string& text) {
    auto message = std::make_unique<ResMarqueeMessage>();
    message->text = text;
    MessageHandleManager::getInstance()->recv(std::move(message));
  }
  static std::string shown(BulletinUI* strip) { return strip->getLabel()->getString(); }

  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("inventory")}};
};

TEST_F(BulletinUITest, ItemIdsAtOddPlacesBecomeItemNames) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"恭喜|20015|获得", "恭喜幸运符获得"},
      {"恭喜|99999|获得", "恭喜99999获得"},  // no such item
      {"20015|20015|20015|20015", "20015幸运符20015幸运符"},
      {"恭喜|20015x|获得", "恭喜20015x获得"},  // only a whole number is an id
      {"恭喜| 20015|获得", "恭喜 20015获得"},
      {"恭喜|-20015|获得", "恭喜-20015获得"},
      {"恭喜|99999999999999999999|获得", "恭喜99999999999999999999获得"},
      {"没有分隔", "没有分隔"},
      {"", ""},
  };
  // The text is split at the bars, and the pieces at places 1, 3 and so on, counted from 0, are
  // looked up as item ids. In the row of four ids, places 0 and 2 therefore stay as typed. Twenty
  // nines do not fit in 64 bits and must come back unchanged.
  for (const auto& c : cases) EXPECT_EQ(BulletinUI::marqueeText(c.text), c.shown) << c.text;
}

TEST_F(BulletinUITest, TextsCrossTheStripOneAfterAnotherAtSeventyPointsASecond) {
  BulletinUI* strip = adopt(uiScene());
  engine.frame();
  EXPECT_EQ(strip->getStrip()->getOpacity(), 0);

  marquee(kLongText);
  marquee(kNextText);
  EXPECT_EQ(shown(strip), kLongText);
  EXPECT_FLOAT_EQ(strip->getLabel()->getContentSize().width, 300.0f);
  ASSERT_EQ(strip->getQueue().size(), 1u);

  engine.advance(1.0);
  EXPECT_EQ(strip->getStrip()->getOpacity(), 100);
  // (720 + 300) / 70 = 14.57 s to cross.
  engine.advance(13.45);
  EXPECT_EQ(shown(strip), kLongText);
  // After 14.45 seconds at 70 points a second the text has moved 1011.5 points, from 720 to about
  // -291. It leaves the strip at -300, so the next text must not have started.
  EXPECT_LT(strip->getLabel()->getPositionX(), -290.0f);
  engine.advance(0.2);
  EXPECT_EQ(shown(strip), kNextText);
  // The change came at 14.57 seconds and the clock stands at 14.65, so the new text has moved only
  // about 6 points from 720.
  EXPECT_GT(strip->getLabel()->getPositionX(), 700.0f);
  EXPECT_TRUE(strip->getQueue().empty());

  // 150 points: (720 + 150) / 70 = 12.43 s; then the strip fades out over a second.
  engine.advance(12.5);
  EXPECT_EQ(shown(strip), "");
  EXPECT_GT(strip->getStrip()->getOpacity(), 0);
  engine.advance(1.0);
  EXPECT_EQ(strip->getStrip()->getOpacity(), 0);
  EXPECT_FALSE(strip->isScrolling());
}

TEST_F(BulletinUITest, TheStripIsPlacedWhenASceneAdoptsItNotWhenItIsMade) {
  BulletinUI::getInstance();  // made while the screen's size is not yet known
  // The size changes after the strip was made, so positions worked out at that moment would not
  // match the checks below.
  GlobalData::ScreenWidth = 800;
  GlobalData::ScreenHeight = 1500;
  BulletinUI* strip = adopt(uiScene());
  engine.frame();
  const platform::Vec2 corner = strip->getClip()->convertToWorldSpace(platform::Vec2(0, 0));
  EXPECT_FLOAT_EQ(corner.y, 1100.0f);
  EXPECT_FLOAT_EQ(strip->getStrip()->getContentSize().width, 800.0f);
  EXPECT_FLOAT_EQ(strip->getLabel()->getPositionX(), 800.0f);
}

TEST_F(BulletinUITest, ATextKeepsScrollingAcrossASceneChangeAndTheNewSceneFeedsTheQueue) {
  BulletinUI* strip = adopt(uiScene());
  engine.frame();
  marquee(kLongText);
  engine.advance(5.0);
  const float before = strip->getLabel()->getPositionX();

  UiTestScene* next = UiTestScene::create();
  adopt(next);
  platform::Director::getInstance()->replaceScene(next);
  engine.advance(1.0);
  EXPECT_EQ(shown(strip), kLongText);
  // One second is 70 points of travel; asking for 60 leaves room for a few frames around the
  // change.
  EXPECT_LT(strip->getLabel()->getPositionX(), before - 60.0f);

  marquee(kNextText);
  EXPECT_EQ(strip->getQueue().size(), 1u);
  // Brings the total to 15 seconds, past the 14.57 the long text needs, so the queued text must
  // have started in the new scene.
  engine.advance(9.0);
  EXPECT_EQ(shown(strip), kNextText);
}

TEST_F(BulletinUITest, ResetStopsTheTextButKeepsTheQueue) {
  BulletinUI* strip = adopt(uiScene());
  engine.frame();
  marquee(kLongText);
  marquee(kNextText);
  engine.advance(3.0);
  strip->reset();
  EXPECT_EQ(shown(strip), "");
  EXPECT_FLOAT_EQ(strip->getLabel()->getPositionX(), 720.0f);
  EXPECT_EQ(strip->getStrip()->getOpacity(), 0);
  EXPECT_FALSE(strip->isScrolling());
  ASSERT_EQ(strip->getQueue().size(), 1u);
  // The next marquee starts the kept text first.
  marquee("三");
  // The kept text was queued first, so the new one has to wait behind it.
  EXPECT_EQ(shown(strip), kNextText);
}

}  // namespace
