#include "support/Fixtures.h"

namespace testing_support {

std::string fixtureDir(const std::string& subfolder) {
  std::string dir = WUXIA_FIXTURE_DIR;
  if (!subfolder.empty()) dir += "/" + subfolder;
  return dir;
}

}  // namespace testing_support
