#pragma once

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "support/EngineHarness.h"
#include "support/WidgetHarness.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBase.h"

class CustomButton;

namespace testing_support {

// A scene built on the scene base that records what reaches it.
class UiTestScene : public SceneBase {
 public:
  static UiTestScene* create();

  void onReciveMsg(Message* message) override { received.push_back(message); }
  bool acceptsMessageTips() const override { return takesTips; }
  void onWaitProgressTimeout() override { ++spinnerTimeouts; }
  ShellKind getShellKind() const override { return shellKind; }

  bool takesTips = true;
  ShellKind shellKind = ShellKind::None;
  int spinnerTimeouts = 0;
  std::vector<Message*> received;  // not owned; only compared
};

// Drives the UI kit as a player would, on top of the engine and widget harnesses.
class UiHarness {
 public:
  explicit UiHarness(EngineHarness& engine) : m_engine(engine), m_widgets(engine) {}

  // Shows the popup and lets its pop-in finish.
  template <typename T>
  T* open(T* popup) {
    if (popup == nullptr) return nullptr;
    popup->show();
    m_engine.advance(0.15);
    return popup;
  }

  static PopUI* topPopup() { return PopUI::getPopUI<PopUI*>(); }
  // The popups on the running scene, lowest first.
  static std::vector<PopUI*> popups();
  template <typename T>
  static T* findPopup() {
    return PopUI::getPopUI<T*>();
  }

  // Presses the popup's close button (false when it is hidden or cannot be pressed).
  bool pressClose(PopUI* popup);
  // Presses the control button with `tag` (or showing `title`) anywhere under `root`.
  bool pressButton(platform::Node* root, int tag);
  bool pressButtonTitled(platform::Node* root, const std::string& title);
  // Taps the centre of a custom button's picture.
  bool press(CustomButton* button);
  // Taps the window's bottom-left corner (outside any board), or the board's centre.
  void tapOutsideBoard(PopUI* popup);
  void tapOnBoard(PopUI* popup);
  // Closing removes a popup 0.1 s later; this lets that happen.
  void settle() { m_engine.advance(0.2); }

  // Every label text under `root`, depth first in child order.
  static std::vector<std::string> texts(platform::Node* root);
  // Whether a label under `root` shows `text` where a player can see it: on the running scene,
  // visible with all its ancestors, drawn at an opacity above 0, and not wholly clipped away by a
  // scroll view, page view or clipping node above it (the part inside a list counts).
  static bool showsText(platform::Node* root, const std::string& text);
  // The same test for any node.
  static bool isSeen(const platform::Node* node);
  // Tips of the running scene: waiting and on screen, oldest first.
  static std::vector<std::string> tipTexts();
  static std::vector<std::string> shownTipTexts();

  WidgetHarness& widgets() { return m_widgets; }

 private:
  EngineHarness& m_engine;
  WidgetHarness m_widgets;
};

// A widget test whose running scene is a UiTestScene, with placeholder frames on and the
// kit's process-wide pieces (spinner, audio record, switches, screen size) reset around it.
class UiTest : public WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  UiTestScene* uiScene() const { return m_uiScene; }
  // Replaces the running scene by a fresh UiTestScene and lets it come on screen.
  UiTestScene* switchScene();

  UiHarness ui{engine};

 private:
  UiTestScene* m_uiScene = nullptr;
};

}  // namespace testing_support
