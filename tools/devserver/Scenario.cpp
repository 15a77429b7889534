/*
 * Turns scenario JSON into rules, then picks the rule that answers a request and lists the actions
 * it performs. Loading runs from the file and its parts, through variable substitution on a copy,
 * to the parse helpers, which return false with a reason in a shared `error` string that outer
 * levels prefix with the place. At run time answer() chooses and counts a rule, modeOf() settles
 * its mode, and actionsIn() reshapes a copy of its actions. The counters sit in the rules
 * themselves, so answer(), answerAhead() and takeAnsweredAhead() change the scenario.
 */
#include "Scenario.h"

#include <fstream>

#include "platform/base/Log.h"
#include "platform/data/JsonParts.h"
#include "protocol/MessageRegistry.h"

namespace devserver {

using protocol_json::MessageClass;
using protocol_json::MessageRegistry;

const char* serverName(ServerKind kind) { return kind == ServerKind::Gateway ? "gateway" : "game"; }

std::optional<ServerKind> serverFromName(const std::string& name) {
  if (name == "gateway") return ServerKind::Gateway;
  if (name == "game") return ServerKind::Game;
  return std::nullopt;
}

namespace {

// Indexed by the numeric value of AnswerMode in both directions, so the order must be that of the
// enum; a new mode needs an entry here and a higher bound in answerModeFromName().
const char* const kModeNames[] = {"plain", "refuse", "late", "early", "reordered", "doubled"};

}  // namespace

const char* answerModeName(AnswerMode mode) { return kModeNames[static_cast<int>(mode)]; }

std::optional<AnswerMode> answerModeFromName(const std::string& name) {
  for (int i = 0; i < 6; ++i) {
    if (name == kModeNames[i]) return static_cast<AnswerMode>(i);
  }
  return std::nullopt;
}

namespace {

// `mode` must come in empty: a value that is not a string leaves it as it was, and success is
// judged only by whether it then holds something.
bool parseMode(const Json& json, std::optional<AnswerMode>& mode, std::string& error) {
  if (json.is_string()) mode = answerModeFromName(json.get<std::string>());
  if (!mode) error = "\"answers\" is plain, refuse, late, early, reordered or doubled, not " + json.dump();
  return mode.has_value();
}

// Request class names, as ids; false when one names no request class.
bool parseRequestList(const Json& json, const char* key, std::vector<int32_t>& ids, std::string& error) {
  if (!json.is_array()) {
    error = std::string("\"") + key + "\" is a list of request class names";
    return false;
  }
  for (const Json& name : json) {
    const MessageClass* entry =
        name.is_string() ? MessageRegistry::instance().byName(name.get<std::string>()) : nullptr;
    // byName() finds response classes as well, so the direction is checked here. Ids appended
    // before a bad name stay in the list.
    if (entry == nullptr || entry->response) {
      error = std::string("\"") + key + "\": " + name.dump() + " is not a request class";
      return false;
    }
    ids.push_back(entry->id);
  }
  return true;
}

// A string goes in without the quotes dump() would add; a number such as 5162 becomes its digits.
std::string valueText(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

void substituteString(Json& json, const Scenario::Variables& variables) {
  const std::string text = json.get<std::string>();
  // The whole string is one reference: "${gatewayPort}" has 14 characters, so the name is the 11
  // from index 2. A second "${" rules this out, or "${host}:${httpPort}" would be read as one long
  // name. The value replaces the node together with its JSON type.
  if (text.size() > 3 && text.compare(0, 2, "${") == 0 && text.back() == '}' &&
      text.find("${", 2) == std::string::npos) {
    auto found = variables.find(text.substr(2, text.size() - 3));
    if (found != variables.end()) json = found->second;
    return;
  }
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t open = text.find("${", from);
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    auto found = variables.find(text.substr(open + 2, close - open - 2));
    out += text.substr(from, open - from);
    out += found != variables.end() ? valueText(found->second) : text.substr(open, close - open + 1);
    from = close + 1;
  }
  out += text.substr(from);
  json = out;
}

// The fields a class has, by name, for catching misspelt names in a scenario.
bool checkFieldNames(const MessageClass& entry, const Json& fields, std::string& error) {
  // A newly created message written to JSON supplies the known names. Only top-level keys are
  // compared, not the types of the values or names inside nested objects.
  std::unique_ptr<Message> probe = entry.create();
  Json known;
  entry.toJson(*probe, known);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (!known.contains(it.key())) {
      error = std::string(entry.name) + " has no field \"" + it.key() + "\"";
      return false;
    }
  }
  return true;
}

// A missing, non-numeric or negative value gives 0, and a fraction is cut off: 1500.9 becomes
// 1500.
std::chrono::milliseconds millis(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::chrono::milliseconds(0);
  const double value = found->get<double>();
  return std::chrono::milliseconds(value > 0 ? static_cast<int64_t>(value) : 0);
}

// `true` succeeds with `target` left empty, meaning the server the request came to. A caller that
// has no request, as load() has none, must reject the empty target itself.
bool parseTarget(const Json& value, std::optional<ServerKind>& target, std::string& error) {
  if (value.is_boolean() && value.get<bool>()) return true;  // the server the request came to
  if (value.is_string()) {
    target = serverFromName(value.get<std::string>());
    if (target) return true;
  }
  error = "a server is \"gateway\" or \"game\", not " + value.dump();
  return false;
}

// The keys are tried in the order message, drop, refuse, accept, and the first one present decides
// the kind: an object with both "message" and "drop" is a send.
bool parseAction(const Json& json, Action& action, std::string& error) {
  if (!json.is_object()) {
    error = "an action is an object";
    return false;
  }
  action.delay = millis(json, "delayMs");
  if (json.contains("message")) {
    action.kind = Action::Kind::Send;
    if (!json["message"].is_string()) {
      error = "\"message\" is a class name";
      return false;
    }
    action.message = json["message"].get<std::string>();
    const MessageClass* entry = MessageRegistry::instance().byName(action.message);
    if (entry == nullptr) {
      error = "no message class " + action.message;
      return false;
    }
    if (!entry->response) {
      // Allowed (a test may want exactly that), but the client will drop the frame.
      platform::log("devserver: scenario sends %s, which the client does not read", entry->name);
    }
    if (json.contains("once")) {
      if (!json["once"].is_boolean()) {
        error = "\"once\" is true or false";
        return false;
      }
      action.once = json["once"].get<bool>();
    }
    // Without "fields" the default empty object stays, and it passes both checks that follow.
    if (json.contains("fields")) action.fields = json["fields"];
    if (!action.fields.is_object()) {
      error = "\"fields\" of " + action.message + " is not an object";
      return false;
    }
    return checkFieldNames(*entry, action.fields, error);
  }
  if (json.contains("drop")) {
    action.kind = Action::Kind::Drop;
    const Json& how = json["drop"];
    if (how == "reset") {
      action.abortive = true;
    } else if (!(how == "close" || how == true)) {
      error = "\"drop\" is \"close\" or \"reset\"";
      return false;
    }
    return true;
  }
  if (json.contains("refuse")) {
    action.kind = Action::Kind::Refuse;
    action.duration = millis(json, "forMs");
    return parseTarget(json["refuse"], action.target, error);
  }
  if (json.contains("accept")) {
    action.kind = Action::Kind::Accept;
    return parseTarget(json["accept"], action.target, error);
  }
  error = "an action has \"message\", \"drop\", \"refuse\" or \"accept\"";
  return false;
}

bool parseRule(const Json& json, Rule& rule, std::string& error) {
  if (!json.is_object()) {
    error = "a rule is an object";
    return false;
  }
  if (json.contains("server")) {
    const Json& server = json["server"];
    rule.server = server.is_string() ? serverFromName(server.get<std::string>()) : std::nullopt;
    if (!rule.server) {
      error = "\"server\" is \"gateway\" or \"game\"";
      return false;
    }
  }
  const Json request = json.value("request", Json());
  const MessageClass* entry = nullptr;
  if (request.is_string()) {
    entry = MessageRegistry::instance().byName(request.get<std::string>());
    if (entry == nullptr) {
      error = "no message class " + request.get<std::string>();
      return false;
    }
    rule.id = entry->id;
  } else if (request.is_number_integer()) {
    rule.id = request.get<int32_t>();
    // An id without a class is allowed: `entry` stays null, the rule's request name stays empty,
    // and the rule is still found by its id.
    entry = MessageRegistry::instance().requestById(rule.id);
  } else {
    error = "\"request\" is a class name or an id";
    return false;
  }
  if (entry != nullptr) rule.request = entry->name;
  if (json.contains("match")) {
    rule.match = json["match"];
    if (!rule.match.is_object()) {
      error = "\"match\" is an object of fields";
      return false;
    }
    // An empty match restricts nothing, so it is accepted even where there is no class to check
    // names against.
    if (entry == nullptr && !rule.match.empty()) {
      error = "request " + std::to_string(rule.id) + " has no class, so no fields to match";
      return false;
    }
    if (entry != nullptr && !checkFieldNames(*entry, rule.match, error)) return false;
  }
  if (json.contains("times")) {
    if (!json["times"].is_number_integer() || json["times"].get<int>() < 1) {
      error = "\"times\" is a positive count";
      return false;
    }
    rule.times = json["times"].get<int>();
  }
  // "respond" may be left out: a rule with no actions still takes its request and counts it as
  // answered.
  const Json respond = json.value("respond", Json::array());
  if (!respond.is_array()) {
    error = "\"respond\" is a list of actions";
    return false;
  }
  for (size_t i = 0; i < respond.size(); ++i) {
    Action action;
    if (!parseAction(respond[i], action, error)) {
      // Prefixes nest on the way out, giving "rule 2: action 0: no message class X", with both
      // indices counted from 0.
      error = "action " + std::to_string(i) + ": " + error;
      return false;
    }
    rule.actions.push_back(std::move(action));
  }
  if (json.contains("answers") && !parseMode(json["answers"], rule.answers, error)) return false;
  if (json.contains("early") && !parseRequestList(json["early"], "early", rule.early, error)) return false;
  return true;
}

}  // namespace

