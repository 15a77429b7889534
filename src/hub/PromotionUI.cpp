#include "hub/PromotionUI.h"

#include "core/GlobalData.h"
#include "character/PlayerManager.h"
#include "hub/ActivitiesUI.h"
#include "uikit/CustomButton.h"

PromotionUI* PromotionUI::create(int promotion) { return platform::createWithInit<PromotionUI>(promotion); }

bool PromotionUI::init(int promotion) {
  if (!PopUI::init()) return false;
  m_Promotion = promotion;
  platform::ControlButton* go = createControlButton(
      "btnCommon.png", nullptr, nullptr, this, [this](platform::Ref*, platform::Control::EventType) { onGo(); },
      platform::Size(), true, GO_BUTTON_TAG, 1.0f, 1.0f);
  if (go != nullptr) addChild(go, true);
  return true;
}

void PromotionUI::onGo() {
  const auto kind = static_cast<char>(PlayerManager::getAttribute(139));
  if (ActivitiesUI* activities = ActivitiesUI::create(kind, m_Promotion)) activities->show();
  GlobalData::IsAutoShowActivityed = true;
  m_ClosedByAction = true;
  closeLayer();
}
