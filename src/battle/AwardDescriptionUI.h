#pragma once

#include <string>
#include <vector>

#include "platform/widgets/ControlButton.h"
#include "uikit/PopUI.h"

// The weekly rewards of the team ladder by rank band; display only, the server pays them.
class AwardDescriptionUI : public PopUI {
 public:
  static constexpr int CLOSE_TAG = 5;
  static constexpr int ROWS = 11;

  struct Band {
    const char* picture;  // the top three show a picture
    const char* text;     // the others a text
    int reputation;
    int silver;
  };
  // Row 1 to 11; null outside.
  static const Band* band(int row);

  static AwardDescriptionUI* create();
  bool init() override;
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  AwardDescriptionUI() = default;

 protected:
  platform::Size getSize() override { return platform::Size(690, 814); }
  platform::Node* getBackground() override;

 private:
  platform::Node* getOneInfo(int row);
};
