#pragma once

#include <string>

#include "platform/sprites/Sprite.h"

class ShaderEffect;

// A sprite drawn through a ShaderEffect (one reference held).
class EffectSprite : public platform::Sprite {
 public:
  static EffectSprite* createWithSpriteFrameName(const std::string& frameName);

  // Nothing for the current effect; otherwise the new one is held and its program state drawn with.
  void setEffect(ShaderEffect* effect);
  ShaderEffect* getEffect() const { return m_Effect; }

  EffectSprite() = default;

 protected:
  ~EffectSprite() override;

 private:
  ShaderEffect* m_Effect = nullptr;
};
