/*
 * Gives each test a new director with an empty scene and clears engine state on both sides of it,
 * so a test does not depend on its predecessor having cleaned up.
 */
#include "support/EngineTest.h"

#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/engine/Ref.h"
#include "uikit/PendingRequest.h"

namespace testing_support {

void resetEngine() {
  platform::Director::destroyInstance();
  // Drained after the director goes, so that objects autoreleased during its destruction are let
  // go as well.
  platform::AutoreleasePool::getInstance().clear();
  platform::clearRecordedMessageBoxes();
}

void EngineTest::SetUp() {
  resetEngine();
  platform::Director* director = platform::Director::getInstance();
  director->setFrameSize(platform::Size(720.0f, 1280.0f));
  director->setDesignResolutionSize(720.0f, 1280.0f, platform::ResolutionPolicy::SHOW_ALL);
  m_scene = platform::Scene::create();
  director->runWithScene(m_scene);
}

void EngineTest::TearDown() {
  // A wait left by one case must not take the next case's answers.
  PendingRequest::forgetAll();
  m_scene = nullptr;
  resetEngine();
}

}  // namespace testing_support
