#pragma once

namespace platform {

// The application object the engine drives: created once by the program (the Android glue or the
// desktop host), which then calls the callbacks below on the main thread. Subclasses override
// them; the bases do nothing.
class Application {
 public:
  Application() { s_instance = this; }
  virtual ~Application() {
    if (s_instance == this) s_instance = nullptr;
  }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one live application, or null.
  static Application* getInstance() { return s_instance; }

  // Colour, depth and stencil bits the drawing surface asks for.
  struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
  };
  virtual void initGLContextAttrs() {}
  const GLContextAttrs& glContextAttrs() const { return m_glContextAttrs; }

  virtual bool applicationDidFinishLaunching() { return true; }
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

 protected:
  GLContextAttrs m_glContextAttrs;

 private:
  static inline Application* s_instance = nullptr;
};

}  // namespace platform
