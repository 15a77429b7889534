#pragma once

#include "uikit/SceneBase.h"

// The opening story, shown once right after a new character was created: six columns of story
// text, drawn as pictures, fade in from right to left on a white page, stay together, fade out
// together at 15.3 s, and at 16.7 s the game goes on to the hub with the account's newbie
// counters loaded. Building consumes GlobalData's new-actor flag; without it the story refuses
// to build. There is no skip.
class NewbiePlotScene : public SceneBase {
 public:
  static constexpr int PICTURES = 6;
  static constexpr float TO_HUB_SECONDS = 16.7f;

  // Null when the new-actor flag is clear.
  static NewbiePlotScene* create();
  bool init() override;

  // The end of the story: counters loaded, then the hub with a 0.3 s cross-fade.
  void showImgPlots();

  // The story ignores every message.
  void onReciveMsg(Message* /*message*/) override {}
  void onExit() override;
  ShellKind getShellKind() const override { return ShellKind::NewbiePlot; }

  // Where picture i (1 to 6) hangs from (its top-left corner) on a screen of height `height`.
  static platform::Vec2 picturePosition(int i, float height);
  platform::Node* getPictures() const { return m_Pictures; }

 private:
  platform::Node* m_Pictures = nullptr;  // child
};
