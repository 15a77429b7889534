#pragma once

#include "uikit/PopUI.h"

namespace platform {
class ScrollView;
}

// The rules of the player's own kung-fu, in one of three variants (creation, forgetting,
// comprehension), on a scrolling page. Static: it registers nothing and closes by its close
// button or a tap outside.
//
// It also holds the board that the four popups of the player's own kung-fu share.
class SelfKongfuCreateInfo : public PopUI {
 public:
  enum INFOTYPE { CREATE = 0, FORGET = 1, COMPREHEND = 2 };

  static SelfKongfuCreateInfo* create(INFOTYPE type);
  bool init(INFOTYPE type);

  INFOTYPE getInfoType() const { return m_Type; }
  platform::ScrollView* getScrollView() const { return m_ScrollView; }

  // The shared board: "imgPopupBoard2.png" stretched to `size`, centred on the window.
  static platform::Node* makeBoard(const platform::Size& size);
  // The shared frames: "redTextBack.png" of `outer` centred at (334, board height * 35 / 74) on
  // the popup's board, with "imgBg34.png" of `inner` centred on it. Returns the inner frame, or
  // null when a picture is missing.
  static platform::Node* addFrames(PopUI* popup, const platform::Size& outer, const platform::Size& inner);
  // Shows the close button, 20 points right of and 20 above where the base puts it.
  static void showCloseButton(platform::ControlButton* close);

 protected:
  platform::Size getSize() override { return platform::Size(668.0f, 800.0f); }
  platform::Node* getBackground() override { return makeBoard(getSize()); }
  platform::Node* getTitle() override;
  std::string getCloseFileName() override { return "imgBtnClose1.png"; }

 private:
  void addPairs();
  void addForgetLines();

  INFOTYPE m_Type = CREATE;
  platform::ScrollView* m_ScrollView = nullptr;  // in the inner frame
};
