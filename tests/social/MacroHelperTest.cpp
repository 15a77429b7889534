/*
 * Checks the vector helpers of MacroHelper: removal with and without deleting the elements, and
 * the search for a value. Counted objects report their destruction, so a test can tell an erased
 * pointer from a deleted object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/MacroHelper.h"

namespace {

// Counts its destructions so that the tests see what was deleted.
struct Counted {
  explicit Counted(int v, int* deaths) : value(v), deaths(deaths) {}
  ~Counted() { ++*deaths; }
  int value;
  int* deaths;
};

TEST(MacroHelperVectorRemoveDel, DeletesMatchesAndKeepsOrder) {
  // Shared by both lists: two matches in each make 4. It is declared before owned, whose remaining
  // elements still count into it when they are destroyed at the end.
  int deaths = 0;
  std::vector<Counted*> raw;
  std::vector<std::unique_ptr<Counted>> owned;
  for (int v : {1, 2, 3, 4, 2}) {
    raw.push_back(new Counted(v, &deaths));
    owned.push_back(std::make_unique<Counted>(v, &deaths));
  }
  auto isTwo = [](const Counted* c) { return c->value == 2; };
  EXPECT_EQ(MacroHelper::VectorRemoveDel(raw, isTwo), 2u);
  EXPECT_EQ(MacroHelper::VectorRemoveDel(owned, isTwo), 2u);
  EXPECT_EQ(deaths, 4);
  std::vector<int> left;
  for (const Counted* c : raw) left.push_back(c->value);
  EXPECT_EQ(left, (std::vector<int>{1, 3, 4}));
  left.clear();
  for (const auto& c : owned) left.push_back(c->value);
  EXPECT_EQ(left, (std::vector<int>{1, 3, 4}));

  // An empty predicate leaves both lists as they are.
  std::function<bool(const Counted*)> none;
  EXPECT_EQ(MacroHelper::VectorRemoveDel(raw, none), 0u);
  EXPECT_EQ(MacroHelper::VectorRemoveDel(owned, none), 0u);
  EXPECT_EQ(raw.size(), 3u);
  EXPECT_EQ(owned.size(), 3u);
  EXPECT_EQ(deaths, 4);
  // The helper deleted the matches only, so the three raw objects left are freed by hand; owned
  // frees its own.
  for (Counted* c : raw) delete c;
}

TEST(MacroHelperVectorRemove, EmptyPredicateErasesNothing) {
  std::vector<int64_t> ids{1, 2, 3};
  // Calling an empty std::function throws, so the helper has to return 0 without calling it.
  std::function<bool(int64_t)> none;
  EXPECT_EQ(MacroHelper::VectorRemove(ids, none), 0u);
  EXPECT_EQ(ids.size(), 3u);
}

TEST(MacroHelperCheckVectorContaint, FindsHeldValues) {
  const std::vector<int64_t> ids{5, 9};
  EXPECT_TRUE(MacroHelper::checkVectorContaint(ids, 9));
  EXPECT_FALSE(MacroHelper::checkVectorContaint(ids, 4));
  EXPECT_FALSE(MacroHelper::checkVectorContaint({}, 0));
}

}  // namespace
