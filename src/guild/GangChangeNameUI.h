#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}

class Message;

// Renaming the own guild for a cost in gold ingots, under the founding's name rules. The guild
// record takes the name that was sent once the server's success code confirms it; the popup
// then closes with its result flag.
class GangChangeNameUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 10;
  static constexpr int CONFIRM_TAG = 20;
  static constexpr int EDIT_TAG = 30;
  static constexpr int RENAMED_CODE = 100;

  static GangChangeNameUI* create(int cost);
  bool init(int cost);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  int getCost() const { return m_Cost; }
  platform::EditBox* getEditBox() const { return m_EditBox; }

 protected:

  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }
  platform::Size getSize() override { return platform::Size(666.0f, 458.0f); }

 private:
  void onSucceed(Message* message);

  int32_t m_Cost = 0;
  platform::EditBox* m_EditBox = nullptr;  // child
  std::optional<std::string> m_Sent;
};
