#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/sprites/ShaderProgram.h"
#include "platform/sprites/SpriteFrame.h"
#include "platform/sprites/Texture2D.h"

namespace platform {

// A picture: a sprite frame (from the frame cache, a frame object, or a whole image file). Its
// content size is the frame's untrimmed size; its anchor is its centre.
//
// Creating from a missing frame name or file gives null (strict mode), or a placeholder while
// placeholder frames are switched on (SpriteFrameCache). Dump: frame (its name, or the file),
// flipY, a "placeholder" mark and the program state's presence.
class Sprite : public Node {
 public:
  // An empty sprite: no frame, size zero.
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture2D* texture);

  bool init() override;
  virtual bool initWithSpriteFrame(SpriteFrame* frame);

  // Changes the picture; the content size follows the new frame. Null is refused (logged).
  virtual void setSpriteFrame(SpriteFrame* frame);
  // False (and the frame kept) when the name is missing.
  bool setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return m_frame == frame; }
  // The frame's cache name, else the file it came from, else empty.
  std::string getFrameName() const;

  // The whole texture becomes the picture. False when the file is missing.
  bool setTexture(const std::string& file);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return m_textureRect; }

  void setFlippedY(bool flipped) { m_flippedY = flipped; }
  bool isFlippedY() const { return m_flippedY; }

  // The program state it draws with (null: the default one).
  void setGLProgramState(GLProgramState* state) { m_programState.reset(state); }
  GLProgramState* getGLProgramState() const { return m_programState.get(); }

  void describe(NodeDescription& out) const override;

  Sprite() = default;

 private:
  RefPtr<SpriteFrame> m_frame;
  Rect m_textureRect;
  bool m_flippedY = false;
  RefPtr<GLProgramState> m_programState;
};

}  // namespace platform
