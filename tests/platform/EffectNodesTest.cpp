/*
 * Checks nodes that draw effects: clipping by a stencil, line segments, a progress bar and a
 * particle system. The fixture turns on placeholder sprite frames of 200 by 40, and the expected
 * sizes and positions follow from that. Tests with actions step the engine past the action's
 * duration and then compare end values. The dumped node tree is searched as well, for the
 * attributes a node should report.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ActionInterval.h"
#include "platform/files/FileUtils.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/nodes/ParticleSystem.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ImageButton.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"
#include "support/WidgetHarness.h"

namespace {

using namespace platform;

class EffectNodesTest : public testing_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
    SpriteFrameCache::getInstance()->setPlaceholderFrameSize(Size(200, 40));
  }
};

TEST_F(EffectNodesTest, ClippingStencilRunsActionsAndClipsTouches) {
  Sprite* stencil = Sprite::createWithSpriteFrameName("imgEffectBar.png");
  stencil->setPosition(-100, 20);  // one bar width to the left: nothing shows yet
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(300, 828);
  ImageButton* inside = ImageButton::create("imgEffectBar.png");
  inside->setPosition(100, 20);
  clip->addChild(inside);
  int clicks = 0;
  inside->addClickEventListener([&](Ref*) { ++clicks; });
  scene()->addChild(clip);

  // Centred at x = -100, the 200 wide stencil covers -200 to 0, while the button covers 0 to 200,
  // so this press is refused. Moving the stencil to 100 lines the two up.
  EXPECT_FALSE(widgets.press(inside));
  stencil->runAction(MoveTo::create(0.3f, Vec2(100, 20)));
  engine.advance(0.35);
  EXPECT_EQ(stencil->getPosition(), Vec2(100, 20));
  EXPECT_TRUE(widgets.press(inside));
  EXPECT_EQ(clicks, 1);
  const std::string dump = testing_support::dumpTree(clip);
  EXPECT_NE(dump.find("alphaThreshold=\"0.05\" stencil=\"Sprite"), std::string::npos) << dump;
}

TEST_F(EffectNodesTest, DrawNodeKeepsSegments) {
  DrawNode* draw = DrawNode::create();
  const Color4F brown(88 / 255.0f, 33 / 255.0f, 9 / 255.0f, 1.0f);
  // The starts are 0, 20, 40, 60 and 80, which gives five segments, the last beginning at 80.
  for (int x = 0; x < 100; x += 20) draw->drawSegment(Vec2(x, 0), Vec2(x + 10, 0), 1, brown);
  ASSERT_EQ(draw->getSegments().size(), 5u);
  EXPECT_EQ(draw->getSegments()[4].from, Vec2(80, 0));
  EXPECT_EQ(draw->getSegments()[4].color, brown);
  EXPECT_NE(testing_support::dumpTree(draw).find("segments=\"5\""), std::string::npos);
  draw->clear();
  EXPECT_TRUE(draw->getSegments().empty());
}

TEST_F(EffectNodesTest, ProgressTimerBarFollowsProgressTo) {
  ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("imgExpBar.png"));
  bar->setType(ProgressTimer::Type::BAR);
  // A midpoint at x = 0 with a change rate of (1, 0) makes the bar grow from its left edge in
  // width alone, at full height.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  scene()->addChild(bar);
  EXPECT_EQ(bar->getContentSize(), Size(200, 40));
  // Values above 100 are clamped, not refused.
  bar->setPercentage(150);
  EXPECT_EQ(bar->getPercentage(), 100.0f);
  bar->setPercentage(0);
  bar->runAction(ProgressTo::create(0.5f, 60));
  // Half of the 0.5 s action brings the bar to 30 of 60. The 0.3 s that follow run past its end,
  // so the value stops at 60.
  engine.advance(0.25);
  EXPECT_NEAR(bar->getPercentage(), 30.0f, 1.0f);
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 60.0f);
  // 60 percent of 200 is 120. Reversed, the same width sits at the right end, starting at 200 -
  // 120 = 80.
  EXPECT_TRUE(bar->getShownRect().equals(Rect(0, 0, 120, 40)));
  bar->setReverseDirection(true);
  EXPECT_TRUE(bar->getShownRect().equals(Rect(80, 0, 120, 40)));
  const std::string dump = testing_support::dumpTree(bar);
  EXPECT_NE(dump.find("percentage=\"60\" type=\"bar\" midpoint=\"0,0.5\" rate=\"1,0\" reverse=\"1\""),
            std::string::npos)
      << dump;
}

TEST_F(EffectNodesTest, ParticleSystemRecordsItsFileTextureAndDuration) {
  testing_support::TempDir dir;
  testing_support::writeFixtureFile(dir.file("plist/NO22.plist"), R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>duration</key><real>1.3</real>
  <key>maxParticles</key><integer>40</integer>
  <key>textureFileName</key><string>tx02.png</string>
</dict></plist>)");
  FileUtils::getInstance()->setSearchPaths({dir.path()});
  ParticleSystem* effect = ParticleSystemQuad::create("plist/NO22.plist");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->getDuration(), 1.3f);
  EXPECT_EQ(effect->getTotalParticles(), 40);
  EXPECT_EQ(effect->getTextureFileName(), "tx02.png");
  effect->setTexture(TextureCache::getInstance()->addImage("special/tx02.png"));  // a placeholder
  EXPECT_EQ(effect->getTextureFileName(), "special/tx02.png");
  effect->setAutoRemoveOnFinish(true);
  Node* layer = Node::create();
  layer->addChild(effect);
  scene()->addChild(layer);
  engine.advance(1.0);
  EXPECT_TRUE(effect->isActive());
  EXPECT_NE(testing_support::dumpTree(layer).find("file=\"plist/NO22.plist\" texture=\"special/tx02.png\" "
                                                   "duration=\"1.3\" active=\"1\""),
            std::string::npos);
  // Together with the first second this makes 1.4 s, past the duration of 1.3 s. Auto-removal has
  // then taken the effect off the layer, and the bare pointer must not be used from here on.
  engine.advance(0.4);
  EXPECT_EQ(layer->getChildrenCount(), 0u);

  // Missing: null in strict mode.
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
  EXPECT_EQ(ParticleSystem::create("plist/NO8.plist"), nullptr);
  SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  ParticleSystem* standIn = ParticleSystem::create("plist/NO8.plist");
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->getDuration(), ParticleSystem::DURATION_INFINITY);
  // The search paths belong to a shared instance, so the temporary directory is taken out of them
  // before dir goes out of scope.
  FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace
