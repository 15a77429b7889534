#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/engine/Layer.h"
#include "platform/widgets/ControlButton.h"

class TabSelectedDelegate;

// A strip of tab buttons across the screen. It owns only the buttons and the highlight; it asks
// its delegate before switching. Right after coming on screen it selects its current tab again,
// or tab 0 when none is selected yet.
class TabUIBar : public platform::Layer {
 public:
  // The height tabbed screens reserve for the strip (its own content is 91 high).
  static int Height;
  static constexpr int STRIP_TAG = 10;
  // Tab i's button has tag i + BUTTON_TAG_BASE.
  static constexpr int BUTTON_TAG_BASE = 10;
  static const platform::Color3B NORMAL_TITLE_COLOR;    // (94, 93, 93)
  static const platform::Color3B SELECTED_TITLE_COLOR;  // (109, 0, 0)

  // The captions follow `title` as further const char* arguments up to a null pointer. Null
  // when there is no caption.
  static TabUIBar* create(TabSelectedDelegate* delegate, platform::Size tabSize, std::string selectedFrame,
                          std::string normalFrame, const char* title, ...);
  bool init(TabSelectedDelegate* delegate, const platform::Size& tabSize, const std::string& selectedFrame,
            const std::string& normalFrame, const std::vector<std::string>& titles);

  // Selects tab `index` unless it is current or the delegate refuses it.
  void SetCurrentIndex(int index);
  // A tab's touch-up-inside handler: the click sound, then SetCurrentIndex(tag - 10).
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  void onEnter() override;

  int getCurrentIndex() const { return m_CurrentIndex; }
  int getPreviousIndex() const { return m_PreviousIndex; }
  // Null for an index that is not a tab.
  platform::ControlButton* getButton(int index) const;
  const std::map<int, platform::ControlButton*>& getButtons() const { return m_Buttons; }
  const std::vector<std::string>& getTitles() const { return m_Titles; }

  TabUIBar() = default;

 private:
  std::map<int, platform::ControlButton*> m_Buttons;  // children
  int m_CurrentIndex = -1;
  std::vector<std::string> m_Titles;
  platform::Size m_TabSize;
  TabSelectedDelegate* m_Delegate = nullptr;
  int m_PreviousIndex = -1;
  std::string m_SelectedFrame;
  std::string m_NormalFrame;
};
