#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/sprites/SpriteFrame.h"

namespace platform {

// A picture stretched by nine slices: the cap insets (a rectangle inside the frame's untrimmed
// size) stay unscaled, the rest stretches to the preferred size. The content size is the
// preferred size, which starts as the frame's own size. The grey state draws it desaturated.
// Anchor at the centre. Dump: frame, insets (x,y,w,h) when set, state=gray when grey.
class Scale9Sprite : public Node {
 public:
  enum class State { NORMAL, GRAY };

  // No frame yet; size zero.
  static Scale9Sprite* create();
  // The whole image file (null when missing, unless placeholder frames are on).
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
  // Null when the frame is missing (unless placeholder frames are on).
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

  bool init() override;
  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

  // Keeps the current preferred size unless it was still the old frame's size.
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
  std::string getFrameName() const;

  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return m_capInsets; }
  // Same as setContentSize.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  // The frame's untrimmed size.
  Size getOriginalSize() const;

  void setState(State state) { m_state = state; }
  State getState() const { return m_state; }

  void setFlippedY(bool flipped) { m_flippedY = flipped; }
  bool isFlippedY() const { return m_flippedY; }

  // A fresh Scale9Sprite with the same frame, insets, size and state.
  Scale9Sprite* clone() const;

  void describe(NodeDescription& out) const override;

  Scale9Sprite() = default;

 private:
  RefPtr<SpriteFrame> m_frame;
  Rect m_capInsets;
  State m_state = State::NORMAL;
  bool m_flippedY = false;
};

}  // namespace platform
