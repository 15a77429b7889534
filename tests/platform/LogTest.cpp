#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>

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
