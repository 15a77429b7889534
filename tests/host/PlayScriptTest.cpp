// The play script of wuxia-client --play: what a script may say, which presses a player could not
// make, and how the scripted player follows its steps on a screen driven frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "PlayerTouch.h"
#include "TourChecker.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/widgets/EditBox.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"
#include "uikit/PopUI.h"

namespace {

using platform::Control;
using platform::Node;
using platform::ControlButton;
using platform::Ref;
using platform::Size;
using platform::Vec2;

// Each row pairs a faulty script with words its refusal must contain. Mistakes inside the list
// carry the step's number, counted from 1: the row with "pres" has a valid wait first, so its
// error must say step 2. Rows about the script as a whole, such as the one with the "step" key,
// have no step to name.
TEST(PlayScriptTest, MistakesAreRefusedNamingTheStep) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Some rows give a known key a value of the wrong type or range: a tag written as "20", a wait
  // of -1, a timeout of 0, a "back" of 1 in place of true. Others combine keys that exclude each
  // other or leave out one that is needed.
  const std::vector<Case> cases = {
      {R"([])", "a play script is a JSON object"},
      {R"({"steps": []})", "list of \"steps\""},
      {R"({"step": [{"wait": 1}]})", "unknown key \"step\""},
      {R"({"steps": [{"wait": 1}, {"pres": {"tag": 1}}]})", "step 2: unknown key \"pres\""},
      {R"({"steps": [{"note": "nothing"}]})", "step 1: no action"},
      {R"({"steps": [{"wait": 1, "back": true}]})", "step 1: one action a step"},
      {R"({"steps": [{"press": {"tag": 1, "caption": "OK"}}]})", "by \"tag\", by \"caption\" or by \"image\", one of them"},
      {R"({"steps": [{"press": {"image": "", "in": "MainScene"}}]})", "\"image\" is a frame name"},
      {R"({"steps": [{"press": {"in": "MainScene"}}]})", "by \"tag\", by \"caption\" or by \"image\""},
      {R"({"steps": [{"press": {"tag": "20"}}]})", "\"tag\" is a whole number"},
      {R"({"steps": [{"press": {"tag": 20, "within": "X"}}]})", "a button has no \"within\""},
      {R"({"steps": [{"type": {"tag": 3}}]})", "needs the \"text\""},
      {R"({"steps": [{"press": {"tag": 3}, "text": "abc"}]})", "\"text\" and \"return\" go with \"type\""},
      {R"({"steps": [{"drag": {"tag": 3}}]})", "needs where it goes \"to\""},
      {R"({"steps": [{"wait": -1}]})", "\"wait\" is a number of seconds"},
      {R"({"steps": [{"back": 1}]})", "\"back\" is true"},
      {R"({"steps": [{"expect": ""}]})", "\"expect\" names a class"},
      {R"({"steps": [{"snapshot": "../hub"}]})", "\"snapshot\" is a file name"},
      {R"({"steps": [{"expect": "MainScene", "timeout": 0}]})", "\"timeout\" is a positive number"},
      {R"({"timeoutSeconds": "10", "steps": [{"wait": 1}]})", "\"timeoutSeconds\" is a positive number"},
      {R"({"steps": [{"press": {"tag": 3, "shows": ""}}]})", "\"shows\" is a text or a frame name"},
      {R"({"steps": [{"wait": 1, "shows": "gem"}]})", "\"shows\" goes with \"expect\" or \"gone\""},
  };
  for (const Case& c : cases) {
    // Script and error are made anew for each row, so a row whose refusal left the error unset
    // cannot pass on the text of the row before.
    PlayScript script;
    std::string error;
    EXPECT_FALSE(parsePlayScript(c.json, script, error)) << c.json;
    // Matched as a part of the message, so the wording around it may change without touching the
    // table.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

// A script's own steps come first, then those of each part in the order listed, and a part does
// the same with its own parts. Here that gives expect, snapshot a, snapshot c, back: c comes
// before b because a is read to its end before b is begun.
TEST(PlayScriptTest, PartsAppendTheirStepsInOrderAndAMissingPartIsNamed) {
  testing_support::TempDir dir;
  testing_support::writeFixtureFile(dir.file("tour.play.json"),
                                    R"({"start": "MainScene", "steps": [{"expect": "MainScene"}],
                                        "parts": ["tour/a.play.json", "tour/b.play.json"]})");
  // A part's path is taken from the folder of the file that names it: "c.play.json" in
  // tour/a.play.json is tour/c.play.json, while the top script has to write "tour/a.play.json".
  testing_support::writeFixtureFile(dir.file("tour/a.play.json"),
                                    R"({"steps": [{"snapshot": "a"}], "parts": ["c.play.json"]})");
  testing_support::writeFixtureFile(dir.file("tour/c.play.json"), R"({"steps": [{"snapshot": "c"}]})");
  testing_support::writeFixtureFile(dir.file("tour/b.play.json"), R"({"steps": [{"back": true}]})");
  PlayScript script;
  std::string error;
  ASSERT_TRUE(loadPlayScript(dir.file("tour.play.json"), script, error)) << error;
  // Fatal on a wrong count, as the lines below index up to steps[3].
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[1].text, "a");
  EXPECT_EQ(script.steps[2].text, "c");
  EXPECT_EQ(script.steps[3].kind, PlayStep::Kind::Back);
  // Indices into steps, counted from 0: a's first step is at 1 and b's at 3. The step from c sits
  // at 2 without an entry and counts to part a.
  EXPECT_EQ(script.partStarts, (std::vector<size_t>{1, 3}));  // a part's own parts are its own

