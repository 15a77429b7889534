/*
 * Locates fixture folders and writes feature levels straight into the shared GlobalData, where
 * they stay after the call.
 */
#include "support/Fixtures.h"

#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"

namespace testing_support {

std::string fixtureDir(const std::string& subfolder) {
  std::string dir = WUXIA_FIXTURE_DIR;
  if (!subfolder.empty()) dir += "/" + subfolder;
  return dir;
}

void setFeatureOpenLevel(const std::string& feature, int level) {
  GlobalData* data = GlobalData::getInstance();
  if (data->m_FeatureConfig == nullptr) {
    data->m_FeatureConfig = platform::Dictionary::create();
    // The retain keeps the new table alive once the autorelease pool drains, since GlobalData
    // holds it as a plain pointer.
    data->m_FeatureConfig->retain();
  }
  platform::Dictionary* row = platform::Dictionary::create();
  // The level is stored as text, so 12 becomes "12".
  row->setObject(platform::String::create(std::to_string(level)), "data1");
  data->m_FeatureConfig->setObject(row, feature);
}

}  // namespace testing_support
