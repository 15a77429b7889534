#include "social/MyFirendUI.h"

MyFirendUI* MyFirendUI::create() { return platform::createWithInit<MyFirendUI>(); }

bool MyFirendUI::init() {
  return PopUI::init();
}
