#pragma once

#include <memory>

#include "net/RequestTracker.h"

class Message;
class PopUI;

// The one way a screen sends a request that waits for an answer. `send` hands the request to the
// link (SocketThread::sendOrDestroy); when the link refuses it, or this object still waits for an
// earlier one, nothing is shown, nothing changes and it returns false. Accepted, it shows the wait
// spinner (unless made without or `setSpinner(false)`) and is pending until the request's own answer, its refusal
// (see AwaitedAnswer) or its time-out; then the spinner goes, the pending state ends and `done`
// runs with the outcome. A popup owner that has started to close no longer hears it: the spinner
// and the pending state still end, `done` does not run.
//
// `lasting` is for what must outlive the screen: a purchase's report, the payment guard, a switch
// to a battle (wrapped by SceneBase::lastingOnScene). It runs on the outcome even after the
// screen closed or this object was destroyed, so it captures nothing of the screen; the spinner
// then stays up until that outcome. Main thread.
class PendingRequest {
 public:
  using Outcome = RequestTracker::Outcome;
  using Done = RequestTracker::Done;

  // `spinner` false for a screen that shows its wait otherwise (a greyed button).
  explicit PendingRequest(const PopUI* owner = nullptr, bool spinner = true);
  ~PendingRequest();
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;

  bool send(std::unique_ptr<Message> request, AwaitedAnswer awaited, Done done = {}, Done lasting = {});
  bool isPending() const;
  // Stops waiting: the spinner goes; neither `done` nor `lasting` runs.
  void cancel();
  void setSpinner(bool shows) { m_Spinner = shows; }
  // Puts the spinner up now for the request still waiting (a scene that shows it once its
  // cross-fade is over); nothing when none waits or it holds the spinner already.
  void showSpinner();

  // For a request that no screen waits on: the send-or-destroy, logged when the link refused it.
  static bool sendWithoutWait(std::unique_ptr<Message> request);

  // Forgets every wait without running anything (between tests).
  static void forgetAll();
  // Ends every wait as its time-out would, at once, and with them the spinner they held: a
  // relogin or a lost link, after which no answer to them comes.
  static void endAll();

  // Whether any request holds the spinner now.
  static bool spinnerHeld();
  // Run by the spinner when it gives up: every wait it showed ends as timed out.
  static void onSpinnerTimeout();
  // Run by the spinner when it leaves the screen (closed, or gone with its scene): the waits
  // still pending no longer hold it, so the next request's answer closes the next one.
  static void onSpinnerGone();

 private:
  struct State;

  const PopUI* m_Owner;
  bool m_Spinner = true;
  std::shared_ptr<State> m_State;
};
