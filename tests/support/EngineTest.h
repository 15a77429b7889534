#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "support/EngineHarness.h"

namespace testing_support {

// Tears the engine down completely: every scene exits and is cleaned up, every timer, action and
// listener goes, the autorelease pool is drained and the director is destroyed, and recorded
// message boxes are forgotten. The next Director::getInstance() starts fresh.
void resetEngine();

// A fresh director with design size 720x1280 (show-all) and an empty running scene per test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::Scene* scene() const { return m_scene; }

  EngineHarness engine;

 private:
  platform::Scene* m_scene = nullptr;
};

}  // namespace testing_support
