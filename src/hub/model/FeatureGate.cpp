/*
 * Finds a feature's opening level in GlobalData's table; a missing GlobalData, table or row gives
 * -1.
 */
#include "hub/model/FeatureGate.h"

#include <string>

#include "core/GlobalData.h"
#include "platform/data/Dictionary.h"

int FeatureGate::openLevel(int feature) {
  GlobalData* data = GlobalData::instance.load();
  platform::Dictionary* table = data != nullptr ? data->m_FeatureConfig : nullptr;
  platform::Dictionary* row = table != nullptr ? table->dictionaryForKey(std::to_string(feature)) : nullptr;
  if (row == nullptr) return -1;
  const platform::String* open = row->valueForKey("data1");
  // A row without "data1" gives 0, so a player of level 0 or more reaches it.
  return open != nullptr ? open->intValue() : 0;
}
