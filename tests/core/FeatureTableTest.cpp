#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/FeatureTable.h"
#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/Ref.h"

namespace {

// Each case runs on a feature table of its own; the process's table is put back after it.
class FeatureTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_data = GlobalData::getInstance();
    m_saved = m_data->m_FeatureConfig;
    m_data->m_FeatureConfig = nullptr;
  }
  void TearDown() override {
    if (m_data->m_FeatureConfig != nullptr) m_data->m_FeatureConfig->release();
    m_data->m_FeatureConfig = m_saved;
    // The rows and texts made here wait in the pool for a frame this test never runs.
    platform::AutoreleasePool::getInstance().clear();
  }
  void setRow(const std::string& feature, const char* data1) {
    if (m_data->m_FeatureConfig == nullptr) {
      m_data->m_FeatureConfig = platform::Dictionary::create();
      m_data->m_FeatureConfig->retain();
    }
    platform::Dictionary* row = platform::Dictionary::create();
    if (data1 != nullptr) row->setObject(platform::String::create(data1), "data1");
    m_data->m_FeatureConfig->setObject(row, feature);
  }

  GlobalData* m_data = nullptr;
  platform::Dictionary* m_saved = nullptr;
};

TEST_F(FeatureTableTest, NoTableMeansNoRow) { EXPECT_EQ(featureOpenLevel(1), -1); }

TEST_F(FeatureTableTest, TheOpenLevelIsColumnData1OfTheFeaturesRow) {
  setRow("1", "5");
  setRow("11", "35");
  setRow("3", nullptr);
  setRow("4", "x");
  setRow("5", "99999999999");
  const struct {
    int feature;
    int level;
  } cases[] = {{1, 5}, {11, 35}, {3, 0}, {4, 0}, {5, INT_MAX}, {2, -1}};
  for (const auto& c : cases) EXPECT_EQ(featureOpenLevel(c.feature), c.level) << c.feature;
}

}  // namespace
