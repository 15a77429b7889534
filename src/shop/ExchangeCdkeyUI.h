#pragma once

#include "platform/widgets/Control.h"
#include <list>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}  // namespace platform

// The gift-code popup: the player types a code and sends it; the server checks it and grants the
// gift. A success closes the popup with "兑换成功" only while a code of this popup is waiting
// for its answer; a refusal (a result code) ends the wait and leaves the code in the box.
class ExchangeCdkeyUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 10;
  static constexpr int OK_TAG = 20;
  static constexpr int CLOSE_TAG = 30;
  static constexpr int MAX_LENGTH = 20;

  static ExchangeCdkeyUI* create();
  bool init() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  platform::EditBox* getEditBox() const { return m_EditBox; }
  int getWaiting() const;

 protected:
  platform::Size getSize() override { return platform::Size(525.0f, 425.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  platform::EditBox* m_EditBox = nullptr;  // in the inner frame
  // One wait per code sent: each ends on a success or a refusal of its own.
  std::list<PendingRequest> m_Codes;
};
