// Scenario files: variables, field matching, which rule answers, what a scenario may not say,
// and the sample scenarios themselves.

#include "Scenario.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <string>
#include <vector>

using devserver::Json;
using devserver::Scenario;
using devserver::ServerKind;

namespace {

// Every load in these tests substitutes from this one table. The host is text while the ports are
// numbers, and the tests depend on that difference: a port that came out as "6001" would not equal
// 6001. The sample scenario test compares the server list against gamePort and host by value, so a
// change here has to be repeated there.
const Scenario::Variables kVariables = {
    {"host", "127.0.0.1"}, {"gatewayPort", 5162}, {"gamePort", 6001}, {"httpPort", 8080}};

// Loads a scenario that is meant to be valid. It uses EXPECT_TRUE because the ASSERT macros return
// without a value and cannot stand in a function that returns one. After a failed load the test
// therefore carries on with whatever the scenario holds, and the printed error is the first thing
// to read.
Scenario loaded(const Json& json) {
  Scenario scenario;
  std::string error;
  EXPECT_TRUE(scenario.load(json, kVariables, error)) << error;
  return scenario;
}

}  // namespace

TEST(ScenarioTest, VariablesKeepTheirTypeWhenAStringIsOneReference) {
  Json json = {{"port", "${gamePort}"},
               {"url", "http://${host}:${httpPort}/x"},
               {"list", Json::array({"${host}", "${missing}", "$", "${"})}};
  // The replacement happens in place. "${gamePort}" is the whole string, so it becomes the number
  // 6001, while "${httpPort}" sits inside a longer text and is written into it as the characters
  // 8080. An unknown name, a lone "$" and an unclosed "${" are left exactly as written.
  devserver::substitute(json, kVariables);
  EXPECT_EQ(json["port"], 6001);
  EXPECT_EQ(json["url"], "http://127.0.0.1:8080/x");
  EXPECT_EQ(json["list"], Json::array({"127.0.0.1", "${missing}", "$", "${"}));
}

// Fields the pattern does not mention are ignored, and nested objects follow the same rule:
// {"player": {"level": 5}} fits although the player also has a name. A field the request lacks
// makes the pattern fail, and an empty pattern fits anything.
TEST(ScenarioTest, MatchIsASubsetOfTheRequestFields) {
  const Json request = {{"serverId", 1}, {"channelId", "3"}, {"player", {{"level", 5}, {"name", "甲"}}}};
  struct Case {
    Json pattern;
    bool expected;
  };
  const std::vector<Case> cases = {
      {Json::object(), true},
      {{{"serverId", 1}}, true},
      {{{"serverId", 2}}, false},
      {{{"channelId", 3}}, false},  // a text is not a number
      {{{"player", {{"level", 5}}}}, true},
      {{{"player", {{"level", 6}}}}, false},
      {{{"absent", 1}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(devserver::matches(c.pattern, request), c.expected) << c.pattern;
}

TEST(ScenarioTest, FirstFittingRuleAnswersUntilItsTimesAreUsed) {
  // The first two rules name the same request, once by class name and once by its id 101138. The
  // first is tied to serverId 2 and a single use, the second takes any fields, and the third names
  // no server.
  Scenario scenario = loaded(Json::parse(R"({"rules": [
    {"server": "game", "request": "ReqAndroidQuickLoginMessage", "match": {"serverId": 2}, "times": 1,
     "respond": [{"message": "ResErrorMessage", "fields": {"code": 10203}}]},
    {"server": "game", "request": 101138,
     "respond": [{"message": "ResErrorMessage", "fields": {"code": 10002}}]},
    {"request": "ReqCheckVersionMessage"}
  ]})"));
  const Json server2 = {{"serverId", 2}};
  const auto* first = scenario.answer(ServerKind::Game, 101138, server2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->actions.at(0).fields["code"], 10203);
  // The call is the same as before, but answer() counts uses: the first rule had "times": 1 and is
  // spent, so the search goes on to the second rule and the code changes from 10203 to 10002.
  // Asking is therefore not free of side effects, and the order of these calls matters.
  const auto* second = scenario.answer(ServerKind::Game, 101138, server2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->actions.at(0).fields["code"], 10002);
  EXPECT_EQ(scenario.answer(ServerKind::Gateway, 101138, server2), nullptr);  // wrong server
  EXPECT_NE(scenario.answer(ServerKind::Gateway, 202103, Json::object()), nullptr);
  EXPECT_NE(scenario.answer(ServerKind::Game, 202103, Json::object()), nullptr);  // no server: both
  // No rule names this request, and that is reported as a null pointer.
  EXPECT_EQ(scenario.answer(ServerKind::Game, 105101, Json::object()), nullptr);
}

TEST(ScenarioTest, ActionsCarryDelaysDropsAndRefusals) {
  Scenario scenario = loaded(Json::parse(R"({"refuse": ["game"], "rules": [
    {"request": "ReqHeartMessage", "respond": [
      {"message": "ResHeartMessage", "fields": {"serverTime": 7}, "delayMs": 250},
      {"drop": "reset", "delayMs": 10},
      {"refuse": "gateway", "forMs": 500},
      {"accept": true}]}
  ]})"));
  // The top-level "refuse" list applies from the start and is kept apart from the refuse action
  // inside the rule, which takes effect as one of the rule's steps.
  ASSERT_EQ(scenario.refusedAtStart(), std::vector<ServerKind>{ServerKind::Game});
  const auto& actions = scenario.rules().at(0).actions;
  // The count is asserted because the lines below index up to 3 without a bounds check.
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0].kind, devserver::Action::Kind::Send);
  EXPECT_EQ(actions[0].delay.count(), 250);
  EXPECT_EQ(actions[1].kind, devserver::Action::Kind::Drop);
  // "reset" and "close" are both drops; this flag is what carries the "reset" form.
  EXPECT_TRUE(actions[1].abortive);
  EXPECT_EQ(actions[2].kind, devserver::Action::Kind::Refuse);
  // The target is optional. Comparing an empty one with a server kind gives false, so this line
  // also proves that a target was set.
  EXPECT_EQ(actions[2].target, ServerKind::Gateway);
  EXPECT_EQ(actions[2].duration.count(), 500);
  EXPECT_EQ(actions[3].kind, devserver::Action::Kind::Accept);
  EXPECT_FALSE(actions[3].target.has_value());  // the server the request came to
}

