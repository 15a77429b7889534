/*
 * Drives the popup FriendPromptUI, and the partner picker FriendBattleUI that opens it, by
 * pressing their buttons and checking what the player sees and what goes out on a captured link. A
 * typical test logs a player in with a chosen purse, opens the popup in a numbered mode, presses a
 * button and compares the request ids and fields that were sent. Server answers then go in through
 * the message dispatcher, and the test looks at the spinner, the close callback's flag and the
 * recorded purchase reports. The managers are global state: the fixture sets them up before a test
 * and releases them after it, while within a test a login or attribute stays in force until the
 * next one changes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "events/model/BrightSummitManager.h"
#include "inventory/model/EquipManager.h"
#include "net/MessageHandleManager.h"
#include "platform/data/TableScrambler.h"
#include "platform/device/MobClickCpp.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/BackpackMessages.h"
#include "protocol/BattleMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/EquipMessages.h"
#include "protocol/FriendMessages.h"
#include "protocol/GangMessages.h"
#include "protocol/MiningMessages.h"
#include "protocol/PlayerMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/SummitMessages.h"
#include "shop/model/MarketManger.h"
#include "social/FriendBattleUI.h"
#include "social/FriendPromptUI.h"
#include "social/model/TeamManager.h"
#include "support/DialogHarness.h"
#include "support/NodeFinder.h"
#include "support/UiHarness.h"
#include "support/ScopedFileRoots.h"
#include "support/TempDir.h"
#include "uikit/WaitProgress.h"

namespace {

using testing_support::CapturedLink;
using testing_support::UiHarness;

// The two ids differ so that a request naming the player instead of the chosen friend fails the
// field checks.
constexpr int64_t kPlayer = 7001;
constexpr int64_t kTarget = 8123;

// Matches a whole entry, not a part of one, so an expected text has to be the full label or tip.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Gives the tests a logged-in player, an opened popup whose closings are counted, and short ways
// to play the server. The counters are filled by the callback that open() installs.
class FriendPromptUITest : public testing_support::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    PlayerManager::init();
    EquipManager::init();
    MarketManger::init();
    BrightSummitManager::init();
    TeamManager::init();
    // The table holds one row, keyed 6, with its numbers stored as strings. It is scrambled with
    // the key the platform itself returns, so the test carries no key of its own.
    testing_support::writeFixtureFile(
        m_dir.file("/Config/LsDataConfig.xml"),
        platform::scrambleTable("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                "<key>6</key><dict><key>data1</key><string>100</string><key>data2</key>"
                                "<string>50</string><key>data3</key><string>12</string></dict></dict></plist>",
                                platform::getTableScrambleKey()));
    // Held by pointer so that TearDown can drop the file roots at a chosen moment, while the
    // directory stays until the fixture is destroyed.
    m_roots = std::make_unique<testing_support::ScopedFileRoots>(std::vector<std::string>{m_dir.path()});
    // The records are static and would carry over from an earlier test, upsetting the checks for
    // an empty list or exactly one report.
    umeng::MobClickCpp::clearRecords();
  }
  // Undoes SetUp backwards: the roots first, then the managers in the reverse of their init order,
  // and the base fixture last.
  void TearDown() override {
    m_roots.reset();
    TeamManager::Release();
    BrightSummitManager::Release();
    MarketManger::Release();
    EquipManager::Release();
    PlayerManager::Release();
    GlobalData::destroyInstance();
    DialogTest::TearDown();
  }

  // Slot 0 of the values is silver and slot 1 is ingots. Both are narrowed to 32 bits, so a test
  // must stay below 2147483648; the largest purse used here is 100000000.
  static void login(int64_t silver, int64_t ingots, int level) {
    ResPlayerInfoMessage info;
    info.player = std::make_unique<PlayerInfo>();
    info.player->playerId = kPlayer;
    info.player->level = level;
    info.player->name = "老名";
    info.player->values[0] = static_cast<int32_t>(silver);
    info.player->values[1] = static_cast<int32_t>(ingots);
    PlayerManager::updatePlayerData(&info);
  }

  // Takes over the partners request and passes it to the popup. The callback is set after show(),
  // and it captures the fixture, so a popup must not outlive the test. When create() gives null
  // the scene still settles and null is returned, which is why callers assert on the result.
  FriendPromptUI* open(int mode, const MyFriendBean* f = nullptr, const MemberBean* m = nullptr, int64_t value = 0,
                       int int1 = 0, int int2 = 0, int int3 = 0, int int4 = 0,
                       std::unique_ptr<ReqBattleListMessage> partners = nullptr) {
    FriendPromptUI* popup = FriendPromptUI::create(mode, f, m, std::move(partners), value, int1, int2, int3, int4);
    if (popup != nullptr) {
      popup->show();
      popup->m_CloseCallback = [this](bool changed) {
        ++closes;
        lastFlag = changed;
      };
    }
    settle();
    return popup;
  }
  // Through the dispatcher, as the link delivers: the waits for answers see it first.
  static void deliver(std::unique_ptr<Message> message) { MessageHandleManager::getInstance()->recv(std::move(message)); }
  // Plays a success answer with the given tag, then runs one frame. A popup that closes on it may
  // need more time than that, so callers follow up with gone().
  void answer(int32_t tag) {
    auto message = std::make_unique<ResSucceedMessage>();
    message->tag = tag;
    deliver(std::move(message));
    engine.frame();
  }
  // Plays a change of one player attribute. Purchases of contest challenges are confirmed this
  // way, so the id decides whether a waiting purchase is the one answered.
  static void attribute(int16_t id, int64_t value = 0) {
    auto change = std::make_unique<ResAttbuteMessage>();
    change->attrId = id;
    change->value = value;
    deliver(std::move(change));
  }
  // Plays a numeric result code. The tests use it for a refusal (1002) and also for the success of
  // buying everything (10301).
  static void code(int32_t value) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = value;
    deliver(std::move(message));
  }
  // The spinner object can exist while idle, so both its presence and its state are checked.
  static bool spinnerShown() {
    WaitProgress* spinner = WaitProgress::getInstance();
    return spinner != nullptr && spinner->getState() != WaitProgress::WPNormal;
  }
  // Lets 0.2 seconds pass before looking, so a true result allows for the closing to finish and a
  // false one means the popup stayed open for that long. It moves the clock even when used as a
  // plain check.
  bool gone() {
    engine.advance(0.2);
    return popups<FriendPromptUI>().empty();
  }
  // Ends the spinner and closes both kinds of popup, so that the next round of a loop starts from
  // an empty scene. The closings may still run the callback, so the counters have to be reset
  // afterwards.
  void closeAll() {
    WaitProgress::Close();
    for (FriendPromptUI* popup : popups<FriendPromptUI>()) popup->closeLayer();
    for (FriendBattleUI* popup : popups<FriendBattleUI>()) popup->closeLayer();
    engine.advance(0.3);
  }

  // Adds up over all popups opened by the test; nothing but the test itself sets it back to zero.
  int closes = 0;
  bool lastFlag = false;

 private:
  // Declared before m_roots, so the directory is destroyed after the roots that point into it.
  testing_support::TempDir m_dir;
  std::unique_ptr<testing_support::ScopedFileRoots> m_roots;
};

// One case per mode: the text shown for a fixture, the refusal tip one short of the shown price,
// the request sent with enough money, and the success code that closes it with its result flag.
TEST_F(FriendPromptUITest, EveryModeShowsChecksSendsAndCloses) {
  using Check = std::function<void(CapturedLink&)>;
  // One row of the table below. The int3 and int4 columns are passed to open(), while int1 and
  // int2 are 3 and 4 for all rows.
  struct Case {
    int mode;
    int64_t int3;
    int64_t int4;
    // An empty text skips the label check.
    const char* text;
    // Read only when refusal is set. Mode 10, for one, names 150 ingots in its text but has 0
    // here, because the row expects no tip.
    int64_t price;           // the price shown, or 0
    bool silverPrice;        // the check is on silver (else ingots)
    const char* refusal;     // tip one short of the price, or null without a check
    int32_t requestId;       // 0 when confirm sends nothing
    Check fields;
    int32_t code;            // the closing success code, 0 when none
    bool flag;
  };
  // Calling an empty std::function throws, so rows without fields to check need a callable that
  // does nothing.
  auto noFields = [](CapturedLink&) {};
  // The shown prices follow from the state prepared in the loop. In mode 3 a friend of level 23
  // hired at level 20 costs 23 * 1500 + 3 * 15000 = 79500. Modes 14, 15 and 16 show 50, 200 and 10
  // for 2, 9 and 0 challenges already bought, and mode 11 shows the refresh cost of 40. Modes 9,
  // 12 and 18 need other input and have tests of their own.
  const Case cases[] = {
      {1, 0, 0, "×300，增加一个好友上限", 300, false, "操作失败，元宝不足", ReqExtensionFriendMessage::_ID, noFields, 49, true},
      {2, 0, 0, "", 0, false, nullptr, ReqApplyFriendByNameMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqApplyFriendByNameMessage>(0)->name, ""); }, 46, true},
      {3, 0, 0, "×79500", 79500, true, "银两不足", ReqHirePlayerMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqHirePlayerMessage>(0)->playerId, kTarget); }, 50, true},
      {4, 0, 0, "充值后所有好友都将获得5%的元宝返利，以邮件形式自动发送。", 0, false, nullptr, 0, noFields, 0, false},
      {5, 0, 0, "您将花费29999银两，同时好友会收到一颗1级随机类型宝石，确定赠礼？", 29999, true, "银两不足",
       ReqSendPresentMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqSendPresentMessage>(0)->playerId, kTarget); }, 52, true},
      {6, 0, 0, "你确定要和他/她断绝关系吗？", 0, false, nullptr, ReqDelFriendMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqDelFriendMessage>(0)->playerId, kTarget); }, 53, true},
      {7, 0, 0, "你确定要踢出该成员吗？", 0, false, nullptr, ReqExitMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqExitMessage>(0)->playerId, kTarget); }, 10, false},
      {8, 0, 0, "令牌可增加武学资质，在[比武切磋][兑换商店]内兑换。当令牌在背包物品栏内，点击可穿戴", 0, false, nullptr, 0,
       noFields, 0, false},
      {10, 0, 0, "购买一次增加10格背包空间，花费150元宝，剩余购买次数5次", 0, false, nullptr,
       ReqExpansionBackMessage::_ID, noFields, 0, false},
      {11, 0, 0, "你是否花费40元宝刷新商品列表？", 40, false, "元宝不足", ReqRefreshGoodsMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqRefreshGoodsMessage>(0)->shopKind, 1); }, 0, false},
      {13, 0, 0, "今日免费刷新次数已经用完，再度刷新需要消耗20元宝。", 20, false, "元宝不足",
       ReqForgeEquipMessage::_ID, [](CapturedLink& l) { EXPECT_EQ(l.request<ReqForgeEquipMessage>(0)->op, 1); }, 0,
       false},
      {14, 0, 0, "购买一次挑战次数花费50元宝", 0, false, nullptr, ReqBuyNumberMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqBuyNumberMessage>(0)->kind, 7); }, 0, false},
      {15, 0, 0, "购买一次挑战次数花费200元宝", 0, false, nullptr, ReqBuyNumberMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqBuyNumberMessage>(0)->kind, 5); }, 0, false},
      {16, 0, 0, "购买一次挑战次数花费10元宝", 0, false, nullptr, ReqBuyNumberMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqBuyNumberMessage>(0)->kind, 4); }, 0, false},
      {17, 0, 0, "需要消耗50元宝，是否继续？", 0, false, nullptr, ReqRefreshGoodsMessage::_ID,
       [](CapturedLink& l) { EXPECT_EQ(l.request<ReqRefreshGoodsMessage>(0)->shopKind, 2); }, 0, false},
      {19, 2, 0, "再次挑战妖王需要消耗银两2000万", 20000000, true, "银两不足", ReqFightYaoWangMessage::_ID,
       [](CapturedLink& l) {
         // The 3 and 4 are the int1 and int2 given to open(); different values show that the two
         // are not swapped.
         auto r = l.request<ReqFightYaoWangMessage>(0);
         EXPECT_EQ(r->mineId, 3);
         EXPECT_EQ(r->kingId, 4);
       },
       0, false},
      {20, 0, -2, "再次挑战妖王需要消耗银两300万", 3000000, true, "银两不足", ReqAttackWorldBossMessage::_ID,
       noFields, 0, false},
      {21, 0, 0, "确认使用150元宝增加一个奇门遁甲容量吗？", 0, false, nullptr, ReqBuyZhenFaLimitMessage::_ID,
       noFields, 0, false},
  };
  // Lives outside the loop, so it outlasts the popups that are given its address. Level 23 is
  // three above the logged-in player, which brings the surcharge into the hire price.
  MyFriendBean friendRecord;
  friendRecord.playerId = kTarget;
  friendRecord.level = 23;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Changes the purse and sets the purchase counters again with it, so that the poor and the
    // rich run of a row see the same price.
    auto prepare = [](int64_t silver, int64_t ingots) {
      login(silver, ingots, 20);
      PlayerManager::setAttribute(AttributeId::FriendExpansionsBought, 2);
      PlayerManager::setAttribute(AttributeId::SectContestChallengesBought, 2);
      PlayerManager::setAttribute(AttributeId::SoloContestChallengesBought, 9);
      PlayerManager::setAttribute(AttributeId::TeamContestChallengesBought, 0);
    };
    prepare(100000000, 100000);
    // These values feed the texts of single modes: the 40 is the price in mode 11. They are set
    // anew for each row, so no row depends on what an earlier one left.
    EquipManager::setBagCount(150);
    MarketManger::setRefreshCost(40);
    ResAllZhenFaMessage arts;
    arts.learnSpace = 9;
    BrightSummitManager::ProcessMsgData(&arts);
    closes = 0;
    lastFlag = false;
    {
      // This link is closed at the end of the block, before the second one is made. The confirmed
      // request is therefore number 0 on its own link, which is what the field checks read.
      CapturedLink link;
      ASSERT_TRUE(link.connected());
      if (c.refusal != nullptr) {
        if (c.silverPrice) {
          // One short of the price, 79499 silver in mode 3 for example, with plenty of the other
          // currency. The tip can then come only from the currency under test, and a check that is
          // off by one shows.
          prepare(c.price - 1, 100000);
        } else {
          prepare(100000000, c.price - 1);
        }
        FriendPromptUI* poor = open(c.mode, &friendRecord, nullptr, 0, 3, 4, static_cast<int>(c.int3),
                                    static_cast<int>(c.int4));
        ASSERT_NE(poor, nullptr);
        EXPECT_EQ(poor->getShownPrice(), c.price);
        ASSERT_TRUE(pressButton(poor, FriendPromptUI::CONFIRM_TAG));
        EXPECT_TRUE(contains(tipTexts(), c.refusal));
        EXPECT_FALSE(popups<FriendPromptUI>().empty());
        // A refused confirm must leave the popup open and send nothing; the tip alone would not
        // prove that.
        EXPECT_TRUE(link.flush().empty());
        closeAll();
        prepare(100000000, 100000);
      }
    }
    // Closing the poor player's popup may have raised the counter, and exactly one closing is
    // expected below.
    closes = 0;
    CapturedLink link;
    ASSERT_TRUE(link.connected());
    FriendPromptUI* popup = open(c.mode, &friendRecord, nullptr, 0, 3, 4, static_cast<int>(c.int3),
                                 static_cast<int>(c.int4));
    ASSERT_NE(popup, nullptr);
    if (std::string(c.text).size() > 0) {
      EXPECT_TRUE(contains(labelTexts(popup), c.text));
    }
    // Modes 4 and 8 only inform. They are dismissed with the middle button and must send nothing;
    // the popup is gone by then, so the clean-up at the end of the loop can be skipped.
    if (c.requestId == 0) {
      ASSERT_TRUE(pressButton(popup, FriendPromptUI::MIDDLE_TAG));
      EXPECT_TRUE(gone());
      EXPECT_TRUE(link.flush().empty());
      continue;
    }
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    // Compares the whole list, so a second request sent by the same press would fail here too.
    EXPECT_EQ(link.flush(), std::vector<int32_t>{c.requestId});
    c.fields(link);
    // These popups stay open after sending and close once on the success tag. The flag need not be
    // true: mode 7 closes on tag 10 with false. Rows with code 0 make no claim about when the
    // popup closes.
    if (c.code != 0) {
      EXPECT_FALSE(popups<FriendPromptUI>().empty());
      answer(c.code);
      EXPECT_TRUE(gone());
      EXPECT_EQ(closes, 1);
      EXPECT_EQ(lastFlag, c.flag);
    }
    closeAll();
  }
}

TEST_F(FriendPromptUITest, HirePriceAddsFifteenThousandPerLevelAbove) {
  // Three levels above the player: 23 * 1500 = 34500, plus 3 * 15000 = 45000, gives 79500.
  EXPECT_EQ(FriendPromptUI::hirePrice(23, 20), 23 * 1500 + 45000);
  EXPECT_EQ(FriendPromptUI::hirePrice(20, 20), 30000);
  // A level below the player's earns no discount: 11 * 1500 = 16500, with nothing taken off for
  // the 19 levels between.
  EXPECT_EQ(FriendPromptUI::hirePrice(11, 30), 16500);
  // The argument is the number already bought. The price reaches 200 at 6 and is still 200 at 40,
  // so 5 and 6 mark the edge of the last step.
  EXPECT_EQ(FriendPromptUI::challengePrice(0), 10);
  EXPECT_EQ(FriendPromptUI::challengePrice(5), 150);
  EXPECT_EQ(FriendPromptUI::challengePrice(6), 200);
  EXPECT_EQ(FriendPromptUI::challengePrice(40), 200);
}

// The popup keeps the target's id and level: the opener may free its record at once.
TEST_F(FriendPromptUITest, HireFromAMemberRecordThatIsGoneUsesItsCopy) {
  login(1000000, 0, 20);
  auto member = std::make_unique<MemberBean>();
  member->playerId = 9555;
  member->level = 25;
  CapturedLink link;
  FriendPromptUI* popup = open(3, nullptr, member.get());
  member.reset();
  ASSERT_NE(popup, nullptr);
  // 37500 for level 25 plus 75000 for the five levels above the player is 112500, well within the
  // purse, so the confirm below is not stopped by the price.
  EXPECT_EQ(popup->getShownPrice(), 25 * 1500 + 5 * 15000);
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  ASSERT_EQ(link.flush(), std::vector<int32_t>{ReqHirePlayerMessage::_ID});
  EXPECT_EQ(link.request<ReqHirePlayerMessage>(0)->playerId, 9555);
  // Sending locks the confirm button against a second press. No answer comes in this test, so the
  // lock has to run out by itself within 3.1 seconds; otherwise a lost answer would leave the
  // button dead.
  EXPECT_FALSE(button(popup, FriendPromptUI::CONFIRM_TAG)->isEnabled());
  engine.advance(3.1);
  EXPECT_TRUE(button(popup, FriendPromptUI::CONFIRM_TAG)->isEnabled());
}

// The friend cap check uses the price shown, not a fixed floor.
TEST_F(FriendPromptUITest, FriendCapChecksThePriceShown) {
  // With two expansions bought the price is 300, so 299 ingots are one short.
  login(0, 299, 20);
  PlayerManager::setAttribute(AttributeId::FriendExpansionsBought, 2);
  CapturedLink link;
  FriendPromptUI* popup = open(1);
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  EXPECT_TRUE(contains(tipTexts(), "操作失败，元宝不足"));
  EXPECT_TRUE(link.flush().empty());
}

// A purchase is reported once its confirmation arrives, with the price shown.
TEST_F(FriendPromptUITest, ChallengePurchaseIsReportedWithThePriceShownOnConfirmation) {
  login(0, 1000, 20);
  PlayerManager::setAttribute(AttributeId::SectContestChallengesBought, 3);
  CapturedLink link;
  FriendPromptUI* popup = open(14);
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  // The popup closes on sending, before any confirmation, so the pending report has to outlive it.
  EXPECT_TRUE(gone());
  EXPECT_TRUE(umeng::MobClickCpp::records().empty());
  // A change of another attribute must not count as the confirmation.
  attribute(AttributeId::Silver);
  EXPECT_TRUE(umeng::MobClickCpp::records().empty());
  attribute(AttributeId::SectContestChallengesBought, 1);
  // The same change comes twice, but the purchase may be reported just once: the first match uses
  // up the wait.
  attribute(AttributeId::SectContestChallengesBought, 1);
  const auto records = umeng::MobClickCpp::records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].call, "buy");
  // The 70 is the price for three challenges already bought, as shown when the popup opened. The
  // counter value of 1 that came with the answer does not alter it.
  EXPECT_EQ(records[0].args, (std::vector<std::string>{"门派比武次数购买", "1", "70"}));
}

TEST_F(FriendPromptUITest, SavingPartnersSendsOnceAndNotSavingSendsNothing) {
  login(0, 0, 20);
  {
    CapturedLink link;
    auto request = std::make_unique<ReqBattleListMessage>();
    request->partnerId1 = 11;
    request->partnerId2 = 12;
    FriendPromptUI* popup = open(9, nullptr, nullptr, 0, 0, 0, 0, 0, std::move(request));
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    // The second press comes while the first save is unanswered and must add no request.
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    EXPECT_EQ(link.flush(), std::vector<int32_t>{ReqBattleListMessage::_ID});
    auto sent = link.request<ReqBattleListMessage>(0);
    EXPECT_EQ(sent->partnerId1, 11);
    EXPECT_EQ(sent->partnerId2, 12);
    // Tag 51 is the success answer that closes mode 9 with a true flag.
    answer(51);
    EXPECT_TRUE(gone());
    EXPECT_TRUE(lastFlag);
  }
  // A fresh link holds no earlier requests, so an empty list shows that cancelling saved nothing.
  CapturedLink link;
  FriendPromptUI* popup = open(9, nullptr, nullptr, 0, 0, 0, 0, 0, std::make_unique<ReqBattleListMessage>());
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CANCEL_TAG));
  EXPECT_TRUE(gone());
  EXPECT_TRUE(link.flush().empty());
}

TEST_F(FriendPromptUITest, TheHireListShowsTheFirstListedAtTheTop) {
  login(0, 0, 20);
  FriendBattleUI* battle = FriendBattleUI::create();
  ASSERT_NE(battle, nullptr);
  battle->show();
  settle();
  ResHirePlayerListMessage hired;
  for (auto [id, name] : std::vector<std::pair<int64_t, std::string>>{{31, "甲"}, {32, "乙"}}) {
    auto one = std::make_unique<MyHireBean>();
    one->playerId = id;
    one->name = name;
    hired.players.push_back(std::move(one));
  }
  // Goes straight to the scene instead of the dispatcher; the message is a local that the test
  // still owns.
  dialogScene()->recv(&hired);
  platform::TableViewCell* first = battle->getTable()->cellAtIndex(0);
  platform::TableViewCell* second = battle->getTable()->cellAtIndex(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The cells are compared by height, not by index, because the index alone does not tell where a
  // row is drawn. The greater y is the upper one.
  platform::TableViewCell* top = first->getPositionY() > second->getPositionY() ? first : second;
  platform::TableViewCell* bottom = top == first ? second : first;
  EXPECT_TRUE(UiHarness::showsText(top, "甲"));
  EXPECT_TRUE(UiHarness::showsText(bottom, "乙"));
  // The tag offset 0 on the upper cell ties its hire button to the first listed player, so the
  // button and the name beside it belong together.
  EXPECT_NE(testing_support::findByTag(top, FriendBattleUI::HIRE_TAG_BASE + 0), nullptr);
}

// Without a link nothing shows and the choice stays; a refusal ends the spinner and the same
// choice can be saved again.
TEST_F(FriendPromptUITest, ARefusedPartnerSaveCanBeSavedAgain) {
  login(0, 0, 20);
  auto request = std::make_unique<ReqBattleListMessage>();
  request->partnerId1 = 11;
  FriendPromptUI* popup = open(9, nullptr, nullptr, 0, 0, 0, 0, 0, std::move(request));
  // No link exists yet. The press must neither start the spinner nor use up the request, or the
  // next press would have nothing to send.
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  EXPECT_FALSE(spinnerShown());
  CapturedLink link;
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  EXPECT_TRUE(spinnerShown());
  code(1002);
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  ASSERT_EQ(link.flush(), (std::vector<int32_t>{ReqBattleListMessage::_ID, ReqBattleListMessage::_ID}));
  // The second request still carries partner 11, so sending does not give away the popup's copy of
  // the choice.
  EXPECT_EQ(link.request<ReqBattleListMessage>(1)->partnerId1, 11);
  answer(51);
  EXPECT_TRUE(gone());
}

// A refused purchase is never reported, not even when a later answer of its kind comes for
// something else; nor does it end the spinner of the next one.
TEST_F(FriendPromptUITest, ARefusedPurchaseIsNotReportedByALaterAnswerOfItsKind) {
  // Each mode is paired with the kind of answer that would otherwise confirm its purchase.
  const struct {
    int mode;
    std::function<void()> laterAnswer;
  } cases[] = {
      {11, [] { deliver(std::make_unique<ResSellGoodsMessage>()); }},
      {13, [] { deliver(std::make_unique<ResEverydayEquipMessage>()); }},
      {14, [] { attribute(AttributeId::SectContestChallengesBought, 1); }},
      {17, [] { deliver(std::make_unique<ResExchangeGoodsMessage>()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    login(0, 100000, 20);
    MarketManger::setRefreshCost(40);
    umeng::MobClickCpp::clearRecords();
    CapturedLink link;
    FriendPromptUI* popup = open(c.mode);
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    EXPECT_TRUE(gone());
    // The popup is already gone when the refusal arrives, so dropping the pending report cannot
    // depend on it being open.
    code(1002);
    EXPECT_FALSE(spinnerShown());
    c.laterAnswer();
    EXPECT_TRUE(umeng::MobClickCpp::records().empty());
    closeAll();
  }
}

// The demon-king challenges wait behind the spinner: a refusal takes it away and the confirm
// sends again.
TEST_F(FriendPromptUITest, ARefusedChallengeEndsTheSpinnerAndMayBeConfirmedAgain) {
  for (const auto& [mode, request] : {std::make_pair(19, ReqFightYaoWangMessage::_ID), std::make_pair(20, ReqAttackWorldBossMessage::_ID)}) {
    SCOPED_TRACE(mode);
    login(100000000, 0, 20);
    CapturedLink link;
    // One argument list serves both modes: mode 19 takes its price from the 2 and mode 20 from the
    // -2, as in the table of modes. The purse covers 20000000 as well as 3000000 silver.
    FriendPromptUI* popup = open(mode, nullptr, nullptr, 0, 3, 4, 2, -2);
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    EXPECT_TRUE(spinnerShown());
    code(1002);
    EXPECT_FALSE(spinnerShown());
    // The test lets no time pass by itself after the refusal, so the refusal must free the button
    // without waiting for a timeout.
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    EXPECT_EQ(link.flush(), (std::vector<int32_t>{request, request}));
    closeAll();
  }
}

TEST_F(FriendPromptUITest, BuyingAllWithoutALinkKeepsTheGoodsAndThePopup) {
  ResSellGoodsMessage market;
  auto goods = std::make_unique<SellGoods>();
  goods->itemId = 99001;
  goods->priceType = 1;
  goods->price = 30;
  market.goods.push_back(std::move(goods));
  MarketManger::updateMarketSellData(&market);
  // 100 ingots cover the price of 30, so the missing link is the one reason for the purchase not
  // to go ahead.
  login(0, 100, 20);
  FriendPromptUI* popup = open(12);
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  EXPECT_FALSE(gone());
  EXPECT_EQ(MarketManger::getSellGoodses(nullptr).size(), 1u);
  EXPECT_FALSE(spinnerShown());
}

TEST_F(FriendPromptUITest, RenameRefusesBadNamesAndRenamesOnSuccess) {
  login(0, 0, 20);
  CapturedLink link;
  // The value 777 is the item to use up; it comes back as the itemId of the request.
  FriendPromptUI* popup = open(18, nullptr, nullptr, 777);
  ASSERT_NE(popup, nullptr);
  struct Case {
    const char* name;
    const char* refusal;
  };
  // Six letters break the limit of five. An empty name gets the tip for an illegal name, not the
  // one for length.
  for (const Case& c : {Case{"abcdef", "名字最多只能取5个字"}, Case{"名!", "该角色名不合法"}, Case{"", "该角色名不合法"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FriendPromptUI::renameRefusal(c.name), c.refusal);
  }
  // Three characters, but nine bytes in UTF-8, so the name passes only if the limit counts
  // characters.
  ASSERT_TRUE(retype(popup->getEditBox(), "新名字"));
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  ASSERT_EQ(link.flush(), std::vector<int32_t>{ReqUseGoodsMessage::_ID});
  auto sent = link.request<ReqUseGoodsMessage>(0);
  EXPECT_EQ(sent->itemId, 777);
  EXPECT_EQ(sent->text, "新名字");
  answer(68);
  EXPECT_TRUE(gone());
  // The login name was another one, so this shows that the success answer put the typed name into
  // the current player.
  EXPECT_EQ(PlayerManager::getCurrentPlayer()->name, "新名字");
  EXPECT_TRUE(contains(tipTexts(), "改名成功"));
}

TEST_F(FriendPromptUITest, BattlePartnersLimitTwoAndAskToSave) {
  login(0, 0, 20);
  std::vector<std::unique_ptr<TeamPlayer>> team;
  // The player is in the team as well but must not be offered as a partner, so only 21 and 22 are
  // listed below. Of these, 21 is already in the lineup and starts out chosen.
  for (int64_t id : {kPlayer, int64_t{21}, int64_t{22}}) {
    auto member = std::make_unique<TeamPlayer>();
    member->playerId = id;
    member->inLineup = id == 21 ? 1 : 0;
    team.push_back(std::move(member));
  }
  TeamManager::setTeam(5, kPlayer, 0, 0, team);
  CapturedLink link;
  FriendBattleUI* battle = FriendBattleUI::create();
  ASSERT_NE(battle, nullptr);
  battle->show();
  settle();
  EXPECT_EQ(link.flush(), std::vector<int32_t>{ReqHireListMessage::_ID});
  EXPECT_EQ(battle->getMemberIds(), (std::vector<int64_t>{21, 22}));
  EXPECT_EQ(battle->getChosenMembers(), std::vector<int64_t>{21});
  ResHirePlayerListMessage hired;
  auto one = std::make_unique<MyHireBean>();
  one->playerId = 31;
  hired.players.push_back(std::move(one));
  dialogScene()->recv(&hired);
  EXPECT_EQ(battle->getHiredCount(), 1u);
  // Team records replaced while open: the popup reads only the ids it kept.
  TeamManager::setTeam(5, kPlayer, 0, 0, std::vector<std::unique_ptr<TeamPlayer>>{});

  // The offset 1 is the second listed member, 22. The box and the tick button inside it carry the
  // same tag, so the lookup goes one level at a time.
  platform::Node* box = battle->getMemberFrame()->getChildByTag(FriendBattleUI::MEMBER_TAG_BASE + 1);
  ASSERT_NE(box, nullptr);
  auto* tick22 = dynamic_cast<platform::ControlButton*>(box->getChildByTag(FriendBattleUI::MEMBER_TAG_BASE + 1));
  ASSERT_NE(tick22, nullptr);
  ASSERT_TRUE(widgets.press(tick22));
  engine.frame();
  EXPECT_EQ(battle->getChosenMembers(), (std::vector<int64_t>{21, 22}));
  // Two chosen members fill both places and the hired 31 is left out. Without members the hired
  // one moves to the first place and the second becomes 0.
  EXPECT_EQ(FriendBattleUI::partnerIds({21, 22}, {31}), std::make_pair(int64_t{21}, int64_t{22}));
  EXPECT_EQ(FriendBattleUI::partnerIds({}, {31}), std::make_pair(int64_t{31}, int64_t{0}));

  // The choice has changed from {21} to {21, 22}, and closing the list brings up the mode 9
  // prompt. Cancelling that closes both popups.
  ASSERT_TRUE(widgets.press(battle->getCloseButton()));
  engine.advance(0.2);
  FriendPromptUI* prompt = topPopup<FriendPromptUI>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->getMode(), 9);
  ASSERT_TRUE(pressButton(prompt, FriendPromptUI::CANCEL_TAG));
  engine.advance(0.3);
  EXPECT_TRUE(popups<FriendBattleUI>().empty());
  EXPECT_TRUE(popups<FriendPromptUI>().empty());
  // flush() returns the requests since the link was made, not just the new ones, so the list
  // request seen earlier appears again. Nothing may follow it, as the changed partners were not
  // saved.
  EXPECT_EQ(link.flush(), std::vector<int32_t>{ReqHireListMessage::_ID});
}

// Buying everything checks both totals, empties the market at once and reports the ingot goods
// only when the server's success code arrives.
TEST_F(FriendPromptUITest, BuyAllChecksTotalsAndReportsOnTheSuccessCode) {
  ResSellGoodsMessage market;
  // One item priced in ingots (type 1, price 30) and one in silver (type 2, price 500), so the two
  // totals are checked apart.
  for (int8_t type : {int8_t{1}, int8_t{2}}) {
    auto goods = std::make_unique<SellGoods>();
    goods->slot = type;
    goods->itemId = 99000 + type;
    goods->priceType = type;
    goods->price = type == 1 ? 30 : 500;
    market.goods.push_back(std::move(goods));
  }
  MarketManger::updateMarketSellData(&market);
  // The silver is exactly enough and the ingots one short, which makes the ingot total the one to
  // refuse.
  login(500, 29, 20);
  {
    CapturedLink link;
    FriendPromptUI* popup = open(12);
    ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
    EXPECT_TRUE(contains(tipTexts(), "元宝不足"));
    EXPECT_TRUE(link.flush().empty());
    closeAll();
  }
  // Exactly the two totals: having just enough must be accepted.
  login(500, 30, 20);
  CapturedLink link;
  FriendPromptUI* popup = open(12);
  ASSERT_TRUE(pressButton(popup, FriendPromptUI::CONFIRM_TAG));
  EXPECT_TRUE(gone());
  ASSERT_EQ(link.flush(), std::vector<int32_t>{ReqShopGoodsMessage::_ID});
  // The goods sit in slots 1 and 2, so slot 0 names neither of them and stands for buying
  // everything.
  EXPECT_EQ(link.request<ReqShopGoodsMessage>(0)->slot, 0);
  EXPECT_TRUE(MarketManger::getSellGoodses(nullptr).empty());
  // The market is already empty here, but the report still waits for the server's code.
  EXPECT_TRUE(umeng::MobClickCpp::records().empty());
  code(10301);
  const auto records = umeng::MobClickCpp::records();
  ASSERT_EQ(records.size(), 1u);
  // One report at 30 for the ingot item; the 500 silver appears nowhere.
  EXPECT_EQ(records[0].args, (std::vector<std::string>{"", "1", "30"}));
  // The spinner is shared between tests, so it is closed by hand in case it is still up.
  WaitProgress::Close();
}

}  // namespace
