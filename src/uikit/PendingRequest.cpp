#include "uikit/PendingRequest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "net/SocketThread.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"
#include "uikit/PopUI.h"
#include "uikit/WaitProgress.h"

namespace {

// The waits that show the spinner; it goes when the last of them ends.
std::vector<RequestTracker::Id>& spinnerHolders() {
  static std::vector<RequestTracker::Id> ids;
  return ids;
}

void holdSpinner(RequestTracker::Id id) {
  // Shown again even when held already: a bare close elsewhere may have taken it down (and
  // with it the holds, see onSpinnerGone).
  WaitProgress::Show();
  spinnerHolders().push_back(id);
}

void releaseSpinner(RequestTracker::Id id) {
  auto& ids = spinnerHolders();
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return;
  ids.erase(it);
  if (ids.empty()) WaitProgress::Close();
}

}  // namespace

// Shared by the object and its wait, so that the wait can outlive the object.
struct PendingRequest::State {
  PendingRequest* owner = nullptr;  // null once the object is gone
  RequestTracker::Id id = 0;
  bool spinner = false;
  Done done;
  Done lasting;
};

PendingRequest::PendingRequest(const PopUI* owner, bool spinner) : m_Owner(owner), m_Spinner(spinner) {}

PendingRequest::~PendingRequest() {
  if (!isPending()) return;
  if (m_State->lasting) {
    m_State->owner = nullptr;
    m_State->done = nullptr;
    return;
  }
  cancel();
}

bool PendingRequest::send(std::unique_ptr<Message> request, AwaitedAnswer awaited, Done done, Done lasting) {
  const int32_t msgId = request != nullptr ? request->getId() : 0;
  if (request == nullptr) return false;
  if (isPending()) {
    platform::log("request %d not sent: the previous one still waits", msgId);
    return false;
  }
  if (!sendWithoutWait(std::move(request))) return false;
  auto state = std::make_shared<State>();
  state->owner = this;
  state->done = std::move(done);
  state->lasting = std::move(lasting);
  state->spinner = m_Spinner;
  state->id = RequestTracker::add(std::move(awaited), [state](Outcome outcome, Message* message) {
    if (state->spinner) releaseSpinner(state->id);
    // Moved out first: either may start the next wait on the same object.
    Done done = std::move(state->done);
    Done lasting = std::move(state->lasting);
    PendingRequest* owner = state->owner;
    if (owner != nullptr && owner->m_State == state) owner->m_State.reset();
    const bool heard = owner != nullptr && (owner->m_Owner == nullptr || !owner->m_Owner->isClosing());
    if (heard && done) done(outcome, message);
    if (lasting) lasting(outcome, message);
  });
  if (state->spinner) holdSpinner(state->id);
  m_State = std::move(state);
  return true;
}

void PendingRequest::showSpinner() {
  if (!isPending() || m_State->spinner) return;
  m_State->spinner = true;
  holdSpinner(m_State->id);
}

bool PendingRequest::isPending() const { return m_State != nullptr && RequestTracker::isWaiting(m_State->id); }

void PendingRequest::cancel() {
  if (m_State == nullptr) return;
  const RequestTracker::Id id = m_State->id;
  m_State.reset();
  RequestTracker::drop(id);
  releaseSpinner(id);
}

bool PendingRequest::sendWithoutWait(std::unique_ptr<Message> request) {
  const int32_t msgId = request != nullptr ? request->getId() : 0;
  if (request == nullptr) return false;
  if (SocketThread::getInstance()->sendOrDestroy(std::move(request), false) != 0) {
    platform::log("request %d not sent: the link is down", msgId);
    return false;
  }
  return true;
}

void PendingRequest::onSpinnerGone() { spinnerHolders().clear(); }

void PendingRequest::forgetAll() {
  RequestTracker::reset();
  spinnerHolders().clear();
}

void PendingRequest::endAll() {
  const bool held = spinnerHeld();
  RequestTracker::expireAll();
  // Each ended wait let go of the spinner; one started by an outcome keeps it.
  if (held && !spinnerHeld()) WaitProgress::Close();
}

bool PendingRequest::spinnerHeld() { return !spinnerHolders().empty(); }

void PendingRequest::onSpinnerTimeout() {
  const std::vector<RequestTracker::Id> ids = spinnerHolders();
  for (RequestTracker::Id id : ids) RequestTracker::expire(id);
}
