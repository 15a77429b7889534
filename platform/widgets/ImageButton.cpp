/*
 * Shows one of three pictures for the normal, pressed and disabled states and turns a touch into
 * touch events and a click. Loading, state and size changes end in updateRenderers, which picks
 * the picture, swaps it in as a child and lays out the button. The listener made in onEnter and
 * removed in onExit drives a press, with m_pressed carrying its state to the drawing side. A
 * scrolling container around the button may take the touch over mid-press, and the press then ends
 * without a click.
 */
#include "platform/widgets/ImageButton.h"

#include "platform/base/Log.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/nodes/Clipper.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

ImageButton* ImageButton::create() { return createWithInit<ImageButton>(); }

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, TextureResType type) {
  return createWithInit<ImageButton>(normal, pressed, disabled, type);
}

bool ImageButton::init() { return init("", "", "", TextureResType::PLIST); }

bool ImageButton::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  if (!Node::init()) return false;
  // Scaling works about the anchor, so the middle keeps the pressed zoom even on all sides.
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  loadTextures(normal, pressed, disabled, type);
  return true;
}

void ImageButton::loadTextures(const std::string& normal, const std::string& pressed,
                               const std::string& disabled, TextureResType type) {
  loadTexture(0, normal, type);
  loadTexture(1, pressed, type);
  loadTexture(2, disabled, type);
  updateRenderers();
}

void ImageButton::loadTextureNormal(const std::string& name, TextureResType type) {
  loadTexture(0, name, type);
  updateRenderers();
}

void ImageButton::loadTexturePressed(const std::string& name, TextureResType type) {
  loadTexture(1, name, type);
  updateRenderers();
}

void ImageButton::loadTextureDisabled(const std::string& name, TextureResType type) {
  loadTexture(2, name, type);
  updateRenderers();
}

// Replaces one slot but leaves m_shown pointing at the old picture, so callers must run
// updateRenderers afterwards to swap the child. The name is kept even when the picture is missing,
// and the getters and the dump then still give it.
void ImageButton::loadTexture(int index, const std::string& name, TextureResType type) {
  m_files[index] = name;
  m_renderers[index].reset();
  if (name.empty()) return;
  Scale9Sprite* sprite = type == TextureResType::PLIST
                             ? Scale9Sprite::createWithSpriteFrameName(name, m_capInsets)
                             : Scale9Sprite::create(name);
  if (sprite == nullptr) {
    log("ImageButton: no picture \"%s\"", name.c_str());
    return;
  }
  sprite->setCapInsets(m_capInsets);
  m_renderers[index].reset(sprite);
}

void ImageButton::setScale9Enabled(bool enabled) {
  m_scale9 = enabled;
  updateRenderers();
}

void ImageButton::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  for (auto& renderer : m_renderers) {
    if (renderer) renderer->setCapInsets(capInsets);
  }
}

void ImageButton::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (m_inLayout) return;
  // Remembered even with scale-9 off, so that setScale9Enabled(true) can apply it later.
  m_customSize = size;
  updateRenderers();
}

void ImageButton::updateRenderers() {
  if (m_inLayout) return;
  m_inLayout = true;
  int index = 0;
  // An empty slot falls back to the normal picture; slot 0 may be empty too, and then nothing is
  // shown.
  if (!m_enabled && m_renderers[2]) index = 2;
  else if (m_pressed && m_renderers[1]) index = 1;
  Scale9Sprite* wanted = m_renderers[index].get();
  if (wanted != m_shown) {
    if (m_shown != nullptr) removeChild(m_shown, true);
    m_shown = wanted;
    if (wanted != nullptr) addChild(wanted, -1);
  }
  Size size = m_customSize;
  // A custom size needs scale-9 and two positive sides: 200 by 60 is used as it stands, while 200
  // by 0 gives the normal picture's own size, or zero without one.
  if (!m_scale9 || size.width <= 0.0f || size.height <= 0.0f) {
    size = m_renderers[0] ? m_renderers[0]->getOriginalSize() : Size::ZERO;
  }
  Node::setContentSize(size);
  for (auto& renderer : m_renderers) {
    if (!renderer) continue;
    // Without scale-9 a pressed picture larger than the normal one keeps its own size, while the
    // button's content size stays the normal picture's.
    renderer->setPreferredSize(m_scale9 ? size : renderer->getOriginalSize());
    renderer->setPosition(size.width * 0.5f, size.height * 0.5f);
  }
  if (m_title != nullptr) m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
  m_inLayout = false;
}

