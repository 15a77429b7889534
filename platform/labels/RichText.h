#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/engine/Node.h"

namespace platform {

// One run of text in a rich text: its own colour, opacity, system font and size.
class RichElementText : public Ref {
 public:
  static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize);
  bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
            const std::string& fontName, float fontSize);

  int getTag() const { return m_tag; }
  const Color3B& getColor() const { return m_color; }
  uint8_t getOpacity() const { return m_opacity; }
  const std::string& getText() const { return m_text; }
  const std::string& getFontName() const { return m_fontName; }
  float getFontSize() const { return m_fontSize; }

  RichElementText() = default;

 private:
  int m_tag = 0;
  Color3B m_color;
  uint8_t m_opacity = 255;
  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 12.0f;
};

// Runs of text flowed one after another into lines, each run measured by the label metric at its
// own size; a line is as high as its tallest run. With a fixed content size (the default) the
// runs wrap at the content width (no wrapping while the width is 0) and the lines hang from the
// top of the box; with ignoreContentAdaptWithSize(true) the content size becomes the laid-out size.
// Each run piece is a Label child (anchor bottom-left, tagged with its element's tag). Changes lay
// the text out again at once. Dump: the whole text and the laid-out size.
class RichText : public Node {
 public:
  static RichText* create();
  bool init() override;

  void pushBackElement(RichElementText* element);
  void insertElement(RichElementText* element, int index);
  void removeElement(int index);
  void removeElement(RichElementText* element);
  size_t getElementCount() const { return m_elements.size(); }

  // True: the content size follows the text.
  void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_adaptSize; }
  void setContentSize(const Size& size) override;

  // Lays the runs out now (every change already does).
  void formatText();
  // The size the lines take: the widest line and the sum of the line heights.
  const Size& getTextSize() const { return m_textSize; }
  int getLineCount() const { return m_lineCount; }
  // All runs' text joined.
  std::string getString() const;

  void describe(NodeDescription& out) const override;

  RichText() = default;

 private:
  std::vector<RefPtr<RichElementText>> m_elements;
  Size m_customSize;
  bool m_adaptSize = false;
  bool m_formatting = false;
  Size m_textSize;
  int m_lineCount = 0;
};

}  // namespace platform
