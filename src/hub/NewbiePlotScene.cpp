/*
 * Plays a timed row of pictures for a new actor and then goes on to the hub. init uses up the
 * new-actor flag and gives each picture its own chain of wait, fade-in, hold and fade-out, with no
 * shared clock. The end of the first picture's chain calls showImgPlots, which loads the tip info
 * before it creates the hub.
 */
#include "hub/NewbiePlotScene.h"

#include "core/GlobalData.h"
#include "hub/MainScene.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/SceneChange.h"

using namespace platform;

namespace {

const char* const kSheet = "Images/Images36.plist";
const char* const kTexture = "Images/Images36.pvr.ccz";
// Left edges, falling by about 102 a picture, so the row fills from right to left.
const float kX[NewbiePlotScene::PICTURES] = {596, 494, 392, 291, 190, 88};
// Wait before the fade-in and hold after it: every picture is fully shown until 15.3 s.
const float kWait[NewbiePlotScene::PICTURES] = {1, 3, 5, 7, 9, 11};
// Each wait plus its hold must stay 14.5 s: with the 0.8 s fade-in, 1 + 0.8 + 13.5 and 11 + 0.8 +
// 3.5 both give 15.3.
const float kHold[NewbiePlotScene::PICTURES] = {13.5f, 11.5f, 9.5f, 7.5f, 5.5f, 3.5f};

}  // namespace

NewbiePlotScene* NewbiePlotScene::create() { return createWithInit<NewbiePlotScene>(); }

Vec2 NewbiePlotScene::picturePosition(int i, float height) {
  if (i < 1 || i > PICTURES) return Vec2::ZERO;
  return Vec2(kX[i - 1], height / 1280.0f * 1074.0f);
}

bool NewbiePlotScene::init() {
  if (!SceneBase::init()) return false;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  GlobalData* data = GlobalData::getInstance();
  if (!data->m_IsNewActor) return false;
  // Cleared at once, so another init fails until the flag is set again.
  data->m_IsNewActor = false;

  const Size window = Director::getInstance()->getWinSize();
  addChild(LayerColor::create(Color4B(255, 255, 255, 255), window.width, window.height));
  m_Pictures = Layer::create();
  addChild(m_Pictures);
  const float height = static_cast<float>(GlobalData::ScreenHeight);
  for (int i = 1; i <= PICTURES; ++i) {
    Sprite* picture = Sprite::createWithSpriteFrameName("stt" + std::to_string(i) + ".png");
    if (picture == nullptr) continue;
    picture->setAnchorPoint(Vec2(0, 1));
    picture->setPosition(picturePosition(i, height));
    // Keeps the picture invisible during its wait, before the fade-in starts.
    picture->setOpacity(0);
    // Picture 2 waits 3 s, is full at 3.8 s and fades from 15.3 to 16.7 s. All chains end
    // together, so the call after picture 1's cuts none short.
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(kWait[i - 1]), FadeIn::create(0.8f),
                                            DelayTime::create(kHold[i - 1]), FadeOut::create(1.4f)};
    // The action runs on a picture of this scene, so the call dies with the scene.
    if (i == 1) steps.push_back(CallFunc::create([this] { showImgPlots(); }));
    picture->runAction(Sequence::createWithVector(steps));
    m_Pictures->addChild(picture);
  }
  return true;
}

void NewbiePlotScene::showImgPlots() {
  GlobalData::getInstance()->loadNewbieTipInfo();
  MainScene* hub = MainScene::create(0);
  if (hub == nullptr) {
    log("NewbiePlotScene: no hub to go on to");
    return;
  }
  SceneChange::crossFade(0.3f).to(hub, "NewbiePlotScene");
}

void NewbiePlotScene::onExit() {
  TextureCache::getInstance()->removeTextureForKey(kTexture);
  SceneBase::onExit();
}
