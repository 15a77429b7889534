#include "character/PracticeUI.h"

PracticeUI* PracticeUI::create() { return platform::createWithInit<PracticeUI>(); }

bool PracticeUI::init() {
  return PopUI::init();
}
