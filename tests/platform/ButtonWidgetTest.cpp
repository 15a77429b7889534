#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "platform/widgets/ImageButton.h"
#include "support/SceneDump.h"
#include "support/WidgetHarness.h"

namespace {

using namespace platform;
using State = Control::State;
using EventType = Control::EventType;

class ButtonWidgetTest : public testing_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  }

  ControlButton* makeButton(const std::string& title, const Vec2& at) {
    ControlButton* button = ControlButton::create(Label::createWithTTF(title, "fonts/SIMLI.TTF", 28),
                                                  Scale9Sprite::createWithSpriteFrameName("jmUpBtn01.png"));
    button->setPreferredSize(Size(153, 52));
    button->setPosition(at);
    button->addTargetWithActionForControlEvents(
        nullptr, [this](Ref*, EventType e) { events.push_back(e == EventType::TOUCH_DOWN ? "down" : "up"); },
        static_cast<unsigned>(EventType::TOUCH_DOWN) | static_cast<unsigned>(EventType::TOUCH_UP_INSIDE));
    scene()->addChild(button);
    return button;
  }

  std::vector<std::string> events;
};

TEST_F(ButtonWidgetTest, ControlButtonFiresDownThenUpInsideAndZoomsWhileHeld) {
  ControlButton* button = makeButton("确认", Vec2(305, 100));
  EXPECT_EQ(button->getContentSize(), Size(153, 52));
  engine.press(Vec2(305, 100));
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  EXPECT_EQ(button->getState(), State::HIGH_LIGHTED);
  engine.advance(0.1);
  EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
  engine.release();
  engine.advance(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  EXPECT_EQ(button->getState(), State::NORMAL);

  // A release elsewhere is not a press.
  engine.press(Vec2(305, 100));
  engine.move(Vec2(600, 600));
  engine.release();
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ButtonWidgetTest, DisabledOrInvisibleButtonDoesNotFire) {
  ControlButton* button = makeButton("确认", Vec2(305, 100));
  button->setEnabled(false);
  engine.tap(Vec2(305, 100));
  EXPECT_FALSE(widgets.press(button));
  button->setEnabled(true);
  button->setVisible(false);
  engine.tap(Vec2(305, 100));
  EXPECT_FALSE(widgets.press(button));
  // Hidden through an ancestor counts too.
  button->setVisible(true);
  Node* holder = Node::create();
  scene()->addChild(holder);
  button->retain();
  button->removeFromParentAndCleanup(false);
  holder->addChild(button);
  button->release();
  holder->setVisible(false);
  engine.tap(Vec2(305, 100));
  EXPECT_TRUE(events.empty());
  holder->setVisible(true);
  EXPECT_TRUE(widgets.press(button));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonWidgetTest, TitlesColoursAndBackgroundsFollowTheState) {
  ControlButton* button = makeButton("选项", Vec2(100, 100));
  button->setTitleColorForState(Color3B(94, 93, 93), State::NORMAL);
  button->setTitleForState("已选", State::SELECTED);
  button->setTitleColorForState(Color3B(109, 0, 0), State::SELECTED);
  Scale9Sprite* selected = Scale9Sprite::createWithSpriteFrameName("tabSel.png");
  button->setBackgroundSpriteForState(selected, State::SELECTED);
  button->setSelected(true);
  EXPECT_EQ(button->getTitleLabel()->getString(), "已选");
  EXPECT_EQ(button->getTitleLabel()->getColor(), Color3B(109, 0, 0));
  EXPECT_EQ(button->getBackgroundSprite(), selected);
  const std::string dump = testing_support::dumpTree(button);
  EXPECT_NE(dump.find("title=\"已选\" state=\"selected\" enabled=\"1\" selected=\"1\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("frame=\"tabSel.png\""), std::string::npos) << dump;
  // The disabled state has no title of its own: the normal one shows.
  button->setSelected(false);
  button->setEnabled(false);
  EXPECT_EQ(button->getTitleLabel()->getString(), "选项");
  EXPECT_NE(testing_support::dumpTree(button).find("state=\"disabled\" enabled=\"0\""), std::string::npos);
}

TEST_F(ButtonWidgetTest, BackgroundAdjustmentWrapsTheTitleOrKeepsThePreferredSize) {
  ControlButton* button = ControlButton::create(Label::createWithSystemFont("abcd", "", 20),
                                                Scale9Sprite::createWithSpriteFrameName("b.png"));
  // Adjusting: title 40x24 plus margins 24 and 12 on each side.
  EXPECT_TRUE(button->doesAdjustBackgroundImage());
  EXPECT_EQ(button->getContentSize(), Size(88, 48));
  // A preferred size switches adjustment off.
  button->setPreferredSize(Size(57, 55));
  EXPECT_FALSE(button->doesAdjustBackgroundImage());
  EXPECT_EQ(button->getContentSize(), Size(57, 55));
  // Off without a preferred size: the background's own size.
  ControlButton* plain = ControlButton::create(Label::createWithSystemFont("", "", 20),
                                               Scale9Sprite::createWithSpriteFrameName("c.png"));
  plain->setAdjustBackgroundImage(false);
  EXPECT_EQ(plain->getContentSize(), Size(64, 64));
}

TEST_F(ButtonWidgetTest, ImageButtonClicksOnReleaseInsideAndHonoursEnabledAndSwallow) {
  ImageButton* button = ImageButton::create("btnTop.png", "btnTopDown.png", "btnTopOff.png");
  ASSERT_NE(button, nullptr);
  button->setPosition(200, 200);
  button->setScale9Enabled(true);
  button->setCapInsets(Rect(10, 10, 1, 1));
  button->setContentSize(Size(120, 60));
  button->setTitleText("领取");
  button->setTitleFontSize(24);
  int clicks = 0;
  button->addClickEventListener([&](Ref*) { ++clicks; });
  scene()->addChild(button);

  // Something under the button hears a touch only when the button lets it through.
  int under = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++under;
    return false;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);

  engine.press(Vec2(200, 200));
  EXPECT_NE(testing_support::dumpTree(button).find("state=\"pressed\""), std::string::npos);
  engine.release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(under, 0);
  button->setSwallowTouches(false);
  EXPECT_TRUE(widgets.press(button));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(under, 1);

  button->setEnabled(false);
  EXPECT_FALSE(widgets.press(button));
  engine.tap(Vec2(200, 200));
  EXPECT_EQ(clicks, 2);
  const std::string dump = testing_support::dumpTree(button);
  EXPECT_NE(dump.find("normal=\"btnTop.png\" pressed=\"btnTopDown.png\" disabled=\"btnTopOff.png\" "
                      "title=\"领取\" state=\"disabled\" enabled=\"0\""),
            std::string::npos)
      << dump;
  EXPECT_EQ(button->getContentSize(), Size(120, 60));
}