void substitute(Json& json, const Scenario::Variables& variables) {
  if (json.is_string()) {
    substituteString(json, variables);
  } else if (json.is_object() || json.is_array()) {
    // Iterating an object visits its values, so references in keys are not replaced.
    for (auto& element : json) substitute(element, variables);
  }
}

// An object pattern is a subset test: {"a":1} matches {"a":1,"b":2}, and {} matches any object.
// Arrays and scalars must be equal as a whole, and the number 5162 does not equal the string
// "5162".
bool matches(const Json& pattern, const Json& value) {
  if (!pattern.is_object()) return pattern == value;
  if (!value.is_object()) return false;
  for (auto it = pattern.begin(); it != pattern.end(); ++it) {
    auto found = value.find(it.key());
    if (found == value.end() || !matches(it.value(), *found)) return false;
  }
  return true;
}

bool Scenario::load(const Json& source, const Variables& variables, std::string& error) {
  *this = Scenario();
  if (!source.is_object()) {
    error = "a scenario is a JSON object";
    return false;
  }
  // `source` is const and substitution works in place, hence the copy. It runs before the parsing
  // so that a variable may supply any value, numbers included. A name not among `variables`, such
  // as "${request.FIELD}", passes through as written.
  Json json = source;
  substitute(json, variables);
  if (json.contains("description") && json["description"].is_string()) {
    m_description = json["description"].get<std::string>();
  }
  for (const Json& name : json.value("refuse", Json::array())) {
    std::optional<ServerKind> kind;
    // The empty target that `true` produces is refused here, since at load time there is no
    // request to take the server from.
    if (!parseTarget(name, kind, error) || !kind) {
      error = "\"refuse\": " + (error.empty() ? std::string("name a server") : error);
      return false;
    }
    m_refused.push_back(*kind);
  }
  if (!parseRequestList(json.value("expectsNoAnswer", Json::array()), "expectsNoAnswer", m_noAnswer, error) ||
      !parseRequestList(json.value("plain", Json::array()), "plain", m_plain, error)) {
    return false;
  }
  if (json.contains("answers")) {
    std::optional<AnswerMode> mode;
    if (!parseMode(json["answers"], mode, error)) return false;
    m_answers = *mode;
  }
  if (json.contains("refuseCode")) {
    if (!json["refuseCode"].is_number_integer()) {
      error = "\"refuseCode\" is a result code";
      return false;
    }
    m_refuseCode = json["refuseCode"].get<int32_t>();
  }
  if (json.contains("lateMs")) {
    // A negative value is an error here, whereas millis() alone would turn it into 0.
    if (!json["lateMs"].is_number() || json["lateMs"].get<double>() < 0) {
      error = "\"lateMs\" is a number of milliseconds";
      return false;
    }
    m_late = millis(json, "lateMs");
  }
  // A missing "rules" reads as null and fails the check; an empty list is accepted.
  const Json rules = json.value("rules", Json());
  if (!rules.is_array()) {
    error = "a scenario has a list of \"rules\"";
    return false;
  }
  for (size_t i = 0; i < rules.size(); ++i) {
    Rule rule;
    if (!parseRule(rules[i], rule, error)) {
      error = "rule " + std::to_string(i) + ": " + error;
      return false;
    }
    m_rules.push_back(std::move(rule));
  }
  return true;
}

