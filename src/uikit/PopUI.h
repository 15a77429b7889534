#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/MessageHandle.h"
#include "platform/base/Geometry.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/ControlButton.h"
#include "uikit/PageHandlers.h"

class GameMsgRecver;
class UIMaskLayer;

// The base of every popup window: the framed board, an optional title plate with its title, a
// hidden close button in the board's top-right corner and the dimming mask behind it all.
// `show` stacks the popup on the running scene with z-order = tag = (highest popup tag there, at
// least 100) + 100. `closeLayer` drops the mask, runs the close callback and removes the popup
// 0.1 s later; from its start the popup is closing: its buttons take no touches (a tap on the
// board is swallowed), its own handlers are gone and a second close does nothing, so a double tap
// acts once.
//
// A subclass gives `getSize` (and any other getter it changes), builds its content in its own
// `init` after calling `PopUI::init`, and registers its message handlers through
// `registerMsgHandle` / `registerMsgCodeHandle` below, which take them off again when the popup
// leaves the screen.
class PopUI : public platform::Layer {
 public:
  // The close button's tag.
  static constexpr int CLOSE_BUTTON_TAG = -1;
  // Where popups start stacking (the first one gets BASE + STEP).
  static constexpr int Z_BASE = 100;
  static constexpr int Z_STEP = 100;

  bool init() override;

  // Puts the popup on the running scene; nothing when it already has a parent.
  PopUI* show();
  // Takes the popup down (see the class comment).
  virtual void closeLayer();
  // The close button's touch-up-inside handler.
  void onBtnTouch(platform::Ref* sender, platform::Control::EventType event);

  using platform::Layer::addChild;
  // With `relative`, the child's current position is read from the board's bottom-left corner.
  void addChild(platform::Node* node, bool relative);
  void setChildPos(platform::Node* node, const platform::Vec2& position, bool relative);
  // The board's rectangle in popup space; zero without a board.
  platform::Rect getBoundBox() const;
  // Resizes the board only; m_Size stays.
  void setBackgroundSize(const platform::Size& size);
  // A node of the board's size on the board's bottom-left corner, for the popup's content; null
  // when it cannot be made.
  platform::Node* addContentNode();
  // Shows the close button, `nudge` away from its place in the board's top-right corner; a `tag`
  // of the popup's own routes the press through the popup's handler instead of closing it.
  void showCloseButton(int tag = CLOSE_BUTTON_TAG, const platform::Vec2& nudge = platform::Vec2::ZERO);
  // The nudge of the close buttons that stand out over the board's corner.
  static const platform::Vec2 CLOSE_BUTTON_OUTSIDE;
  void setPressBlankClose(const bool& value) { m_PressBlankClose = value; }
  void setPressFormClose(const bool& value) { m_PressFormClose = value; }

  using platform::Layer::setScale;
  // Keeps the mask at 1/s so that it still covers the window exactly.
  void setScale(float s) override;

  // Scheduled every 2 s: forgets touches that began on the mask and never ended as taps.
  void updateTouchCount(float dt);

  void onEnter() override;
  void onExit() override;

  // The topmost child of the running scene of type T (a popup pointer type), or null.
  template <typename T>
  static T getPopUI();

  // Accessors for owners and tests.
  UIMaskLayer* getMask() const { return m_Mask; }
  platform::ControlButton* getCloseButton() const { return m_CloseButton; }
  platform::Node* getBackgroundNode() const { return m_Background; }
  platform::Node* getTitleBgNode() const { return m_TitleBg; }
  platform::Node* getTitleNode() const { return m_Title; }
  const platform::Size& getBoardSize() const { return m_Size; }
  float getPopScale() const { return m_Scale; }
  bool isShowing() const { return m_IsShowing; }
  bool isClosing() const { return m_Closing; }
  bool isPressBlankClose() const { return m_PressBlankClose; }
  bool isPressFormClose() const { return m_PressFormClose; }
  bool isClosedByAction() const { return m_ClosedByAction; }
  int32_t getTouchCount() const { return m_TouchCount; }

  // Run by closeLayer with m_ClosedByAction; assigned by the opener after show().
  std::function<void(bool)> m_CloseCallback;

 protected:
  PopUI();
  ~PopUI() override;

  // The board; default: scale-9 "imgPopupBoard.png" (insets 22, 88, 3, 3) at the window centre.
  virtual platform::Node* getBackground();
  // A board for getBackground: scale-9 `frame` with insets (40, 45, 1, 1), of getSize(), at the
  // window centre; null when the frame cannot be made.
  platform::Node* centredBoard(const std::string& frame);
  // The title plate; default: sprite "imgPopTitleBg.png".
  virtual platform::Node* getTitleBg();
  // The title picture or label; default: none.
  virtual platform::Node* getTitle();
  // The close button's frame; default "ssBtn.png".
  virtual std::string getCloseFileName();
  // The board size.
  virtual platform::Size getSize() = 0;

  // Registers on the receiver of the scene on screen now and remembers that receiver, so that
  // leaving the screen removes the entry from it even when another scene has become current.
  // `key` should come from uniqueKey so that two popups of one class never remove each other's;
  // an empty key is replaced by uniqueKey("PopUI").
  void registerMsgHandle(const MessageHandle& handle);
  void registerMsgCodeHandle(const MessageCodeHandle& handle);
  // Removes every entry registered through the two calls above (also run on leaving the screen).
  void removeOwnHandles();
  // `name` followed by a number unique to this popup object.
  std::string uniqueKey(const std::string& name) const;

  // Closes the popup unless `closing` says it already has, and sets it: for a popup that more
  // than one answer may close, so that its close callback runs once.
  void closeLayerOnce(bool& closing);

  // Position of a point given from the board's bottom-left corner, in popup space.
  platform::Vec2 boardToPopup(const platform::Vec2& position) const;

  float m_Scale = 1.0f;
  platform::Size m_Size;
  UIMaskLayer* m_Mask = nullptr;
  platform::Node* m_Background = nullptr;
  platform::Node* m_TitleBg = nullptr;
  platform::Node* m_Title = nullptr;
  bool m_PressBlankClose = true;
  bool m_PressFormClose = false;
  bool m_ClosedByAction = false;
  bool m_CloseButtonCloses = true;
  bool m_IsShowing = false;
  bool m_Closing = false;
  platform::ControlButton* m_CloseButton = nullptr;
  int32_t m_TouchCount = 0;

 private:
  void onMaskTapEnded(platform::Touch* touch, platform::Event* event);
  // Stops every touch of the popup's own and swallows those that land on its board.
  void stopTouches();

  PageHandlers m_OwnHandles;
  uint64_t m_Serial;
};

template <typename T>
T PopUI::getPopUI() {
  platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return nullptr;
  // Hold every child while searching: a dynamic_cast never runs on a freed node.
  std::vector<platform::RefPtr<platform::Node>> children(scene->getChildren().begin(),
                                                         scene->getChildren().end());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (T found = dynamic_cast<T>(it->get())) return found;
  }
  return nullptr;
}