  // tour/none.play.json is not written, so the load must fail although the script's own step is
  // fine, and the error has to give the path of the absent file.
  testing_support::writeFixtureFile(dir.file("broken.play.json"),
                                    R"({"steps": [{"back": true}], "parts": ["tour/none.play.json"]})");
  EXPECT_FALSE(loadPlayScript(dir.file("broken.play.json"), script, error));
  EXPECT_NE(error.find("tour/none.play.json"), std::string::npos) << error;
}

TEST(PlayScriptTest, StepsReadWithTheirDefaultsAndDescribeThemselves) {
  PlayScript script;
  std::string error;
  // Seven steps share one parse: the first leaves its timeout to the script's 4 s, the second sets
  // 1.5 s and turns off the closing return, and the drag names a parent for its goal but none for
  // its start.
  ASSERT_TRUE(parsePlayScript(R"({"start": "TaskScene", "timeoutSeconds": 4, "steps": [
      {"press": {"tag": 20, "in": "SceneBottomBar"}, "note": "fight"},
      {"type": {"caption": "name"}, "text": "abc", "return": false, "timeout": 1.5},
      {"drag": {"tag": 1}, "to": {"tag": 2, "in": "BagUI"}},
      {"wait": 6}, {"back": true}, {"gone": "ActivitiesUI"}, {"snapshot": "01-hub"}]})",
                              script, error))
      << error;
  EXPECT_EQ(script.start, "TaskScene");
  ASSERT_EQ(script.steps.size(), 7u);
  // These texts are what failures and log lines quote in brackets, as in "step 6 of 7 (press tag
  // 70)". Tags stand bare, captions in quotes, a note follows in brackets, and a wait is printed
  // with two decimals, so 6 becomes "6.00 s".
  const std::vector<std::string> described = {
      "press tag 20 in SceneBottomBar (fight)", "type \"abc\" into \"name\"", "drag tag 1 to tag 2 in BagUI",
      "wait 6.00 s", "back key", "gone ActivitiesUI", "snapshot 01-hub"};
  for (size_t i = 0; i < described.size(); ++i) EXPECT_EQ(script.steps[i].describe(), described[i]);
  EXPECT_DOUBLE_EQ(script.steps[0].timeout, 4.0);
  EXPECT_DOUBLE_EQ(script.steps[1].timeout, 1.5);
  EXPECT_FALSE(script.steps[1].pressReturn);
  // The script's 4 s would cut off a 6 s wait before it was over, so a wait's limit has to reach
  // past its own length: 6 s needs at least 7.
  EXPECT_GE(script.steps[3].timeout, 7.0) << "a wait is never late";
}

