#include "events/BrightSummitShushuDetailsUI.h"

BrightSummitShushuDetailsUI* BrightSummitShushuDetailsUI::create(std::unique_ptr<ZhenFaInfo> info) {
  return platform::createWithInit<BrightSummitShushuDetailsUI>(std::move(info));
}

bool BrightSummitShushuDetailsUI::init(std::unique_ptr<ZhenFaInfo> info) {
  if (info == nullptr || !PopUI::init()) return false;
  m_Info = std::move(info);
  return true;
}
