/*
 * Keeps a fragment shader's source together with a retained program state, and compiles that
 * source into the state's program when the renderer is recreated. initGLProgramState() has to
 * succeed first, because rebuildProgram() works on the source and the state it stored.
 */
#include "uikit/ShaderEffect.h"

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/files/FileUtils.h"

using namespace platform;

ShaderEffect::ShaderEffect() {
  // The callback captures `this`, so the destructor has to remove the listener; otherwise a later
  // event would call into a destroyed object.
  m_RendererListener =
      EventListenerCustom::create(RENDERER_RECREATED_EVENT, [this](EventCustom*) { rebuildProgram(); });
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_RendererListener, -1);
}

ShaderEffect::~ShaderEffect() {
  if (Director* director = Director::peekInstance()) {
    director->getEventDispatcher()->removeEventListener(m_RendererListener);
  }
  if (m_GLProgramState != nullptr) m_GLProgramState->release();
}

void ShaderEffect::setTarget(EffectSprite* /*sprite*/) {}

bool ShaderEffect::initGLProgramState(const std::string& file) {
  auto* files = FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(file);
  m_FragSource = path.empty() ? std::string() : files->getStringFromFile(path).value_or("");
  if (m_FragSource.empty()) {
    log("ShaderEffect: no shader source in %s", file.c_str());
    return false;
  }
  GLProgram* program = GlobalData::getInstance()->m_GrayProgram;
  if (program == nullptr) return false;
  if (m_GLProgramState != nullptr) m_GLProgramState->release();
  m_GLProgramState = GLProgramState::getOrCreateWithGLProgram(program);
  if (m_GLProgramState == nullptr) return false;
  // This reference is paired with the release in the destructor, or with the one above when the
  // effect is initialised again.
  m_GLProgramState->retain();
  return true;
}

void ShaderEffect::rebuildProgram() {
  if (m_GLProgramState == nullptr || m_GLProgramState->getGLProgram() == nullptr) return;
  GLProgram* program = m_GLProgramState->getGLProgram();
  program->reset();
  // Uniform locations exist only once a program is linked, so updateUniforms() has to come last.
  program->initWithByteArrays(SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, m_FragSource.c_str());
  program->link();
  program->updateUniforms();
}