TEST(PlayScriptTest, TheTourScriptLoads) {
  // The test runner has to set this variable. The fatal check comes before the path is built,
  // since making a std::string from a null pointer is undefined.
  const char* source = std::getenv("WUXIA_TEST_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  PlayScript script;
  std::string error;
  // Read through loadPlayScript, so each part the tour names must be found as well.
  ASSERT_TRUE(loadPlayScript(std::string(source) + "/assets/sample/scenarios/tour.play.json", script, error))
      << error;
  EXPECT_EQ(script.start, "SelectServerScene") << "the tour begins with the server selection's own screens";
  EXPECT_FALSE(script.steps.empty());
}

// A bare window of 400 by 300 that gives PopUI nothing but a size, opened to see how a window
// changes what a touch can reach.
class Board : public PopUI {
 public:
  static Board* create() { return platform::createWithInit<Board>(); }
  Size getSize() override { return Size(400, 300); }
};

// Puts buttons straight into the harness's scene and notes which were pressed, so a test can tell
// a touch that reached its button from one that was merely reported.
class PlayerTouchTest : public testing_support::UiTest {
 protected:
  // The button joins the scene at once; the returned pointer is for further set-up. The callback
  // takes the title by value, since it runs after the argument is gone, and fires on touch up
  // inside, so the list grows when a whole press lands on the button.
  ControlButton* addButton(const std::string& title, const Vec2& at, int tag = 0) {
    ControlButton* button = ControlButton::create(title, "DroidSansFallback", 30);
    button->setPosition(at);
    button->setTag(tag);
    button->addTargetWithActionForControlEvents(
        nullptr, [this, title](Ref*, Control::EventType) { pressed.push_back(title); },
        Control::EventType::TOUCH_UP_INSIDE);
    uiScene()->addChild(button);
    return button;
  }

  // Sets the caption and leaves the target's other fields at their defaults, so the search goes by
  // caption alone.
  static player_touch::Target byCaption(const std::string& caption) {
    player_touch::Target target;
    target.caption = caption;
    return target;
  }

  // Titles in the order of the presses, repeats included: two presses of "go" give two entries.
  std::vector<std::string> pressed;
};

// Goes through the reasons with a button for each: hidden, disabled, outside the screen, and later
// covered by a window. An empty string from refusal means the press can be made.
TEST_F(PlayerTouchTest, RefusesEveryPressAPlayerCouldNotMake) {
  ControlButton* open = addButton("open", Vec2(100, 100));
  ControlButton* hidden = addButton("hidden", Vec2(200, 100));
  hidden->setVisible(false);
  ControlButton* disabled = addButton("disabled", Vec2(300, 100));
  disabled->setEnabled(false);
  ControlButton* outside = addButton("outside", Vec2(900, 100));
  engine.frame();

  EXPECT_EQ(player_touch::refusal(open), "");
  EXPECT_EQ(player_touch::refusal(hidden), "hidden");
  EXPECT_EQ(player_touch::refusal(disabled), "disabled");
  EXPECT_EQ(player_touch::refusal(disabled, false), "") << "a finger still lands on it, for a drag or a row's own listener";
  // rfind with position 0 is a starts-with test. It stops after the first digit of 900, which
  // leaves open how the coordinates are printed.
  EXPECT_EQ(player_touch::refusal(outside).rfind("outside the screen at (9", 0), 0u) << player_touch::refusal(outside);

  std::string why;
  EXPECT_EQ(player_touch::findReachable(uiScene(), byCaption("open"), true, why), open);
  // On a null result the reason is left in why: no node matched here, so it names the target and
  // the scene that was searched.
  EXPECT_EQ(player_touch::findReachable(uiScene(), byCaption("none"), true, why), nullptr);
  EXPECT_EQ(why, "nothing with \"none\" on UiTestScene");

  // A window on top takes every touch: the button below is covered, the window's own is not.
  Board* board = ui.open(Board::create());
  // A child of the window, so the window's hold on touches must not count as a cover for it.
  ControlButton* onBoard = ControlButton::create("on board", "DroidSansFallback", 30);
  onBoard->setPosition(Vec2(360, 640));
  board->addChild(onBoard, 5);
  engine.frame();
  EXPECT_EQ(player_touch::refusal(open), "covered by Board");
  EXPECT_EQ(player_touch::findReachable(uiScene(), byCaption("open"), true, why), nullptr);
  // This time the caption did match, so the reason names the button found and what stands in its
  // way, in place of "nothing with".
  EXPECT_EQ(why, "ControlButton \"open\" is covered by Board");
  EXPECT_EQ(player_touch::refusal(onBoard), "");
  EXPECT_TRUE(pressed.empty()) << "a refusal sends no touch";
}

TEST_F(PlayerTouchTest, ScriptedPlayerFollowsItsStepsAndNamesTheOneThatFails) {
  addButton("go", Vec2(100, 100), 7);
  platform::EditBox* box = platform::EditBox::create(Size(300, 60), "box.png");
  ASSERT_NE(box, nullptr);
  box->setPosition(Vec2(360, 400));
  box->setTag(3);
  uiScene()->addChild(box);
  engine.frame();

  PlayScript script;
  std::string error;
  // Five steps that can be done, then one that cannot: no node has tag 70, so step 6 must wait out
  // its 2 s and fail. The wait after it brings the total to 7 and is not reached.
  ASSERT_TRUE(parsePlayScript(R"({"start": "UiTestScene", "timeoutSeconds": 2, "steps": [
      {"expect": "UiTestScene"}, {"press": {"caption": "go"}}, {"type": {"tag": 3}, "text": "abc"},
      {"press": {"tag": 7, "in": "UiTestScene"}}, {"snapshot": "after"},
      {"press": {"tag": 70}}, {"wait": 1}]})",
                              script, error))
      << error;
  std::vector<std::string> lines;
  std::vector<std::string> snapshots;
  ScriptedPlayer player(
      script,
      [&](const std::string& name) {
        snapshots.push_back(name);
        return true;
      },
      [&](const std::string& line) { lines.push_back(line); });

  // Test time, moved on by 1/60 s a frame, so the 2 s timeout costs about 120 frames and no real
  // waiting.
  double now = 0.0;
  // The cap of 300 frames is 5 s of test time, room for the first five steps and the 2 s limit; a
  // player that neither failed nor finished would stop here and not hang the test.
  for (int frame = 0; frame < 60 * 5 && !player.failed() && !player.finished(); ++frame) {
    player.onFrame(uiScene(), now, now);
    engine.frame();
    now += 1.0 / 60.0;
  }
  // Once by its caption in step 2 and once by tag 7 in step 4: both ways lead to the same button.
  EXPECT_EQ(pressed, (std::vector<std::string>{"go", "go"}));
  EXPECT_EQ(box->getText(), "abc");
  EXPECT_EQ(snapshots, std::vector<std::string>{"after"});
  ASSERT_TRUE(player.failed());
  // The prefix ends at 2.0 because the failure falls on a frame just past the limit, so the
  // hundredths depend on the 1/60 s steps.
  EXPECT_EQ(player.failure().rfind("step 6 of 7 (press tag 70) failed after 2.0", 0), 0u) << player.failure();
  EXPECT_NE(player.failure().find(": nothing with tag 70 on UiTestScene"), std::string::npos) << player.failure();
  ASSERT_FALSE(lines.empty());
  // The failure is also the last line logged, word for word behind "play: ", so nothing may be
  // written after it.
  EXPECT_EQ(lines.back(), "play: " + player.failure());
}

