#pragma once

#include <string>

#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}

class Message;

// Joining a guild found by its name or its number. The server decides the search and the join;
// the popup only refuses an empty text, and opens the guild scene on the join's success code.
class GangSelectUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 10;
  static constexpr int BY_NAME_TAG = 20;
  static constexpr int BY_NUMBER_TAG = 30;
  static constexpr int JOINED_CODE = 11;
  static constexpr int8_t SEARCH_BY_NUMBER = 1;
  static constexpr int8_t SEARCH_BY_NAME = 2;

  static GangSelectUI* create();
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
  platform::EditBox* m_EditBox = nullptr;  // child
};