// A rule's actions in each mode, as "Message@delay" (a drop as "drop@delay").
std::vector<std::string> actionsIn(const Scenario& scenario, const devserver::Rule& rule, devserver::AnswerMode mode) {
  std::vector<std::string> text;
  for (const devserver::Action& action : scenario.actionsIn(rule, mode)) {
    // Everything that is not a send is written as "drop", so this helper suits only rules made of
    // sends and drops, like the ones in the test below.
    std::string name = action.kind == devserver::Action::Kind::Send ? action.message : "drop";
    // The refusal's code is added to the text so that the expected lists can check it, as in
    // "ResMsgCodeMessage(1006)". The action is const, so the lookup cannot create a missing field:
    // such a message has to carry "code".
    if (action.message == "ResMsgCodeMessage") name += "(" + action.fields["code"].dump() + ")";
    text.push_back(name + "@" + std::to_string(action.delay.count()));
  }
  return text;
}

TEST(ScenarioTest, EachAnswerModeMakesTheRulesActionsDifficultItsOwnWay) {
  using devserver::AnswerMode;
  // The delays 5, 20, 0 and 30 are all different, so the results show whether a delay moved with
  // its message or stayed in its place. refuseCode and lateMs are set here to values the expected
  // lists can be traced to.
  Scenario scenario = loaded(Json::parse(R"({"refuseCode": 1006, "lateMs": 900, "rules": [
    {"request": "ReqHeartMessage", "respond": [
      {"message": "ResHeartMessage", "delayMs": 5},
      {"message": "ResAttbuteMessage", "delayMs": 20},
      {"message": "ResAttbuteMessage", "once": true},
      {"drop": "close", "delayMs": 30}]},
    {"request": "ReqCheckVersionMessage"}
  ]})"));
  const devserver::Rule& rule = scenario.rules().at(0);
  struct Case {
    AnswerMode mode;
    std::vector<std::string> actions;
  };
  // Late adds lateMs to the first message only: 5 + 900 = 905. Reordered moves the first message
  // to the end while the delays 5, 20 and 0 stay with their positions, so the heart message goes
  // out with delay 0. Doubled puts a copy with delay 0 straight after each message not marked
  // once, turning four actions into six. The drop is last and unchanged in every mode, and Early
  // leaves this list as Plain does.
  const std::vector<Case> cases = {
      {AnswerMode::Plain, {"ResHeartMessage@5", "ResAttbuteMessage@20", "ResAttbuteMessage@0", "drop@30"}},
      {AnswerMode::Early, {"ResHeartMessage@5", "ResAttbuteMessage@20", "ResAttbuteMessage@0", "drop@30"}},
      // One result code at the first message's place, none of the records; the drop stays.
      {AnswerMode::Refuse, {"ResMsgCodeMessage(1006)@5", "drop@30"}},
      {AnswerMode::Late, {"ResHeartMessage@905", "ResAttbuteMessage@20", "ResAttbuteMessage@0", "drop@30"}},
      {AnswerMode::Reordered, {"ResAttbuteMessage@5", "ResAttbuteMessage@20", "ResHeartMessage@0", "drop@30"}},
      // The change marked once is not repeated.
      {AnswerMode::Doubled,
       {"ResHeartMessage@5", "ResHeartMessage@0", "ResAttbuteMessage@20", "ResAttbuteMessage@0", "ResAttbuteMessage@0",
        "drop@30"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(actionsIn(scenario, rule, c.mode), c.actions) << devserver::answerModeName(c.mode);
  }
  // A rule that sends nothing still gets its refusal.
  EXPECT_EQ(actionsIn(scenario, scenario.rules().at(1), AnswerMode::Refuse),
            std::vector<std::string>{"ResMsgCodeMessage(1006)@0"});
}

// The order of precedence is the rule's own "answers", then the "plain" list, then the mode given
// for the run, then the scenario's "answers".
TEST(ScenarioTest, TheRunsModeSparesThePlainRequestsAndARulesOwnModeWins) {
  using devserver::AnswerMode;
  Scenario scenario = loaded(Json::parse(R"({"answers": "late", "plain": ["ReqHeartMessage"], "rules": [
    {"request": "ReqHeartMessage"},
    {"request": "ReqCheckVersionMessage"},
    {"request": "ReqAgentLoginNewMessage", "answers": "doubled"},
    {"request": "ReqHeartMessage", "answers": "refuse"}
  ]})"));
  const auto& rules = scenario.rules();
  // No run mode is passed here, so the scenario's "late" would apply if the request were not in
  // the "plain" list.
  EXPECT_EQ(scenario.modeOf(rules[0]), AnswerMode::Plain);
  EXPECT_EQ(scenario.modeOf(rules[1]), AnswerMode::Late);  // the scenario's own
  EXPECT_EQ(scenario.modeOf(rules[1], AnswerMode::Refuse), AnswerMode::Refuse);  // the run's
  EXPECT_EQ(scenario.modeOf(rules[0], AnswerMode::Refuse), AnswerMode::Plain);
  EXPECT_EQ(scenario.modeOf(rules[2], AnswerMode::Refuse), AnswerMode::Doubled);
  // This rule's request is in the "plain" list too, yet its own "refuse" outranks both the list
  // and the run's Late.
  EXPECT_EQ(scenario.modeOf(rules[3], AnswerMode::Late), AnswerMode::Refuse);
}

