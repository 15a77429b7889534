// Delivery to the scene on screen through the dispatcher: the scene's hook, its id handlers in
// registration order, once-entries, tables changed while a response is delivered, the content
// text with item names and the result-code tips before the code handlers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DispatcherTestRig.h"
#include "protocol/ChatMessages.h"
#include "protocol/BackpackMessages.h"

using dispatcher_test::DispatcherRig;
using dispatcher_test::Events;

namespace {

using Texts = std::vector<std::string>;

class DispatcherDeliveryTest : public DispatcherRig {
 protected:
  // Any response with an id that several screens listen for.
  void deliverEquip() {
    events.clear();
    dispatch(std::make_unique<ResPlayerWearEquipMessage>());
  }
  MessageHandle logging(const std::string& key, const std::string& name, bool once = false) {
    return MessageHandle(ResPlayerWearEquipMessage::_ID, [this, name](Message*) { events.push_back(name); }, key, once);
  }
  MessageCodeHandle loggingCode(int32_t code, const std::string& key, const std::string& name, bool once = false) {
    return MessageCodeHandle(code, [this, name] { events.push_back(name); }, key, once);
  }
  void deliverCode(int32_t code) {
    auto message = std::make_unique<ResMsgCodeMessage>();
    message->code = code;
    events.clear();
    dispatch(std::move(message));
  }
  void deliverContent(const std::string& text) {
    auto message = std::make_unique<ResMsgContentMessage>();
    message->text = text;
    dispatch(std::move(message));
  }
};

const std::string kEquipHook = "scene " + std::to_string(ResPlayerWearEquipMessage::_ID);

TEST_F(DispatcherDeliveryTest, HookFirstThenHandlersInRegistrationOrder) {
  scene->registerMsgHandle(logging("A", "A"));
  scene->registerMsgHandle(logging("B", "B"));
  deliverEquip();
  EXPECT_EQ(events, (Events{kEquipHook, "A", "B"}));
}

TEST_F(DispatcherDeliveryTest, OnceEntriesRunForOneResponse) {
  scene->registerMsgHandle(logging("A", "onceA", true));
  scene->registerMsgHandle(logging("B", "onceB", true));
  scene->registerMsgHandle(logging("C", "stays"));
  deliverEquip();
  EXPECT_EQ(events, (Events{kEquipHook, "onceA", "onceB", "stays"}));
  deliverEquip();
  EXPECT_EQ(events, (Events{kEquipHook, "stays"}));
}

TEST_F(DispatcherDeliveryTest, TablesChangedDuringADelivery) {
  // A handler that opens a popup: the popup's handler waits for the next response, and the
  // entry the popup replaces is not called.
  scene->registerMsgHandle(MessageHandle(
      ResPlayerWearEquipMessage::_ID,
      [this](Message*) {
        events.push_back("opens popup");
        MessageReciver::registerMsgHandle(logging("popup", "popup"));
        MessageReciver::removeMsgHandle("old");
      },
      "scene", true));
  scene->registerMsgHandle(logging("old", "old"));
  deliverEquip();
  EXPECT_EQ(events, (Events{kEquipHook, "opens popup"}));
  deliverEquip();
  EXPECT_EQ(events, (Events{kEquipHook, "popup"}));

  // The scene's own hook removing a handler before the walk reaches it.
  scene->resetMsgHandle();
  scene->registerMsgHandle(logging("late", "late"));
  scene->onMessage = [this](Message*) { scene->removeMsgHandle("late"); };
  deliverEquip();
  EXPECT_EQ(events, (Events{kEquipHook}));
}

TEST_F(DispatcherDeliveryTest, ContentTextNamesItsItems) {
  struct Case {
    const char* text;
    Texts tips;
  };
  const Case cases[] = {
      {"获得|20015|一个", {"获得幸运符一个"}},
      {"获得|12345|个", {"获得12345个"}},  // no row: the id stays
      {"a|20015|b|30031|c", {"a幸运符b红宝石c"}},
      {"|30031|", {"红宝石"}},
      {"x|20015abc|y", {"x20015abcy"}},  // not wholly a number
      {"x| 20015|y", {"x 20015y"}},
      {"20015|y", {"20015y"}},  // even places are text
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const size_t before = tipTexts().size();
    deliverContent(c.text);
    const Texts all = tipTexts();
    EXPECT_EQ(Texts(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.tips);
  }
  const MessageTip* tip = scene->getPendingTips().front();
  EXPECT_EQ(tip->getTextColor(), MessageTip::NOTICE_COLOR);
  EXPECT_FLOAT_EQ(tip->getHoldTime(), 1.0f);
}

TEST_F(DispatcherDeliveryTest, ResultCodeTipComesBeforeTheCodeHandlers) {
  login();
  scene->registerMsgCodeHandle(MessageCodeHandle(1001, [this] {
    events.push_back("handler sees " + std::to_string(tipTexts().size()) + " tip");
  }, "A"));
  scene->registerMsgCodeHandle(loggingCode(1001, "B", "once", true));
  scene->registerMsgCodeHandle(loggingCode(3001, "A", "level up"));
  scene->registerMsgCodeHandle(loggingCode(4242, "A", "no row"));

  deliverCode(1001);
  EXPECT_EQ(events, (Events{"scene 106110", "handler sees 1 tip", "once"}));
  EXPECT_EQ(tipTexts(), (Texts{"银两不足"}));
  deliverCode(1001);
  EXPECT_EQ(events, (Events{"scene 106110", "handler sees 2 tip"}));

  deliverCode(3001);
  EXPECT_EQ(events, (Events{"scene 106110", "level up"}));
  deliverCode(4242);
  EXPECT_EQ(events, (Events{"scene 106110", "no row"}));
  EXPECT_EQ(tipTexts(), (Texts{"银两不足", "银两不足"}));
}

TEST_F(DispatcherDeliveryTest, NoSceneOnScreenNoDelivery) {
  scene->registerMsgHandle(logging("A", "A"));
  MessageReciver::Reciver = nullptr;
  deliverEquip();
  EXPECT_TRUE(events.empty());
}

}  // namespace
