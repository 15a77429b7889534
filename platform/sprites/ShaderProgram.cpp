/*
 * Keeps shader source text and a linked flag, and makes no graphics calls. createWithByteArrays
 * passes both sources through init to initWithByteArrays, and link must then be called separately
 * before isLinked reports true. A program state does no more than hold a reference to one program.
 */
#include "platform/sprites/ShaderProgram.h"

#include "platform/base/Log.h"

namespace platform {

const char* const SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_Position = a_position;\n"
    "  v_fragmentColor = a_color;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
  return createWithInit<GLProgram>(vertexSource, fragmentSource);
}

bool GLProgram::init(const char* vertexSource, const char* fragmentSource) {
  return initWithByteArrays(vertexSource, fragmentSource);
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
  m_vertexSource = vertexSource != nullptr ? vertexSource : "";
  m_fragmentSource = fragmentSource != nullptr ? fragmentSource : "";
  // New sources drop the linked flag but leave m_linkCount alone, so a program linked, given new
  // sources and linked again reports 2.
  m_linked = false;
  if (m_vertexSource.empty() || m_fragmentSource.empty()) {
    log("GLProgram: a shader source is empty");
    return false;
  }
  return true;
}

bool GLProgram::link() {
  if (m_vertexSource.empty() || m_fragmentSource.empty()) {
    log("GLProgram::link: a shader source is empty");
    return false;
  }
  m_linked = true;
  ++m_linkCount;
  return true;
}

void GLProgram::reset() { m_linked = false; }

GLProgramState* GLProgramState::create(GLProgram* program) {
  return createWithInit<GLProgramState>(program);
}

bool GLProgramState::init(GLProgram* program) {
  // init refuses a null program, while setGLProgram stores whatever it is given, null included.
  if (program == nullptr) return false;
  m_program.reset(program);
  return true;
}

}  // namespace platform
