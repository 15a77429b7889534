/*
 * Keeps a text node's size in step with its text through the shared metric, which never sees the
 * font name. Text, font size and dimensions feed updateLayout, which caches the wrapped lines and
 * sets the content size. Alignment is applied later, when getLineOrigin places a line from that
 * cache and the current content box. Colours and effects are stored state that does not touch the
 * layout.
 */
#include "platform/labels/Label.h"

#include "platform/engine/NodeDump.h"

namespace platform {

namespace {

// Gives decimal channels in r,g,b,a order, such as "255,0,0,128".
std::string colorText(const Color4B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

const char* hName(TextHAlignment a) {
  switch (a) {
    case TextHAlignment::LEFT: return "left";
    case TextHAlignment::CENTER: return "center";
    case TextHAlignment::RIGHT: return "right";
  }
  return "left";
}

const char* vName(TextVAlignment a) {
  switch (a) {
    case TextVAlignment::TOP: return "top";
    case TextVAlignment::CENTER: return "center";
    case TextVAlignment::BOTTOM: return "bottom";
  }
  return "top";
}

// Each size, dimension and text setter lays out again, so the text goes in last: the earlier
// passes then work on an empty string.
Label* makeLabel(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextHAlignment h, TextVAlignment v, bool ttf) {
  Label* label = Label::create();
  if (label == nullptr) return nullptr;
  if (ttf) {
    label->setTTFFont(font, fontSize);
  } else {
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
  }
  label->setDimensions(dimensions.width, dimensions.height);
  label->setAlignment(h, v);
  label->setString(text);
  return label;
}

}  // namespace

Label* Label::create() { return createWithInit<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return makeLabel(text, font, fontSize, dimensions, h, v, false);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return makeLabel(text, fontFile, fontSize, dimensions, h, v, true);
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // Even empty text lays out as one line, so a fresh label at the default size 12 is 0 wide and
  // 14.4 high.
  updateLayout();
  return true;
}

void Label::setString(const std::string& text) {
  m_text = text;
  updateLayout();
}

// No new layout is needed, because the metric depends on the font size and not on the name.
void Label::setSystemFontName(const std::string& font) {
  m_fontName = font;
  m_ttf = false;
}

void Label::setSystemFontSize(float size) {
  m_fontSize = size < 0.0f ? 0.0f : size;
  updateLayout();
}

// The file shares m_fontName with the system font name, so m_ttf alone tells which kind it is. The
// size setter clamps the size and lays out.
void Label::setTTFFont(const std::string& fontFile, float size) {
  m_fontName = fontFile;
  m_ttf = true;
  setSystemFontSize(size);
}

void Label::setDimensions(float width, float height) {
  // Zero means "not set" on that axis, so negative values fall back to the text's own size.
  m_dimensions = Size(width < 0.0f ? 0.0f : width, height < 0.0f ? 0.0f : height);
  updateLayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) { m_hAlign = alignment; }
void Label::setVerticalAlignment(TextVAlignment alignment) { m_vAlign = alignment; }
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  m_hAlign = h;
  m_vAlign = v;
}

void Label::enableOutline(const Color4B& color, int width) {
  m_outlineColor = color;
  // An outline without a width draws one point wide.
  m_outlineWidth = width > 0 ? width : 1;
}

void Label::enableGlow(const Color4B& color) {
  m_glow = true;
  m_glowColor = color;
}

void Label::enableShadow(const Color4B&, const Size&) { m_shadow = true; }

void Label::disableEffect() {
  m_outlineWidth = 0;
  m_glow = false;
  m_shadow = false;
}

// Must run after any change to text, font size or dimensions. At size 20, "Hello" measures 50 by
// 24; with dimensions (80, 0) the content becomes 80 by 24, while m_layout.size keeps 50 by 24 for
// getLineOrigin.
void Label::updateLayout() {
  m_layout = layoutText(m_text, m_fontSize, m_dimensions.width);
  Size size = m_layout.size;
  if (m_dimensions.width > 0.0f) size.width = m_dimensions.width;
  if (m_dimensions.height > 0.0f) size.height = m_dimensions.height;
  setContentSize(size);
}

Vec2 Label::getLineOrigin(size_t index) const {
  if (index >= m_layout.lines.size()) return Vec2::ZERO;
  const Size box = getContentSize();
  const float lineHeight = lineHeightFor(m_fontSize);
  float x = 0.0f;
  const float free = box.width - m_layout.lines[index].width;
  if (m_hAlign == TextHAlignment::CENTER) x = free * 0.5f;
  if (m_hAlign == TextHAlignment::RIGHT) x = free;
  float top = box.height;
  // Negative when a fixed height is smaller than the text; a centred block then sticks out equally
  // above and below the box.
  const float spare = box.height - m_layout.size.height;
  if (m_vAlign == TextVAlignment::CENTER) top -= spare * 0.5f;
  if (m_vAlign == TextVAlignment::BOTTOM) top -= spare;
  return Vec2(x, top - lineHeight * static_cast<float>(index));
}

void Label::describe(NodeDescription& out) const {
  out.add("text", m_text);
  out.add("font", m_fontName);
  out.add("fontSize", formatDumpNumber(m_fontSize));
  if (m_dimensions.width > 0.0f || m_dimensions.height > 0.0f) {
    out.add("dims", formatDumpNumber(m_dimensions.width) + "x" + formatDumpNumber(m_dimensions.height));
  }
  if (m_hAlign != TextHAlignment::LEFT || m_vAlign != TextVAlignment::TOP) {
    out.add("align", std::string(hName(m_hAlign)) + "," + vName(m_vAlign));
  }
  if (m_textColor != Color4B::WHITE) out.add("textColor", colorText(m_textColor));
  // The width doubles as the outline's on/off flag, which is why disableEffect only has to zero
  // it.
  if (m_outlineWidth > 0) out.add("outline", colorText(m_outlineColor) + "/" + std::to_string(m_outlineWidth));
  if (m_glow) out.add("glow", colorText(m_glowColor));
}

}  // namespace platform
