#include "hub/NewbiePlotScene.h"

#include "core/GlobalData.h"

NewbiePlotScene* NewbiePlotScene::create() { return platform::createWithInit<NewbiePlotScene>(); }

bool NewbiePlotScene::init() { return SceneBase::init(); }

void NewbiePlotScene::onEnterTransitionDidFinish() {
  SceneBase::onEnterTransitionDidFinish();
  // Stands in for the end of the story's white fade-in.
  if (GlobalData* data = GlobalData::instance.load()) data->m_IsNewActor = false;
}
