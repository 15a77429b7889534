#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/RecordIndex.h"
#include "core/StoreInstance.h"
#include "protocol/ChatMessages.h"

class Message;

// The player's mailbox: the mails with their attachments, the count of mails with unclaimed
// attachments and the hub's new-mail flag.
//
// Every operation is static and safe before `init` and after `Release` (finders answer null or
// empty). Main thread, except `init`, which runs on the data-loader thread.
class MailManager {
 public:
  using Predicate = std::function<bool(const MailBean*)>;
  using Action = std::function<void(MailBean*)>;

  static void init();
  // Null before init and after Release.
  static MailManager* getInstance();
  // Drops every mail and clears UnGetRewardCount and HintNew: they belong to the account that
  // logged out.
  static void Reset();
  static void Release();

  static void ProcessMsgData(Message* message);

  // Replaces the mails by clones of the list and recounts.
  static void updateMails(const std::vector<std::unique_ptr<MailBean>>& mails);
  // Takes ownership; a new mail always raises HintNew.
  static void addMail(std::unique_ptr<MailBean> mail);
  // Copies title, text, state and attachments into the held mail with the same id (sender and
  // date stay), then recounts.
  static void updateMail(const MailBean* mail);
  // Erases the mails the predicate accepts, keeping the order of the rest, then recounts. With
  // `destroy` false they are handed back to the caller. An empty predicate erases nothing.
  static std::vector<std::unique_ptr<MailBean>> remove(const Predicate& predicate, bool destroy);

  // Finders hand out pointers valid until the next mail message. An empty predicate takes all.
  static std::vector<MailBean*> getMails(const Predicate& predicate);
  static MailBean* getMail(const Predicate& predicate);
  static MailBean* getMail(int64_t mailId);
  // The mail at `place` of getMails(nullptr) while it is still `mailId`, else getMail(mailId).
  static MailBean* getMailAt(size_t place, int64_t mailId);
  static void foreach(const Action& action, const Predicate& filter);

  // Held mails that carry at least one attachment record.
  static int32_t UnGetRewardCount;
  // The hub's new-mail red dot.
  static bool HintNew;

  MailManager(const MailManager&) = delete;
  MailManager& operator=(const MailManager&) = delete;

 private:
  MailManager() = default;

  static void recount();

  static StoreInstance<MailManager> instance;

  std::vector<std::unique_ptr<MailBean>> m_mails;
  // getMail(id) without a walk: the mailbox looks every row up by id.
  RecordIndex<int64_t, MailBean> m_byId{[](const MailBean& mail) { return mail.mailId; }};
};