TEST(ScenarioTest, AnAnswerAheadIsTakenByTheRequestWhenItArrivesOnce) {
  Scenario scenario = loaded(Json::parse(R"({"rules": [
    {"request": "ReqAgentLoginNewMessage", "early": ["ReqCheckVersionMessage"]},
    {"request": "ReqCheckVersionMessage", "match": {"channelCode": 5}}
  ]})"));
  // The names in "early" are stored as ids, ready to be passed to answerAhead().
  EXPECT_EQ(scenario.rules()[0].early, std::vector<int32_t>{202103});
  const devserver::Rule* ahead = scenario.answerAhead(ServerKind::Gateway, 202103);
  ASSERT_NE(ahead, nullptr);  // its match is not looked at: there is no request yet
  const devserver::Rule* arrived = scenario.answer(ServerKind::Gateway, 202103, {{"channelCode", 5}});
  // The pointers are compared, not the contents: both lookups have to give the same rule object,
  // because the note that it was answered ahead belongs to that rule.
  ASSERT_EQ(arrived, ahead);
  // Taking the note also clears it. The first arrival learns that its answer has already gone out;
  // the next one, on the line below, gets false and is answered normally.
  EXPECT_TRUE(scenario.takeAnsweredAhead(*arrived));
  EXPECT_FALSE(scenario.takeAnsweredAhead(*scenario.answer(ServerKind::Gateway, 202103, {{"channelCode", 5}})));
}

