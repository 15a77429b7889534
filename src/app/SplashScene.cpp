/*
 * Shows the splash picture and hands over to the loading scene. The constructor loads the sprite
 * sheet first, because init looks the picture up by its frame name. onEnter then starts a one-shot
 * timer that calls tickState, and the destructor drops the sheet's texture from the cache.
 */
#include "app/SplashScene.h"

#include "app/LoadingScene.h"
#include "platform/base/Log.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "uikit/SceneChange.h"

namespace {
const char* const kSheet = "Images/Images0.plist";
const char* const kSheetTexture = "Images/Images0.pvr.ccz";
const char* const kTickKey = "SplashScene.tickState";
}  // namespace

SplashScene* SplashScene::create() { return platform::createWithInit<SplashScene>(); }

SplashScene::SplashScene() { platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture); }

SplashScene::~SplashScene() { platform::TextureCache::getInstance()->removeTextureForKey(kSheetTexture); }

bool SplashScene::init() {
  if (!Scene::init()) return false;
  platform::Sprite* splash = platform::Sprite::createWithSpriteFrameName("splash.png");
  if (splash == nullptr) {
    platform::log("SplashScene: no splash picture");
    return false;
  }
  splash->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
  splash->setPosition(platform::Vec2(0.0f, 0.0f));
  addChild(splash);
  return true;
}

void SplashScene::onEnter() {
  Scene::onEnter();
  scheduleOnce([this](float dt) { tickState(dt); }, SHOW_SECONDS, kTickKey);
}

void SplashScene::tickState(float /*dt*/) {
  // The timer fires once, so when the loading scene cannot be built the splash stays on screen and
  // nothing tries again.
  LoadingScene* loading = LoadingScene::create(true);
  if (loading == nullptr) {
    platform::log("SplashScene: the loading scene cannot be built");
    return;
  }
  SceneChange::crossFade(FADE_SECONDS).to(loading, "SplashScene");
}
