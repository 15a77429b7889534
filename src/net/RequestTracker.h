#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class Message;

// What ends the wait for one request, as the sending screen knows it: its own answers (a message
// id, optionally narrowed to its tag, code or record id) and its own refusals. A result code that
// is not among the request's own answers refuses it, unless `codesRefuse(false)`: the server
// answers a refused request with a result code that does not name the request, so the oldest
// request still waiting takes it.
class AwaitedAnswer {
 public:
  using Matcher = std::function<bool(const Message&)>;

  // The message `msgId`, and only one that `own` accepts when given.
  AwaitedAnswer& answer(int32_t msgId, Matcher own = {});
  // The general success answer with this operation tag.
  AwaitedAnswer& success(int32_t tag);
  // A result code that means the request went through.
  AwaitedAnswer& code(int32_t code);
  // The general failure answer with this operation tag.
  AwaitedAnswer& failure(int32_t tag);
  // Whether any other result code refuses the request (default yes).
  AwaitedAnswer& codesRefuse(bool refuse);
  // Only the codes named so refuse it (where the screen knows its refusals).
  AwaitedAnswer& refusedBy(int32_t code);
  // A result code that neither answers nor refuses it (one the screen knows comes for another
  // reason while it waits).
  AwaitedAnswer& notRefusedBy(int32_t code);
  // Seconds after which the wait ends as timed out; 0 for none. Default: the spinner's 15 s.
  AwaitedAnswer& timeout(float seconds);

  bool isAnswer(const Message& message) const;
  // Whether it is one by a narrowing check (its tag, code or record id), which outranks an answer
  // taken by its id alone.
  bool isNarrowAnswer(const Message& message) const;
  bool isRefusal(const Message& message) const;
  float timeoutSeconds() const { return m_Timeout; }

 private:
  struct Expected {
    int32_t msgId;
    Matcher own;
  };
  std::vector<Expected> m_Answers;
  std::vector<int32_t> m_FailureTags;
  std::vector<int32_t> m_RefusingCodes;
  std::vector<int32_t> m_NotRefusingCodes;
  bool m_CodesRefuse = true;
  float m_Timeout = 15.0f;
};

// The requests that wait for an answer, oldest first. Every received message passes here after
// the stores took it and before the scene does: the oldest request whose own answer it is ends as
// answered (one that names it by tag, code or record id before one that takes it by id alone);
// otherwise the oldest that it refuses ends as refused. Each request ends once: by its
// answer, its refusal, its time-out or `drop`. Main thread.
class RequestTracker {
 public:
  enum class Outcome { Answered, Refused, TimedOut };
  using Id = uint64_t;
  // The answering message for Answered and Refused (valid during the call only); null otherwise.
  using Done = std::function<void(Outcome, Message*)>;

  // Starts waiting; `done` runs once when the wait ends (it may start another wait).
  static Id add(AwaitedAnswer awaited, Done done);
  // Stops waiting without running `done`.
  static void drop(Id id);
  // Ends the wait now as timed out (its spinner gave up first).
  static void expire(Id id);
  static bool isWaiting(Id id);
  static size_t waitingCount();
  // Passes one received message; true when it ended a wait.
  static bool deliver(Message* message);
  // Ends every wait now as timed out, oldest first, as its time-out would later (a relogin or a
  // lost link: no answer comes on the next connection). Waits started meanwhile stay.
  static void expireAll();
  // Forgets every wait without running anything (between tests).
  static void reset();
};
