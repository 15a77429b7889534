/*
 * Reports page changes to the analytics library: `enter` ends the pages in `endedBefore`, begins
 * the new one, then ends those in `endedAfter`, and `leave` ends a single page.
 */
#include "uikit/PageViews.h"

#include "platform/device/MobClickCpp.h"

using platform::umeng::MobClickCpp;

namespace page_views {

void enter(const char* page, std::initializer_list<const char*> endedBefore, std::initializer_list<const char*> endedAfter) {
  for (const char* ended : endedBefore) MobClickCpp::endLogPageView(ended);
  MobClickCpp::beginLogPageView(page);
  for (const char* ended : endedAfter) MobClickCpp::endLogPageView(ended);
}

void leave(const char* page) { MobClickCpp::endLogPageView(page); }

}  // namespace page_views
