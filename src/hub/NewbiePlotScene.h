#pragma once

#include "uikit/SceneBase.h"

// The opening story shown once after a new character was created.
//
// FIXME: a placeholder until the story is built: it only clears GlobalData's new-actor flag once
// it is on screen; the story pictures and the way on to the hub come with it.
class NewbiePlotScene : public SceneBase {
 public:
  static NewbiePlotScene* create();
  bool init() override;

  // The story ignores every message.
  void onReciveMsg(Message* /*message*/) override {}
  void onEnterTransitionDidFinish() override;
  ShellKind getShellKind() const override { return ShellKind::NewbiePlot; }
};
