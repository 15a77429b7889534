#include <gtest/gtest.h>

#include "platform/data/Dictionary.h"
#include "support/Fixtures.h"
#include "support/ScopedFileRoots.h"

// The build scrambles fixture tables under Config/ the way the game ships them.
TEST(Fixtures, ConfigTablesAreScrambledByTheBuild) {
  testing_support::ScopedFileRoots roots({testing_support::fixtureDir("platform")});
  platform::PlistReadOptions scrambled;
  scrambled.unscramble = true;
  auto table = platform::loadDictionaryFromFile("Config/Sample.xml", scrambled);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->count(), 1u);
  EXPECT_FALSE(platform::loadDictionaryFromFile("Config/Sample.xml"));
}
