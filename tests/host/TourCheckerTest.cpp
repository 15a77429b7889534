// The play checker of wuxia-client --play: what it reads in the dev server's log, and the screens
// it holds to its rules (the spinner after an answer, one request a press, the button after a
// refusal), driven frame by frame with the log written as the server would.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TourChecker.h"
#include "platform/widgets/ControlButton.h"
#include "support/TempDir.h"
#include "support/UiHarness.h"
#include "uikit/PopUI.h"
#include "uikit/WaitProgress.h"

namespace {

using nlohmann::json;
using platform::ControlButton;
using platform::Size;
using platform::Vec2;

// A bare window for the pressed button to stand in; it can be closed, or a second one opened over
// it.
class Shop : public PopUI {
 public:
  static Shop* create() { return platform::createWithInit<Shop>(); }
  Size getSize() override { return Size(400, 300); }
};

// Plays the dev server's part: tests append lines to a log in a temporary folder, and the checker
// is shown frames in between. The clock in now runs on through a whole test, so the gaps between
// presses, answers and checks are exact.
class TourCheckerTest : public testing_support::UiTest {
 protected:
  // The spinner is a singleton that can outlive a test, so it is taken down here, or it could
  // still be up in the next one.
  void TearDown() override {
    WaitProgress::destroyInstance();
    UiTest::TearDown();
  }

  // Made at the first call and kept; refusing counts at that call and is ignored later. Since play
  // and press call this with the default, a test that wants refusals must call checker(true)
  // before either.
  TourChecker& checker(bool refusing = false) {
    if (m_checker == nullptr) {
      m_checker = std::make_unique<TourChecker>(dir.file("server.jsonl"), refusing,
                                                [this](const std::string& line) { printed.push_back(line); },
                                                std::vector<std::string>{"ReqKnownMessage"});
    }
    return *m_checker;
  }
  // A request as the server logs it: `sends` messages will answer it.
  void request(int frame, const std::string& name, int sends, const json& fields = json::object()) {
    // The frame number ties an answer to its request, so each request within a test takes a new
    // one.
    write({{"atMs", 0}, {"server", "game"}, {"connection", 0}, {"frame", frame}, {"class", name},
           {"fields", fields}, {"answered", true}, {"sends", sends}});
  }
  void sent(int frame, const std::string& message) {
    write({{"atMs", 0}, {"server", "game"}, {"connection", 0}, {"event", "sent"}, {"message", message},
           {"answers", "?"}, {"requestFrame", frame}});
  }
  // Frames for `seconds`, the checker looking at each.
  void play(double seconds) {
    // end is fixed on entry while now belongs to the fixture, so calls follow on from each other:
    // play(0.3) is about 18 frames.
    for (double end = now + seconds; now < end; now += 1.0 / 60.0) {
      checker().onFrame(uiScene(), now, "step 2 of 3 (press \"buy\")");
      engine.frame();
    }
  }
  // Tells the checker of a press without touching the button, so the requests such a press would
  // send are written by the test.
  void press(platform::Node* button) {
    target.caption = "buy";
    checker().onAct(uiScene(), now, "step 2 of 3 (press \"buy\")", TourChecker::Act::Press, button, &target);
  }

  testing_support::TempDir dir;
  std::vector<std::string> printed;
  player_touch::Target target;
  double now = 0.0;

