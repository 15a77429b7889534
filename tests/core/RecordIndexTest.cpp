/*
 * Checks an index that finds the first record with a given id in a list owned by someone else. The
 * list is changed both with and without a call to invalidate, and the answers must match its
 * present contents each time.
 */
#include "core/RecordIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Row {
  int id;
  int value;
};

std::vector<std::unique_ptr<Row>> rows(std::initializer_list<Row> list) {
  std::vector<std::unique_ptr<Row>> out;
  for (const Row& row : list) out.push_back(std::make_unique<Row>(row));
  return out;
}

TEST(RecordIndexTest, FindsTheFirstRecordWithAnIdThroughEveryChangeOfTheList) {
  RecordIndex<int, Row> index([](const Row& row) { return row.id; });
  auto list = rows({{1, 10}, {2, 20}, {1, 11}});
  // The key function dereferences its row, so the index has to skip empty slots.
  list.push_back(nullptr);
  EXPECT_EQ(index.find(list, 1)->value, 10) << "the first with the id wins";
  EXPECT_EQ(index.find(list, 2)->value, 20);
  EXPECT_EQ(index.find(list, 3), nullptr);

  // Reported changes.
  list.erase(list.begin());
  index.invalidate();
  EXPECT_EQ(index.find(list, 1)->value, 11);
  list.push_back(std::make_unique<Row>(Row{3, 30}));
  index.invalidate();
  EXPECT_EQ(index.find(list, 3)->value, 30);

  // Changes the store did not report: a moved record, a grown list, a replaced one.
  std::swap(list[0], list[1]);
  EXPECT_EQ(index.find(list, 2)->value, 20);
  EXPECT_EQ(index.find(list, 1)->value, 11);
  list.push_back(std::make_unique<Row>(Row{4, 40}));
  EXPECT_EQ(index.find(list, 4)->value, 40);
  // Row 1 stood at position 0 after the swap; a remembered position must not be trusted without
  // comparing ids.
  list[0] = std::make_unique<Row>(Row{5, 50});
  EXPECT_EQ(index.find(list, 1), nullptr) << "never the record that took its place";
  EXPECT_EQ(index.find(list, 5)->value, 50);
}

}  // namespace
