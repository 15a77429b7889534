#include "uikit/Switchboard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"

namespace {

// The test binary installs the shell's links before its first case, as the launch does.
TEST(SwitchboardTest, EverySlotIsFilledAtLaunch) {
  for (const SwitchboardSlotBase* slot : Switchboard::get().slots()) {
    EXPECT_TRUE(slot->filled()) << slot->name() << " is filled by no feature";
  }
}

TEST(SwitchboardTest, AnEmptySlotLogsAndOpensNothing) {
  SwitchboardSlot<int*(int)> open("test.openNothing");
  testing_support::LogCapture log;
  EXPECT_EQ(open(3), nullptr);
  EXPECT_TRUE(log.contains("switchboard: nothing fills test.openNothing"));

  int opened = 0;
  open.fill([&opened](int page) {
    opened = page;
    return &opened;
  });
  EXPECT_EQ(open(3), &opened);
  EXPECT_EQ(opened, 3);
}

}  // namespace