class RecordingDelegate : public EditBoxDelegate {
 public:
  void editBoxReturn(EditBox* box) override { returned.push_back(box->getText()); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { changes.push_back(text); }
  std::vector<std::string> returned;
  std::vector<std::string> changes;
};

TEST_F(ButtonWidgetTest, EditBoxCountsItsMaximumInCharactersNotBytes) {
  EditBox* box = EditBox::create(Size(530, 50), "imgHookBox03.png");
  ASSERT_NE(box, nullptr);
  box->setMaxLength(5);
  box->setPlaceHolder("请编辑留言");
  box->setPlaceholderFontColor(Color3B(97, 97, 97));
  box->setReturnType(EditBox::KeyboardReturnType::DONE);
  RecordingDelegate delegate;
  box->setDelegate(&delegate);
  scene()->addChild(box);
  EXPECT_EQ(box->getLabel()->getString(), "请编辑留言");

  // Seven Chinese characters are 21 bytes: five characters fit.
  ASSERT_TRUE(widgets.typeInto(box, "一二三四五六七"));
  EXPECT_EQ(box->getText(), "一二三四五");
  EXPECT_EQ(delegate.returned, std::vector<std::string>{"一二三四五"});
  // Full: nothing more goes in, ASCII included.
  box->beginEditing();
  EXPECT_EQ(box->insertText("a"), 0u);
  box->deleteBackward();
  EXPECT_EQ(box->insertText("ab"), 1u);
  box->endEditing();
  EXPECT_EQ(box->getText(), "一二三四a");
  const std::string dump = testing_support::dumpTree(box);
  EXPECT_NE(dump.find("text=\"一二三四a\" placeholder=\"请编辑留言\" maxLength=\"5\" inputMode=\"any\" "
                      "returnType=\"done\" enabled=\"1\""),
            std::string::npos)
      << dump;
}

TEST_F(ButtonWidgetTest, EditBoxNumericModeDisabledBoxAndTapToEdit) {
  EditBox* box = EditBox::create(Size(120, 45), Scale9Sprite::createWithSpriteFrameName("mine_rank_content.png"));
  box->setInputMode(EditBox::InputMode::NUMERIC);
  box->setMaxLength(6);
  box->setText("1");
  box->setPosition(400, 200);
  scene()->addChild(box);
  ASSERT_TRUE(widgets.typeInto(box, "2x3-"));
  EXPECT_EQ(box->getText(), "123");
  // setText takes what it is given.
  box->setText("12345678");
  EXPECT_EQ(box->getText(), "12345678");

  box->setEnabled(false);
  EXPECT_FALSE(widgets.typeInto(box, "9"));
  engine.tap(Vec2(400, 200));
  EXPECT_FALSE(box->isEditing());
  box->setEnabled(true);
  engine.tap(Vec2(400, 200));
  EXPECT_TRUE(box->isEditing());
}


// Names and chat are limited in UTF-16 units, the unit the server counts: a character outside
// the basic plane (an emoji) takes two. A character that does not fit whole is refused, and so is
// everything typed after it in the same input, so a limit never splits a surrogate pair.
TEST_F(ButtonWidgetTest, EditBoxLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
  struct Case {
    const char* start;
    const char* typed;
    int maxLength;
    const char* expected;
    size_t taken;
  };
  const Case cases[] = {
      {"", "ab\xF0\x9F\x98\x80" "c", 4, "ab\xF0\x9F\x98\x80", 3},  // the emoji fills the last two
      {"", "abc\xF0\x9F\x98\x80", 4, "abc", 3},                    // one unit left: no half emoji
      {"abc", "\xF0\x9F\x98\x80" "d", 4, "abc", 0},                // and nothing typed behind it
      {"", "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", 2, "\xE4\xB8\x80\xE4\xBA\x8C", 2},  // CJK: one unit each
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "a", 4, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditBox* box = EditBox::create(Size(300, 50), "imgHookBox03.png");
    ASSERT_NE(box, nullptr);
    box->setMaxLength(c.maxLength);
    box->setText(c.start);
    scene()->addChild(box);
    ASSERT_TRUE(box->beginEditing());
    EXPECT_EQ(box->insertText(c.typed), c.taken);
    EXPECT_EQ(box->getText(), c.expected);
    box->endEditing(false);
    box->removeFromParent();
  }
}

// Deleting takes one whole character, a four-byte one included; the freed units take new input.
TEST_F(ButtonWidgetTest, EditBoxDeletesWholeCharacters) {
  EditBox* box = EditBox::create(Size(300, 50), "imgHookBox03.png");
  ASSERT_NE(box, nullptr);
  box->setMaxLength(3);
  RecordingDelegate delegate;
  box->setDelegate(&delegate);
  scene()->addChild(box);
  ASSERT_TRUE(box->beginEditing());
  EXPECT_EQ(box->insertText("a\xF0\x9F\x98\x80"), 2u);
  box->deleteBackward();
  EXPECT_EQ(box->getText(), "a");
  EXPECT_EQ(box->insertText("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89"), 2u);
  box->deleteBackward();
  box->deleteBackward();
  box->deleteBackward();
  box->deleteBackward();  // empty: nothing to hear
  EXPECT_EQ(box->getText(), "");
  const std::vector<std::string> heard{"a\xF0\x9F\x98\x80", "a", "a\xE4\xB8\x80\xE4\xBA\x8C",
                                       "a\xE4\xB8\x80", "a", ""};
  EXPECT_EQ(delegate.changes, heard);
}

// Text from a screen or the server that is not valid UTF-8 is stored with U+FFFD for each bad byte,
// so the label, the password stars and whoever reads getText never see broken bytes.
TEST_F(ButtonWidgetTest, EditBoxSetTextStoresTheReplacementCharacterForInvalidUtf8) {
  const struct {
    std::string given;
    std::string stored;
  } cases[] = {
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"},                // a character cut short
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                // an overlong '/'
      {"\xE4\xB8\x80" "ok", "\xE4\xB8\x80" "ok"},
  };
  for (const auto& c : cases) {
    EditBox* box = EditBox::create(Size(300, 50), "imgHookBox03.png");
    ASSERT_NE(box, nullptr);
    box->setText(c.given);
    EXPECT_EQ(box->getText(), c.stored);
    EXPECT_EQ(box->getLabel()->getString(), c.stored);
  }
}

// A button that leaves the screen mid-press (a recycled cell) comes back at rest: the next press
// zooms from its own size, not from the zoomed one.
TEST_F(ButtonWidgetTest, AButtonLeavingMidPressReturnsToRest) {
  Node* cell = Node::create();
  scene()->addChild(cell);
  ImageButton* image = ImageButton::create("btnTop.png", "btnTopDown.png");
  image->setPressedActionEnabled(true);
  image->setPosition(200, 200);
  cell->addChild(image);
  ControlButton* control = ControlButton::create(Label::createWithSystemFont("go", "", 20),
                                                 Scale9Sprite::createWithSpriteFrameName("jmUpBtn01.png"));
  control->setPreferredSize(Size(100, 60));
  control->setPosition(500, 200);
  cell->addChild(control);

  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    engine.press(Vec2(200, 200), 0);
    engine.press(Vec2(500, 200), 1);
    engine.advance(0.1);
    EXPECT_FLOAT_EQ(image->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(control->getScale(), 1.1f);
    EXPECT_TRUE(image->isHighlighted());
    cell->retain();
    cell->removeFromParentAndCleanup(false);
    EXPECT_FLOAT_EQ(image->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(control->getScale(), 1.0f);
    EXPECT_FALSE(image->isHighlighted());
    EXPECT_EQ(control->getState(), State::NORMAL);
    engine.release(0);
    engine.release(1);
    scene()->addChild(cell);
    cell->release();
    engine.advance(0.1);
    EXPECT_FLOAT_EQ(control->getScale(), 1.0f);
  }
}

}  // namespace
