#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/sprites/Texture2D.h"

namespace platform {

// A particle effect read from a particle property list. Headless, nothing is emitted: the system
// records its file, its texture and its emission duration (-1: for ever), and runs its clock so
// that it stops after the duration and, with auto-remove, leaves its parent. Dump: file, texture,
// duration, active.
class ParticleSystem : public Node {
 public:
  static constexpr float DURATION_INFINITY = -1.0f;

  // Null (logged) when the file is missing or does not parse; with placeholder frames on, a
  // missing file gives an empty system that lasts for ever.
  static ParticleSystem* create(const std::string& plistFile);
  bool init(const std::string& plistFile);

  const std::string& getFile() const { return m_file; }
  // The texture file the particle list names (or the texture set since).
  const std::string& getTextureFileName() const { return m_textureFile; }
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture.get(); }

  void setDuration(float seconds) { m_duration = seconds; }
  float getDuration() const { return m_duration; }
  int getTotalParticles() const { return m_totalParticles; }

  bool isActive() const { return m_active; }
  void stopSystem() { m_active = false; }
  // Starts emitting again from the beginning of the duration.
  void resetSystem();
  void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
  bool isAutoRemoveOnFinish() const { return m_autoRemove; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void describe(NodeDescription& out) const override;

  ParticleSystem() = default;

 private:
  std::string m_file;
  std::string m_textureFile;
  RefPtr<Texture2D> m_texture;
  float m_duration = DURATION_INFINITY;
  float m_elapsed = 0.0f;
  int m_totalParticles = 0;
  bool m_active = true;
  bool m_autoRemove = false;
};

// The engine's usual name for the drawing kind of particle system.
using ParticleSystemQuad = ParticleSystem;

}  // namespace platform