void ImageButton::setTitleText(const std::string& text) {
  if (m_title == nullptr) {
    m_title = Label::createWithSystemFont(text, "", 14);
    addChild(m_title, 1);
    updateRenderers();
  }
  m_title->setString(text);
}

std::string ImageButton::getTitleText() const { return m_title != nullptr ? m_title->getString() : ""; }

void ImageButton::setTitleFontSize(float size) {
  if (m_title == nullptr) setTitleText("");
  m_title->setSystemFontSize(size);
}

float ImageButton::getTitleFontSize() const { return m_title != nullptr ? m_title->getFontSize() : 14.0f; }

void ImageButton::setTitleFontName(const std::string& font) {
  if (m_title == nullptr) setTitleText("");
  // The test is case-sensitive and needs a name before the suffix: "a.ttf" is loaded as a font
  // file, ".ttf" alone goes to the system fonts.
  if (font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0) {
    m_title->setTTFFont(font, m_title->getFontSize());
  } else {
    m_title->setSystemFontName(font);
  }
}

void ImageButton::setTitleColor(const Color3B& color) {
  if (m_title == nullptr) setTitleText("");
  m_title->setColor(color);
  m_title->setTextColor(Color4B(color, 255));
}

void ImageButton::setEnabled(bool enabled) {
  m_enabled = enabled;
  if (!enabled) m_pressed = false;
  updateRenderers();
}

void ImageButton::setSwallowTouches(bool swallow) {
  // Kept for the next onEnter as well as applied to a live listener. A press under way keeps the
  // m_forwarding it began with.
  m_swallow = swallow;
  if (m_listener != nullptr) m_listener->setSwallowTouches(swallow);
}

bool ImageButton::canClaimTouchAt(const Vec2& worldPoint) const {
  return m_enabled && m_touchEnabled && isRunning() && isVisibleInTree() && hitTest(worldPoint) &&
         isPointInsideClippingAncestors(this, worldPoint);
}

