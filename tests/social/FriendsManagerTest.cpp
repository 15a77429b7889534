/*
 * Checks how FriendsManager turns server messages into its stored friends and applications and
 * into the static HasNewApply flag. The helpers build a message, pass it to ProcessMsgData and
 * read the store back as plain ids and states, so order and duplicates are compared too. The
 * fixture creates one manager per test and releases it afterwards, while the lifecycle test works
 * without the fixture to cover calls made when there is no instance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/FriendMessages.h"
#include "protocol/TeamMessages.h"
#include "social/model/FriendsManager.h"

namespace {

// Short form of an application for the case table; state 0 is unanswered.
struct Rec {
  int64_t id;
  int8_t state;
};

// Every field but the state follows from the id: record 2 belongs to player 1002 and is named
// "n2".
std::unique_ptr<MsgRecordBean> record(const Rec& r) {
  auto made = std::make_unique<MsgRecordBean>();
  made->recordId = r.id;
  made->playerId = 1000 + r.id;
  made->state = r.state;
  made->name = "n" + std::to_string(r.id);
  return made;
}

std::unique_ptr<MyFriendBean> buddy(int64_t playerId, const std::string& name = "") {
  auto made = std::make_unique<MyFriendBean>();
  made->playerId = playerId;
  made->name = name;
  return made;
}

// The message is gone when this returns, so whatever heldRecords reads later has to belong to the
// manager.
void applies(const std::vector<Rec>& records) {
  ResApplyMsgMessage message;
  for (const Rec& r : records) message.records.push_back(record(r));
  FriendsManager::ProcessMsgData(&message);
}

void friends(const std::vector<int64_t>& ids) {
  ResFriendsListMessage message;
  for (int64_t id : ids) message.friends.push_back(buddy(id));
  FriendsManager::ProcessMsgData(&message);
}

// Keeps store order and duplicates, so one comparison covers order, number and state.
std::vector<std::pair<int64_t, int>> heldRecords() {
  std::vector<std::pair<int64_t, int>> out;
  for (const MsgRecordBean* r : FriendsManager::getFriendApplys()) out.emplace_back(r->recordId, r->state);
  return out;
}

std::vector<int64_t> heldFriends() {
  std::vector<int64_t> out;
  for (const MyFriendBean* f : FriendsManager::getFriends()) out.push_back(f->playerId);
  return out;
}

class FriendsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FriendsManager::init();
    // The flag is static rather than part of the instance, so it is set by hand to give each test
    // the same start.
    FriendsManager::HasNewApply = false;
  }
  void TearDown() override { FriendsManager::Release(); }
};

TEST_F(FriendsManagerTest, ApplicationMessagesKeepRecordsAndTheFlag) {
  using Records = std::vector<std::pair<int64_t, int>>;
  struct Case {
    const char* what;
    std::vector<Rec> before;
    bool flagBefore;
    std::function<void()> send;
    Records after;
    bool flag;
  };
  // Builds a step that the loop runs later. The captures are by value because the parameters no
  // longer exist by then.
  auto status = [](int64_t id, int8_t state) {
    return [id, state] {
      ResUpApplyMsgStatusMessage m;
      m.recordId = id;
      m.state = state;
      FriendsManager::ProcessMsgData(&m);
    };
  };
  auto add = [](int64_t id, int8_t state) {
    return [id, state] {
      ResAddRecordMsgMessage m;
      m.record = record({id, state});
      FriendsManager::ProcessMsgData(&m);
    };
  };
  auto del = [](int64_t id) {
    return [id] {
      ResDelApplyMsgMessage m;
      m.recordId = id;
      FriendsManager::ProcessMsgData(&m);
    };
  };
  auto full = [](std::vector<Rec> records) { return [records] { applies(records); }; };
  // A full list or a status message recomputes the flag: true if some record has state 0. An added
  // record sets it, and a deletion leaves it as it was. So del(1) on {{1, 0}, {2, 1}} keeps true
  // although the one record left, 2, has state 1.
  const Case cases[] = {
      {"full list with an unanswered record", {}, false, full({{1, 2}, {2, 0}}), {{1, 2}, {2, 0}}, true},
      {"full list replaces, none unanswered", {{1, 0}}, true, full({{3, 1}}), {{3, 1}}, false},
      {"empty full list", {{1, 0}}, true, full({}), {}, false},
      {"answer the only unanswered", {{1, 0}, {2, 3}}, true, status(1, 1), {{1, 1}, {2, 3}}, false},
      {"another still unanswered", {{1, 0}, {2, 0}}, true, status(1, 1), {{1, 1}, {2, 0}}, true},
      {"status for every twin", {{1, 0}, {1, 0}}, true, status(1, 4), {{1, 4}, {1, 4}}, false},
      {"unknown record still recomputes", {{1, 2}}, true, status(9, 1), {{1, 2}}, false},
      {"status back to unanswered", {{1, 1}}, false, status(1, 0), {{1, 0}}, true},
      {"added record lights the flag whatever its status", {{1, 1}}, false, add(2, 2), {{1, 1}, {2, 2}}, true},
      {"delete the last unanswered keeps the flag", {{1, 0}, {2, 1}}, true, del(1), {{2, 1}}, true},
      {"delete every twin", {{1, 1}, {2, 1}, {1, 0}}, false, del(1), {{2, 1}}, false},
      {"delete unknown", {{1, 1}}, false, del(7), {{1, 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one manager; the full list also clears what the previous case left behind.
    applies(c.before);
    // Has to follow applies, which computes the flag itself: {{1, 1}, {2, 1}, {1, 0}} lights it,
    // while that case needs to start from false.
    FriendsManager::HasNewApply = c.flagBefore;
    c.send();
    EXPECT_EQ(heldRecords(), c.after);
    EXPECT_EQ(FriendsManager::HasNewApply, c.flag);
  }
}

TEST_F(FriendsManagerTest, FriendMessagesKeepTheListInServerOrder) {
  friends({5, 3});
  EXPECT_EQ(heldFriends(), (std::vector<int64_t>{5, 3}));

  ResAddFriendMessage add;
  // An id that is already held is appended, not merged: 5, 3 becomes 5, 3, 3.
  add.friend_ = buddy(3, "twin");
  FriendsManager::ProcessMsgData(&add);
  EXPECT_EQ(heldFriends(), (std::vector<int64_t>{5, 3, 3}));
  // The store keeps a copy: the message may go.
  EXPECT_NE(FriendsManager::getFriends().back(), add.friend_.get());
  // Twins: the earlier one is found, both go on deletion.
  EXPECT_EQ(FriendsManager::getFriend(3)->name, "");
  EXPECT_EQ(FriendsManager::getFriend(42), nullptr);

  ResDelFriendMessage del;
  del.playerId = 3;
  FriendsManager::ProcessMsgData(&del);
  EXPECT_EQ(heldFriends(), (std::vector<int64_t>{5}));
  del.playerId = 99;
  FriendsManager::ProcessMsgData(&del);
  EXPECT_EQ(heldFriends(), (std::vector<int64_t>{5}));

  friends({});
  EXPECT_TRUE(heldFriends().empty());
}

TEST_F(FriendsManagerTest, OtherMessagesAndMissingRecordsChangeNothing) {
  friends({1});
  applies({{1, 0}});
  ResTeamInfoMessage other;
  FriendsManager::ProcessMsgData(&other);
  // friend_ is still null here. Such a message must be dropped, because a stored null would be
  // dereferenced by readers such as heldFriends.
  ResAddFriendMessage emptyAdd;
  FriendsManager::ProcessMsgData(&emptyAdd);
  FriendsManager::ProcessMsgData(nullptr);
  EXPECT_EQ(heldFriends(), (std::vector<int64_t>{1}));
  EXPECT_EQ(heldRecords(), (std::vector<std::pair<int64_t, int>>{{1, 0}}));
}

TEST_F(FriendsManagerTest, ResetEmptiesTheAccountIncludingItsFlag) {
  friends({1, 2});
  applies({{1, 0}});
  // Without a lit flag beforehand, the check after Reset would prove nothing.
  ASSERT_TRUE(FriendsManager::HasNewApply);
  FriendsManager::Reset();
  EXPECT_TRUE(heldFriends().empty());
  EXPECT_TRUE(heldRecords().empty());
  // The next account must not see the last one's red dot.
  EXPECT_FALSE(FriendsManager::HasNewApply);
  // Reset empties the manager without ending it: the next list is accepted and lights the flag
  // again.
  applies({{4, 0}});
  EXPECT_TRUE(FriendsManager::HasNewApply);
}

// Uses TEST because the fixture's SetUp would create the instance that has to be absent here.
TEST(FriendsManagerLifecycle, SafeWithoutAnInstanceAndInitOnce) {
  FriendsManager::Release();
  FriendsManager::Reset();
  // With no instance the message is dropped, and the lookups below return an empty list and null.
  friends({1});
  EXPECT_TRUE(FriendsManager::getFriends().empty());
  EXPECT_EQ(FriendsManager::getFriend(1), nullptr);
  FriendsManager::init();
  FriendsManager* first = FriendsManager::getInstance();
  // A second init must keep the existing instance, so the pointer stays the same.
  FriendsManager::init();
  EXPECT_EQ(FriendsManager::getInstance(), first);
  FriendsManager::Release();
  EXPECT_EQ(FriendsManager::getInstance(), nullptr);
}

}  // namespace
