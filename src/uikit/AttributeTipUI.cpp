/*
 * Filters a list of attribute changes and shows a MessageTip for each one that passes, its text
 * made from the configured name and the signed amount.
 */
#include "uikit/AttributeTipUI.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/AttributeId.h"
#include "platform/data/Dictionary.h"
#include "uikit/MessageTip.h"

namespace {

constexpr float kHoldSeconds = 2.0f;

std::string attributeName(int16_t id) {
  const platform::Dictionary* table = GlobalData::getInstance()->m_AttributeConfig;
  // Without the table the tip still appears, showing the amount alone.
  if (table == nullptr) return std::string();
  return table->valueForKey(std::to_string(id))->getString();
}

}  // namespace

// A negative number brings its own minus sign, so only a gain adds one: 5 ends in "+5" and -5 in
// "-5".
std::string AttributeTipUI::tipText(const std::string& name, int64_t change) {
  // Built without the client's formatter: it has no 64-bit conversion.
  return name + (change > 0 ? "   +" : "   ") + std::to_string(change);
}

void AttributeTipUI::show(std::vector<AttributeUpgrade> changes) {
  if (changes.empty()) return;
  const std::vector<int32_t>& tipped = GlobalData::getInstance()->m_TipAttributeIds;
  for (const AttributeUpgrade& entry : changes) {
    // Zero has to go first: the colour choice below treats whatever is not above 0 as a loss.
    if (entry.change == 0) continue;
    if (std::find(tipped.begin(), tipped.end(), entry.id) == tipped.end()) continue;
    if (entry.id == AttributeIds::Experience && entry.change < 0) continue;
    MessageTip::Show(tipText(attributeName(entry.id), entry.change),
                     entry.change > 0 ? MessageTip::GAIN_COLOR : MessageTip::LOSS_COLOR, kHoldSeconds);
  }
}