void ImageButton::onEnter() {
  Node::onEnter();
  if (m_listener != nullptr) return;
  m_listener = EventListenerTouchOneByOne::create();
  m_listener->setSwallowTouches(m_swallow);
  m_listener->onTouchBegan = [this](Touch* touch, Event* event) {
    if (!canClaimTouchAt(touch->getLocation())) return false;
    m_interceptor = findTouchInterceptor(this);
    m_interceptorNode = dynamic_cast<Node*>(m_interceptor);
    // A swallowed touch does not go on to listeners behind the button, so the button passes it to
    // the container itself. Without swallowing, the container is only asked whether it took the
    // drag.
    m_forwarding = m_swallow && m_interceptor != nullptr;
    m_touchId = touch->getId();
    if (m_forwarding) m_interceptor->interceptTouchBegan(touch, event);
    m_pressed = true;
    updateRenderers();
    if (m_zoomOnPress) {
      // Read before zooming, so that the release restores the exact scale: 0.8 goes to 0.88 and
      // back to 0.8.
      m_restScaleX = getScaleX();
      m_restScaleY = getScaleY();
      setScale(m_restScaleX * 1.1f, m_restScaleY * 1.1f);
    }
    if (m_touch) m_touch(this, TouchEventType::BEGAN);
    return true;
  };
  m_listener->onTouchMoved = [this](Touch* touch, Event* event) {
    if (m_interceptor != nullptr) {
      // The container's code may take this button off the screen, which runs onExit and clears
      // m_interceptor; hence the hold on the button and the second null check.
      RefPtr<ImageButton> self(this);
      if (m_forwarding) m_interceptor->interceptTouchMoved(touch, event);
      if (m_interceptor != nullptr && m_interceptor->hasTakenTouch(touch)) {
        // The list took the drag: the press is cancelled and the rest of the touch is not ours.
        getEventDispatcher()->releaseTouchClaim(m_listener, touch->getId());
        // No end is forwarded here, because the container goes on with this touch as a drag.
        dropInterceptor(touch, event, false);
        m_pressed = false;
        updateRenderers();
        if (m_zoomOnPress) setScale(m_restScaleX, m_restScaleY);
        if (m_touch) m_touch(this, TouchEventType::CANCELED);
        return;
      }
    }
    const bool inside = hitTest(touch->getLocation());
    if (inside != m_pressed) {
      m_pressed = inside;
      updateRenderers();
    }
    if (m_touch) m_touch(this, TouchEventType::MOVED);
  };
  auto finish = [this](Touch* touch, Event* event, bool cancelled) {
    RefPtr<ImageButton> self(this);
    dropInterceptor(touch, event, true);
    m_pressed = false;
    updateRenderers();
    if (m_zoomOnPress) setScale(m_restScaleX, m_restScaleY);
    // Tested after the scale is back, so the resting size counts: a button 100 wide at scale 1
    // reaches 50 points from its middle, not the 55 of the zoom. The result is fixed before
    // m_touch runs, so a callback that moves or disables the button does not change whether the
    // click follows.
    const bool inside = !cancelled && m_enabled && hitTest(touch->getLocation()) &&
                        isPointInsideClippingAncestors(this, touch->getLocation());
    if (m_touch) m_touch(this, cancelled ? TouchEventType::CANCELED : TouchEventType::ENDED);
    if (inside && m_click) m_click(this);
  };
  m_listener->onTouchEnded = [finish](Touch* touch, Event* event) { finish(touch, event, false); };
  m_listener->onTouchCancelled = [finish](Touch* touch, Event* event) { finish(touch, event, true); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

// The fields are copied and cleared before the container is called, so an onExit set off by that
// call finds no press to hand over. The local reference keeps the container alive until the call
// returns.
void ImageButton::dropInterceptor(Touch* touch, Event* event, bool forwardEnd) {
  TouchInterceptor* interceptor = m_interceptor;
  RefPtr<Node> hold = m_interceptorNode;
  const bool forwarding = m_forwarding;
  m_interceptor = nullptr;
  m_interceptorNode.reset();
  m_forwarding = false;
  if (interceptor != nullptr && forwarding && forwardEnd) interceptor->interceptTouchEnded(touch, event);
}

void ImageButton::onExit() {
  // The button can no longer forward the touch, so the container takes it over by its id. This has
  // to come before the fields are cleared.
  if (m_interceptor != nullptr && m_forwarding) m_interceptor->adoptTouch(m_touchId);
  m_interceptor = nullptr;
  m_interceptorNode.reset();
  m_forwarding = false;
  if (m_listener != nullptr) {
    getEventDispatcher()->removeEventListener(m_listener);
    m_listener = nullptr;
  }
  // Leaving mid-press (a recycled cell, a closed popup): back to the resting look and scale, so
  // that the next press does not zoom from the zoomed size.
  if (m_pressed) {
    m_pressed = false;
    updateRenderers();
    if (m_zoomOnPress) setScale(m_restScaleX, m_restScaleY);
  }
  Node::onExit();
}

void ImageButton::describe(NodeDescription& out) const {
  out.add("normal", m_files[0]);
  if (!m_files[1].empty()) out.add("pressed", m_files[1]);
  if (!m_files[2].empty()) out.add("disabled", m_files[2]);
  if (m_title != nullptr) out.add("title", m_title->getString());
  out.add("state", !m_enabled ? "disabled" : (m_pressed ? "pressed" : "normal"));
  out.add("enabled", m_enabled ? "1" : "0");
}

}  // namespace platform
