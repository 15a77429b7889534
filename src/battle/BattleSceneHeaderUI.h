#pragma once

#include "platform/engine/Layer.h"

// The upper half of the battle screen. GlobalData keeps one for a whole login; whichever scene shows
// the battle adds it as a child.
//
// FIXME: only the lifetime, reset and the heartbeat flag are here; countdown, waves, actors,
// attacks and the heartbeat itself come with the battle screens.
class BattleSceneHeaderUI : public platform::Layer {
 public:
  PLATFORM_CREATE_FUNC(BattleSceneHeaderUI)
  bool init() override;

  // Leaves the header empty for the next battle (drops the child tagged 5000).
  void reset();

  // Set at creation and again by the server selection: the next time the header comes on screen
  // it restarts the heartbeat.
  bool m_IsRestartHeart = true;
};