 private:
  // Opened to append and closed again for each line, so the line is in the file before the checker
  // next looks.
  void write(const json& line) {
    std::ofstream out(dir.file("server.jsonl"), std::ios::app);
    out << line.dump() << "\n";
  }
  // Declared last and so destroyed first, while the list its callback writes to is still there.
  std::unique_ptr<TourChecker> m_checker;
};

TEST_F(TourCheckerTest, ASpinnerMustLeaveWithinASecondOfTheAnswerToItsRequest) {
  struct Case {
    const char* what;
    bool answered;       // the answer came
    double closeAfter;   // the screen closes its spinner this long after (< 0: never)
    bool withRequest;    // a request left as the spinner came up
    bool broken;
  };
  // The second is counted from the answer. Row one closes after 0.1 s; row two is still up after 2
  // s and breaks the rule; row three has no answer to count from, and row four no request.
  const std::vector<Case> cases = {
      {"closed with the answer", true, 0.1, true, false},
      {"still up after the answer", true, -1, true, true},
      {"the answer is late: still waiting", false, -1, true, false},
      {"a timed pause waits for no request", true, -1, false, false},
  };
  int frame = 0;
  for (const Case& c : cases) {
    // One checker serves all rows and its list grows, so each row is judged by the difference.
    const size_t before = checker().broken().size();
    WaitProgress::Show();
    if (c.withRequest) request(frame, "ReqBuyMessage", 1);
    play(0.3);
    if (c.answered && c.withRequest) sent(frame, "ResBuyMessage");
    if (c.closeAfter >= 0) {
      play(c.closeAfter);
      WaitProgress::Close();
    }
    play(2.0);
    WaitProgress::Close();
    play(1.2);  // clear of the next case
    ++frame;
    EXPECT_EQ(checker().broken().size() - before, c.broken ? 1u : 0u) << c.what;
  }
  ASSERT_EQ(checker().broken().size(), 1u);
  EXPECT_NE(checker().broken()[0].find("on UiTestScene: ReqBuyMessage {}: the spinner stays"), std::string::npos)
      << checker().broken()[0];
  EXPECT_EQ(printed.back(), "check: " + checker().broken()[0]);
}

TEST_F(TourCheckerTest, APressSendsEachRequestOnceButTheHeartbeatAndKnownBreachesFailNothing) {
  ControlButton* buy = ControlButton::create("buy", "DroidSansFallback", 30);
  uiScene()->addChild(buy);
  press(buy);
  // Requests are told apart by name and fields together: goods 1 and goods 2 are two requests,
  // each sent once.
  request(0, "ReqBuyMessage", 0, {{"goods", 1}});
  request(1, "ReqBuyMessage", 0, {{"goods", 2}});  // another request: other fields
  request(2, "ReqHeartMessage", 0);
  request(3, "ReqHeartMessage", 0);
  play(0.5);
  EXPECT_TRUE(checker().broken().empty());
  // The same name and fields as frame 0 with no press in between, so this is a second sending and
  // the one breach.
  request(4, "ReqBuyMessage", 0, {{"goods", 1}});
  play(0.1);
  ASSERT_EQ(checker().broken().size(), 1u);
  EXPECT_NE(checker().broken()[0].find("ReqBuyMessage {\"goods\":1}: one press sends a request once"), std::string::npos);
  // After the next press the same request is that press's own.
  press(buy);
  request(5, "ReqBuyMessage", 0, {{"goods", 1}});
  // Sent twice under one press, but the name is on the known list: the repeat raises knownSeen and
  // prints a "known" line while broken stays at 1.
  request(6, "ReqKnownMessage", 0);
  request(7, "ReqKnownMessage", 0);
  play(0.1);
  EXPECT_EQ(checker().broken().size(), 1u);
  EXPECT_EQ(checker().knownSeen(), 1u);
  EXPECT_EQ(printed.back().rfind("check: known: ", 0), 0u) << printed.back();
}

// The test's link never connected: whatever a press sends, the link refuses.
TEST_F(TourCheckerTest, ASendTheLinkRefusedPutsUpNoSpinner) {
  ControlButton* buy = ControlButton::create("buy", "DroidSansFallback", 30);
  uiScene()->addChild(buy);
  press(buy);
  // A press with no request in the log and no spinner is in order; the second press differs by the
  // spinner alone, and that is the breach.
  play(0.5);
  EXPECT_TRUE(checker().broken().empty());
  press(buy);
  WaitProgress::Show();
  play(0.5);
  ASSERT_EQ(checker().broken().size(), 1u);
  EXPECT_NE(checker().broken()[0].find("(not sent: the link is down): a send the link refused changes nothing on screen"),
            std::string::npos)
      << checker().broken()[0];
}

TEST_F(TourCheckerTest, AfterARefusalThePressedButtonWorksAgainOrItsWindowCloses) {
  enum class After { StaysLive, Disabled, WindowCloses, AWindowOpensOverIt };
  struct Case {
    After after;
    bool broken;
  };
  // Must come before play makes the checker with its default of no refusals.
  checker(true);
  int frame = 0;
  for (const Case& c : {Case{After::StaysLive, false}, Case{After::Disabled, true}, Case{After::WindowCloses, false},
                        Case{After::AWindowOpensOverIt, false}}) {
    Shop* shop = ui.open(Shop::create());
    ControlButton* buy = ControlButton::create("buy", "DroidSansFallback", 30);
    buy->setPosition(Vec2(360, 640));
    shop->addChild(buy, 5);
    play(0.1);
    const size_t before = checker().broken().size();
    press(buy);
    request(frame, "ReqBuyMessage", 1);
    play(0.2);
    // This message counts as the refusal; what the screen does after it decides the row.
    sent(frame, "ResMsgCodeMessage");
    if (c.after == After::Disabled) buy->setEnabled(false);
    if (c.after == After::WindowCloses) shop->closeLayer();
    // The second window covers the button, yet this is no breach, unlike a button left disabled.
    Shop* over = c.after == After::AWindowOpensOverIt ? ui.open(Shop::create()) : nullptr;
    play(2.5);
    if (over != nullptr) over->closeLayer();
    if (c.after != After::WindowCloses) shop->closeLayer();
    play(0.5);
    ++frame;
    EXPECT_EQ(checker().broken().size() - before, c.broken ? 1u : 0u) << static_cast<int>(c.after);
  }
  // Each of the four rows holds one refusal, whether or not a rule was broken after it.
  EXPECT_EQ(checker().refusals(), 4);
  ASSERT_EQ(checker().broken().size(), 1u);
  EXPECT_NE(checker().broken()[0].find("after a refusal the pressed button works again, or its window closes; yet "
                                       "\"buy\": ControlButton \"buy\" is disabled"),
            std::string::npos)
      << checker().broken()[0];
}

}  // namespace
