#pragma once

#include <string>

namespace testing_support {

// The built fixture folder: tests/fixtures/ with every table under a Config/ folder scrambled as
// the game ships it. `fixtureDir("hub")` is its hub/ subfolder.
std::string fixtureDir(const std::string& subfolder = "");

// Opens a feature of "Config/FeatureConfig.xml" at a level: its row's "data1" (the table is made
// when GlobalData has none).
void setFeatureOpenLevel(const std::string& feature, int level);

}  // namespace testing_support
