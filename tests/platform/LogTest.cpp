#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

TEST(Log, FormatsIntoTheSink) {
  testing_support::LogCapture capture;
  platform::log("recv message %d", 101111);
  platform::log("%s", std::string(5000, 'a').c_str());
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "recv message 101111");
  EXPECT_EQ(lines[1].size(), 5000u);
}

// A sink may point at an object that ends right after the sink is replaced, while other threads
// go on logging (a test's capture and the link's threads).
TEST(Log, AReplacedSinkIsNotRunningOnceTheReplacementReturns) {
  std::atomic<bool> stop{false};
  std::atomic<int> counted{0};
  std::thread writer([&] {
    while (!stop) platform::log("from another thread");
  });
  for (int i = 0; i < 500; ++i) {
    auto lines = std::make_unique<std::vector<std::string>>();
    platform::setLogSink([target = lines.get()](const std::string& line) { target->push_back(line); });
    platform::setLogSink([&counted](const std::string&) { ++counted; });
    lines.reset();
  }
  while (counted == 0) std::this_thread::yield();  // the writer has run into the last sink
  stop = true;
  writer.join();
  platform::setLogSink(nullptr);
}
