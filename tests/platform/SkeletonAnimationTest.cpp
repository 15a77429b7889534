/*
 * Loads a small skeleton from fixture files and checks its data, its playback and the events that
 * playback fires. A manual clock drives the playback, so an event's moment can be compared
 * exactly. Nodes from onScreen() sit in the running scene and report through listeners that append
 * text to one shared list, which tests compare in order. The atlas is loaded first, then the data
 * built with it, then the nodes built from that data.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace platform;
using testing_support::writeFixtureFile;

// Durations: attack 0.5 s (latest key), stand 1 s, skill without keys -> the fixed duration.
const char* kSkeleton = R"({
  "skeleton": {"width": 120, "height": 200},
  "animations": {
    "attack": {"bones": {"arm": {"rotate": [{"time": 0}, {"time": 0.25, "angle": 30}, {"time": 0.5}]}}},
    "stand": {"slots": {"body": {"color": [{"time": 1.0, "color": "ffffffff"}]}}},
    "skill": {}
  }
})";

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root must point at the temporary folder before the loads below, which use paths relative
    // to it. The old root is kept for TearDown.
    auto* files = FileUtils::getInstance();
    m_oldRoot = files->getDefaultResourceRootPath();
    files->setDefaultResourceRootPath(m_dir.path());
    writeFixtureFile(m_dir.file("actions/acts/9001.json"), kSkeleton);
    writeFixtureFile(m_dir.file("actions/acts/9001.atlas"), "\n9001.png\nsize: 256,256\nformat: RGBA8888\narm\n  rotate: false\n");
    m_atlas = SkeletonAtlas::createFromFile("actions/acts/9001.atlas");
    ASSERT_TRUE(m_atlas);
    m_data = SkeletonData::createFromJsonFile("actions/acts/9001.json", m_atlas.get(), 0.5f);
    ASSERT_TRUE(m_data);
    m_scene = Scene::create();
    Director::getInstance()->runWithScene(m_scene);
  }
  void TearDown() override {
    // The Director goes first, while the data, clock and event list behind the nodes and their
    // listeners still exist: members are destroyed after TearDown.
    Director::destroyInstance();
    FileUtils::getInstance()->setDefaultResourceRootPath(m_oldRoot);
  }

  SkeletonAnimation* onScreen() {
    SkeletonAnimation* node = SkeletonAnimation::createWithData(m_data.get());
    node->setEndListener([this](int track, const std::string& name) { m_events.push_back(stamp("end", track, name)); });
    node->setCompleteListener([this](int track, const std::string& name, int loops) {
      m_events.push_back(stamp("complete", track, name) + "#" + std::to_string(loops));
    });
    m_scene->addChild(node);
    return node;
  }
  // The event, its track, the time of the frame it fired in and the animation it is about.
  std::string stamp(const char* what, int track, const std::string& name) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%d@%.3f[%s]", what, track, m_clock.now(), name.c_str());
    return buffer;
  }

  testing_support::TempDir m_dir;
  std::string m_oldRoot;
  // Declared before the data, which is built with a raw pointer to it, so that it is destroyed
  // after the data.
  std::unique_ptr<SkeletonAtlas> m_atlas;
  std::unique_ptr<SkeletonData> m_data;
  Scene* m_scene = nullptr;
  ManualClock m_clock;
  std::vector<std::string> m_events;
};

TEST_F(SkeletonTest, DataReadsDurationsBoundsAndScale) {
  EXPECT_FLOAT_EQ(m_data->getDuration("attack"), 0.5f);
  EXPECT_FLOAT_EQ(m_data->getDuration("stand"), 1.0f);
  EXPECT_FLOAT_EQ(m_data->getDuration("skill"), SkeletonData::kDefaultDuration);
  EXPECT_FLOAT_EQ(m_data->getScale(), 0.5f);
  // 120 x 200 at scale 0.5 is 60 x 100, centred on x = 0 and standing on y = 0. Being symmetric,
  // it spans 70 to 130 at x = 100 below even when mirrored.
  EXPECT_EQ(m_data->getBounds(), Rect(-30, 0, 60, 100));
  EXPECT_EQ(m_atlas->pages(), std::vector<std::string>{"9001.png"});

  SkeletonAnimation* node = onScreen();
  node->setPosition(Vec2(100, 50));
  node->setScaleX(-1);  // mirrored, as enemies are
  EXPECT_TRUE(node->getBoundingBox().equals(Rect(70, 50, 60, 100), 0.01f));
}

TEST_F(SkeletonTest, MissingOrBadFilesGiveNullWithALogLine) {
  writeFixtureFile(m_dir.file("bad.json"), "{ not json");
  writeFixtureFile(m_dir.file("empty.atlas"), "\n\n");
  testing_support::LogCapture logs;
  EXPECT_FALSE(SkeletonAtlas::createFromFile("none.atlas"));
  EXPECT_FALSE(SkeletonAtlas::createFromFile("empty.atlas"));
  EXPECT_FALSE(SkeletonData::createFromJsonFile("none.json", m_atlas.get(), 1));
  EXPECT_FALSE(SkeletonData::createFromJsonFile("bad.json", m_atlas.get(), 1));
  // The JSON is good here; the null atlas alone makes the load fail.
  EXPECT_FALSE(SkeletonData::createFromJsonFile("actions/acts/9001.json", nullptr, 1));
  EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
  for (const char* name : {"none.atlas", "empty.atlas", "none.json", "bad.json"}) EXPECT_TRUE(logs.contains(name)) << name;

  SkeletonAnimation* node = onScreen();
  EXPECT_FALSE(node->setAnimation(0, "fly", true));
  EXPECT_FALSE(node->addAnimation(0, "fly", true));
  EXPECT_TRUE(logs.contains("no animation fly"));
}

TEST_F(SkeletonTest, AttackAtDoubleSpeedThenStandLoopsFireListenersOnTime) {
  SkeletonAnimation* body = onScreen();
  ASSERT_TRUE(body->setAnimation(0, "stand", true));
  m_clock.advance(0.5);
  ASSERT_TRUE(body->setAnimation(0, "attack", false));  // replaces stand: its end fires now
  body->setTimeScale(2.0f);
  ASSERT_TRUE(body->addAnimation(0, "stand", true));
  // Stand was cut off halfway through its 1 s, so it ends without completing. The clock stops at
  // 1.5 s, before stand's second loop would complete at 1.75 s.
  m_clock.advance(1.0);
  // attack lasts 0.25 s at double speed; stand then completes every 0.5 s.
  EXPECT_EQ(m_events, (std::vector<std::string>{"end0@0.500[stand]", "complete0@0.750[attack]#1", "end0@0.750[attack]",
                                                "complete0@1.250[stand]#1"}));
  EXPECT_EQ(body->getCurrentAnimationName(0), "stand");
}

TEST_F(SkeletonTest, AnAnimationPlayedOnceEndsAndEmptiesItsTrack) {
  SkeletonAnimation* effect = onScreen();
  ASSERT_TRUE(effect->setAnimation(1, "skill", false));
  // Skill has no keys and runs for the default duration, 1 s by the stamps below: 0.9 s is just
  // short of it and 1.1 s just past.
  m_clock.advance(0.9);
  EXPECT_TRUE(m_events.empty());
  m_clock.advance(0.2);
  EXPECT_EQ(m_events, (std::vector<std::string>{"complete1@1.000[skill]#1", "end1@1.000[skill]"}));
  EXPECT_EQ(effect->getCurrentAnimationName(1), "");
  m_clock.advance(5);
  EXPECT_EQ(m_events.size(), 2u);
}

TEST_F(SkeletonTest, AQueuedFollowUpWithADelayWaitsHoldingTheLastPose) {
  SkeletonAnimation* body = onScreen();
  ASSERT_TRUE(body->setAnimation(0, "attack", false));
  ASSERT_TRUE(body->addAnimation(0, "skill", false, 2.0f));  // 2 s after attack started
  // Attack completes at 0.5 s but ends only when skill takes over at 2 s; skill then needs its 1
  // s.
  m_clock.advance(3.5);
  EXPECT_EQ(m_events, (std::vector<std::string>{"complete0@0.500[attack]#1", "end0@2.000[attack]",
                                                "complete0@3.000[skill]#1", "end0@3.000[skill]"}));
}

TEST_F(SkeletonTest, OffScreenTimeDoesNotAdvance) {
  SkeletonAnimation* body = onScreen();
  // Keeps the node alive between leaving the scene and joining it again; the matching release
  // comes once the scene holds it.
  body->retain();
  body->setAnimation(0, "attack", false);
  body->removeFromParentAndCleanup(false);
  m_clock.advance(2.0);
  EXPECT_TRUE(m_events.empty());
  m_scene->addChild(body);
  body->release();
  // None of attack's 0.5 s was played before the removal, so the complete and end events need this
  // whole half second on screen.
  m_clock.advance(0.5);
  EXPECT_EQ(m_events.size(), 2u);
}

}  // namespace
