/*
 * Drives real scenes through the engine to pin down two contracts of SceneBase: the order of steps
 * when a scene comes on screen, and the timed queue that feeds message tips to it. The entry test
 * uses a scene and a child that record what they saw while entering, because the global receiver
 * has already settled by the time the frame ends. The tip tests queue text through the static
 * MessageTip::Show, then advance the clock in small steps and read the scene's pending and shown
 * lists in between.
 */
#include <gtest/gtest.h>

#include "net/MessageReciver.h"
#include "platform/engine/Director.h"
#include "protocol/ByteBuf.h"
#include "protocol/Message.h"
#include "support/NodeFinder.h"
#include "support/UiHarness.h"
#include "uikit/MessageTip.h"
#include "uikit/SceneBase.h"

using namespace platform;
using testing_support::UiTest;
using testing_support::UiTestScene;

namespace {

class ProbeMessage : public Message {
 public:
  int read_from(ByteBuf&) override { return 1; }
  int write_to(ByteBuf&) override { return 1; }
  int32_t getId() const override { return 999002; }
  const char* getName() const override { return "ProbeMessage"; }
};

// Records, on entry, whether this scene was already the receiver.
class EntryOrderScene : public SceneBase {
 public:
  static EntryOrderScene* create() { return createWithInit<EntryOrderScene>(); }
  std::vector<std::string> steps;

 protected:
  void onEnterBeforeReceiver() override {
    steps.push_back(MessageReciver::Reciver == this ? "before:receiver" : "before:other");
  }
  void onEnterAfterChildren() override {
    steps.push_back(std::string("after:") + (isSceneRunning() ? "running" : "not running"));
  }
};

// A child that registers a handler when it comes on screen, as the bottom bar does.
class RegisteringChild : public Node {
 public:
  static RegisteringChild* create() { return createWithInit<RegisteringChild>(); }
  void onEnter() override {
    Node::onEnter();
    sawReceiver = MessageReciver::Reciver;
  }
  GameMsgRecver* sawReceiver = nullptr;
};

class SceneBaseTest : public UiTest {};

TEST_F(SceneBaseTest, ComingOnScreenMakesTheSceneTheReceiverBeforeItsChildrenEnter) {
  // This reference keeps the scene readable after switchScene() has replaced it below.
  RefPtr<EntryOrderScene> scene(EntryOrderScene::create());
  RegisteringChild* child = RegisteringChild::create();
  scene->addChild(child);
  EXPECT_FALSE(scene->isSceneRunning());
  Director::getInstance()->replaceScene(scene.get());
  engine.frame();
  EXPECT_EQ(MessageReciver::Reciver, scene.get());
  EXPECT_EQ(child->sawReceiver, scene.get());
  // The first hook runs before the receiver changes and the second before the scene counts as
  // running, so isSceneRunning() is still false inside onEnterAfterChildren.
  EXPECT_EQ(scene->steps, (std::vector<std::string>{"before:other", "after:not running"}));
  EXPECT_TRUE(scene->isSceneRunning());

  switchScene();
  EXPECT_FALSE(scene->isSceneRunning());
}

TEST_F(SceneBaseTest, TheReceiverHandsMessagesToTheScenesHook) {
  ProbeMessage probe;
  uiScene()->recv(&probe);
  EXPECT_EQ(uiScene()->received, std::vector<Message*>{&probe});
}

TEST_F(SceneBaseTest, TipsComeOnePerFifthOfASecondAndPushTheOlderOnesUp) {
  const float baseY = 1280 / 2 - 40;
  // Ten tips need 2 s to appear at one per 0.2 s, so a 3 s hold keeps even the first one up until
  // the positions are read.
  for (int i = 0; i < 10; ++i) MessageTip::Show("tip " + std::to_string(i), MessageTip::NOTICE_COLOR, 3.0f);
  EXPECT_EQ(uiScene()->getPendingTips().size(), 10u);
  EXPECT_TRUE(uiScene()->getShownTips().empty());

  for (size_t shown = 1; shown <= 10; ++shown) {
    engine.advance(0.2);
    SCOPED_TRACE(shown);
    ASSERT_EQ(uiScene()->getShownTips().size(), shown);
    MessageTip* newest = uiScene()->getShownTips().back();
    EXPECT_EQ(newest->getText(), "tip " + std::to_string(shown - 1));
    EXPECT_EQ(newest->getLocalZOrder(), 50000);
    EXPECT_EQ(newest->getParent(), uiScene());
  }
  engine.advance(0.2);  // the last push has finished
  const auto& shown = uiScene()->getShownTips();
  for (size_t i = 0; i < shown.size(); ++i) {
    // The newest tip sits at 600 and each older one 90 higher: with ten tips, index 9 is at 600
    // and index 0 at 600 + 90 * 9 = 1410.
    EXPECT_NEAR(shown[i]->getPositionY(), baseY + 90.0f * static_cast<float>(shown.size() - 1 - i), 0.01f) << i;
  }
}

TEST_F(SceneBaseTest, TipsLeaveAfterTheirTimeAndTheQueueStops) {
  MessageTip::Show("first", MessageTip::NOTICE_COLOR, 1.0f);
  engine.advance(0.2);
  ASSERT_EQ(testing_support::UiHarness::shownTipTexts(), std::vector<std::string>{"first"});
  engine.advance(1.4);  // held 1 s, rising and fading for 0.5 s
  EXPECT_EQ(testing_support::UiHarness::shownTipTexts(), std::vector<std::string>{"first"});
  // The tip came up within the first 0.2 s and lasts 1.5 s, so it is still listed at 1.6 s and
  // gone by 1.8 s.
  engine.advance(0.2);
  EXPECT_TRUE(testing_support::UiHarness::shownTipTexts().empty());
  EXPECT_EQ(testing_support::findByType<MessageTip>(uiScene()), nullptr) << "nothing left behind";

  // A later tip starts the queue again.
  MessageTip::Show("second", MessageTip::NOTICE_COLOR, 1.0f);
  engine.advance(0.2);
  EXPECT_EQ(testing_support::UiHarness::shownTipTexts(), std::vector<std::string>{"second"});
}

TEST_F(SceneBaseTest, TipsQueuedOnASceneThatLeftAreNotShownElsewhere) {
  MessageTip::Show("lost", MessageTip::NOTICE_COLOR, 1.0f);
  // Pending tips belong to the scene they were queued on, so the next scene must start with both
  // lists empty and stay that way.
  UiTestScene* next = switchScene();
  engine.advance(1.0);
  EXPECT_TRUE(next->getShownTips().empty());
  EXPECT_TRUE(next->getPendingTips().empty());
}

}  // namespace
