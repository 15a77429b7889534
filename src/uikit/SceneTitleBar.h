#pragma once

#include <string>

#include "platform/engine/Layer.h"

class SceneBase;

// The title strip at the top of the feature scenes: two mirrored "equipTop.png" halves and the
// title picture in the middle. It adds itself to its owner at z-order 100.
class SceneTitleBar : public platform::Layer {
 public:
  static int Height;  // 90
  static constexpr int Z_ORDER = 100;

  // Adds the bar to `owner` and returns it, already its child: the caller adds it nowhere. Null
  // (nothing added) without an owner.
  static SceneTitleBar* create(SceneBase* owner, std::string titleFrame);
  bool init(SceneBase* owner, std::string titleFrame);

  const std::string& getTitleFrame() const { return m_TitleFrame; }

 private:
  std::string m_TitleFrame;
  SceneBase* m_Owner = nullptr;  // the parent
};