bool readScenarioJson(const std::string& path, Json& json, std::string& error) {
  return platform::readJsonWithParts(path, {"rules", "expectsNoAnswer", "refuse", "plain"}, json, error);
}

// Errors from load() know only the place inside the JSON, so the path is put in front here; read
// errors are passed on unchanged.
bool Scenario::loadFile(const std::string& path, const Variables& variables, std::string& error) {
  Json json;
  if (!readScenarioJson(path, json, error)) return false;
  if (!load(json, variables, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool Scenario::expectsNoAnswer(int32_t id) const {
  for (int32_t listed : m_noAnswer) {
    if (listed == id) return true;
  }
  return false;
}

// The returned pointer refers into m_rules and lasts only until the next load. The call has a side
// effect, since a rule that fits is counted at once, so call it once per arriving request.
const Rule* Scenario::answer(ServerKind server, int32_t id, const Json& fields) {
  for (Rule& rule : m_rules) {
    if (rule.id != id || (rule.server && *rule.server != server)) continue;
    // A used-up rule is passed over, not final: with a "times": 1 rule ahead of an unlimited one
    // for the same request, the first arrival gets the former and later ones the latter.
    if (rule.times >= 0 && rule.answered >= rule.times) continue;
    if (!matches(rule.match, fields)) continue;
    ++rule.answered;
    return &rule;
  }
  return nullptr;
}

// There are no request fields yet to compare, so server, id and the remaining count decide alone.
// Both counters go up: one for the limit, one for the arrival still to come.
const Rule* Scenario::answerAhead(ServerKind server, int32_t id) {
  for (Rule& rule : m_rules) {
    if (rule.id != id || (rule.server && *rule.server != server)) continue;
    if (rule.times >= 0 && rule.answered >= rule.times) continue;
    ++rule.answered;
    ++rule.answeredAhead;
    return &rule;
  }
  return nullptr;
}

bool Scenario::takeAnsweredAhead(const Rule& rule) {
  for (Rule& mine : m_rules) {
    // Rules are told apart by address, so `rule` must be the one answer() returned and not a copy
    // of it. For an unlimited rule, `answered` goes to 1 with the early answer, to 2 on arrival,
    // and back to 1 here.
    if (&mine != &rule || mine.answeredAhead == 0) continue;
    --mine.answeredAhead;
    // The arrival was counted by answer(); the early answer already was.
    --mine.answered;
    return true;
  }
  return false;
}

// The rule's own mode wins, then the "plain" list, then the run's mode. With a run of Late, a rule
// marked "refuse" refuses, a listed request is answered plainly, and the others are late.
AnswerMode Scenario::modeOf(const Rule& rule, std::optional<AnswerMode> run) const {
  if (rule.answers) return *rule.answers;
  for (int32_t id : m_plain) {
    if (id == rule.id) return AnswerMode::Plain;
  }
  return runMode(run);
}

std::vector<Action> Scenario::actionsIn(const Rule& rule, AnswerMode mode) const {
  std::vector<Action> actions = rule.actions;
  switch (mode) {
    case AnswerMode::Plain:
    // Early changes nothing in the rule's own actions; the ahead-of-time part goes through
    // answerAhead() and takeAnsweredAhead().
    case AnswerMode::Early:
      break;
    case AnswerMode::Refuse: {
      Action refusal;
      refusal.message = "ResMsgCodeMessage";
      refusal.fields = {{"code", m_refuseCode}};
      std::vector<Action> kept;
      bool placed = false;
      // Sends of 100 ms and 20 ms with a drop of 50 ms between them become the refusal at 100 ms
      // and the drop 50 ms after it. The second send vanishes along with its delay.
      for (const Action& action : actions) {
        if (action.kind != Action::Kind::Send) {
          kept.push_back(action);
        } else if (!placed) {
          refusal.delay = action.delay;
          kept.push_back(refusal);
          placed = true;
        }
      }
      // A rule that sends nothing still refuses, with no delay and ahead of its other actions, so
      // a drop cannot come before the code.
      if (!placed) kept.insert(kept.begin(), refusal);
      actions = std::move(kept);
      break;
    }
    case AnswerMode::Late:
      // Delays count from the previous action, so lengthening the first one shifts the whole
      // answer while the gaps stay the same.
      if (!actions.empty()) actions.front().delay += m_late;
      break;
    case AnswerMode::Reordered: {
      std::vector<size_t> sends;
      for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].kind == Action::Kind::Send) sends.push_back(i);
      }
      // Swaps from both ends towards the middle over the positions of the sends only. With sends
      // at 0, 2 and 3, the contents of 0 and 3 change places and 2 stays. The delays are not
      // swapped, so the timing stays with the position, and drops, refusals and accepts do not
      // move.
      for (size_t i = 0, j = sends.size(); i + 1 < j; ++i, --j) {
        std::swap(actions[sends[i]].message, actions[sends[j - 1]].message);
        std::swap(actions[sends[i]].fields, actions[sends[j - 1]].fields);
        std::swap(actions[sends[i]].once, actions[sends[j - 1]].once);
      }
      break;
    }
    case AnswerMode::Doubled: {
      std::vector<Action> twice;
      for (const Action& action : actions) {
        twice.push_back(action);
        if (action.kind != Action::Kind::Send || action.once) continue;
        twice.push_back(action);
        // The repeat follows with no delay of its own, so the actions after it keep their scripted
        // times.
        twice.back().delay = std::chrono::milliseconds(0);
      }
      actions = std::move(twice);
      break;
    }
  }
  return actions;
}

}  // namespace devserver
