#pragma once

#include "platform/engine/Layer.h"

// The boss-information panel under the lower battle panel.
//
// FIXME: a placeholder until the battle screen is built: an empty layer that remembers which of
// its two backgrounds it was asked for.
class BattleBoseInfoUI : public platform::Layer {
 public:
  PLATFORM_CREATE_FUNC(BattleBoseInfoUI)
  bool init() override { return platform::Layer::init(); }

  void refresh() {}
  void resetChallenge() {}
  // True: the background that goes with the chat.
  void setBossInfoBg(bool chat) { m_ChatBg = chat; }
  bool isChatBg() const { return m_ChatBg; }

 private:
  bool m_ChatBg = false;
};
