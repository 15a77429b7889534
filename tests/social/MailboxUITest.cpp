/*
 * Runs the mailbox dialog against a simulated engine and checks what it draws, what it sends and
 * how it follows the mail store. Server messages enter through the message dispatcher, so the
 * store and the open dialog both react as in play, and one frame is run before a test looks at the
 * screen. Requests leave over a captured link and are read back decoded. The order of mails is
 * also tested alone, against a standard stable sort. The prop and equip stores are up as well,
 * since rows name attached items from their tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "inventory/model/EquipManager.h"
#include "inventory/model/PropsManager.h"
#include "net/MessageHandleManager.h"
#include "platform/labels/Label.h"
#include "platform/widgets/ControlButton.h"
#include "protocol/ChatMessages.h"
#include "social/model/MailManager.h"
#include "social/MailboxUI.h"
#include "support/DialogHarness.h"
#include "support/Fixtures.h"
#include "support/NodeFinder.h"
#include "support/ScopedFileRoots.h"
#include "support/UiHarness.h"
#include "uikit/TextInputUI.h"

namespace {

using testing_support::CapturedLink;

struct Goods {
  int kind;
  int id;
  int count;
};

// The date lands in sortText, the field the list is ordered by. Sender 0 makes a system mail,
// which gets no reply button.
std::unique_ptr<MailBean> mail(int64_t id, int64_t sender, const std::string& title, const std::string& date,
                               std::vector<Goods> goods = {}) {
  auto m = std::make_unique<MailBean>();
  m->mailId = id;
  m->senderId = sender;
  m->title = title;
  m->content = "正文" + title;
  m->sortText = date;
  for (const Goods& g : goods) {
    auto bean = std::make_unique<GoodsBean>();
    bean->kind = static_cast<int8_t>(g.kind);
    bean->configId = g.id;
    bean->count = g.count;
    m->goods.push_back(std::move(bean));
  }
  return m;
}

// Matches whole strings only, so the trailing blanks in texts such as "×800  " count, and "3" is
// not found inside a longer text.
bool has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class MailboxUITest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    MailManager::init();
    PropsManager::init();
    EquipManager::init();
    // These counters are static and a former test may have left them set, so each test starts them
    // from zero and off.
    MailManager::UnGetRewardCount = 0;
    MailManager::HintNew = false;
  }
  void TearDown() override {
    // The popups close first and get 0.3 seconds to finish, so that none is left on screen when
    // the stores they draw from are released.
    for (PopUI* popup : popups<PopUI>()) popup->closeLayer();
    engine.advance(0.3);
    EquipManager::Release();
    PropsManager::Release();
    MailManager::Release();
    DialogTest::TearDown();
  }

  // The server's full list, through the dispatcher as it arrives.
  void serverSends(std::vector<std::unique_ptr<MailBean>> mails) {
    auto message = std::make_unique<ResMailsMessage>();
    message->mails = std::move(mails);
    MessageHandleManager::getInstance()->recv(std::move(message));
    // The frame after the dispatch gives the dialog the chance to redraw before the test reads it.
    engine.frame();
  }
  // Sends a change of one mail; the tests here use op 2 to update and op 3 to remove.
  void serverChanges(int op, std::unique_ptr<MailBean> one) {
    auto message = std::make_unique<ResReceiveMailsMessage>();
    message->op = static_cast<int8_t>(op);
    message->mails.push_back(std::move(one));
    MessageHandleManager::getInstance()->recv(std::move(message));
    engine.frame();
  }
  MailboxUI* open() {
    MailboxUI* box = MailboxUI::create();
    box->show();
    settle();
    return box;
  }
  // The texts of each row, top row first (row 0 is at the bottom).
  static std::vector<std::vector<std::string>> rows(MailboxUI* box) {
    std::vector<platform::TableViewCell*> cells = box->getTable()->getCellsUsed();
    // Sorting by falling index puts the top row first, whatever order the table returns its cells
    // in.
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->getIdx() > b->getIdx(); });
    std::vector<std::vector<std::string>> out;
    for (auto* cell : cells) {
      std::vector<std::string> texts = testing_support::UiHarness::texts(cell);
      for (auto* button : testing_support::findAllByType<platform::ControlButton>(cell)) {
        // The brackets keep a button caption apart from a label with the same words.
        texts.push_back("[" + button->getCurrentTitle() + "]");
      }
      out.push_back(texts);
    }
    return out;
  }
  bool press(platform::Node* root, int tag) {
    // False means the button could not be pressed; no frame is run in that case.
    if (!ui.pressButton(root, tag)) return false;
    engine.frame();
    return true;
  }
  std::string status(MailboxUI* box) { return box->getStatusLabel()->getString(); }

  testing_support::UiHarness ui{engine};
  // File lookups go to the inventory fixtures, which is where the item names expected below come
  // from.
  testing_support::ScopedFileRoots m_roots{{testing_support::fixtureDir("inventory")}};
};

TEST_F(MailboxUITest, OpeningAsksForTheMailsAndTheStatusLineCountsThem) {
  // The link must be captured before the dialog opens, because opening already sends a request.
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  // Set by hand to show that opening the mailbox clears the dot, even with no mail in the list.
  MailManager::HintNew = true;
  MailboxUI* box = open();
  EXPECT_EQ(link.flush(), (std::vector<int32_t>{ReqOpenMailMessage::_ID}));
  EXPECT_EQ(status(box), "邮箱为空");
  EXPECT_EQ(box->getTable()->getCellsUsed().size(), 0u);
  EXPECT_FALSE(MailManager::HintNew);

  std::vector<std::unique_ptr<MailBean>> three;
  three.push_back(mail(1, 0, "系统", "2026-12-01", {{3, 0, 500}}));
  three.push_back(mail(2, 0, "公告", "2026-12-02"));
  three.push_back(mail(3, 77, "来信", "2026-12-03"));
  serverSends(std::move(three));
  // One of the three mails carries goods, so the line speaks of 1 unclaimed mail and not of the
  // total.
  EXPECT_EQ(status(box), "当前有1个邮件未领取,邮件最多保存30天");
  EXPECT_TRUE(MailManager::HintNew);

  // The rewarded mail is claimed: nothing waits any more, so the line counts the mails.
  serverChanges(2, mail(1, 0, "系统", "2026-12-01"));
  EXPECT_EQ(status(box), "当前共有3封邮件,邮件最多保存30天");
  EXPECT_FALSE(MailManager::HintNew);
}

TEST_F(MailboxUITest, MailsAreListedByDateBytesGreatestOnTopWithTheirButtons) {
  MailboxUI* box = open();
  std::vector<std::unique_ptr<MailBean>> mails;
  mails.push_back(mail(11, 0, "旧信", "2026-11-30 08:00", {{1, 20015, 2}}));
  mails.push_back(mail(12, 55, "新信", "2026-12-01 08:00"));
  // A byte greater than any digit sorts last, whatever it reads as.
  mails.push_back(mail(13, 0, "怪日期", "\xe4\xb8\x80"));
  serverSends(std::move(mails));
  // Ids run in rising byte order of the date. The byte 0xe4 is above the digit 2 (0x32), so mail
  // 13 is last here and, with row 0 at the bottom, first on screen.
  EXPECT_EQ(box->getMailIds(), (std::vector<int64_t>{11, 12, 13}));
  const auto shown = rows(box);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(has(shown[0], "怪日期"));
  EXPECT_TRUE(has(shown[1], "新信"));
  // Mail 12 has a sender and no goods, so it offers reply and delete; mail 11 has goods and offers
  // the claim instead.
  EXPECT_TRUE(has(shown[1], "[回 复]"));
  EXPECT_TRUE(has(shown[1], "[删 除]"));
  EXPECT_TRUE(has(shown[2], "旧信"));
  EXPECT_TRUE(has(shown[2], "[领 取]"));
  // System mails cannot be answered.
  EXPECT_FALSE(has(shown[0], "[回 复]"));
  EXPECT_FALSE(has(shown[2], "[回 复]"));
}

TEST(MailboxOrder, DatesSortAsBytesEqualOnesInStoreOrder) {
  // Dates that share a long prefix, differ past the eight bytes after it, are prefixes of each
  // other, carry zero bytes or high bytes.
  const struct {
    const char* what;
    std::vector<std::string> dates;
  } cases[] = {
      {"shared prefix, differing in the day", {"2026-12-10", "2026-12-02", "2026-12-10", "2026-12-01"}},
      {"differing past eight bytes after the prefix", {"2026-12-01 08:00:09", "2026-12-01 08:00:01", "2026-12-01 08:00:05"}},
      {"dates of several lengths past the head", {"2026-12-01b", "2026-12-01ab", "2026-12-01b", "1", "2026-12-01"}},
      {"a date that is a prefix of another", {"2026-12-01 08", "2026-12-01", "2026-12-01 0", "2026-12-01"}},
      {"zero bytes against a shorter date", {std::string("ab\0", 3), "ab", std::string("ab\0\0c", 5), "ab"}},
      {"high bytes and an empty date", {"\xe4\xb8\x80", "", "2026", "\xff"}},
      {"one date", {"2026"}},
      {"no date at all", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // This list owns the mails and the next one borrows them. Growing it moves the owning pointers
    // but not the mails, so the borrowed addresses stay valid.
    std::vector<std::unique_ptr<MailBean>> held;
    std::vector<MailBean*> mails;
    for (size_t i = 0; i < c.dates.size(); ++i) {
      held.push_back(std::make_unique<MailBean>());
      // The id is the position in the input, so the resulting ids show how equal dates were
      // ordered.
      held.back()->mailId = static_cast<int64_t>(i);
      held.back()->sortText = c.dates[i];
      mails.push_back(held.back().get());
    }
    std::vector<int64_t> expected;
    for (size_t i = 0; i < c.dates.size(); ++i) expected.push_back(static_cast<int64_t>(i));
    // std::string compares bytes as unsigned and includes zero bytes, which makes it the reference
    // order. The first case gives 3, 1, 0, 2: the two mails of day 10 keep their input order.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int64_t a, int64_t b) { return c.dates[static_cast<size_t>(a)] < c.dates[static_cast<size_t>(b)]; });
    EXPECT_EQ(MailboxUI::orderedMailIds(mails), expected);
  }
}

TEST_F(MailboxUITest, RowHeightsAndAttachmentsFollowTheirKindsAndTables) {
  struct Case {
    std::vector<Goods> goods;
    float height;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // A plain mail is 170 high. Amounts add 70 however many kinds there are, an item adds 125, and
  // an item together with an amount adds 170 rather than the sum of both. An amount of 0 is not
  // drawn, yet the height stays 240.
  const Case cases[] = {
      {{}, 170, {}, {"×"}},
      {{{3, 0, 800}}, 240, {"×800  "}, {}},
      {{{4, 0, 20}, {7, 0, 300}, {8, 0, 0}}, 240, {"×20  ", "经验×300  "}, {"帮派贡献×0  "}},
      {{{1, 20015, 2}}, 295, {"幸运符", "2"}, {}},
      {{{2, 1001, 1}, {4, 0, 50}}, 340, {"青铜头盔", "×50  "}, {}},
      // An item neither table knows is not drawn, but the mail can still be claimed.
      {{{1, 99999, 3}}, 295, {"[领 取]"}, {"3"}},
      // Kinds past the nine named ones have no name to show.
      {{{12, 0, 5}}, 240, {"[领 取]"}, {"×5  "}},
  };
  MailboxUI* box = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    std::vector<std::unique_ptr<MailBean>> one;
    one.push_back(mail(1, 0, "附件", "2026-12-01", c.goods));
    // Each full list replaces the last, so one open dialog serves every case and holds a single
    // row.
    serverSends(std::move(one));
    EXPECT_FLOAT_EQ(MailboxUI::cellHeight(MailManager::getMail(1)), c.height);
    const auto shown = rows(box);
    ASSERT_EQ(shown.size(), 1u);
    for (const std::string& text : c.shown) EXPECT_TRUE(has(shown[0], text)) << text;
    for (const std::string& text : c.hidden) EXPECT_FALSE(has(shown[0], text)) << text;
  }
}

TEST_F(MailboxUITest, ClaimDeleteClaimAllAndDeleteAllSendTheirRequests) {
  CapturedLink link;
  ASSERT_TRUE(link.connected());
  MailboxUI* box = open();
  std::vector<std::unique_ptr<MailBean>> mails;
  mails.push_back(mail(901, 0, "奖励", "2026-12-01", {{3, 0, 100}}));
  mails.push_back(mail(902, 0, "通知", "2026-12-02"));
  serverSends(std::move(mails));
  link.flush();
  // Everything sent so far is flushed and counted, so the four requests below are found by their
  // position after this point. The order of the presses must therefore match the order in which
  // they are read.
  const size_t first = link.peer().frames().size();

  // The tag offset is the index in getMailIds, counted from the oldest date: 0 is mail 901 and 1
  // is mail 902.
  ASSERT_TRUE(press(box, MailboxUI::CLAIM_TAG_BASE + 0));
  ASSERT_TRUE(press(box, MailboxUI::DELETE_TAG_BASE + 1));
  ASSERT_TRUE(press(box, MailboxUI::CLAIM_ALL_TAG));
  ASSERT_TRUE(press(box, MailboxUI::DELETE_ALL_TAG));
  link.flush();
  auto claim = link.request<ReqOperateMailMessage>(first);
  auto remove = link.request<ReqOperateMailMessage>(first + 1);
  auto claimAll = link.request<ReqOptionMailMessage>(first + 2);
  auto removeAll = link.request<ReqOptionMailMessage>(first + 3);
  ASSERT_TRUE(claim && remove && claimAll && removeAll);
  // The two request classes number their operations differently: for one mail 2 claims and 1
  // deletes, for all mails 0 claims and 1 deletes.
  EXPECT_EQ(claim->op, 2);
  EXPECT_EQ(claim->mailId, 901);
  EXPECT_EQ(remove->op, 1);
  EXPECT_EQ(remove->mailId, 902);
  EXPECT_EQ(claimAll->op, 0);
  EXPECT_EQ(removeAll->op, 1);

  // The server takes the claimed mail away: the list follows and a stale row id is not used.
  auto gone = std::make_unique<ResReceiveMailsMessage>();
  gone->op = 3;
  // Title and date are left empty because the removal goes by id alone.
  gone->mails.push_back(mail(901, 0, "", ""));
  MessageHandleManager::getInstance()->recv(std::move(gone));
  engine.frame();
  EXPECT_EQ(box->getMailIds(), (std::vector<int64_t>{902}));
}

TEST_F(MailboxUITest, ReplyOpensTheInputForTheSender) {
  MailboxUI* box = open();
  std::vector<std::unique_ptr<MailBean>> mails;
  // A sender other than 0 is needed for the reply button. The input must get the sender's id,
  // 4242, and not the mail id, 5.
  mails.push_back(mail(5, 4242, "问候", "2026-12-01"));
  serverSends(std::move(mails));
  ASSERT_TRUE(press(box, MailboxUI::REPLY_TAG_BASE + 0));
  settle();
  TextInputUI* input = topPopup<TextInputUI>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->getMode(), TextInputUI::MODE_MAIL_REPLY);
  EXPECT_EQ(input->getTargetId(), 4242);
}

TEST_F(MailboxUITest, AClosedMailboxHearsNoMoreMail) {
  MailboxUI* box = open();
  // The extra reference keeps the closed dialog alive so that it can still be asked for its ids;
  // the release at the end balances it.
  box->retain();
  box->closeLayer();
  // Closing takes some time, so the mail is sent only after it had 0.3 seconds to finish.
  engine.advance(0.3);
  std::vector<std::unique_ptr<MailBean>> mails;
  mails.push_back(mail(1, 0, "迟到", "2026-12-01"));
  serverSends(std::move(mails));
  EXPECT_TRUE(box->getMailIds().empty());
  box->release();
}

}  // namespace
