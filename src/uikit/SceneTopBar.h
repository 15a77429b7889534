#pragma once

#include <string>

#include "platform/engine/Layer.h"

// A top strip builder no scene uses yet: a title picture, or the player's name.
class SceneTopBar : public platform::Layer {
 public:
  static constexpr float HEIGHT = 125.0f;

  static SceneTopBar* create(std::string titleFrame, bool showTitle);
  bool init(std::string titleFrame, bool showTitle);

  // The strip's button handler: the pressed button's tag, nothing else.
  int onButton(platform::Node* button) const;

 private:
  std::string m_TitleFrame;
  bool m_ShowTitle = false;
};
