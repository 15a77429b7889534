/*
 * Checks the table that maps effect kinds to particle files and textures, and the nodes built from
 * it: gem glows, equipment glows, a description overlay and a level-up layer. Glows are identified
 * by comparing each particle's file with the table entry of the expected kind. The last two tests
 * put nodes into a scene and run the clock until they have gone.
 */
#include <gtest/gtest.h>

#include "platform/nodes/ParticleSystem.h"
#include "protocol/BackpackMessages.h"
#include "uikit/SpecialUse.h"
#include "support/UiHarness.h"

namespace {

using testing_support::UiTest;

class SpecialUseTest : public UiTest {};

TEST_F(SpecialUseTest, ParticleTable) {
  EXPECT_EQ(SpecialUse::getInstance()->getSpecial(8), nullptr);
  // Two kinds may share one file, so a file name does not identify a single kind.
  EXPECT_EQ(SpecialUse::particleFile(43), SpecialUse::particleFile(44));
  EXPECT_EQ(SpecialUse::particleFile(49), "plist/sfZi01.plist");
  EXPECT_EQ(SpecialUse::particleFile(42), "plist/quanFen02.plist");
  EXPECT_EQ(SpecialUse::particleTexture(56), "special/tx21.png");
  EXPECT_EQ(SpecialUse::particleFile(79), "");
}

TEST_F(SpecialUseTest, GlowRangesAndEquipmentGlow) {
  // Arguments without a glow give an empty node, not null, so the result can be used without a
  // check.
  EXPECT_EQ(SpecialUse::getInstance()->getGemAndThroughSpecial(21, 4)->getChildrenCount(), 0u);
  EXPECT_EQ(SpecialUse::getInstance()->getGemAndThroughSpecial(16, 5)->getChildrenCount(), 0u);
  platform::Node* gem = SpecialUse::getInstance()->getGemAndThroughSpecial(5, 4);
  ASSERT_EQ(gem->getChildrenCount(), 2u);
  EXPECT_EQ(static_cast<platform::ParticleSystem*>(gem->getChildren()[0])->getFile(), SpecialUse::particleFile(32));

  struct Case {
    int value;
    std::vector<int> kinds;
  } cases[] = {{0, {}}, {10, {15}}, {30, {16, 6}}, {45, {15, 17, 7}}};
  for (const Case& c : cases) {
    platform::Node* node = platform::Node::create();
    node->setContentSize(platform::Size(100, 100));
    EquipInfo piece;
    piece.artifactAttrType = 22;
    piece.artifactAttrValue = c.value;
    SpecialUse::getInstance()->addEquipSpecial(node, &piece);
    std::vector<std::string> files;
    // The unchecked cast relies on addEquipSpecial adding nothing but particle systems to this
    // fresh node.
    for (auto* child : node->getChildren()) files.push_back(static_cast<platform::ParticleSystem*>(child)->getFile());
    std::vector<std::string> expected;
    for (int kind : c.kinds) expected.push_back(SpecialUse::particleFile(kind));
    EXPECT_EQ(files, expected) << c.value;
  }
}

TEST_F(SpecialUseTest, OverlayClosesOnAnyTap) {
  platform::Node* overlay = SpecialUse::getInstance()->getColorLayer(platform::Size(300, 200), platform::Vec2(360, 640), 0,
                                                                     "title", "text");
  uiScene()->addChild(overlay);
  engine.advance(1.0);
  EXPECT_TRUE(testing_support::UiHarness::showsText(overlay, "再次点击关闭描述"));
  // The tap lands in the screen corner, far from the point (360, 640) given for the overlay, so
  // closing does not depend on hitting the text.
  engine.tap(platform::Vec2(5, 5));
  engine.frame();
  EXPECT_EQ(uiScene()->getChildByName("colorLay"), nullptr);
}

TEST_F(SpecialUseTest, LevelUpLayerAndItsFireworksGo) {
  platform::Node* layer = SpecialUse::getInstance()->getLevelUpLayer();
  platform::RefPtr<platform::Node> keep(layer);  // read after it leaves
  uiScene()->addChild(layer);
  engine.advance(3.9);
  size_t fireworks = 0;
  for (auto* child : layer->getChildren()) {
    auto* p = dynamic_cast<platform::ParticleSystem*>(child);
    // Other children are skipped; only particles using the file of kind 24 count as fireworks.
    if (p != nullptr && p->getFile() == SpecialUse::particleFile(24)) ++fireworks;
  }
  EXPECT_EQ(fireworks, 5u);
  // All five are present at 3.9 s, and by 4.6 s the layer has removed itself from the scene.
  engine.advance(0.7);
  EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
