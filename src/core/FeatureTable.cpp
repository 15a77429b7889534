/*
 * Looks up a feature's opening level through the bare `instance` pointer, so asking never creates
 * GlobalData; without an instance the answer is -1.
 */
#include "core/FeatureTable.h"

#include <string>

#include "core/ConfigTable.h"
#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"

int featureOpenLevel(int feature) {
  GlobalData* data = GlobalData::instance.load();
  platform::Dictionary* table = data != nullptr ? data->m_FeatureConfig : nullptr;
  platform::Dictionary* row = table != nullptr ? table->dictionaryForKey(std::to_string(feature)) : nullptr;
  return row != nullptr ? configInt(row, "data1") : -1;
}
