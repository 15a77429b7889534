/*
 * Checks the sprites that show an art: the icon itself, the copy made for a drag and the slot that
 * holds an art. An icon made from a learned record is coloured and one made from a bare art id is
 * grey, told apart by whether the picture is an EffectSprite. Where there is no art, the sprite
 * exists but has no picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SummitTestSupport.h"
#include "events/ShushuSprite.h"
#include "events/UsedShushuSprite.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/sprites/Sprite.h"
#include "uikit/EffectSprite.h"

namespace {

using summit_test::SummitTest;

class ShushuSpriteTest : public SummitTest {};

TEST_F(ShushuSpriteTest, ALearnedArtShowsItsIconAndAnEmptyOneNothing) {
  // The cast names the overload that takes a record, as create also accepts a plain art id.
  ShushuSprite* empty = ShushuSprite::create(static_cast<ZhenFaSimple*>(nullptr));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getShushuSid(), 0);
  EXPECT_EQ(empty->getIcon(), nullptr);
  EXPECT_EQ(empty->getShushuInfo(), nullptr);

  ZhenFaSimple art;
  art.sid = 77;
  art.artId = 205;
  ShushuSprite* learned = ShushuSprite::create(&art);
  ASSERT_NE(learned, nullptr);
  // getShushuSid gives the record's artId, 205, and not its sid, 77; getInfoSid is the one that
  // returns the sid.
  EXPECT_EQ(learned->getShushuSid(), 205);
  ASSERT_NE(learned->getIcon(), nullptr);
  EXPECT_EQ(dynamic_cast<EffectSprite*>(learned->getIcon()), nullptr);
  // The record is looked up in the store, so one the store does not hold gives none.
  EXPECT_EQ(learned->getShushuInfo(), nullptr);

  ShushuSprite* grey = ShushuSprite::create(205);
  EXPECT_NE(dynamic_cast<EffectSprite*>(grey->getIcon()), nullptr);
}

TEST_F(ShushuSpriteTest, ADragCopyCarriesTheSourceAndGoesAfterItsFade) {
  ZhenFaSimple art;
  art.sid = 77;
  art.artId = 205;
  ShushuSprite* source = ShushuSprite::create(&art);
  source->m_IsUsed = true;
  ShushuSprite* copy = ShushuSprite::createDrag(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->m_IsDrag);
  EXPECT_TRUE(copy->m_IsUsed);
  EXPECT_EQ(copy->getInfoSid(), 77);
  EXPECT_EQ(copy->getOpacity(), ShushuSprite::DRAG_OPACITY);
  EXPECT_EQ(copy->getChildrenCount(), 2u);  // the grey picture under the coloured one
  EXPECT_EQ(dynamic_cast<EffectSprite*>(copy->getIcon()), nullptr);

  platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
  scene->addChild(copy, 9999);
  // The scene drops its reference when it removes the copy. This extra one keeps the copy alive
  // for the checks below and is given back at the end.
  copy->retain();
  copy->stopDrag();
  // The copy is still in the scene 0.35 seconds after stopDrag and gone by 0.45, so removal waits
  // for the end of the fade.
  engine.advance(0.35);
  EXPECT_EQ(copy->getParent(), scene);
  engine.advance(0.1);
  EXPECT_EQ(copy->getParent(), nullptr);
  copy->release();
}

TEST_F(ShushuSpriteTest, ASlotKeepsItsIconForTheSameArtAndDropsItForNone) {
  UsedShushuSprite* slot = UsedShushuSprite::create(0, 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->getIcon(), nullptr);
  slot->setShushuSid(0);
  EXPECT_EQ(slot->getShushuSid(), 0);
  slot->setShushuSid(101);
  platform::Sprite* icon = slot->getIcon();
  ASSERT_NE(icon, nullptr);
  // Setting the art already shown must keep the same sprite object and not build a new one.
  slot->setShushuSid(101);
  EXPECT_EQ(slot->getIcon(), icon);
  slot->setShushuSid(205);
  EXPECT_NE(slot->getIcon(), nullptr);
  // One child means that the old icon was taken off and not just covered by the new one.
  EXPECT_EQ(slot->getChildrenCount(), 1u);
  // The tint goes to the icon and leaves the slot's own colour white, so it has to be read from
  // getIcon().
  slot->setColor(platform::Color3B(0, 255, 0));
  EXPECT_EQ(slot->getIcon()->getColor(), platform::Color3B(0, 255, 0));
  EXPECT_EQ(slot->getColor(), platform::Color3B(255, 255, 255));
  slot->setShushuSid(0);
  EXPECT_EQ(slot->getIcon(), nullptr);
  EXPECT_EQ(slot->getChildrenCount(), 0u);
  EXPECT_EQ(slot->getDetail(), nullptr);
}

}  // namespace
