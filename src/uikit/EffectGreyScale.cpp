/*
 * Tries up to two shader files on one effect object and hands the result out autoreleased, so a
 * caller that keeps it must retain it.
 */
#include "uikit/EffectGreyScale.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

EffectGreyScale* EffectGreyScale::create() {
  auto* effect = new EffectGreyScale();
  auto* files = platform::FileUtils::getInstance();
  const std::string downloaded = files->getWritablePath() + "download/" + SHADER_FILE;
  bool ready = false;
  if (files->isFileExist(downloaded)) {
    ready = effect->initGLProgramState(downloaded);
    if (!ready) platform::log("EffectGreyScale: the downloaded shader is unusable, using the packaged one");
  }
  // Also reached when there is no downloaded copy, since `ready` is then still false.
  if (!ready) ready = effect->initGLProgramState(SHADER_FILE);
  if (!ready) {
    delete effect;
    return nullptr;
  }
  effect->autorelease();
  return effect;
}
