/*
 * Drives the mail store through its two server messages, the full list and the per-mail change,
 * and checks the held ids, the count of mails with unclaimed goods and the new-mail dot after
 * each. The helpers turn pairs of id and attachment count into messages and hand them straight to
 * ProcessMsgData, with no dispatcher or screen between. The fixture brings the store up before
 * each test and releases it afterwards, because list and counters are reached through static
 * members and would carry over. The last test runs outside the fixture, to call the store while
 * none exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "social/model/MailManager.h"
#include "support/LogCapture.h"

namespace {

// A mail with `attachments` goods records, each of amount `amount`.
std::unique_ptr<MailBean> mail(int64_t id, int attachments, int32_t amount = 10, const std::string& title = "t") {
  auto made = std::make_unique<MailBean>();
  made->mailId = id;
  made->senderId = 5;
  made->title = title;
  made->content = "c";
  // The remainder keeps the day to one digit: id 1 is dated 2024-01-01 and id 42 gives 2024-01-02.
  made->sortText = "2024-01-0" + std::to_string(id % 10);
  for (int i = 0; i < attachments; ++i) {
    auto goods = std::make_unique<GoodsBean>();
    goods->kind = 3;
    goods->count = amount;
    made->goods.push_back(std::move(goods));
  }
  return made;
}

struct M {
  int64_t id;
  int attachments;
};

// A full list replaces whatever the store held, so this serves both to set a starting state and as
// the op 0 step of the table test.
void box(const std::vector<M>& mails) {
  ResMailsMessage message;
  for (const M& m : mails) message.mails.push_back(mail(m.id, m.attachments));
  MailManager::ProcessMsgData(&message);
}

// The op goes out unchecked, so a test can also send a value outside 1 to 3.
void receive(int8_t op, const std::vector<M>& mails) {
  ResReceiveMailsMessage message;
  message.op = op;
  for (const M& m : mails) message.mails.push_back(mail(m.id, m.attachments, 10, "new"));
  MailManager::ProcessMsgData(&message);
}

std::vector<int64_t> heldIds() {
  std::vector<int64_t> out;
  for (const MailBean* m : MailManager::getMails(nullptr)) out.push_back(m->mailId);
  return out;
}

class MailManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MailManager::init();
    MailManager::Reset();
  }
  void TearDown() override { MailManager::Release(); }
};

TEST_F(MailManagerTest, MailMessagesKeepTheListTheCountAndTheDot) {
  struct Case {
    const char* what;
    std::vector<M> before;
    int countBefore;
    bool hintBefore;
    int8_t op;  // 0: a full ResMailsMessage
    std::vector<M> sent;
    std::vector<int64_t> after;
    int count;
    bool hint;
  };
  // The count is of mails, not of goods: mail 1 with two goods and mail 3 with one give 2. The
  // starting count of 7 matches no list on purpose; ending at 1 proves that even an update that
  // finds no mail recounts from the list.
  const Case cases[] = {
      {"full list counts mails with goods", {}, 0, false, 0, {{1, 2}, {2, 0}, {3, 1}}, {1, 2, 3}, 2, true},
      {"full list without goods clears the dot", {{1, 1}}, 1, true, 0, {{4, 0}}, {4}, 0, false},
      {"new mail without goods lights the dot only", {{1, 1}}, 1, false, 1, {{2, 0}}, {1, 2}, 1, true},
      {"new mail with goods counts", {{1, 0}}, 0, false, 1, {{2, 3}}, {1, 2}, 1, true},
      {"update claims the last goods", {{1, 2}, {2, 0}}, 1, true, 2, {{1, 0}}, {1, 2}, 0, false},
      {"update adds goods", {{1, 0}}, 0, false, 2, {{1, 1}}, {1}, 1, true},
      {"update of an unknown mail only recounts", {{1, 1}}, 7, false, 2, {{9, 0}}, {1}, 1, true},
      {"removal of two mails", {{1, 1}, {2, 0}, {3, 1}}, 2, true, 3, {{1, 0}, {3, 0}}, {2}, 0, false},
      {"any other op removes", {{1, 1}, {1, 0}, {2, 0}}, 1, true, 9, {{1, 0}}, {2}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Processing the list sets both counters, so the starting values of the case have to be
    // written after it.
    box(c.before);
    MailManager::UnGetRewardCount = c.countBefore;
    MailManager::HintNew = c.hintBefore;
    if (c.op == 0) {
      box(c.sent);
    } else {
      receive(c.op, c.sent);
    }
    EXPECT_EQ(heldIds(), c.after);
    EXPECT_EQ(MailManager::UnGetRewardCount, c.count);
    EXPECT_EQ(MailManager::HintNew, c.hint);
    // The lookup by id follows every change: the first held mail with the id, or none.
    std::vector<M> asked = c.before;
    // Asking for the sent ids too covers removed and unknown mails, where both lookups must give
    // null.
    asked.insert(asked.end(), c.sent.begin(), c.sent.end());
    for (const M& m : asked) {
      const MailBean* first = MailManager::getMail([&](const MailBean* held) { return held->mailId == m.id; });
      EXPECT_EQ(MailManager::getMail(m.id), first) << "mail " << m.id;
    }
  }
}

TEST_F(MailManagerTest, UpdateCopiesTextStateTitleAndGoodsButKeepsSenderAndDate) {
  box({{1, 1}});
  ResReceiveMailsMessage up;
  up.op = 2;
  auto changed = mail(1, 2, 0, "changed");
  changed->content = "body";
  changed->value1 = 3;
  changed->senderId = 99;
  changed->sortText = "other date";
  // The message keeps owning the sent mail after processing, which lets the test compare goods
  // addresses below and show that the store holds its own copies.
  up.mails.push_back(std::move(changed));
  MailManager::ProcessMsgData(&up);
  const MailBean* held = MailManager::getMail(int64_t{1});
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->title, "changed");
  EXPECT_EQ(held->content, "body");
  EXPECT_EQ(held->value1, 3);
  EXPECT_EQ(held->senderId, 5);
  EXPECT_EQ(held->sortText, "2024-01-01");
  ASSERT_EQ(held->goods.size(), 2u);
  EXPECT_NE(held->goods[0].get(), up.mails[0]->goods[0].get());
  // Amounts of 0 still count as attachments.
  EXPECT_EQ(MailManager::UnGetRewardCount, 1);
}

TEST_F(MailManagerTest, UpdateOfAnUnknownMailIsLogged) {
  // The capture has to be in place before the message is processed, or the line would be missed.
  testing_support::LogCapture log;
  receive(2, {{42, 0}});
  EXPECT_TRUE(log.contains("can not update mail,mail:42 not find"));
}

TEST_F(MailManagerTest, FindersAndRemove) {
  box({{1, 1}, {2, 0}, {3, 1}});
  auto withGoods = [](const MailBean* m) { return !m->goods.empty(); };
  EXPECT_EQ(MailManager::getMails(withGoods).size(), 2u);
  EXPECT_EQ(MailManager::getMail(withGoods)->mailId, 1);
  EXPECT_EQ(MailManager::getMail(int64_t{7}), nullptr);
  std::vector<int64_t> visited;
  MailManager::foreach([&](MailBean* m) { visited.push_back(m->mailId); }, withGoods);
  EXPECT_EQ(visited, (std::vector<int64_t>{1, 3}));

  // A null predicate removes nothing here, while for getMails it selects every mail.
  EXPECT_TRUE(MailManager::remove(nullptr, true).empty());
  EXPECT_EQ(heldIds().size(), 3u);
  // With false the removed mails come back to the caller, who then owns them. The count drops from
  // 2 to 1, and the dot stays on for mail 1.
  auto handedBack = MailManager::remove([](const MailBean* m) { return m->mailId == 3; }, false);
  ASSERT_EQ(handedBack.size(), 1u);
  EXPECT_EQ(handedBack[0]->mailId, 3);
  EXPECT_EQ(MailManager::UnGetRewardCount, 1);
  EXPECT_TRUE(MailManager::HintNew);
}

TEST_F(MailManagerTest, ResetClearsTheMailsAndTheAccountsCounters) {
  box({{1, 1}, {2, 1}});
  ASSERT_EQ(MailManager::UnGetRewardCount, 2);
  MailManager::Reset();
  EXPECT_TRUE(heldIds().empty());
  // The next account must not see the last one's dot or count.
  EXPECT_EQ(MailManager::UnGetRewardCount, 0);
  EXPECT_FALSE(MailManager::HintNew);
}

// A plain TEST, so no init has run; messages, additions and updates must then do nothing, and the
// finders give an empty list or null.
TEST(MailManagerLifecycle, SafeWithoutAnInstance) {
  MailManager::Release();
  box({{1, 1}});
  MailManager::addMail(mail(2, 1));
  MailManager::updateMail(nullptr);
  EXPECT_TRUE(MailManager::getMails(nullptr).empty());
  EXPECT_EQ(MailManager::getMail(int64_t{1}), nullptr);
}

}  // namespace
