#pragma once

#include <array>
#include <memory>
#include <string>

#include "uikit/PopUI.h"

struct GuaJiSetBean;

namespace platform {
class EditBox;
}

// The auto-play settings popup: which equipment colours the server sells after battles, the chat
// switch, the least fight power of a player who may invite into a team, and the device's music
// and sound switches. "保  存" sends the record when a server-side setting changed; the changed
// flag handed to the close callback tells whether the chat switch did.
class HookSetUI : public PopUI {
 public:
  static constexpr int CANCEL_TAG = 10;
  static constexpr int SAVE_TAG = 20;
  static constexpr int WHITE_TAG = 100;
  static constexpr int GREEN_TAG = 200;
  static constexpr int BLUE_TAG = 300;
  static constexpr int PURPLE_TAG = 400;
  static constexpr int CHAT_TAG = 500;
  static constexpr int MUSIC_TAG = 700;
  static constexpr int SOUND_TAG = 800;
  static constexpr int TICK_TAG = 100;  // the tick inside a box

  static HookSetUI* create();
  bool init() override;
  void onExit() override;

  // Loads the boxes from the stored record and the device switches.
  void refresh();
  // Builds a record from the boxes and saves it.
  void onSave();
  // Whether `record` differs from the stored one in what this popup sets; with no stored record
  // every record counts as changed.
  static bool isSettingsChanged(const GuaJiSetBean& record);
  platform::ControlButton* addCheckItem(int tag, float y);
  void setBtnCheckState(platform::ControlButton* button, bool ticked);
  void onUpdateChecked(platform::ControlButton* button);
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  // The threshold box's text read as a decimal number: leading blanks skipped, reading stops at
  // the first non-digit, no digits or a negative number give 0.
  static int32_t readThreshold(const std::string& text);

  bool isChecked(int tag) const;
  platform::ControlButton* getCheckBox(int tag) const;
  platform::EditBox* getThresholdBox() const { return m_Threshold; }
  bool isChanged() const { return m_ClosedByAction; }

 protected:
  platform::Size getSize() override { return platform::Size(670.0f, 1020.0f); }
  platform::Node* getBackground() override;
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  platform::Node* m_Panel = nullptr;  // the inner panel the rows sit in
  std::array<platform::ControlButton*, 7> m_Boxes{};
  platform::EditBox* m_Threshold = nullptr;
};
