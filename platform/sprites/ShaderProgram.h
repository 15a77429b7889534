#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace platform {

// The built-in vertex shader for textured, coloured quads without a model-view-projection matrix.
extern const char* const SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT;

// A shader program stand-in: it records its sources and counts how often it was linked, so that a
// test can see a program built and rebuilt (after the renderer-recreated event). Nothing compiles.
class GLProgram : public Ref {
 public:
  static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
  bool init(const char* vertexSource, const char* fragmentSource);
  bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);

  // Marks the program linked; false when a source is empty.
  bool link();
  void updateUniforms() { ++m_uniformUpdates; }
  // Forgets the linked state, as the renderer does when its context is lost.
  void reset();

  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }
  bool isLinked() const { return m_linked; }
  unsigned getLinkCount() const { return m_linkCount; }
  unsigned getUniformUpdateCount() const { return m_uniformUpdates; }

  GLProgram() = default;

 private:
  std::string m_vertexSource;
  std::string m_fragmentSource;
  bool m_linked = false;
  unsigned m_linkCount = 0;
  unsigned m_uniformUpdates = 0;
};

// What a sprite draws with: a program (held) and the uniform values set on it.
class GLProgramState : public Ref {
 public:
  static GLProgramState* create(GLProgram* program);
  // The same as create: every state here is its own object.
  static GLProgramState* getOrCreateWithGLProgram(GLProgram* program) { return create(program); }
  bool init(GLProgram* program);

  GLProgram* getGLProgram() const { return m_program.get(); }
  void setGLProgram(GLProgram* program) { m_program.reset(program); }

  GLProgramState() = default;

 private:
  RefPtr<GLProgram> m_program;
};

}  // namespace platform
