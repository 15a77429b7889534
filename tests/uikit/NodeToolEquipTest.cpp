/*
 * Checks how NodeTool turns an EquipInfo into text lines and panels: attributes, gem slots, suit
 * parts and dark-gold lines. Each test fills a record by hand, passes it to a builder and reads
 * the result back from the node tree. Since most labels carry no name, they are found by their
 * exact position, so moving a line in the layout breaks these lookups even if its text is right.
 * Names and qualities come from configuration rows chosen by configId.
 */
#include <gtest/gtest.h>

#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BackpackMessages.h"
#include "support/NodeFinder.h"
#include "uikit/NodeTool.h"
#include "GameUiTestSupport.h"

namespace {

using uikit_test::GameUiTest;
using platform::Vec2;

class NodeToolEquipTest : public GameUiTest {
 protected:
  // Uses one number for both the item id and its configuration id. The caller owns the record and
  // must keep it while builders work with the raw pointer.
  static std::unique_ptr<EquipInfo> piece(int configId) {
    auto made = std::make_unique<EquipInfo>();
    made->id = configId;
    made->configId = configId;
    return made;
  }
  static platform::Label* labelAt(platform::Node* root, const Vec2& at) {
    for (auto* label : testing_support::findAllByType<platform::Label>(root)) {
      // Compares the position relative to the label's own parent, exactly and without tolerance,
      // and takes the first hit. A label nested deeper can therefore match too.
      if (label->getPosition() == at) return label;
    }
    return nullptr;
  }
  static std::string textAt(platform::Node* root, const Vec2& at) {
    platform::Label* label = labelAt(root, at);
    return label != nullptr ? label->getString() : std::string("<none>");
  }
  static void addExtra(EquipInfo* e, int type, int value) {
    auto extra = std::make_unique<AddAttribute>();
    extra->type = static_cast<int8_t>(type);
    extra->value = value;
    e->extraAttrs.push_back(std::move(extra));
  }
};

TEST_F(NodeToolEquipTest, Texts) {
  AnJinAtt line;
  // The type selects both the name and the form of the value: 13 and 113 give a plain "+120" or
  // "+7", while 22 gives a percentage, "+5%". The lock flag changes only the prefix.
  line.type = 13;
  line.value = 120;
  EXPECT_EQ(NodeTool::getAnjinAttStr(&line), "【未锁定】攻击+120");
  line.type = 113;
  line.value = 7;
  EXPECT_EQ(NodeTool::getAnjinAttStr(&line), "【未锁定】火属性精通+7");
  line.type = 22;
  line.value = 5;
  line.locked = 1;
  EXPECT_EQ(NodeTool::getAnjinAttStr(&line), "【锁定】攻击加成+5%");

  EquipInfo e;
  // A fresh record has no artifact attribute, and that gives an empty string, not a line with a
  // zero value.
  EXPECT_EQ(NodeTool::getEquipShenqi(&e), "");
  e.artifactAttrType = 31;
  e.artifactAttrValue = 10;
  EXPECT_EQ(NodeTool::getEquipShenqi(&e), "金钱加成+10%");
  e.mainAttrType = 13;
  e.mainAttrValue = 88;
  EXPECT_EQ(NodeTool::getEquipMainValue(&e), "攻击+88");
}

TEST_F(NodeToolEquipTest, KongfuBonusLineCutsOnCharacters) {
  KungFuAndEquip bonus;
  // The name has 7 characters of 3 bytes, 21 in all. Taking off 4 leaves 17, which is five
  // characters and 2 stray bytes; those are dropped too, so 15 bytes remain.
  bonus.kungfuGroup = 1203;  // "降龙十八掌九级": the last 4 bytes end inside a character
  bonus.kind = 10;
  bonus.value = 3;
  EXPECT_EQ(NodeTool::getKongfuGroupStr(&bonus), "【锁定】释放降龙十八掌后增加次数3次");
  // The kind decides the wording and the unit: 10 adds a number of times, 1 adds a percentage of
  // damage.
  bonus.kind = 1;
  EXPECT_EQ(NodeTool::getKongfuGroupStr(&bonus), "【锁定】释放降龙十八掌后增加伤害3%");
  bonus.kungfuGroup = 1300;  // a long name: at most 39 bytes, whole characters only
  const std::string text = NodeTool::getKongfuGroupStr(&bonus);
  // Thirteen characters of 3 bytes make exactly the 39 allowed.
  EXPECT_EQ(text, "【锁定】释放一二三四五六七八九十一二三后增加伤害3%");
}

TEST_F(NodeToolEquipTest, NatureBoxLayoutSwitches) {
  auto plain = piece(1001);  // quality 2, no artifact
  plain->score = 345;
  addExtra(plain.get(), 3, 12);
  // Two entries of the same type, 0 and then 9. The box shows 9, so a later entry replaces an
  // earlier one; a sum would look the same here only because the first is 0.
  addExtra(plain.get(), 4, 0);
  addExtra(plain.get(), 4, 9);  // the last of a type counts
  platform::Node* box = NodeTool::getEquipNatureBox(plain.get(), Vec2(0, 0), Vec2(0, 0), uiScene());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(textAt(box, Vec2(20, 350)), "10级青铜头盔");
  EXPECT_EQ(textAt(box, Vec2(145, 310)), "智力+12");
  EXPECT_EQ(textAt(box, Vec2(270, 310)), "耐力+9");
  auto* artifact = dynamic_cast<platform::Label*>(box->getChildByName("Artifact"));
  ASSERT_NE(artifact, nullptr);
  EXPECT_EQ(artifact->getString(), "不可点化");
  EXPECT_NE(box->getChildByName("gemLayer"), nullptr);

  auto sword = piece(2004);  // quality 4, type2 1
  // The artifact line has three states: not possible for the first piece, possible for this one,
  // and the attribute text once a type and value are set below.
  EXPECT_EQ(dynamic_cast<platform::Label*>(NodeTool::getEquipNatureBox(sword.get(), Vec2(), Vec2(), uiScene())
                                               ->getChildByName("Artifact"))->getString(), "可点化");
  sword->artifactAttrType = 22;
  sword->artifactAttrValue = 15;
  EXPECT_EQ(dynamic_cast<platform::Label*>(NodeTool::getEquipNatureBox(sword.get(), Vec2(), Vec2(), uiScene())
                                               ->getChildByName("Artifact"))->getString(), "攻击加成+15%");

  // No configuration row exists for this id, and the builders answer with null, so callers have to
  // check before using the node.
  auto unknown = piece(4242);
  EXPECT_EQ(NodeTool::getEquipNatureBox(unknown.get(), Vec2(), Vec2(), nullptr), nullptr);
  EXPECT_EQ(NodeTool::getEquipIcon(unknown.get(), Vec2(), nullptr), nullptr);
}

TEST_F(NodeToolEquipTest, GemSlots) {
  auto e = piece(1001);
  // The four rows show three cases: a hole with a gem gives its name and a second text at x 270,
  // an empty hole says that no gem is set, and the two rows without a HoleInfo say that none can
  // be set. Rows are 55 apart, from y 200 down to 35.
  auto gem = std::make_unique<HoleInfo>();
  gem->gemPropId = 30031;
  e->holes.push_back(std::move(gem));
  e->holes.push_back(std::make_unique<HoleInfo>());
  platform::Node* layer = NodeTool::getGemLayer(e.get());
  EXPECT_EQ(textAt(layer, Vec2(80, 200)), "红宝石");
  EXPECT_EQ(textAt(layer, Vec2(270, 200)), "一级红宝石");
  EXPECT_EQ(textAt(layer, Vec2(80, 145)), "该位置没有镶嵌宝石");
  EXPECT_EQ(textAt(layer, Vec2(80, 90)), "不能镶嵌宝石");
  EXPECT_EQ(textAt(layer, Vec2(80, 35)), "不能镶嵌宝石");
}

TEST_F(NodeToolEquipTest, SuitPanelLightsWornPartsOnlyInOwnView) {
  std::vector<std::unique_ptr<EquipInfo>> worn;
  for (int config : {1001, 1002}) {
    worn.push_back(piece(config));
    worn.back()->suitId = 1;
  }
  // The manager gets raw pointers while worn keeps ownership, so worn has to stay alive as long as
  // the panels are being built.
  EquipManager::updateEquips({worn[0].get(), worn[1].get()}, 1);
  platform::Node* own = NodeTool::getTaoLayer(worn[0].get(), Vec2(), nullptr, true);
  EXPECT_EQ(textAt(own, Vec2(15, 155)), "青铜套");
  EXPECT_EQ(textAt(own, Vec2(195, 155)), "青铜套效果");
  EXPECT_EQ(textAt(own, Vec2(15, 118)), "青铜套·青铜盔");
  EXPECT_EQ(labelAt(own, Vec2(15, 118))->getTextColor(), platform::Color4B(224, 114, 33, 255));
  EXPECT_EQ(labelAt(own, Vec2(15, 94))->getTextColor(), platform::Color4B(224, 114, 33, 255));
  EXPECT_EQ(labelAt(own, Vec2(195, 118))->getTextColor(), platform::Color4B(14, 164, 42, 255));
  EXPECT_EQ(labelAt(own, Vec2(195, 94))->getTextColor(), platform::Color4B(14, 164, 42, 255));

  // Same piece and same worn equipment, but with the last argument false: parts and effects all
  // turn grey, though both pieces are registered as worn.
  platform::Node* other = NodeTool::getTaoLayer(worn[0].get(), Vec2(), nullptr, false);
  for (const Vec2& at : {Vec2(15, 118), Vec2(15, 94), Vec2(195, 118), Vec2(195, 94)}) {
    EXPECT_EQ(labelAt(other, at)->getTextColor(), platform::Color4B(121, 121, 121, 255));
  }
  // This piece has quality 2, yet it gets background 6, so belonging to a suit goes before
  // quality. The loose piece has no suit and takes background 4, its own quality.
  EXPECT_EQ(NodeTool::getEquipBoxBg(worn[0].get(), Vec2(), nullptr)->getFrameName(), "imgEquipBg6.png");
  auto loose = piece(2004);
  EXPECT_EQ(NodeTool::getEquipBoxBg(loose.get(), Vec2(), nullptr)->getFrameName(), "imgEquipBg4.png");
}

TEST_F(NodeToolEquipTest, DarkGoldPanelOrdersLockedBonusesThenUnlocked) {
  auto e = piece(2004);
  auto line = [](int type, int value, int locked) {
    auto made = std::make_unique<AnJinAtt>();
    made->type = static_cast<int8_t>(type);
    made->value = value;
    made->locked = static_cast<int8_t>(locked);
    return made;
  };
  // The unlocked line is added first on purpose: it must still come out last, after the locked
  // line and the kungfu bonus. The lines start at y 170 and step down by 30.
  e->anjinAttrs.push_back(line(13, 1, 0));
  e->anjinAttrs.push_back(line(14, 2, 1));
  auto bonus = std::make_unique<KungFuAndEquip>();
  bonus->kungfuGroup = 1203;
  bonus->kind = 10;
  bonus->value = 3;
  e->kungfuBonuses.push_back(std::move(bonus));
  platform::Node* panel = NodeTool::getGlodLayer(e.get(), Vec2(), nullptr);
  EXPECT_EQ(textAt(panel, Vec2(15, 190)), "暗金属性");
  EXPECT_EQ(textAt(panel, Vec2(70, 170)), "【锁定】防御+2");
  EXPECT_EQ(textAt(panel, Vec2(70, 140)), "【锁定】释放降龙十八掌后增加次数3次");
  EXPECT_EQ(textAt(panel, Vec2(70, 110)), "【未锁定】攻击+1");

  // A list of thousands: the lines run on below the panel as far as two screens could show.
  auto huge = piece(2004);
  // Odd values are locked, so the locked line in row n, counted from 0, has the value 2n + 1. Row
  // 90 is expected at y 170 - 30 x 90 with +181.
  for (int i = 0; i < 10000; ++i) huge->anjinAttrs.push_back(line(13, i, i % 2));
  for (int i = 0; i < 10000; ++i) {
    auto more = std::make_unique<KungFuAndEquip>();
    more->kungfuGroup = 1203;
    more->kind = 10;
    more->value = i;
    huge->kungfuBonuses.push_back(std::move(more));
  }
  platform::Node* tall = NodeTool::getGlodLayer(huge.get(), Vec2(), nullptr);
  EXPECT_EQ(textAt(tall, Vec2(70, 170)), "【锁定】攻击+1");
  EXPECT_EQ(textAt(tall, Vec2(70, 140)), "【锁定】攻击+3");
  EXPECT_EQ(textAt(tall, Vec2(70, 170 - 30 * 90)), "【锁定】攻击+181");
  const std::vector<std::string> shown = testing_support::UiHarness::texts(tall);
  // The title and rows 0 to 90 already make 92 texts. The upper bound proves that the builder
  // stops early and does not create a label for each of the 20000 entries.
  EXPECT_GT(shown.size(), 1 + 90u);
  EXPECT_LT(shown.size(), 200u);

  // Without dark-gold lines the panel holds its title only.
  auto bare = piece(2004);
  EXPECT_EQ(testing_support::UiHarness::texts(NodeTool::getGlodLayer(bare.get(), Vec2(), nullptr)),
            std::vector<std::string>{"暗金属性"});
}

}  // namespace