TEST_F(PlayerTouchTest, AScriptEndingOnATouchOrAWaitSaysItIsDone) {
  addButton("go", Vec2(100, 100), 7);
  engine.frame();
  // Neither ending has a later step to notice that it is over: the first ends on a touch, the
  // second once 0.1 s, about 6 frames, has passed. Each runs with a player of its own on the same
  // scene.
  for (const char* last : {R"({"press": {"caption": "go"}})", R"({"wait": 0.1})"}) {
    PlayScript script;
    std::string error;
    // The ending is pasted in behind the expect, which makes the two steps that the closing line
    // counts.
    ASSERT_TRUE(parsePlayScript(std::string(R"({"start": "UiTestScene", "steps": [{"expect": "UiTestScene"}, )") + last + "]}",
                                script, error))
        << error;
    std::vector<std::string> lines;
    ScriptedPlayer player(script, [](const std::string&) { return true; }, [&](const std::string& line) { lines.push_back(line); });
    double now = 0.0;
    for (int frame = 0; frame < 60 && !player.finished(); ++frame) {
      player.onFrame(uiScene(), now, now);
      engine.frame();
      now += 1.0 / 60.0;
    }
    ASSERT_TRUE(player.finished()) << last;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("play: all 2 steps done at ", 0), 0u) << lines.back();
  }
}

