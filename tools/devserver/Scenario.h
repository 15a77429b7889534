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

struct Action {
  enum class Kind { Send, Drop, Refuse, Accept };
  Kind kind = Kind::Send;
  std::chrono::milliseconds delay{0};
  std::string message;  // Send: class name
  Json fields = Json::object();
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
  int answered = 0;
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

  const std::string& description() const { return m_description; }
  const std::vector<ServerKind>& refusedAtStart() const { return m_refused; }
  // True when the request with `id` is listed as one that waits for no answer.
  bool expectsNoAnswer(int32_t id) const;
  const std::vector<Rule>& rules() const { return m_rules; }

 private:
  std::string m_description;
  std::vector<ServerKind> m_refused;
  std::vector<int32_t> m_noAnswer;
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
