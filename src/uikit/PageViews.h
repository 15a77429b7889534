#pragma once

#include <initializer_list>

// The analytics page a main scene reports while it is up. Entering ends the pages the player may
// have come from and begins the scene's own; each scene keeps its own order of the two (the
// reports are compared line by line), so the pages ended before the begin and those ended after
// it are given apart.
namespace page_views {

void enter(const char* page, std::initializer_list<const char*> endedBefore,
           std::initializer_list<const char*> endedAfter = {});
void leave(const char* page);

}  // namespace page_views