TEST_F(PlayerTouchTest, AnExpectedNodeInsideTheSceneIsReportedAsFound) {
  addButton("go", Vec2(100, 100), 7);
  engine.frame();
  PlayScript script;
  std::string error;
  ASSERT_TRUE(parsePlayScript(R"({"start": "UiTestScene", "steps": [{"expect": "UiTestScene"}, {"expect": "ControlButton"}]})",
                              script, error))
      << error;
  std::vector<std::string> lines;
  ScriptedPlayer player(script, [](const std::string&) { return true; }, [&](const std::string& line) { lines.push_back(line); });
  // A single call completes both steps: an expectation already met does not cost a frame, and the
  // player goes straight on to the next. The time passed in, 1.0, is the one printed as "1.00 s".
  player.onFrame(uiScene(), 1.0, 1.0);
  ASSERT_TRUE(player.finished());
  ASSERT_EQ(lines.size(), 4u);
  // "on screen" is said when the expected class is the scene itself, "found ... on" when it is a
  // node inside that scene.
  EXPECT_EQ(lines[1], "play: step 1 of 2 (expect UiTestScene): on screen: UiTestScene at 1.00 s");
  EXPECT_EQ(lines[2], "play: step 2 of 2 (expect ControlButton): found ControlButton on UiTestScene at 1.00 s");
}

// A grid cell is known by what it holds: a step naming what a node shows waits until the records
// that fill it have come, and a hidden label shows nothing.
TEST_F(PlayerTouchTest, AStepNamingWhatANodeShowsWaitsUntilItShowsIt) {
  // The cell is a plain Node without a text of its own; what it shows is the text of its labels.
  Node* cell = Node::create();
  cell->setContentSize(Size(100, 100));
  cell->setPosition(Vec2(300, 300));
  cell->setTag(5);
  platform::Label* name = platform::Label::createWithSystemFont("salve", "DroidSansFallback", 20);
  cell->addChild(name);
  // This label says "gem" from the start but is invisible, so a player that read hidden labels
  // would get through steps 2 and 3 too early.
  platform::Label* hidden = platform::Label::createWithSystemFont("gem", "DroidSansFallback", 20);
  hidden->setVisible(false);
  cell->addChild(hidden);
  uiScene()->addChild(cell);
  engine.frame();

  PlayScript script;
  std::string error;
  // Step 1 waits for a text to leave, step 2 for one to arrive before it drags, and step 3 looks
  // for that text again. The drag's goal gives the tag alone, so it matches whatever the cell
  // shows.
  ASSERT_TRUE(parsePlayScript(R"({"start": "UiTestScene", "timeoutSeconds": 5, "steps": [
      {"gone": "Node", "shows": "salve"}, {"drag": {"tag": 5, "shows": "gem"}, "to": {"tag": 5}},
      {"expect": "Node", "shows": "gem"}]})",
                              script, error))
      << error;
  EXPECT_EQ(script.steps[1].describe(), "drag tag 5 showing gem to tag 5");
  EXPECT_EQ(script.steps[2].describe(), "expect Node showing gem");
  std::vector<std::string> lines;
  ScriptedPlayer player(script, [](const std::string&) { return true; }, [&](const std::string& line) { lines.push_back(line); });
  double now = 0.0;
  // One second of frames, inside the 5 s limit, so a step that cannot go on yet stays open and has
  // not failed.
  for (int frame = 0; frame < 60 && !player.failed(); ++frame) {
    player.onFrame(uiScene(), now, now);
    engine.frame();
    now += 1.0 / 60.0;
  }
  // currentStep counts from 1: this is still the "gone" step.
  EXPECT_EQ(player.currentStep(), 1u) << "the salve is still shown";
  // "gem-to-come" has "gem" in it, yet step 2 must not accept it: the text shown is compared
  // whole. It does end step 1, as "salve" is no longer shown.
  name->setString("gem-to-come");
  for (int frame = 0; frame < 60 && !player.failed(); ++frame) {
    player.onFrame(uiScene(), now, now);
    engine.frame();
    now += 1.0 / 60.0;
  }
  EXPECT_EQ(player.currentStep(), 2u) << "nothing visible shows the gem yet";
  name->setString("gem");
  for (int frame = 0; frame < 60 && !player.failed() && !player.finished(); ++frame) {
    player.onFrame(uiScene(), now, now);
    engine.frame();
    now += 1.0 / 60.0;
  }
  EXPECT_TRUE(player.finished()) << player.failure();
}

