#pragma once

namespace platform {
class Scene;
}  // namespace platform

// How a screen gives way to the next one: at once, through a fade to black, or through a
// cross-fade. The one place that replaces the running scene for the feature screens.
struct SceneChange {
  enum class Kind { Cut, Fade, CrossFade };

  // The cross-fade most screens use to open another scene.
  static constexpr float kFadeSeconds = 0.15f;

  Kind kind = Kind::CrossFade;
  float seconds = kFadeSeconds;

  static constexpr SceneChange cut() { return SceneChange{Kind::Cut, 0.0f}; }
  static constexpr SceneChange fade(float seconds) { return SceneChange{Kind::Fade, seconds}; }
  static constexpr SceneChange crossFade(float seconds = kFadeSeconds) { return SceneChange{Kind::CrossFade, seconds}; }

  // Replaces the running scene by `next` this way. A null scene (one that could not be built)
  // is logged with `who` and changes nothing; false then.
  bool to(platform::Scene* next, const char* who) const;
};
