/*
 * Keeps the mailbox in step with the server's mail messages and derives a reward count and a
 * red-dot flag from it. ProcessMsgData sends a full list to updateMails and applies single changes
 * through addMail, updateMail or remove. The mails live in the instance, while the count and the
 * flag are statics that outlive it. Code that adds, drops or replaces entries of m_mails must
 * invalidate m_byId afterwards, or lookups by id would work from an outdated index.
 */
#include "social/model/MailManager.h"

#include "core/StoreRecords.h"
#include "platform/base/Log.h"
#include "protocol/Message.h"

StoreInstance<MailManager> MailManager::instance;
int32_t MailManager::UnGetRewardCount = 0;
bool MailManager::HintNew = false;

namespace {

bool hasAttachments(const MailBean& mail) { return !mail.goods.empty(); }

}  // namespace

void MailManager::init() {
  instance.create([] { return new MailManager(); });
}

MailManager* MailManager::getInstance() { return instance.get(); }

// The count and the flag lie outside the instance, so destroying it would leave them standing;
// Release relies on this method to clear them.
void MailManager::Reset() {
  MailManager* self = getInstance();
  if (self == nullptr) return;
  self->m_mails.clear();
  self->m_byId.invalidate();
  UnGetRewardCount = 0;
  HintNew = false;
}

void MailManager::Release() {
  // Reset acts on the published instance, so it runs before the pointer is taken.
  instance.destroyAfter([] { Reset(); });
}

void MailManager::ProcessMsgData(Message* message) {
  MailManager* self = getInstance();
  if (self == nullptr || message == nullptr) return;
  switch (message->getId()) {
    case ResReceiveMailsMessage::_ID: {
      auto* received = static_cast<ResReceiveMailsMessage*>(message);
      for (const auto& mail : received->mails) {
        if (!mail) continue;
        if (received->op == 1) {
          addMail(mail->clone());
        } else if (received->op == 2) {
          updateMail(mail.get());
        } else {
          // An op other than 1 and 2 removes by id; an id that is not held leaves the list as it
          // was.
          const int64_t mailId = mail->mailId;
          remove([mailId](const MailBean* held) { return held->mailId == mailId; }, true);
        }
      }
      break;
    }
    case ResMailsMessage::_ID:
      updateMails(static_cast<ResMailsMessage*>(message)->mails);
      break;
    default:
      break;
  }
}

// Recomputes both statics from the list: mails with 2, 0 and 1 goods give a count of 2 and raise
// the flag. This overrides the flag addMail raised, so for a mail without goods it may drop at the
// next recount.
void MailManager::recount() {
  MailManager* self = getInstance();
  if (self == nullptr) return;
  int32_t count = 0;
  for (const auto& mail : self->m_mails)
    if (hasAttachments(*mail)) ++count;
  UnGetRewardCount = count;
  HintNew = UnGetRewardCount > 0;
}

void MailManager::updateMails(const std::vector<std::unique_ptr<MailBean>>& mails) {
  MailManager* self = getInstance();
  if (self == nullptr) return;
  replaceWithClones(self->m_mails, mails);
  self->m_byId.invalidate();
  recount();
}

void MailManager::addMail(std::unique_ptr<MailBean> mail) {
  MailManager* self = getInstance();
  if (self == nullptr || !mail) return;
  // Adjusts the count for this one mail instead of walking the list, which relies on the count
  // being current.
  if (hasAttachments(*mail)) ++UnGetRewardCount;
  HintNew = true;
  self->m_mails.push_back(std::move(mail));
  self->m_byId.invalidate();
}

void MailManager::updateMail(const MailBean* mail) {
  MailManager* self = getInstance();
  if (self == nullptr || mail == nullptr) return;
  MailBean* held = getMail(mail->mailId);
  if (held == nullptr) {
    platform::log("can not update mail,mail:%lld not find", static_cast<long long>(mail->mailId));
  } else {
    // Edits the held mail in place: its id, its position and pointers to it stay valid, so m_byId
    // needs no invalidation.
    held->content = mail->content;
    held->value1 = mail->value1;
    held->title = mail->title;
    held->goods.clear();
    for (const auto& goods : mail->goods)
      if (goods) held->goods.push_back(goods->clone());
  }
  recount();
}

std::vector<std::unique_ptr<MailBean>> MailManager::remove(const Predicate& predicate, bool destroy) {
  std::vector<std::unique_ptr<MailBean>> removed;
  MailManager* self = getInstance();
  if (self == nullptr) return removed;
  if (predicate) {
    std::vector<std::unique_ptr<MailBean>> kept;
    for (auto& mail : self->m_mails) {
      if (predicate(mail.get())) {
        removed.push_back(std::move(mail));
      } else {
        kept.push_back(std::move(mail));
      }
    }
    self->m_mails = std::move(kept);
    self->m_byId.invalidate();
  }
  recount();
  // With `destroy` true the caller gets an empty list, so the result cannot tell how many mails
  // went.
  if (destroy) removed.clear();
  return removed;
}

std::vector<MailBean*> MailManager::getMails(const Predicate& predicate) {
  MailManager* self = getInstance();
  return self ? collectRecords(self->m_mails, predicate) : std::vector<MailBean*>{};
}

MailBean* MailManager::getMail(const Predicate& predicate) {
  MailManager* self = getInstance();
  return self ? firstRecord(self->m_mails, predicate) : nullptr;
}

MailBean* MailManager::getMail(int64_t mailId) {
  MailManager* self = getInstance();
  return self ? self->m_byId.find(self->m_mails, mailId) : nullptr;
}

MailBean* MailManager::getMailAt(size_t place, int64_t mailId) {
  MailManager* self = getInstance();
  if (self == nullptr) return nullptr;
  // A row built for place 3 still finds its mail after an earlier one is erased: place 3 now holds
  // another id, so the search by id takes over.
  return recordAtPlace(self->m_mails, place, mailId, [](const MailBean& held) { return held.mailId; },
                       [](int64_t id) { return getMail(id); });
}

void MailManager::foreach(const Action& action, const Predicate& filter) {
  if (!action) return;
  for (MailBean* mail : getMails(filter)) action(mail);
}
