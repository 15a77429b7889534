#pragma once

// A scenario: which requests the dev server answers, and how. Read from JSON:
//
//   { "description": "...",
//     "refuse": ["game"],                         // servers that refuse connects from the start
//     "expectsNoAnswer": ["ReqPlayerExitMessage"], // requests the client sends without waiting
//                                                 // for an answer: no rule is no problem
//     "rules": [
//       { "server": "gateway",                    // optional: "gateway" or "game"; default both
//         "request": "ReqCheckVersionMessage",    // class name, or the id as a number
//         "match": { "channelCode": 60003 },      // optional: fields the request must carry
//         "times": 1,                             // optional: how often the rule answers
//         "respond": [
//           { "message": "ResVersionMessage", "fields": { "resVersion": 1 }, "delayMs": 0 },
//           { "drop": "close" },                  // or "reset"
//           { "refuse": "game", "forMs": 3000 },  // stop accepting connects (for a while)
//           { "accept": "game" } ] } ] }
//
// The answers may be made difficult, for the whole run (DevServer's Options::answers, or
// "answers": MODE at the top) or per rule ("answers": MODE in the rule, which wins):
//   "plain"      as scripted;
//   "refuse"     every message the rule would send is replaced by one result code
//                (ResMsgCodeMessage with "refuseCode", default 1007), at the first one's place;
//   "late"       the rule's answer starts "lateMs" (default 1500) later;
//   "early"      (the run's mode only) a rule with "early": ["ReqEntryMessage", ...] also answers
//                those requests at once, before the scene its answer opens has asked for them,
//                and then leaves each such request unanswered once when it does arrive;
//   "reordered"  the messages of a rule go out in the reverse order (the delays stay in place);
//   "doubled"    every message goes out twice, but one marked "once": true (a change that adds to
//                a value, as an attribute's delta: a server that repeats an answer repeats its
//                records and verdicts, which a screen must take once, never a change it made once).
// "plain": ["ReqHeartMessage", ...] at the top lists requests that the run's mode leaves alone
// (the login, the heartbeat, game-master lines): a rule's own "answers" still applies.
//
// Every action may carry "delayMs", counted from the action before it in the same rule (the
// first from the request's arrival); actions due together run in the order scheduled. Strings "${host}",
// "${gatewayPort}", "${gamePort}" and "${httpPort}" are the server's own; "${request.FIELD}" in
// a response is that field of the request being answered. The first rule in file order whose
// server, request, match and times fit answers; a request no rule fits is logged and ignored,
// and counted as a problem unless the scenario lists it as expecting no answer.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/MessageJson.h"

namespace devserver {

using Json = nlohmann::json;

enum class ServerKind { Gateway, Game };
const char* serverName(ServerKind kind);
std::optional<ServerKind> serverFromName(const std::string& name);

enum class AnswerMode { Plain, Refuse, Late, Early, Reordered, Doubled };
const char* answerModeName(AnswerMode mode);
std::optional<AnswerMode> answerModeFromName(const std::string& name);

struct Action {
  enum class Kind { Send, Drop, Refuse, Accept };
  Kind kind = Kind::Send;
  std::chrono::milliseconds delay{0};
  std::string message;  // Send: class name
  Json fields = Json::object();
  bool once = false;  // Send: never doubled
  bool abortive = false;  // Drop: reset instead of an orderly close
  std::optional<ServerKind> target;  // Refuse, Accept: default the server the request came to
  std::chrono::milliseconds duration{0};  // Refuse: 0 until an accept
};

struct Rule {
  std::optional<ServerKind> server;
  int32_t id = 0;
  std::string request;  // class name, empty when the id has no class
  Json match = Json::object();
  int times = -1;  // -1: no limit
  std::vector<Action> actions;
  std::optional<AnswerMode> answers;  // the rule's own mode
  std::vector<int32_t> early;         // requests this rule answers ahead under "early"
  int answered = 0;
  int answeredAhead = 0;  // early answers not yet matched by their request
};

class Scenario {
 public:
  using Variables = std::map<std::string, Json>;

  // False with the reason in `error` when the JSON is not a scenario, names an unknown class or
  // field, or an action the server cannot do.
  bool load(const Json& json, const Variables& variables, std::string& error);
  bool loadFile(const std::string& path, const Variables& variables, std::string& error);

  // The rule that answers this request, counted as answered; null when none fits.
  const Rule* answer(ServerKind server, int32_t id, const Json& fields);
  // The rule that answers the request `id` ahead of its arrival (its match is not looked at),
  // counted as answered ahead; null when none fits.
  const Rule* answerAhead(ServerKind server, int32_t id);
  // True (and counted down) when `rule` answered its request ahead and this arrival takes that.
  bool takeAnsweredAhead(const Rule& rule);

  // The mode `rule` answers in when the run's mode is `run` (default the scenario's own).
  AnswerMode modeOf(const Rule& rule, std::optional<AnswerMode> run = std::nullopt) const;
  // The run's mode: `run`, or the scenario's own.
  AnswerMode runMode(std::optional<AnswerMode> run = std::nullopt) const { return run.value_or(m_answers); }
  // What `rule` does in `mode`: its actions, made difficult as the mode says.
  std::vector<Action> actionsIn(const Rule& rule, AnswerMode mode) const;

  const std::string& description() const { return m_description; }
  const std::vector<ServerKind>& refusedAtStart() const { return m_refused; }
  // True when the request with `id` is listed as one that waits for no answer.
  bool expectsNoAnswer(int32_t id) const;
  const std::vector<Rule>& rules() const { return m_rules; }

 private:
  std::string m_description;
  std::vector<ServerKind> m_refused;
  std::vector<int32_t> m_noAnswer;
  std::vector<int32_t> m_plain;
  AnswerMode m_answers = AnswerMode::Plain;
  int32_t m_refuseCode = 1007;
  std::chrono::milliseconds m_late{1500};
  std::vector<Rule> m_rules;
};

// The scenario file's JSON with its parts spliced in: "parts": ["tour/guild.json", ...] (paths from
// the file's folder) appends each part's "rules", "expectsNoAnswer" and "refuse" after the file's
// own, so a long scenario can be kept one file per area. Rules still match first to last.
bool readScenarioJson(const std::string& path, Json& json, std::string& error);

// "${name}" in every string of `json` replaced by `variables[name]`: a string that is exactly one
// reference takes the value with its type (so a port stays a number), otherwise the value's text
// is spliced in. Unknown names stay as written.
void substitute(Json& json, const Scenario::Variables& variables);

// True when `value` holds everything `pattern` does (objects by key, recursively; anything else
// by equality).
bool matches(const Json& pattern, const Json& value);

}  // namespace devserver
