/*
 * Pins down the rules of the two handler tables of GameMsgRecver, one keyed by message id and one
 * by code: replacement, removal, one-time entries and changes made while a delivery is under way.
 * Handlers built by the fixture append a name to `calls`, so a delivery can be compared with an
 * ordered list of names. The parameterized suite lets the first handler alter the tables in the
 * middle of a walk and checks both that delivery and the next. Separate tests cover a receiver
 * destroyed by its own callback, the static MessageReciver entry point and the VectorRemove
 * helper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "protocol/Message.h"
#include "core/MacroHelper.h"

namespace {

// A response with any id and no body.
class Probe final : public Message {
 public:
  explicit Probe(int32_t id) : m_id(id) {}
  int read_from(ByteBuf&) override { return 1; }
  int write_to(ByteBuf&) override { return 1; }
  int32_t getId() const override { return m_id; }
  const char* getName() const override { return "Probe"; }

 private:
  int32_t m_id;
};

// A scene's receiver; deliver() and deliverCode() run the two handler walks of a delivery.
class Receiver final : public GameMsgRecver {
 public:
  void onReciveMsg(Message*) override {}
  bool deliver(int32_t id) {
    Probe probe(id);
    // The probe lives on the stack for the length of the walk, so a handler must not keep the
    // pointer. The result is false when a callback destroyed the receiver.
    return runMsgHandles(&probe);
  }
  bool deliverCode(int32_t code) { return runMsgCodeHandles(code); }
};

constexpr int32_t kEquip = 105201;
constexpr int32_t kOther = 105202;

class HandlerRegistry : public ::testing::Test {
 public:
  // An entry whose call appends its name to the log.
  MessageHandle logging(int32_t id, const std::string& key, const std::string& name, bool once = false) {
    // The name is captured by value and the fixture by pointer, so an entry may run as long as the
    // fixture exists.
    return MessageHandle(
        id, [this, name](Message*) { calls.push_back(name); }, key, once);
  }
  MessageCodeHandle loggingCode(int32_t code, const std::string& key, const std::string& name, bool once = false) {
    return MessageCodeHandle(
        code, [this, name] { calls.push_back(name); }, key, once);
  }
  // Clears the log first, so the result holds this delivery alone. A handler that delivers again
  // has to call the receiver directly, or the names logged so far would be lost.
  std::vector<std::string> deliver(int32_t id) {
    calls.clear();
    receiver.deliver(id);
    return calls;
  }
  std::vector<std::string> deliverCode(int32_t code) {
    calls.clear();
    receiver.deliverCode(code);
    return calls;
  }

  Receiver receiver;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// An entry is identified by id and key together, and an empty key counts as a key here: "second"
// replaces "first".
TEST_F(HandlerRegistry, SamePairReplacesAndGoesToTheEnd) {
  receiver.registerMsgHandle(logging(kEquip, "", "first"));
  receiver.registerMsgHandle(logging(kEquip, "", "second"));
  EXPECT_EQ(deliver(kEquip), Calls{"second"});

  receiver.resetMsgHandle();
  receiver.registerMsgHandle(logging(kEquip, "A", "A"));
  receiver.registerMsgHandle(logging(kEquip, "B", "B"));
  EXPECT_EQ(deliver(kEquip), (Calls{"A", "B"}));
  // The replacement is appended and does not take over the old place: A, B becomes B, A2.
  receiver.registerMsgHandle(logging(kEquip, "A", "A2"));
  EXPECT_EQ(deliver(kEquip), (Calls{"B", "A2"}));
  EXPECT_EQ(deliver(kOther), Calls{});
}

// Removal by key works across ids, and removal by id works across keys.
TEST_F(HandlerRegistry, RemovalByKeyAndById) {
  receiver.registerMsgHandle(logging(kEquip, "A", "A1"));
  receiver.registerMsgHandle(logging(kOther, "A", "A2"));
  receiver.registerMsgHandle(logging(kEquip, "B", "B1"));
  receiver.registerMsgHandle(logging(kOther, "", "anon"));

  // Takes out A1 and A2 although their ids differ; B1 and the entry without a key remain.
  receiver.removeMsgHandle("A");
  EXPECT_EQ(deliver(kEquip), Calls{"B1"});
  EXPECT_EQ(deliver(kOther), Calls{"anon"});

  receiver.removeMsgHandle(kOther);
  EXPECT_EQ(deliver(kOther), Calls{});
  EXPECT_EQ(deliver(kEquip), Calls{"B1"});

  // The empty key removes only the entries without a key, of every id.
  receiver.registerMsgHandle(logging(kEquip, "", "anonEquip"));
  receiver.registerMsgHandle(logging(kOther, "", "anonOther"));
  receiver.registerMsgHandle(logging(kOther, "C", "C1"));
  EXPECT_EQ(deliver(kEquip), (Calls{"B1", "anonEquip"}));
  EXPECT_EQ(deliver(kOther), (Calls{"anonOther", "C1"}));
  receiver.removeMsgHandle("");
  EXPECT_EQ(deliver(kEquip), Calls{"B1"});
  EXPECT_EQ(deliver(kOther), Calls{"C1"});
}

TEST_F(HandlerRegistry, CodeHandlersFollowTheSameRules) {
  receiver.registerMsgCodeHandle(loggingCode(3001, "A", "A"));
  receiver.registerMsgCodeHandle(loggingCode(3001, "B", "B"));
  receiver.registerMsgCodeHandle(loggingCode(3001, "A", "A2"));
  // Same key but another code, so it stands beside A2 and replaces nothing.
  receiver.registerMsgCodeHandle(loggingCode(77, "A", "A77"));
  EXPECT_EQ(deliverCode(3001), (Calls{"B", "A2"}));

  // Clears the key under both codes, which is why 77 ends up with no handler at all.
  receiver.removeMsgCodeHandle("A");
  EXPECT_EQ(deliverCode(3001), Calls{"B"});
  EXPECT_EQ(deliverCode(77), Calls{});

  receiver.removeMsgCodeHandle(3001);
  EXPECT_EQ(deliverCode(3001), Calls{});

  receiver.registerMsgCodeHandle(loggingCode(5, "", "code"));
  receiver.registerMsgHandle(logging(kEquip, "", "msg"));
  // One reset empties both tables, so neither the code entry nor the message entry runs
  // afterwards.
  receiver.resetMsgHandle();
  EXPECT_EQ(deliverCode(5), Calls{});
  EXPECT_EQ(deliver(kEquip), Calls{});
}

// "Once" belongs to the single entry and does not end the walk: onceA and onceB both run in the
// first delivery, and the second finds just "stays".
TEST_F(HandlerRegistry, OnceEntriesRunForTheFirstResponseOnly) {
  receiver.registerMsgHandle(logging(kEquip, "A", "onceA", true));
  receiver.registerMsgHandle(logging(kEquip, "B", "onceB", true));
  receiver.registerMsgHandle(logging(kEquip, "C", "stays"));
  EXPECT_EQ(deliver(kEquip), (Calls{"onceA", "onceB", "stays"}));
  EXPECT_EQ(deliver(kEquip), Calls{"stays"});

  receiver.registerMsgCodeHandle(loggingCode(9, "A", "once", true));
  EXPECT_EQ(deliverCode(9), Calls{"once"});
  EXPECT_EQ(deliverCode(9), Calls{});
}

// An entry with a null callback can be registered; the walk passes over it and still reaches B.
TEST_F(HandlerRegistry, EmptyCallbackIsSkipped) {
  receiver.registerMsgHandle(MessageHandle(kEquip, nullptr, "A"));
  receiver.registerMsgHandle(logging(kEquip, "B", "B"));
  receiver.registerMsgCodeHandle(MessageCodeHandle(1, nullptr, "A"));
  EXPECT_EQ(deliver(kEquip), Calls{"B"});
  EXPECT_EQ(deliverCode(1), Calls{});
}

// A callback that changes the tables of its own receiver during the walk. First delivery and
// second delivery are what the handlers A (the one that acts), B and C log.
struct WalkCase {
  const char* name;
  // Receives the fixture as well as the receiver, because new entries are built with the fixture's
  // logging().
  std::function<void(HandlerRegistry&, Receiver&)> action;  // run inside A's callback
  bool onceA;
  Calls first;
  Calls second;
};

class HandlerRegistryWalk : public HandlerRegistry, public ::testing::WithParamInterface<WalkCase> {};

// A is registered first, so B and C are still ahead of the walk when the action changes the
// tables.
TEST_P(HandlerRegistryWalk, TablesChangedDuringTheWalk) {
  const WalkCase& walkCase = GetParam();
  bool acted = false;
  receiver.registerMsgHandle(MessageHandle(
      kEquip,
      [&](Message*) {
        calls.push_back("A");
        if (!acted) {
          // Set before the action runs, so that neither a nested delivery nor the second one can
          // trigger it again.
          acted = true;
          walkCase.action(*this, receiver);
        }
      },
      "A", walkCase.onceA));
  receiver.registerMsgHandle(logging(kEquip, "B", "B"));
  receiver.registerMsgHandle(logging(kEquip, "C", "C"));
  EXPECT_EQ(deliver(kEquip), walkCase.first);
  EXPECT_EQ(deliver(kEquip), walkCase.second);
}

// The expectations follow from three rules. An entry removed during the walk does not run if it
// was still to come: removing B gives A, C. An entry added during the walk waits for the next
// delivery: D is missing from the first list and last in the second. A replacement counts as both,
// so B2 is skipped at first and then comes after C. A once entry is already out of the table when
// its callback runs, so the successor it registers under the same key survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerRegistryWalk,
    ::testing::Values(
        WalkCase{"RemovesItself", [](HandlerRegistry&, Receiver& r) { r.removeMsgHandle("A"); }, false,
                 {"A", "B", "C"}, {"B", "C"}},
        WalkCase{"RemovesALaterEntry", [](HandlerRegistry&, Receiver& r) { r.removeMsgHandle("B"); }, false,
                 {"A", "C"}, {"A", "C"}},
        WalkCase{"RemovesEveryEntryOfTheId", [](HandlerRegistry&, Receiver& r) { r.removeMsgHandle(kEquip); },
                 false, {"A"}, {}},
        WalkCase{"ResetsTheTables", [](HandlerRegistry&, Receiver& r) { r.resetMsgHandle(); }, false, {"A"}, {}},
        WalkCase{"RegistersANewEntry",
                 [](HandlerRegistry& t, Receiver& r) { r.registerMsgHandle(t.logging(kEquip, "D", "D")); }, false,
                 {"A", "B", "C"}, {"A", "B", "C", "D"}},
        WalkCase{"ReplacesALaterEntry",
                 [](HandlerRegistry& t, Receiver& r) { r.registerMsgHandle(t.logging(kEquip, "B", "B2")); }, false,
                 {"A", "C"}, {"A", "C", "B2"}},
        WalkCase{"ReplacesItself",
                 [](HandlerRegistry& t, Receiver& r) { r.registerMsgHandle(t.logging(kEquip, "A", "A2")); }, false,
                 {"A", "B", "C"}, {"B", "C", "A2"}},
        WalkCase{"OnceEntryRegistersItsSuccessor",
                 [](HandlerRegistry& t, Receiver& r) { r.registerMsgHandle(t.logging(kEquip, "A", "A2")); }, true,
                 {"A", "B", "C"}, {"B", "C", "A2"}},
        WalkCase{"DeliversAgainFromInside",
                 [](HandlerRegistry& t, Receiver& r) {
                   t.calls.push_back("[");
                   // The inner walk logs B and C without A, since the once entry is gone by then;
                   // the outer walk then goes on with its own B and C.
                   r.deliver(kEquip);
                   t.calls.push_back("]");
                 },
                 true, {"A", "[", "B", "C", "]", "B", "C"}, {"B", "C"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(HandlerRegistryLifetime, ReceiverDestroyedByACallbackEndsTheWalk) {
  auto receiver = std::make_unique<Receiver>();
  Receiver* raw = receiver.get();
  int later = 0;
  receiver->registerMsgHandle(MessageHandle(kEquip, [&](Message*) { receiver.reset(); }, "A"));
  receiver->registerMsgHandle(MessageHandle(kEquip, [&](Message*) { ++later; }, "B"));
  // After this call `raw` dangles, and only the returned value is used. False tells the caller
  // that the receiver no longer exists, and B must not be reached.
  EXPECT_FALSE(raw->deliver(kEquip));
  EXPECT_EQ(later, 0);
  EXPECT_EQ(receiver, nullptr);
}

TEST(MessageReciverDoor, ForwardsToTheSceneOnScreenAndIgnoresNone) {
  // The pointer is static, so a value left by another test is cleared first. The four calls below
  // must then do nothing.
  MessageReciver::Reciver = nullptr;
  int called = 0;
  MessageReciver::registerMsgHandle(MessageHandle(kEquip, [&](Message*) { ++called; }, "popup"));
  MessageReciver::registerMsgCodeHandle(MessageCodeHandle(7, [&] { ++called; }, "popup"));
  MessageReciver::removeMsgHandle("popup");
  MessageReciver::removeMsgCodeHandle("popup");

  {
    Receiver scene;
    // Creating a receiver does not put it on screen; the earlier registrations were dropped, not
    // held back for it.
    scene.deliver(kEquip);
    EXPECT_EQ(called, 0);  // nothing was registered while no scene was on screen

    // The test does not set this back to null itself; the check after the block relies on the
    // receiver's destruction doing so.
    MessageReciver::Reciver = &scene;
    MessageReciver::registerMsgHandle(MessageHandle(kEquip, [&](Message*) { ++called; }, "popup"));
    MessageReciver::registerMsgCodeHandle(MessageCodeHandle(7, [&] { ++called; }, "popup"));
    scene.deliver(kEquip);
    scene.deliverCode(7);
    EXPECT_EQ(called, 2);

    MessageReciver::removeMsgHandle("popup");
    MessageReciver::removeMsgCodeHandle("popup");
    scene.deliver(kEquip);
    scene.deliverCode(7);
    EXPECT_EQ(called, 2);
  }
  // The scene on screen went away: the door is closed rather than dangling.
  EXPECT_EQ(MessageReciver::Reciver, nullptr);
  MessageReciver::registerMsgHandle(MessageHandle(kEquip, [&](Message*) { ++called; }, "popup"));
}

TEST(MacroHelperVectorRemove, ErasesMatchesAndKeepsOrder) {
  std::vector<int> values{5, 1, 6, 2, 8, 3};
  // The result is the number of erased elements: 6, 2 and 8 go, so 3, while 5, 1, 3 keep their
  // order.
  EXPECT_EQ(MacroHelper::VectorRemove(values, [](int v) { return v % 2 == 0; }), 3u);
  EXPECT_EQ(values, (std::vector<int>{5, 1, 3}));
  // With no match the result is 0 and the vector stays as it was.
  EXPECT_EQ(MacroHelper::VectorRemove(values, [](int) { return false; }), 0u);
  EXPECT_EQ(values.size(), 3u);
}

}  // namespace
