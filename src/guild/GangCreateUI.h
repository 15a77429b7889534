#pragma once

#include <string>

#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}

class Message;

// Founding a guild for 500 gold ingots: the name is checked here (banned words, 2 to 5
// characters) before it is sent; the founding is reported to the analytics kit, and the popup
// closes with its result flag, when the server's success code confirms it.
class GangCreateUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 10;
  static constexpr int CONFIRM_TAG = 20;
  static constexpr int EDIT_TAG = 30;
  static constexpr int PRICE = 500;
  static constexpr int FOUNDED_CODE = 9;

  static GangCreateUI* create();
  bool init() override;

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  platform::EditBox* getEditBox() const { return m_EditBox; }

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(690.0f, 520.0f); }

 private:
  void onSucceed(Message* message);

  platform::EditBox* m_EditBox = nullptr;  // child
  // A founding request went out and its answer has not come.
  bool m_Asked = false;
};
