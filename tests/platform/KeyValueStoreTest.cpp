#include "platform/data/KeyValueStore.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using platform::KeyValueStore;
using testing_support::readFixtureFile;
using testing_support::writeFixtureFile;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string path() const { return m_dir.file("UserDefault.json"); }
  testing_support::TempDir m_dir;
};

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndAnyUtf8Key) {
  const std::vector<std::string> keys = {"ServerID", "NewbieTip玩家一", "𠀋key", std::string("nul\0in", 6), "a\x01\nb", ""};
  {
    KeyValueStore store(path());
    EXPECT_EQ(store.getIntegerForKey("ServerID", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("DisableMusic"));
    EXPECT_EQ(store.getStringForKey("name", "dflt"), "dflt");
    for (size_t i = 0; i < keys.size(); ++i) store.setIntegerForKey(keys[i], static_cast<int>(i) + 100);
    store.setBoolForKey("DisableMusic", true);
    store.setStringForKey("name", "张三");
    EXPECT_TRUE(store.flush());
  }
  KeyValueStore store(path());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getIntegerForKey(keys[i]), static_cast<int>(i) + 100);
  EXPECT_TRUE(store.getBoolForKey("DisableMusic"));
  EXPECT_EQ(store.getStringForKey("name"), "张三");
  // Reads under another type convert.
  EXPECT_EQ(store.getStringForKey("ServerID"), "100");
  EXPECT_EQ(store.getIntegerForKey("DisableMusic"), 1);
  store.setStringForKey("num", "12abc");
  EXPECT_EQ(store.getIntegerForKey("num"), 12);
}

TEST_F(KeyValueStoreTest, InvalidUtf8KeysAreRefused) {
  KeyValueStore store(path());
  testing_support::LogCapture logs;
  for (std::string bad : {std::string("\xff"), std::string("\xc0\x80"), std::string("\xed\xa0\x80"), std::string("\xe4\xb8")}) {
    store.setIntegerForKey(bad, 1);
    EXPECT_EQ(store.getIntegerForKey(bad, 7), 7);
  }
  EXPECT_TRUE(logs.contains("not UTF-8"));
}

TEST_F(KeyValueStoreTest, ACrashBetweenWriteAndRenameKeepsTheOldValues) {
  {
    KeyValueStore store(path());
    store.setIntegerForKey("version", 5);
    ASSERT_TRUE(store.flush());
  }
  const std::string before = readFixtureFile(path());
  {
    KeyValueStore store(path());
    store.setIntegerForKey("version", 7);
    store.setStringForKey("other", "x");
    store.setBeforeRenameHook([] { return false; });  // the process dies here
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(path() + ".tmp"));
    EXPECT_EQ(readFixtureFile(path()), before);

    KeyValueStore afterCrash(path());
    EXPECT_EQ(afterCrash.getIntegerForKey("version"), 5);
    EXPECT_EQ(afterCrash.getStringForKey("other", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));  // the leftover is discarded
  }
  KeyValueStore store(path());
  EXPECT_EQ(store.getIntegerForKey("version"), 5);
}

TEST_F(KeyValueStoreTest, ACorruptFileIsReportedAndReplacedByDefaults) {
  for (const std::string& bytes : {std::string("{\"format\":1,\"values\":{\"a\":"), std::string("\0\0\0\0", 4),
                                   std::string("[1,2]"), std::string("{\"values\":3}")}) {
    writeFixtureFile(path(), bytes);
    testing_support::LogCapture logs;
    {
      KeyValueStore store(path());
      EXPECT_TRUE(logs.contains("corrupt"));
      EXPECT_EQ(store.getIntegerForKey("a", 9), 9);
      EXPECT_TRUE(store.flush());  // replaces the corrupt file
    }
    KeyValueStore store(path());
    EXPECT_EQ(store.getIntegerForKey("a", 9), 9);
    EXPECT_FALSE(logs.lines().size() > 1) << "a replaced file is not reported again";
  }
}

TEST_F(KeyValueStoreTest, AFolderInPlaceOfTheFileStartsFromDefaults) {
  std::filesystem::create_directories(path());
  testing_support::LogCapture logs;
  KeyValueStore store(path());
  EXPECT_TRUE(logs.contains("cannot be read; starting from defaults"));
  EXPECT_EQ(store.getIntegerForKey("a", 9), 9);
  store.setIntegerForKey("a", 1);
  EXPECT_FALSE(store.flush());  // the folder is not replaced
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  EXPECT_EQ(store.getIntegerForKey("a", 9), 1);
}

// A requested flush runs on the writer thread: the caller goes on while the file is written, sets
// made meanwhile stay pending, and requests that come during a write are served by one more write.
TEST_F(KeyValueStoreTest, RequestedFlushesRunOffTheCallerAndCoalesce) {
  std::mutex gate;
  std::unique_lock<std::mutex> held(gate);
  std::atomic<int> renames{0};
  {
    KeyValueStore store(path());
    store.setBeforeRenameHook([&] {
      std::lock_guard<std::mutex> wait(gate);
      ++renames;
      return true;
    });
    store.setIntegerForKey("a", 1);
    store.requestFlush();  // returns while the writer waits at the rename
    store.setIntegerForKey("a", 2);
    EXPECT_EQ(store.getIntegerForKey("a"), 2);
    for (int i = 0; i < 20; ++i) store.requestFlush();
    EXPECT_EQ(store.completedWrites(), 0);
    held.unlock();
    EXPECT_TRUE(store.flush());
    EXPECT_LE(store.completedWrites(), 3);
    EXPECT_GE(store.completedWrites(), 1);
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
  }
  EXPECT_EQ(KeyValueStore(path()).getIntegerForKey("a"), 2);
  EXPECT_LE(renames.load(), 3);
}

// A flush copies the values and turns the copy into text without the values' lock: a get or set
// on another thread goes on while a large store is serialised.
TEST_F(KeyValueStoreTest, GetsAndSetsGoOnWhileAFlushSerialises) {
  KeyValueStore store(path());
  store.setIntegerForKey("a", 1);
  std::promise<int> served;
  std::thread caller;
  bool servedDuringSerialise = false;
  store.setBeforeSerialiseHook([&] {
    caller = std::thread([&] {
      store.setIntegerForKey("b", 2);
      served.set_value(store.getIntegerForKey("a"));
    });
    // A deadlock guard only: the values' lock held here makes the caller wait for the flush.
    servedDuringSerialise = served.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  });
  EXPECT_TRUE(store.flush());
  caller.join();
  EXPECT_TRUE(servedDuringSerialise);
  store.setBeforeSerialiseHook(nullptr);
  EXPECT_EQ(KeyValueStore(path()).getIntegerForKey("a"), 1);
  EXPECT_TRUE(store.flush());  // the set made during the first flush was still pending
  EXPECT_EQ(KeyValueStore(path()).getIntegerForKey("b"), 2);
}

TEST_F(KeyValueStoreTest, PendingChangesAreWrittenWhenTheStoreGoes) {
  { KeyValueStore(path()).setBoolForKey("DisableSound", true); }
  EXPECT_TRUE(KeyValueStore(path()).getBoolForKey("DisableSound"));
}

}  // namespace
