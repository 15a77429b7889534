/*
 * Matches received messages to waiting requests held in one process-wide list. An AwaitedAnswer is
 * built by chained calls; `add` appends it with its callback and arms a one-shot timer. `deliver`
 * then searches the list in up to three passes: narrow answer, plain answer, refusal. A match or a
 * time-out ends in `finish`, while `drop` and `reset` discard waits without the callback. The list
 * has no lock, so all calls must stay on one thread.
 */
#include "net/RequestTracker.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "protocol/ChatMessages.h"
#include "protocol/Message.h"

namespace {

// The level-up code comes on its own and refuses nothing.
constexpr int32_t kLevelUpCode = 3001;

struct Waiting {
  RequestTracker::Id id;
  AwaitedAnswer awaited;
  RequestTracker::Done done;
};

// Insertion order is what lets a front-to-back search find the oldest wait. Adding or erasing
// invalidates iterators, so hold none across a callback.
std::vector<Waiting>& waits() {
  static std::vector<Waiting> list;
  return list;
}

RequestTracker::Id g_nextId = 1;
// The scheduler's target for the time-outs.
char g_timerTarget = 0;

// The timers share one target, so the key tells them apart: id 7 gives "RequestTracker#7".
std::string timerKey(RequestTracker::Id id) { return "RequestTracker#" + std::to_string(id); }

platform::Scheduler* scheduler() {
  platform::Director* director = platform::Director::getInstance();
  return director != nullptr ? director->getScheduler() : nullptr;
}

void stopTimer(RequestTracker::Id id) {
  if (platform::Scheduler* timers = scheduler()) timers->unschedule(timerKey(id), &g_timerTarget);
}

// Takes the wait out of the list first, so that `done` may start another.
void finish(std::vector<Waiting>::iterator it, RequestTracker::Outcome outcome, Message* message) {
  // The local keeps `done` alive while it runs, since erasing destroys the list's element.
  Waiting ended = std::move(*it);
  waits().erase(it);
  stopTimer(ended.id);
  if (ended.done) ended.done(outcome, message);
}

std::vector<Waiting>::iterator find(RequestTracker::Id id) {
  return std::find_if(waits().begin(), waits().end(), [id](const Waiting& w) { return w.id == id; });
}

}  // namespace

AwaitedAnswer& AwaitedAnswer::answer(int32_t msgId, Matcher own) {
  m_Answers.push_back({msgId, std::move(own)});
  return *this;
}

AwaitedAnswer& AwaitedAnswer::success(int32_t tag) {
  return answer(ResSucceedMessage::_ID,
                [tag](const Message& m) { return static_cast<const ResSucceedMessage&>(m).tag == tag; });
}

AwaitedAnswer& AwaitedAnswer::code(int32_t code) {
  return answer(ResMsgCodeMessage::_ID,
                [code](const Message& m) { return static_cast<const ResMsgCodeMessage&>(m).code == code; });
}

AwaitedAnswer& AwaitedAnswer::failure(int32_t tag) {
  m_FailureTags.push_back(tag);
  return *this;
}

AwaitedAnswer& AwaitedAnswer::codesRefuse(bool refuse) {
  m_CodesRefuse = refuse;
  return *this;
}

AwaitedAnswer& AwaitedAnswer::refusedBy(int32_t code) {
  m_RefusingCodes.push_back(code);
  // A later `codesRefuse(true)` turns the general rule back on, so the order of the chained calls
  // matters.
  m_CodesRefuse = false;
  return *this;
}

AwaitedAnswer& AwaitedAnswer::notRefusedBy(int32_t code) {
  m_NotRefusingCodes.push_back(code);
  return *this;
}

AwaitedAnswer& AwaitedAnswer::timeout(float seconds) {
  m_Timeout = seconds;
  return *this;
}

bool AwaitedAnswer::isAnswer(const Message& message) const {
  return std::any_of(m_Answers.begin(), m_Answers.end(), [&message](const Expected& e) {
    // The id is compared first because the matchers of `success` and `code` cast to that id's
    // message type unchecked.
    return e.msgId == message.getId() && (!e.own || e.own(message));
  });
}

