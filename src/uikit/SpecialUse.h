#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/engine/Node.h"

namespace platform {
class Layer;
class LayerColor;
class ParticleSystem;
class Sprite;
}  // namespace platform

struct EquipInfo;

// The shared decorative effects: particle effects by number, the blinking badge, bobbing, the
// description overlay, the gem, meridian, copy and equipment glows, and the level-up celebration.
// One instance for the process, never released. Main thread only.
class SpecialUse : public platform::Node {
 public:
  static constexpr int FUBEN_SPARK_TAG = 120;
  static constexpr float LEVEL_UP_SECONDS = 4.5f;

  static SpecialUse* getInstance();

  // The particle file of an effect kind; empty for a kind without an effect.
  static std::string particleFile(int kind);
  // The texture that replaces the file's own; empty for a kind without an effect.
  static std::string particleTexture(int kind);

  // Null for a kind without an effect or when the particle file cannot be read.
  platform::ParticleSystem* getSpecial(int kind);
  // The blinking badge: 1 "new", 2 "full", 3 task; any other kind has no picture.
  platform::Sprite* getEffect(int kind);
  // Up 20 and down 20 for ever, each half x * 0.5 + 1 seconds, eased in and out.
  void runMove(platform::Node* node, float x);
  // The description overlay; the int has no effect. A tap anywhere closes it.
  platform::LayerColor* getColorLayer(const platform::Size& size, const platform::Vec2& centre, int n,
                                      const char* title, const char* text);
  platform::Node* getGemAndThroughSpecial(int level, int type);
  void addFubenSpecial(platform::Node* node, int kind);
  void addEquipSpecial(platform::Node* node, EquipInfo* piece);
  // Removes itself 4.5 s after it comes on screen.
  platform::Layer* getLevelUpLayer();
  // One firework: effect 24 added to the target's parent. `data` is a new int (0 to 4), freed here.
  void getYanhuo(platform::Node* target, void* data);

 private:
  SpecialUse() = default;
};
