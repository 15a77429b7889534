#pragma once

#include "platform/engine/Node.h"

namespace platform {

// A full-window container. Its anchor point counts for its position like any node's (default
// bottom-left).
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

// A layer filled with a colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);

  Color4B getColor4B() const;
  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);
};

}  // namespace platform
