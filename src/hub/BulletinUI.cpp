#include "hub/BulletinUI.h"

#include "core/GlobalData.h"
#include "platform/labels/Label.h"

BulletinUI* BulletinUI::s_instance = nullptr;

namespace {
constexpr float kStripHeight = 40.0f;
}  // namespace

bool BulletinUI::init() {
  if (!platform::Layer::init()) return false;
  m_Label = platform::Label::createWithSystemFont("", "DroidSansFallback", 25);
  m_Label->setAnchorPoint(platform::Vec2(0.0f, 0.5f));
  addChild(m_Label);
  reset();
  return true;
}

BulletinUI* BulletinUI::getInstance() {
  if (s_instance == nullptr) {
    s_instance = BulletinUI::create();
    if (s_instance != nullptr) s_instance->retain();
  }
  return s_instance;
}

void BulletinUI::releaseInstance() {
  if (s_instance == nullptr) return;
  BulletinUI* strip = s_instance;
  s_instance = nullptr;
  if (strip->getParent() != nullptr) strip->removeFromParentAndCleanup(true);
  strip->release();
}

void BulletinUI::reset() {
  if (m_Label == nullptr) return;
  m_Label->setString("");
  m_Label->stopAllActions();
  m_Label->setPosition(static_cast<float>(GlobalData::ScreenWidth), kStripHeight / 2);
}
