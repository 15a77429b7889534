#pragma once

#include <cstdint>
#include <string>

#include "uikit/PendingRequest.h"
#include "uikit/PopUI.h"

namespace platform {
class EditBox;
}
class Message;

// The creation popup of the player's own kung-fu: a name, one of three move styles and one of
// four kinds, for 500 gold ingots and 1,000,000 silver. It checks what it can, sends the request
// and closes on the server's new record; the changed flag tells the opener.
class SelfKongfuCreate : public PopUI {
 public:
  // Style buttons 1-3 send tag - 1, kind buttons 4-7 send tag - 3.
  static constexpr int FIRST_STYLE_TAG = 1;
  static constexpr int LAST_STYLE_TAG = 3;
  static constexpr int FIRST_KIND_TAG = 4;
  static constexpr int LAST_KIND_TAG = 7;
  static constexpr int CREATE_TAG = 10;
  static constexpr int EXPLAIN_TAG = 20;
  static constexpr int TICK_TAG = 10;
  static constexpr int NAME_TAG = 30;
  static constexpr int MAX_NAME_UNITS = 5;
  static constexpr int64_t GOLD_COST = 500;
  static constexpr int64_t SILVER_COST = 1000000;

  static SelfKongfuCreate* create();
  bool init() override;

  // The tip that refuses a creation, in the order the checks run; empty when it may be sent.
  // A style or kind tag of 0 is none chosen.
  static std::string refusal(const std::string& name, int styleTag, int kindTag, int64_t gold, int64_t silver);

  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);
  void onEnter() override;

  platform::EditBox* getNameBox() const { return m_NameBox; }
  int getStyleTag() const { return m_StyleTag; }
  int getKindTag() const { return m_KindTag; }

 protected:
  platform::Size getSize() override { return platform::Size(668.0f, 1000.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void addChoices(platform::Node* frame, int firstTag, int lastTag, const float* xs, float y);
  // Moves the group's tick onto the pressed button; a ticked button stays ticked.
  void choose(int tag);
  void createKungfu();
  void onCreated();

  platform::EditBox* m_NameBox = nullptr;  // in the inner frame
  platform::Node* m_Frame = nullptr;       // the inner frame
  int m_StyleTag = 0;
  int m_KindTag = 0;
  PendingRequest m_Create{this};
};