TEST_F(PlayerTouchTest, APressFindsAButtonByItsPictureAndSurvivesTheButtonGoing) {
  // A guide's circle: a picture button whose press takes its whole overlay away.
  Node* overlay = Node::create();
  uiScene()->addChild(overlay);
  platform::Scale9Sprite* picture = platform::Scale9Sprite::createWithSpriteFrameName("circle.png");
  ASSERT_NE(picture, nullptr);
  picture->setPreferredSize(Size(110, 90));
  ControlButton* circle = ControlButton::create(picture);
  circle->setPosition(Vec2(200, 200));
  circle->addTargetWithActionForControlEvents(
      nullptr, [&](Ref*, Control::EventType) {
        pressed.push_back("circle");
        // The overlay holds the circle, so this can destroy the button during its own callback;
        // whatever the player wants to log about it has to be read before the touch is sent.
        overlay->removeFromParent();
      },
      Control::EventType::TOUCH_UP_INSIDE);
  overlay->addChild(circle);
  engine.frame();

  PlayScript script;
  std::string error;
  // The button was given neither caption nor tag, so the frame name of its picture is what the
  // step has to find it by.
  ASSERT_TRUE(parsePlayScript(R"({"start": "UiTestScene", "timeoutSeconds": 2, "steps": [
      {"press": {"image": "circle.png"}}]})",
                              script, error))
      << error;
  std::vector<std::string> lines;
  ScriptedPlayer player(script, [](const std::string&) { return true; },
                        [&](const std::string& line) { lines.push_back(line); });
  double now = 0.0;
  for (int frame = 0; frame < 60 && !player.failed() && !player.finished(); ++frame) {
    player.onFrame(uiScene(), now, now);
    engine.frame();
    now += 1.0 / 60.0;
  }
  EXPECT_TRUE(player.finished()) << player.failure();
  EXPECT_EQ(pressed, std::vector<std::string>{"circle"});
  // The log must still tell the class and place of a button that has gone by the time the step is
  // done.
  const bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("pressed ControlButton at (200, 200)") != std::string::npos;
  });
  EXPECT_TRUE(named);
}

}  // namespace

// Under refusals a step that cannot be done skips the rest of its part: the player goes back with
// the back key, and where that does not lead to the hub it says so and the run fails there.
TEST_F(PlayerTouchTest, UnderRefusalsAStepThatCannotBeDoneSkipsItsPartAndTheWayBackIsChecked) {
  testing_support::TempDir dir;
  // Numbered through the whole run, main gives step 1, one.play.json steps 2 to 4 and
  // two.play.json step 5, which is where a skip of the first part has to land.
  testing_support::writeFixtureFile(dir.file("main.play.json"), R"({"start": "UiTestScene",
      "steps": [{"expect": "UiTestScene"}], "parts": ["one.play.json", "two.play.json"]})");
  testing_support::writeFixtureFile(dir.file("one.play.json"),
                                    R"({"steps": [{"press": {"tag": 70}}, {"wait": 0.1}, {"wait": 0.1}]})");
  testing_support::writeFixtureFile(dir.file("two.play.json"), R"({"steps": [{"wait": 0.1}]})");
  PlayScript script;
  std::string error;
  ASSERT_TRUE(loadPlayScript(dir.file("main.play.json"), script, error)) << error;
  std::vector<std::string> lines;
  TourChecker checker("", true, [&](const std::string& line) { lines.push_back(line); });
  // No step of this script takes a snapshot, so the callback for it can be null.
  ScriptedPlayer player(script, nullptr, [&](const std::string& line) { lines.push_back(line); });
  player.setChecker(&checker);
  // With "refuse" set, a step that runs out of time is skipped with the rest of its part, where
  // the run would otherwise fail at once.
  player.setAnswers("refuse");
  double now = 0.0;
  for (int frame = 0; frame < 60 * 60 && !player.failed() && !player.finished(); ++frame) {
    // The checker looks at the screen before the player acts on it, under the name of the step
    // then current.
    checker.onFrame(uiScene(), now, player.currentStepName());
    player.onFrame(uiScene(), now, now);
    engine.frame();
    now += 1.0 / 60.0;
  }
  // The back keys cannot leave UiTestScene, so the way back from the skipped part fails and step 5
  // is not played.
  ASSERT_TRUE(player.failed());
  EXPECT_EQ(player.skipped(), 3u);  // the part's three steps
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("play: step 2 of 5 (press tag 70) cannot be done under refuse answers (nothing with tag 70 on UiTestScene); "
                  "skipping to step 5 at 5."));
  EXPECT_TRUE(has("the back key leads from any screen back to the hub, yet it leaves UiTestScene"));
  // Built from the player's own constant, so a change to the number of back keys does not break
  // the test.
  EXPECT_NE(player.failure().find(std::to_string(ScriptedPlayer::kBacksToHub) + " back keys leave UiTestScene"),
            std::string::npos)
      << player.failure();
  EXPECT_EQ(checker.broken().size(), 2u);
}
