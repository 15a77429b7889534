#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/sprites/ShaderProgram.h"

namespace platform {
class EventListenerCustom;
}

class EffectSprite;

// A fragment shader a sprite draws through. It keeps its source so that it can build its program
// again when the graphics context is rebuilt ("event_renderer_recreated").
class ShaderEffect : public platform::Ref {
 public:
  static constexpr const char* RENDERER_RECREATED_EVENT = "event_renderer_recreated";

  virtual void setTarget(EffectSprite* sprite);

  // Reads `file` (through the search paths) into m_FragSource and takes a program state from the
  // grey program GlobalData keeps. False when the file is missing or empty, or there is no program.
  bool initGLProgramState(const std::string& file);

  platform::GLProgramState* getGLProgramState() const { return m_GLProgramState; }
  const std::string& getFragSource() const { return m_FragSource; }

 protected:
  ShaderEffect();
  ~ShaderEffect() override;

  // Rebuilds the program from the default vertex shader and m_FragSource.
  void rebuildProgram();

  platform::GLProgramState* m_GLProgramState = nullptr;  // retained
  std::string m_FragSource;
  platform::EventListenerCustom* m_RendererListener = nullptr;  // held by the dispatcher
};