TEST(ScenarioTest, MistakesAreRefusedWithTheRuleAndTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each reason is a fragment of the expected error. Rules and actions are counted from 0 in these
  // texts, and a request given as 101138 is still reported by its class name when a field is
  // wrong. Field names are case-sensitive ("serverid" is not serverId), and a code written as the
  // text "1007" is refused rather than converted.
  const std::vector<Case> cases = {
      {R"([])", "a scenario is a JSON object"},
      {R"({})", "list of \"rules\""},
      {R"({"rules": [{"request": "ReqNoSuchMessage"}]})", "rule 0: no message class ReqNoSuchMessage"},
      {R"({"rules": [{"request": true}]})", "class name or an id"},
      {R"({"rules": [{"request": 101138, "server": "lobby"}]})", "\"gateway\" or \"game\""},
      {R"({"rules": [{"request": 101138, "match": {"serverid": 1}}]})",
       "ReqAndroidQuickLoginMessage has no field \"serverid\""},
      {R"({"rules": [{"request": 555555, "match": {"a": 1}}]})", "has no class"},
      {R"({"rules": [{"request": 101138, "times": 0}]})", "positive count"},
      {R"({"rules": [{"request": 101138, "respond": [{"message": "ResErrorMesage"}]}]})",
       "action 0: no message class ResErrorMesage"},
      {R"({"rules": [{"request": 101138, "respond": [{"message": "ResErrorMessage", "fields": {"cde": 1}}]}]})",
       "ResErrorMessage has no field \"cde\""},
      {R"({"rules": [{"request": 101138, "respond": [{"drop": "later"}]}]})", "\"close\" or \"reset\""},
      {R"({"rules": [{"request": 101138, "respond": [{"wave": 1}]}]})", "an action has"},
      {R"({"refuse": ["lobby"], "rules": []})", "\"refuse\""},
      {R"({"expectsNoAnswer": ["ResHeartMessage"], "rules": []})", "\"ResHeartMessage\" is not a request class"},
      {R"({"expectsNoAnswer": ["ReqNoSuchMessage"], "rules": []})", "\"ReqNoSuchMessage\" is not a request class"},
      {R"({"expectsNoAnswer": "ReqPlayerExitMessage", "rules": []})", "list of request class names"},
      {R"({"answers": "slow", "rules": []})", "\"answers\" is plain, refuse"},
      {R"({"rules": [{"request": 101138, "answers": 2}]})", "rule 0: \"answers\" is plain"},
      {R"({"rules": [{"request": 101138, "early": ["ResHeartMessage"]}]})", "\"early\": \"ResHeartMessage\""},
      {R"({"plain": ["ReqNoSuchMessage"], "rules": []})", "\"plain\": \"ReqNoSuchMessage\""},
      {R"({"refuseCode": "1007", "rules": []})", "\"refuseCode\" is a result code"},
  };
  for (const Case& c : cases) {
    // A fresh scenario and error for each case keep one failure's text from satisfying the next
    // check.
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(scenario.load(Json::parse(c.json), kVariables, error)) << c.json;
    // Only the fragment has to occur, so the wording around it may change without breaking the
    // test.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(ScenarioTest, SampleScenariosLoadAndAnswerTheLoginRequests) {
  struct Case {
    const char* file;
    const char* quickLoginAnswer;  // the last message the quick login is answered with
  };
  for (const Case& c : {Case{"login-to-hub.json", "ResPlayerInfoMessage"},
                        Case{"new-actor.json", "ResErrorMessage"},
                        Case{"lost-link.json", "ResPlayerInfoMessage"},
                        Case{"tour.json", "ResPlayerInfoMessage"}}) {
    Scenario scenario;
    std::string error;
    // A failed assertion leaves the whole test, so the files after a broken one are not tried.
    ASSERT_TRUE(scenario.loadFile(std::string(WUXIA_SCENARIO_DIR) + "/" + c.file, kVariables, error))
        << error;
    EXPECT_FALSE(scenario.description().empty());
    // The requests are sent with no fields. A pattern that asks for a field cannot fit them, so
    // each sample needs a rule for these ids that answers without conditions.
    for (int32_t gatewayRequest : {202103, 202106}) {
      const auto* rule = scenario.answer(ServerKind::Gateway, gatewayRequest, Json::object());
      ASSERT_NE(rule, nullptr) << c.file << " " << gatewayRequest;
      EXPECT_FALSE(rule->actions.empty());
      for (const auto& action : rule->actions) {
        if (action.message != "ResServerListMessage") continue;
        // One server, at this dev server's own game port.
        EXPECT_EQ(action.fields["servers"].size(), 1u);
        // The values are those of gamePort and host in kVariables, and the port has to arrive as a
        // number.
        EXPECT_EQ(action.fields["servers"][0]["port"], 6001);
        EXPECT_EQ(action.fields["servers"][0]["host"], "127.0.0.1");
      }
    }
    const auto* login = scenario.answer(ServerKind::Game, 101138, Json::object());
    ASSERT_NE(login, nullptr) << c.file;
    // Each send overwrites the pointer, so it ends on the last one even if a drop or another kind
    // of action follows it. It points into the rule's own list and is valid only while the
    // scenario is.
    const devserver::Action* lastSend = nullptr;
    for (const auto& action : login->actions) {
      if (action.kind == devserver::Action::Kind::Send) lastSend = &action;
    }
    ASSERT_NE(lastSend, nullptr);
    EXPECT_EQ(lastSend->message, c.quickLoginAnswer) << c.file;
  }
}

TEST(ScenarioTest, PartsAddTheirRulesAfterTheFileOwnAndAMissingPartIsNamed) {
  testing_support::TempDir dir;
  testing_support::writeFixtureFile(dir.file("main.json"), R"({
    "description": "cut in parts", "parts": ["area/one.json"],
    "rules": [{"request": "ReqCheckVersionMessage", "times": 1,
               "respond": [{"message": "ResVersionMessage", "fields": {"resVersion": 1}}]}]})");
  // The path "two.json" is resolved from the folder of the file that names it, here "area", and
  // not from the folder of main.json.
  testing_support::writeFixtureFile(dir.file("area/one.json"), R"({
    "parts": ["two.json"], "expectsNoAnswer": ["ReqPlayerExitMessage"],
    "rules": [{"request": "ReqCheckVersionMessage",
               "respond": [{"message": "ResVersionMessage", "fields": {"resVersion": 2}}]}]})");
  testing_support::writeFixtureFile(dir.file("area/two.json"), R"({
    "rules": [{"request": "ReqAgentLoginNewMessage", "respond": [{"message": "ResUserCodeMessage"}]}]})");
  Scenario scenario;
  std::string error;
  ASSERT_TRUE(scenario.loadFile(dir.file("main.json"), kVariables, error)) << error;
  // Asserted first, since the lines below index all three rules.
  ASSERT_EQ(scenario.rules().size(), 3u);
  // The file's own rule first, then the part's, then the part's part.
  EXPECT_EQ(scenario.rules()[0].actions[0].fields["resVersion"], 1);
  // The first two rules answer the same request, so their order decides the outcome: the file's
  // own rule is tried first, and its single use gives way to the part's rule.
  EXPECT_EQ(scenario.rules()[1].actions[0].fields["resVersion"], 2);
  EXPECT_EQ(scenario.rules()[2].request, "ReqAgentLoginNewMessage");
  EXPECT_TRUE(scenario.expectsNoAnswer(101110));  // the part's ReqPlayerExitMessage

  testing_support::writeFixtureFile(dir.file("broken.json"), R"({"parts": ["area/none.json"], "rules": []})");
  // The scenario that has just loaded successfully is used again, so the failure must come from
  // this load. The error has to name the part that could not be read, not merely the file that
  // asked for it.
  EXPECT_FALSE(scenario.loadFile(dir.file("broken.json"), kVariables, error));
  EXPECT_NE(error.find("area/none.json"), std::string::npos) << error;
}
