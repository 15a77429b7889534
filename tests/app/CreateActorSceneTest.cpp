/*
 * Drives the actor creation scene from its widgets to the network and back: choosing a type,
 * drawing or typing a name, sending the request and taking the answer. The fixture runs a new
 * scene for each test, and tests that look at requests set up a CapturedLink before pressing
 * start. Answers are injected with dispatch, and a change of scene is checked only after engine
 * time has passed. The answer handlers sit in the process-wide MessageHandleManager, so several
 * tests check when the scene's own come and go and that those of other owners stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LoginScreensFixture.h"
#include "app/CreateActorScene.h"
#include "hub/MainScene.h"
#include "hub/NewbiePlotScene.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/TextureCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/PageView.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"

using platform::Vec2;
using NameCheck = CreateActorScene::NameCheck;

namespace {

// Two surnames times two given names make the four results a draw may give. Each has three
// characters, within the five that the name check allows.
const std::set<std::string> kRandomNames = {"欧阳锋", "欧阳冲", "令狐锋", "令狐冲"};

class CreateActorSceneTest : public app_test::LoginScreensTest {
 protected:
  void SetUp() override {
    LoginScreensTest::SetUp();
    GlobalData::getInstance();
    m_scene = run(CreateActorScene::create());
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_scene
    // without checking it again.
    ASSERT_NE(m_scene, nullptr);
  }

  // The first match wins, so a tag looked up here must not be shared by another control button
  // under the root; the head buttons already take 0 to 7. An unknown tag gives null.
  platform::ControlButton* button(int tag) const {
    for (auto* found : testing_support::findAllByType<platform::ControlButton>(m_scene->getRoot())) {
      if (found->getTag() == tag) return found;
    }
    return nullptr;
  }

  bool press(int tag) { return ui.widgets().press(button(tag)); }

  // The box holds a random name from the start, so it is emptied before typing. A failed ASSERT
  // leaves only this helper, not the calling test.
  void typeName(const std::string& name) {
    m_scene->getNameBox()->setText("");
    ASSERT_TRUE(ui.widgets().typeInto(m_scene->getNameBox(), name));
  }

  // True when either message has a handler, whoever registered it. A test that registers handlers
  // of its own can't use this to judge the scene's.
  static bool answersRegistered() {
    MessageHandleManager* manager = MessageHandleManager::getInstance();
    return manager->hasGlobalMsgHandle(ResErrorMessage::_ID) || manager->hasGlobalMsgHandle(ResPlayerInfoMessage::_ID);
  }

  CreateActorScene* m_scene = nullptr;
};

TEST_F(CreateActorSceneTest, EightTypesAsPagesWithHeadButtonsAndARandomName) {
  EXPECT_EQ(m_scene->getPageView()->getPages().size(), 8u);
  EXPECT_EQ(m_scene->getSelectedType(), 1);
  // Types count from 1, while head buttons, their tags and the pages count from 0: type 5 is
  // button 4 and page 4.
  for (int t = 1; t <= 8; ++t) {
    platform::ControlButton* head = m_scene->getHeadButton(t - 1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTag(), t - 1);
    EXPECT_EQ(head->getPosition(), CreateActorScene::headPosition(t));
  }
  EXPECT_EQ(CreateActorScene::headPosition(5), Vec2(663.0f, 750.0f));
  EXPECT_EQ(CreateActorScene::headPosition(8), Vec2(540.0f, 550.0f));
  EXPECT_EQ(m_scene->getSelectRing()->getPosition(), CreateActorScene::headPosition(1));
  EXPECT_EQ(m_scene->getNameBox()->getMaxLength(), 10);
  EXPECT_EQ(kRandomNames.count(m_scene->getNameBox()->getText()), 1u) << m_scene->getNameBox()->getText();
  // The third type's page shows its text once the player has turned to it.
  platform::PageView* pages = m_scene->getPageView();
  EXPECT_FALSE(testing_support::UiHarness::showsText(pages->getPage(2), "门派3\r\n\t绝技"));
  // Each turn moves one page, from 0 to 1 and then to 2, which is the page of type 3.
  ASSERT_TRUE(ui.widgets().turnPage(pages, 1));
  ASSERT_TRUE(ui.widgets().turnPage(pages, 1));
  EXPECT_TRUE(testing_support::UiHarness::showsText(pages->getPage(2), "门派3\r\n\t绝技"));
}

TEST_F(CreateActorSceneTest, TheDiceDrawsNewNamesFromBothTables) {
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(press(CreateActorScene::DICE_TAG));
    seen.insert(m_scene->getNameBox()->getText());
  }
  for (const auto& name : seen) EXPECT_EQ(kRandomNames.count(name), 1u) << name;
  // If the four names are equally likely, sixty draws of one and the same name have a chance of
  // one in 4 to the 59th, so this does not fail by bad luck.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(CreateActorSceneTest, HeadButtonsAndSwipesChooseTheType) {
  ASSERT_TRUE(ui.widgets().press(m_scene->getHeadButton(4)));
  EXPECT_EQ(m_scene->getSelectedType(), 5);
  // The type is already changed by the press itself; the page index and the ring are read only
  // after half a second, which leaves time for the page to move.
  engine.advance(0.5);
  EXPECT_EQ(m_scene->getPageView()->getCurrentPageIndex(), 4);
  EXPECT_EQ(m_scene->getSelectRing()->getPosition(), CreateActorScene::headPosition(5));

  // Back to the first page, so that one swipe forward must end on index 1 and select type 2.
  m_scene->getPageView()->setCurrentPageIndex(0);
  ASSERT_TRUE(ui.widgets().turnPage(m_scene->getPageView(), +1));
  EXPECT_EQ(m_scene->getPageView()->getCurrentPageIndex(), 1);
  EXPECT_EQ(m_scene->getSelectedType(), 2);
  EXPECT_EQ(m_scene->getSelectRing()->getPosition(), CreateActorScene::headPosition(2));
}

TEST_F(CreateActorSceneTest, TheNameCheckTakesLettersDigitsAndIdeographsUpToFiveUnits) {
  struct Case {
    const char* name;
    NameCheck expected;
  };
  // The limit counts units, not bytes: "abc12" and five ideographs both have five units and pass,
  // while six of either are too long. No case is both too long and illegal, so the table does not
  // settle which result would win.
  const Case cases[] = {
      {"abc12", NameCheck::Ok},
      {"Zz9", NameCheck::Ok},
      {"一二三四五", NameCheck::Ok},  // 15 bytes, 5 units
      {"\xe9\xbf\xbf", NameCheck::Ok},  // U+9FFF, the last ideograph taken
      {"一二三四五六", NameCheck::TooLong},
      {"abcdef", NameCheck::TooLong},
      {"", NameCheck::Illegal},
      {"a b", NameCheck::Illegal},
      {"a_b", NameCheck::Illegal},
      {"坏人侠", NameCheck::Illegal},  // banned word
      {"fool", NameCheck::Illegal},
      {"\xf0\x9f\x98\x80", NameCheck::Illegal},  // an emoji: two surrogates
      {"\xea\x80\x80", NameCheck::Illegal},      // U+A000, just past the range
      {"\xe3\x80\x87", NameCheck::Illegal},      // U+3007, before it
      {"\xef\xbc\xa1", NameCheck::Illegal},      // a full-width letter
      {"ab\xff", NameCheck::Illegal},            // not UTF-8
      {"\xc3\xa9", NameCheck::Illegal},          // a Latin letter outside ASCII
      {"一\n", NameCheck::Illegal},
  };
  for (const Case& c : cases) EXPECT_EQ(CreateActorScene::checkName(c.name), c.expected) << c.name;
}

TEST_F(CreateActorSceneTest, RefusedNamesAndClosedTypesSendNothing) {
  testing_support::CapturedLink link;
  // The link must be up for the empty flush below to mean anything, because without a connection a
  // request would not get out either.
  ASSERT_TRUE(link.connected());
  typeName("a_b");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  typeName("一二三四五六");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  // Button 1 is type 2, and the name typed next is a legal one, so the third tip can only come
  // from the type.
  ASSERT_TRUE(ui.widgets().press(m_scene->getHeadButton(1)));
  typeName("令狐冲");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  EXPECT_EQ(testing_support::UiHarness::tipTexts(),
            (std::vector<std::string>{"用户名含有非法字符", "名字最多只能取5个字", "该角色暂未开放，敬请期待"}));
  EXPECT_TRUE(link.flush().empty());
  EXPECT_FALSE(spinnerShowing());
  EXPECT_FALSE(answersRegistered());
  EXPECT_FALSE(GlobalData::getInstance()->m_IsNewActor);
}

TEST_F(CreateActorSceneTest, ATakenNameThenASuccessOpensTheStory) {
  testing_support::CapturedLink link;
  ASSERT_TRUE(link.connected());
  typeName("令狐冲");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  // The index counts the captured requests of this kind, so the retry further down is number 1.
  auto first = link.request<ReqCreatePlayerMessage>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->actorType, 1);
  EXPECT_EQ(first->name, "令狐冲");
  EXPECT_TRUE(spinnerShowing());
  EXPECT_TRUE(GlobalData::getInstance()->m_IsNewActor);

  // A taken name ends the waiting but keeps the scene up, so the player can choose again and send
  // a second request.
  dispatch(app_test::errorCode(CreateActorScene::NAME_TAKEN_CODE));
  engine.frame();
  EXPECT_FALSE(spinnerShowing());
  EXPECT_EQ(testing_support::UiHarness::tipTexts(), (std::vector<std::string>{"该用户名已经存在"}));
  EXPECT_EQ(running(), m_scene);

  // Button 2 is type 3, which the second request must carry instead of the initial 1.
  ASSERT_TRUE(ui.widgets().press(m_scene->getHeadButton(2)));
  engine.advance(0.5);
  typeName("欧阳锋");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  auto second = link.request<ReqCreatePlayerMessage>(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->actorType, 3);
  EXPECT_EQ(second->name, "欧阳锋");

  dispatch(app_test::playerRecord(5150, 3));
  // A repeated record during the fade changes nothing more.
  dispatch(app_test::playerRecord(5150, 3));
  EXPECT_FALSE(spinnerShowing());
  // Two records were dispatched, yet the creation is reported to Java once, with the player id as
  // text.
  EXPECT_EQ(javaCalls("dataEyeCreateRole"), (std::vector<std::string>{"5150"}));
  engine.advance(0.5);
  EXPECT_NE(dynamic_cast<NewbiePlotScene*>(running()), nullptr);
  EXPECT_FALSE(answersRegistered());
  EXPECT_FALSE(GlobalData::getInstance()->m_IsNewActor);
}

TEST_F(CreateActorSceneTest, WithoutTheNewActorFlagTheRecordOpensTheHub) {
  typeName("令狐冲");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  EXPECT_FALSE(spinnerShowing());  // the link refused the request
  // This flag decides where a player record leads: set, it opens the story as in the test above;
  // cleared, it opens the hub and reports no creation.
  GlobalData::getInstance()->m_IsNewActor = false;
  dispatch(app_test::playerRecord(5151, 1));
  engine.advance(0.5);
  EXPECT_NE(dynamic_cast<MainScene*>(running()), nullptr);
  EXPECT_TRUE(javaCalls("dataEyeCreateRole").empty());
}

TEST_F(CreateActorSceneTest, TheAnswersGoWhenTheSceneLeaves) {
  typeName("令狐冲");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  ASSERT_TRUE(answersRegistered());
  // From here on the old scene has left, so m_scene is not used any more.
  testing_support::UiTestScene* other = switchScene();
  EXPECT_FALSE(answersRegistered());
  // Late answers must find nobody listening: no tip appears and the running scene stays.
  dispatch(app_test::errorCode(CreateActorScene::NAME_TAKEN_CODE));
  dispatch(app_test::playerRecord(5152, 1));
  engine.advance(0.5);
  EXPECT_EQ(running(), other);
  EXPECT_TRUE(testing_support::UiHarness::tipTexts().empty());
}

TEST_F(CreateActorSceneTest, AnotherOwnersHandlersKeepTheirMessagesAndOutliveTheScene) {
  MessageHandleManager* manager = MessageHandleManager::getInstance();
  // The handlers capture the shared pointer by value, so the vector lives as long as the manager
  // holds them, and both registrations write to the same list.
  auto seen = std::make_shared<std::vector<int32_t>>();
  auto record = [seen](Message* message) { seen->push_back(message->getId()); };
  manager->registerGlobalMsgHandle(ResErrorMessage::_ID, record);
  typeName("令狐冲");
  ASSERT_TRUE(press(CreateActorScene::START_TAG));
  dispatch(app_test::errorCode(CreateActorScene::NAME_TAKEN_CODE));
  EXPECT_EQ(*seen, std::vector<int32_t>{ResErrorMessage::_ID});  // not taken away by the scene

  // One registered while the scene is up stays when it leaves, and so does the one before it.
  manager->registerGlobalMsgHandle(ResPlayerInfoMessage::_ID, record);
  switchScene();
  // Emptied so that the next check sees only what arrives after the scene has left.
  seen->clear();
  dispatch(app_test::errorCode(CreateActorScene::NAME_TAKEN_CODE));
  dispatch(app_test::playerRecord(5154, 1));
  EXPECT_EQ(*seen, (std::vector<int32_t>{ResErrorMessage::_ID, ResPlayerInfoMessage::_ID}));
  // The manager outlives this test, and the scene leaves foreign handlers alone, so they are taken
  // out by hand.
  manager->removeGlobalMsgHandle(ResErrorMessage::_ID);
  manager->removeGlobalMsgHandle(ResPlayerInfoMessage::_ID);
}

TEST_F(CreateActorSceneTest, LeavingKeepsOnlyTheSheetOfThePlayersType) {
  platform::TextureCache* textures = platform::TextureCache::getInstance();
  textures->addImage("Images/Images36.pvr.ccz");
  for (int t = 1; t <= 8; ++t) textures->addImage(CreateActorScene::roleSheetTexture(t));
  // The player's type becomes 3 before the scene leaves; on leaving, the scene spares only that
  // type's sheet.
  PlayerManager::updatePlayerData(app_test::playerRecord(5153, 3).get());
  switchScene();
  EXPECT_EQ(textures->getTextureForKey("Images/Images36.pvr.ccz"), nullptr);
  for (int t = 1; t <= 8; ++t) {
    EXPECT_EQ(textures->getTextureForKey(CreateActorScene::roleSheetTexture(t)) != nullptr, t == 3) << t;
  }
  EXPECT_EQ(CreateActorScene::roleSheetTexture(3), "Images/Images53.pvr.ccz");
}

}  // namespace
