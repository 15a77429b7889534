/*
 * Exercises the floating tip together with the GlobalData and manager calls that end in a tip or a
 * message box. A shown tip first sits in the scene's pending list; once the engine advances it is
 * found in the shown list, where its label holds, then rises and fades. showMessage looks its code
 * up in the global MsgCodeConfig table, so a test that swaps the table has to put the old one
 * back. Results are read from the harness's tip texts and from the recorded message boxes.
 */
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "battle/model/ExchangeManager.h"
#include "guild/model/GangManager.h"
#include "inventory/model/PropsManager.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/engine/MessageBox.h"
#include "platform/labels/Label.h"
#include "support/UiHarness.h"
#include "uikit/MessageTip.h"

using namespace platform;
using testing_support::UiHarness;
using testing_support::UiTest;

namespace {

class MessageTipTest : public UiTest {
 protected:
  void TearDown() override {
    // The flag decides the restore, not a null check on m_savedCodes, because the saved table may
    // itself be null. The release pairs with the retain in installCodes.
    if (m_installed) {
      GlobalData::MsgCodeConfig->release();
      GlobalData::MsgCodeConfig = m_savedCodes;
    }
    UiTest::TearDown();
  }

  void installCodes() {
    m_savedCodes = GlobalData::MsgCodeConfig;
    // Builds a table with a single row under the string key "35", which is what showMessage(35)
    // has to find; code 36 has no row on purpose.
    Dictionary* codes = Dictionary::create();
    Dictionary* row = Dictionary::create();
    row->setObject(String::create("背包已满"), "content");
    codes->setObject(row, "35");
    // Holds the table for as long as the global points at it, across any frames the test runs.
    codes->retain();
    GlobalData::MsgCodeConfig = codes;
    m_installed = true;
  }

 private:
  Dictionary* m_savedCodes = nullptr;
  bool m_installed = false;
};

TEST_F(MessageTipTest, ATipIsAnOutlinedCentredLineOverTheMiddle) {
  MessageTip* tip = MessageTip::Show("属性提升", MessageTip::GAIN_COLOR, 2.0f);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getContentSize(), Size(720, 80));
  EXPECT_EQ(MessageTip::getSize(), Size(720, 80));
  EXPECT_FLOAT_EQ(tip->getPositionY(), 600.0f);
  EXPECT_EQ(tip->getHoldTime(), 2.0f);
  Label* label = tip->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "属性提升");
  EXPECT_EQ(label->getFontName(), "fonts/SIMLI.TTF");
  EXPECT_TRUE(label->isTTF());
  EXPECT_EQ(label->getFontSize(), 44.0f);
  EXPECT_EQ(label->getDimensions(), Size(600, 0));
  EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::CENTER);
  EXPECT_EQ(label->getOutlineColor(), Color4B(0, 0, 0, 200));
  EXPECT_EQ(label->getOutlineWidth(), 1);
  EXPECT_EQ(label->getTextColor(), Color4B(113, 218, 0, 255));
  // The middle of the 720 by 80 tip: 720 / 2 and 80 / 2.
  EXPECT_EQ(label->getPosition(), Vec2(360, 40));
}

TEST_F(MessageTipTest, TheLabelHoldsThenRisesAndFades) {
  MessageTip::Show("held", MessageTip::LOSS_COLOR, 2.0f);
  engine.advance(0.2);
  MessageTip* tip = uiScene()->getShownTips().at(0);
  Label* label = tip->getLabel();
  // By now 0.2 + 1.9 = 2.1 s have passed since Show, more than the 2.0 s hold, and the label is
  // still at rest: the hold does not count from the call itself. The next 0.35 s carries it past
  // the hold.
  engine.advance(1.9);
  EXPECT_EQ(label->getOpacity(), 255);
  EXPECT_FLOAT_EQ(label->getPositionY(), 40.0f);
  engine.advance(0.35);
  EXPECT_LT(label->getOpacity(), 255);
  EXPECT_GT(label->getPositionY(), 40.0f);
}

TEST_F(MessageTipTest, NothingForEmptyTextOrAnotherKindOfScene) {
  EXPECT_EQ(MessageTip::Show("", MessageTip::NOTICE_COLOR, 1.0f), nullptr);
  uiScene()->takesTips = false;
  EXPECT_EQ(MessageTip::Show("refused", MessageTip::NOTICE_COLOR, 1.0f), nullptr);
  EXPECT_TRUE(UiHarness::tipTexts().empty());

  Director::getInstance()->replaceScene(Scene::create());
  // The new scene takes over at a frame, so without this step Show would still meet the harness
  // scene.
  engine.frame();
  EXPECT_EQ(MessageTip::Show("plain scene", MessageTip::NOTICE_COLOR, 1.0f), nullptr);
}

TEST_F(MessageTipTest, ShowMessageShowsTheCodesTextThenRunsTheCallback) {
  installCodes();
  int called = 0;
  GlobalData::showMessage(35, [&]() { ++called; });
  // No engine step has run yet, so the callback is called inside showMessage and does not wait for
  // the tip, which is still pending below.
  EXPECT_EQ(called, 1);
  ASSERT_EQ(UiHarness::tipTexts(), std::vector<std::string>{"背包已满"});
  EXPECT_EQ(uiScene()->getPendingTips().front()->getTextColor(), Color3B(230, 205, 153));
  EXPECT_EQ(uiScene()->getPendingTips().front()->getHoldTime(), 1.0f);

  GlobalData::showMessage(36, [&]() { ++called; });  // no row: nothing shown
  EXPECT_EQ(called, 2);
  EXPECT_EQ(UiHarness::tipTexts().size(), 1u);
  GlobalData::showMessage(36, nullptr);
  EXPECT_TRUE(recordedMessageBoxes().empty());
}

TEST_F(MessageTipTest, ShowMessageWithoutTheTableShowsABox) {
  Dictionary* saved = GlobalData::MsgCodeConfig;
  GlobalData::MsgCodeConfig = nullptr;
  int called = 0;
  GlobalData::showMessage(1203, [&]() { ++called; });
  // Put back before the assertions: a failing ASSERT leaves the test at once, and TearDown
  // restores nothing here because installCodes was not called.
  GlobalData::MsgCodeConfig = saved;
  EXPECT_EQ(called, 1);
  ASSERT_EQ(recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(recordedMessageBoxes()[0].text, "error code:1203");
  EXPECT_EQ(recordedMessageBoxes()[0].title, "error code");
  EXPECT_TRUE(UiHarness::tipTexts().empty());
}

}  // namespace

TEST_F(MessageTipTest, StoreTipsFloatUnlessReplaced) {
  PropsManager::showTip("获得金疮药 2个");
  GangManager::showTip("帮派贡献 +5");
  EXPECT_EQ(UiHarness::tipTexts(), (std::vector<std::string>{"获得金疮药 2个", "帮派贡献 +5"}));

  // Starts the record empty so that index 0 is the box opened by the next call.
  clearRecordedMessageBoxes();
  ExchangeManager::showMessageBox("can not find props :7");
  ASSERT_EQ(recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(recordedMessageBoxes()[0].text, "can not find props :7");
}
