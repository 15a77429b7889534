#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstddef>

#include "social/SocialWidgets.h"

namespace {

struct ReversedRow {
  size_t count;
  ssize_t row;
  ssize_t index;
};

// Tables ask only for rows they hold, so the rows outside the list are seen nowhere but here.
TEST(SocialWidgetsTest, ReversedIndexCountsFromTheLastItemAndRefusesRowsOutsideTheList) {
  const ReversedRow cases[] = {{3, 0, 2}, {3, 1, 1}, {3, 2, 0}, {1, 0, 0}, {3, 3, -1}, {3, -1, -1}, {0, 0, -1}};
  for (const ReversedRow& c : cases) {
    EXPECT_EQ(social_ui::reversedIndex(c.count, c.row), c.index) << "count " << c.count << ", row " << c.row;
  }
}

}  // namespace
