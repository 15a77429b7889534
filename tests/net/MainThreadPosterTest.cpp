#include <gtest/gtest.h>

#include "net/MainThreadPoster.h"
#include "platform/engine/Director.h"

// A link thread may still post while the engine shuts down: it must not make a new director.
TEST(MainThreadPosterTest, AfterTheDirectorHasGoneTheTaskIsDroppedAndNoneIsMade) {
  platform::Director::destroyInstance();
  bool ran = false;
  engineMainThreadPoster()([&ran] { ran = true; });
  EXPECT_EQ(platform::Director::peekInstance(), nullptr);
  EXPECT_FALSE(ran);
}
