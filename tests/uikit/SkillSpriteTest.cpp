/*
 * Covers the skill icon in its two roles: a fixed icon that turns from grey to coloured once skill
 * data is set, and a dimmed copy that is dragged and then removes itself. The kind of child sprite
 * tells the states apart, since both use the same frame.
 */
#include <gtest/gtest.h>

#include "platform/files/FileUtils.h"
#include "platform/sprites/Sprite.h"
#include "protocol/KungfuMessages.h"
#include "uikit/EffectSprite.h"
#include "uikit/SkillSprite.h"
#include "GameUiTestSupport.h"

namespace {

using uikit_test::GameUiTest;

class SkillSpriteTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    GlobalData* data = GlobalData::getInstance();
    data->m_GrayProgram = platform::GLProgram::createWithByteArrays(platform::SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, "grey");
    // The global holds a plain pointer, so the extra reference keeps the program alive for the
    // icons built later.
    data->m_GrayProgram->retain();
  }
};

TEST_F(SkillSpriteTest, GreyUntilLearnedThenColoured) {
  SkillSprite* empty = SkillSprite::create(0);
  EXPECT_EQ(empty->getIcon(), nullptr);
  EXPECT_EQ(empty->getSpriteFrame(), nullptr);

  SkillSprite* icon = SkillSprite::create(1203);
  // An unlearned skill is drawn by an EffectSprite; after setSkillInfo the same cast must fail,
  // which shows that the icon was replaced.
  auto* grey = dynamic_cast<EffectSprite*>(icon->getIcon());
  ASSERT_NE(grey, nullptr);
  ASSERT_NE(grey->getEffect(), nullptr);
  EXPECT_EQ(grey->getFrameName(), "k1.png");
  KungfuInfo learned;
  learned.kungfuId = 1203;
  icon->setSkillInfo(&learned);
  EXPECT_EQ(dynamic_cast<EffectSprite*>(icon->getIcon()), nullptr);
  EXPECT_EQ(icon->getIcon()->getFrameName(), "k1.png");
  EXPECT_EQ(icon->getOpacity(), 255);
  icon->setNeedStudy(true);
  EXPECT_EQ(icon->getOpacity(), 180);
  icon->setNeedStudy(false);
  EXPECT_EQ(icon->getOpacity(), 255);
}

TEST_F(SkillSpriteTest, DraggedCopyIsDimAndGoesAfterStop) {
  SkillSprite* source = SkillSprite::create(1203);
  SkillSprite* drag = SkillSprite::createDrag(source);
  platform::RefPtr<SkillSprite> keep(drag);  // read after it leaves
  uiScene()->addChild(drag);
  EXPECT_TRUE(drag->m_IsDrag);
  EXPECT_EQ(drag->getOpacity(), 180);
  EXPECT_EQ(drag->getBaseID(), 1203);
  drag->stopDrag();
  // The copy is still attached 0.3 s after stopDrag and detached by 0.5 s, so removal is delayed,
  // not immediate.
  engine.advance(0.3);
  EXPECT_EQ(drag->getParent(), uiScene());
  engine.advance(0.2);
  EXPECT_EQ(drag->getParent(), nullptr);
}

}  // namespace
