#pragma once

#include <string>

namespace testing_support {

// The built fixture folder: tests/fixtures/ with every table under a Config/ folder scrambled as
// the game ships it. `fixtureDir("hub")` is its hub/ subfolder.
std::string fixtureDir(const std::string& subfolder = "");

}  // namespace testing_support