bool AwaitedAnswer::isNarrowAnswer(const Message& message) const {
  return std::any_of(m_Answers.begin(), m_Answers.end(), [&message](const Expected& e) {
    return e.msgId == message.getId() && e.own && e.own(message);
  });
}

bool AwaitedAnswer::isRefusal(const Message& message) const {
  // An answer outranks the refusal rules: after `code(5)` alone, code 5 answers and code 6
  // refuses.
  if (isAnswer(message)) return false;
  if (message.getId() == ResFailureMessage::_ID) {
    const int32_t tag = static_cast<const ResFailureMessage&>(message).tag;
    return std::find(m_FailureTags.begin(), m_FailureTags.end(), tag) != m_FailureTags.end();
  }
  if (message.getId() == ResMsgCodeMessage::_ID) {
    const int32_t code = static_cast<const ResMsgCodeMessage&>(message).code;
    // Checked before the exemptions, so a code named in both lists refuses.
    if (std::find(m_RefusingCodes.begin(), m_RefusingCodes.end(), code) != m_RefusingCodes.end()) return true;
    if (std::find(m_NotRefusingCodes.begin(), m_NotRefusingCodes.end(), code) != m_NotRefusingCodes.end()) return false;
    return m_CodesRefuse && code != kLevelUpCode;
  }
  return false;
}

RequestTracker::Id RequestTracker::add(AwaitedAnswer awaited, Done done) {
  const Id id = g_nextId++;
  const float seconds = awaited.timeoutSeconds();
  waits().push_back({id, std::move(awaited), std::move(done)});
  platform::Scheduler* timers = scheduler();
  if (seconds > 0.0f && timers != nullptr) {
    // Capturing the id rather than an iterator lets a late timer find nothing and do nothing.
    // Without a positive time-out or a scheduler, the wait stays until something else ends it.
    timers->scheduleOnce(
        [id](float) { expire(id); },
        &g_timerTarget, seconds, false, timerKey(id));
  }
  return id;
}

void RequestTracker::drop(Id id) {
  auto it = find(id);
  if (it == waits().end()) return;
  waits().erase(it);
  stopTimer(id);
}

void RequestTracker::expire(Id id) {
  auto it = find(id);
  if (it != waits().end()) finish(it, Outcome::TimedOut, nullptr);
}

bool RequestTracker::isWaiting(Id id) { return find(id) != waits().end(); }

size_t RequestTracker::waitingCount() { return waits().size(); }

bool RequestTracker::deliver(Message* message) {
  if (message == nullptr) return false;
  auto& list = waits();
  // If wait 1 takes an id alone and wait 2 takes the same id with an accepting matcher, wait 2
  // ends, though the next pass would pick wait 1.
  auto it = std::find_if(list.begin(), list.end(), [message](const Waiting& w) { return w.awaited.isNarrowAnswer(*message); });
  if (it == list.end()) {
    it = std::find_if(list.begin(), list.end(), [message](const Waiting& w) { return w.awaited.isAnswer(*message); });
  }
  if (it != list.end()) {
    finish(it, Outcome::Answered, message);
    return true;
  }
  // One message ends at most one wait, so two requests refused by unnamed codes need two messages.
  it = std::find_if(list.begin(), list.end(), [message](const Waiting& w) { return w.awaited.isRefusal(*message); });
  if (it != list.end()) {
    finish(it, Outcome::Refused, message);
    return true;
  }
  return false;
}

void RequestTracker::expireAll() {
  // The ids are copied because callbacks may change the list; a wait dropped by an earlier
  // callback is skipped in `expire`.
  std::vector<Id> ids;
  for (const Waiting& w : waits()) ids.push_back(w.id);
  for (Id id : ids) expire(id);
}

void RequestTracker::reset() {
  // Timers go first, while the ids that form their keys still exist. The id counter runs on, so an
  // old id cannot match a new wait.
  for (const Waiting& w : waits()) stopTimer(w.id);
  waits().clear();
}
