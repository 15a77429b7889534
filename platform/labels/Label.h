#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/engine/Node.h"
#include "platform/labels/TextMetrics.h"

namespace platform {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text label in a system font (by name) or a TrueType font (by file; the file need not exist
// on a headless host, only its name is kept). Its size follows the text metric of TextMetrics.h:
// - no dimensions: the text's own size (widest line × lines);
// - dimensions width > 0: lines wrap at that width, which is also the content width;
// - dimensions height > 0: the content height is that height whatever the text needs.
// Anchor at the centre. Dump: text, font, size, dims when set, align when not left/top, the text
// colour when not white, outline and glow when enabled.
class Label : public Node {
 public:
  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);

  bool init() override;

  virtual void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  // Characters, not bytes.
  size_t getStringLength() const { return utf8Length(m_text); }

  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return m_fontName; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return m_fontSize; }
  void setTTFFont(const std::string& fontFile, float size);
  const std::string& getTTFFontFile() const { return m_fontName; }
  bool isTTF() const { return m_ttf; }
  // Either kind.
  const std::string& getFontName() const { return m_fontName; }
  float getFontSize() const { return m_fontSize; }
  void setFontSize(float size) { setSystemFontSize(size); }

  void setDimensions(float width, float height);
  Size getDimensions() const { return m_dimensions; }
  void setWidth(float width) { setDimensions(width, m_dimensions.height); }
  void setMaxLineWidth(float width) { setDimensions(width, m_dimensions.height); }

  void setHorizontalAlignment(TextHAlignment alignment);
  void setVerticalAlignment(TextVAlignment alignment);
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
  TextVAlignment getVerticalAlignment() const { return m_vAlign; }

  void setTextColor(const Color4B& color) { m_textColor = color; }
  const Color4B& getTextColor() const { return m_textColor; }
  void enableOutline(const Color4B& color, int width = -1);
  void enableGlow(const Color4B& color);
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2));
  void disableEffect();
  bool isOutlineEnabled() const { return m_outlineWidth > 0; }
  const Color4B& getOutlineColor() const { return m_outlineColor; }
  int getOutlineWidth() const { return m_outlineWidth; }
  bool isGlowEnabled() const { return m_glow; }
  const Color4B& getGlowColor() const { return m_glowColor; }
  bool isShadowEnabled() const { return m_shadow; }

  // The laid-out lines and the size of the text itself (before dimensions apply).
  const std::vector<TextLine>& getLines() const { return m_layout.lines; }
  int getStringNumLines() const { return static_cast<int>(m_layout.lines.size()); }
  Size getTextSize() const { return m_layout.size; }
  // Where line `index` starts (left edge x, baseline-free top y) inside the content box, after
  // alignment.
  Vec2 getLineOrigin(size_t index) const;

  void describe(NodeDescription& out) const override;

  Label() = default;

 protected:
  void updateLayout();

 private:
  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 12.0f;
  bool m_ttf = false;
  Size m_dimensions;
  TextHAlignment m_hAlign = TextHAlignment::LEFT;
  TextVAlignment m_vAlign = TextVAlignment::TOP;
  Color4B m_textColor = Color4B::WHITE;
  Color4B m_outlineColor;
  int m_outlineWidth = 0;
  bool m_glow = false;
  Color4B m_glowColor;
  bool m_shadow = false;
  TextLayout m_layout;
};

}  // namespace platform
