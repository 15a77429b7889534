/*
 * Sets up window-sized container nodes and a variant with a fill colour. The colour is not stored
 * separately but split into the node's own colour and opacity, and the various creates and inits
 * end in the initWithColor that takes a size.
 */
#include "platform/engine/Layer.h"

#include <new>

#include "platform/engine/Director.h"

namespace platform {

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

LayerColor* LayerColor::create() { return createWithInit<LayerColor>(); }

// Allocation and initialisation can each fail. Success hands the first reference to autorelease;
// failure releases it, which destroys the half-built layer.
LayerColor* LayerColor::create(const Color4B& color) {
  LayerColor* layer = new (std::nothrow) LayerColor();
  if (layer != nullptr && layer->initWithColor(color)) {
    layer->autorelease();
    return layer;
  }
  if (layer != nullptr) layer->release();
  return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = new (std::nothrow) LayerColor();
  if (layer != nullptr && layer->initWithColor(color, width, height)) {
    layer->autorelease();
    return layer;
  }
  if (layer != nullptr) layer->release();
  return nullptr;
}

// Fully transparent black, as large as the window.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size& win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // The colour and opacity are the fill's: a dark translucent backdrop leaves its text white.
  setCascadeColorEnabled(false);
  setCascadeOpacityEnabled(false);
  setColor(Color3B(color.r, color.g, color.b));
  // Color4B(0, 0, 0, 128) becomes black with opacity 128, and getColor4B joins the two again.
  setOpacity(color.a);
  // Must follow Layer::init, which has set the window's size.
  setContentSize(Size(width, height));
  return true;
}

Color4B LayerColor::getColor4B() const { return Color4B(getColor(), getOpacity()); }

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

}  // namespace platform
