/*
 * Puts the equipment, backpack and smelting scenes on the director, steps the engine and reads the
 * result back through labels, child nodes and the log. For EquipScene, enter() does the first two
 * steps and value() reads one attribute label by its tag. Player data is set before enter(),
 * because the first expectations read what the panel shows on entry; later changes arrive as
 * delivered messages.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EquipScreensSupport.h"
#include "inventory/ActorEquipsUI.h"
#include "inventory/BackpackScene.h"
#include "inventory/EquipScene.h"
#include "inventory/SmeltScene.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "protocol/BackpackMessages.h"
#include "support/NodeFinder.h"
#include "uikit/SceneTitleBar.h"

namespace {

using equip_screens_test::EquipScreenTest;
using testing_support::UiHarness;

class EquipSceneTest : public EquipScreenTest {
 protected:
  EquipScene* enter() {
    EquipScene* scene = EquipScene::create();
    platform::Director::getInstance()->replaceScene(scene);
    engine.frame();
    return scene;
  }
  static std::string value(EquipScene* scene, int id) {
    auto* label = dynamic_cast<platform::Label*>(scene->getAttributePanel()->getChildByTag(EquipScene::VALUE_TAG_BASE + id));
    return label != nullptr ? label->getString() : "<none>";
  }
};

// The title bar puts itself on its scene; the scenes add it nowhere else.
TEST_F(EquipSceneTest, TheEquipmentScenesCarryOneTitleBarEach) {
  const struct {
    const char* name;
    std::function<SceneBase*()> make;
  } cases[] = {{"equipment", [] { return EquipScene::create(); }},
               {"backpack", [] { return BackpackScene::create(false, 0); }},
               {"smelting", [] { return SmeltScene::create(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The three cases share one log, so a line left by an earlier scene would otherwise count
    // against this one.
    log.clear();
    SceneBase* scene = c.make();
    ASSERT_NE(scene, nullptr);
    platform::Director::getInstance()->replaceScene(scene);
    engine.advance(0.1);
    EXPECT_FALSE(log.contains("already has a parent"));
    size_t bars = 0;
    for (platform::Node* child : scene->getChildren()) {
      if (auto* bar = dynamic_cast<SceneTitleBar*>(child)) {
        ++bars;
        EXPECT_EQ(bar->getLocalZOrder(), SceneTitleBar::Z_ORDER);
      }
    }
    EXPECT_EQ(bars, 1u);
  }
}

TEST_F(EquipSceneTest, ThePanelShowsTheAttributesAndFollowsTheirUpdatesWhileOnScreen) {
  // Attribute 2 appears as the force 1860, 9 fills both halves of the HP label and 11 both halves
  // of the MP label, while 5 and 20 have value labels of their own.
  setPlayer(20, {{2, 1860}, {5, 120}, {9, 4800}, {11, 900}, {20, 33}});
  EquipScene* scene = enter();
  EXPECT_EQ(sent<ReqOpenBackpackMessage>().size(), 1u);
  EXPECT_EQ(scene->getHpLabel()->getString(), "4800/4800");
  EXPECT_EQ(scene->getMpLabel()->getString(), "900/900");
  EXPECT_EQ(value(scene, 5), "120");
  EXPECT_EQ(value(scene, 20), "33");
  EXPECT_EQ(scene->getEquipsPanel()->getForceLabel()->getString(), "战斗力：1860");

  // Only 5 and 9 are in the update; the single new value for 9 must move both halves, from
  // 4800/4800 to 5000/5000.
  auto update = std::make_unique<ResAttbuteUpMessage>();
  for (auto [id, amount] : std::vector<std::pair<int16_t, int64_t>>{{5, 150}, {9, 5000}}) {
    update->attributes.push_back(std::make_unique<PlayerAttbute>());
    update->attributes.back()->attrId = id;
    update->attributes.back()->value = amount;
  }
  deliver(std::move(update));
  EXPECT_EQ(value(scene, 5), "150");
  EXPECT_EQ(scene->getHpLabel()->getString(), "5000/5000");

  // Leaving takes the panel's hooks and handlers with it.
  ASSERT_TRUE(static_cast<bool>(EquipManager::refreshTipEquip));
  // The hook was just seen to be set, so finding it empty now shows that leaving the scene cleared
  // it.
  switchScene();
  EXPECT_FALSE(static_cast<bool>(EquipManager::refreshTipEquip));
  EXPECT_TRUE(log.contains(">>>>>>>>>>>>>   exit EquipScene"));
}

}  // namespace
