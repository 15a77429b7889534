/*
 * Flows styled runs into shared lines and shows each piece as a child Label. Changes to the
 * element list, the sizing mode or the content size all end in formatText, which measures every
 * run, derives line heights and widths, then rebuilds the children. The elements are the lasting
 * state; the labels are thrown away on each pass, so pointers to them must not be kept. Elements
 * have no setters, so a run is changed by replacing it.
 */
#include "platform/labels/RichText.h"

#include <algorithm>

#include "platform/engine/NodeDump.h"
#include "platform/labels/Label.h"
#include "platform/labels/TextMetrics.h"

namespace platform {

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity,
                                         const std::string& text, const std::string& fontName,
                                         float fontSize) {
  return createWithInit<RichElementText>(tag, color, opacity, text, fontName, fontSize);
}

bool RichElementText::init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                           const std::string& fontName, float fontSize) {
  m_tag = tag;
  m_color = color;
  m_opacity = opacity;
  m_text = text;
  m_fontName = fontName;
  m_fontSize = fontSize;
  return true;
}

RichText* RichText::create() { return createWithInit<RichText>(); }

bool RichText::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

void RichText::pushBackElement(RichElementText* element) {
  if (element == nullptr) return;
  m_elements.emplace_back(element);
  formatText();
}

void RichText::insertElement(RichElementText* element, int index) {
  if (element == nullptr) return;
  // Out-of-range positions are clamped: with three elements, index -1 inserts at the front and 7
  // appends.
  const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_elements.size());
  m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), RefPtr<RichElementText>(element));
  formatText();
}

void RichText::removeElement(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) return;
  m_elements.erase(m_elements.begin() + index);
  formatText();
}

// Matches by identity, not by content. If the same element was added twice, only its first
// occurrence goes.
void RichText::removeElement(RichElementText* element) {
  auto it = std::find_if(m_elements.begin(), m_elements.end(),
                         [element](const RefPtr<RichElementText>& e) { return e.get() == element; });
  if (it == m_elements.end()) return;
  m_elements.erase(it);
  formatText();
}

// The last size set by a caller stays in m_customSize while the box follows the text, so passing
// false brings that size back.
void RichText::ignoreContentAdaptWithSize(bool ignore) {
  m_adaptSize = ignore;
  formatText();
}

void RichText::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // During a layout pass the size must neither replace the caller's m_customSize nor start another
  // formatText.
  if (m_formatting) return;
  m_customSize = size;
  formatText();
}

void RichText::formatText() {
  struct Piece {
    const RichElementText* element;
    std::string text;
    float width;
    int line;
  };
  std::vector<Piece> pieces;
  // One line is open from the start, so the first run has something to continue and back() is
  // valid.
  std::vector<float> lineHeights(1, 0.0f);
  std::vector<float> lineWidths(1, 0.0f);
  const float maxWidth = m_adaptSize ? 0.0f : m_customSize.width;
  for (const auto& element : m_elements) {
    const float size = element->getFontSize();
    // The width already used on the open line is passed as the indent: with a maximum of 100 and
    // 70 used, this run's first line has 30 left.
    const TextLayout layout = layoutText(element->getText(), size, maxWidth, lineWidths.back());
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      if (i > 0) {
        lineHeights.push_back(0.0f);
        lineWidths.push_back(0.0f);
      }
      const TextLine& line = layout.lines[i];
      const int lineIndex = static_cast<int>(lineHeights.size()) - 1;
      // Done for empty lines too, so a blank line made by '\n' keeps its height although it gets
      // no label.
      lineHeights.back() = std::max(lineHeights.back(), lineHeightFor(size));
      if (!line.text.empty()) {
        pieces.push_back({element.get(), line.text, line.width, lineIndex});
        lineWidths.back() += line.width;
      }
    }
  }
  if (m_elements.empty()) lineHeights[0] = 0.0f;

  float totalHeight = 0.0f;
  for (float h : lineHeights) totalHeight += h;
  float widest = 0.0f;
  for (float w : lineWidths) widest = std::max(widest, w);
  m_textSize = m_elements.empty() ? Size::ZERO : Size(widest, totalHeight);
  m_lineCount = m_elements.empty() ? 0 : static_cast<int>(lineHeights.size());

  m_formatting = true;
  const Size box = m_adaptSize ? m_textSize : m_customSize;
  // Calls the base version directly, so a size computed here is not recorded as the caller's
  // choice.
  Node::setContentSize(box);
  removeAllChildren();
  std::vector<float> pen(lineHeights.size(), 0.0f);
  for (const Piece& piece : pieces) {
    float top = box.height;
    for (int i = 0; i < piece.line; ++i) top -= lineHeights[static_cast<size_t>(i)];
    const float bottom = top - lineHeights[static_cast<size_t>(piece.line)];
    // No dimensions are passed, so the label does not wrap a piece that is already wrapped.
    Label* label = Label::createWithSystemFont(piece.text, piece.element->getFontName(),
                                               piece.element->getFontSize());
    label->setTextColor(Color4B(piece.element->getColor(), piece.element->getOpacity()));
    label->setColor(piece.element->getColor());
    label->setOpacity(piece.element->getOpacity());
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(pen[static_cast<size_t>(piece.line)], bottom);
    pen[static_cast<size_t>(piece.line)] += piece.width;
    addChild(label, 0, piece.element->getTag());
  }
  m_formatting = false;
}

std::string RichText::getString() const {
  std::string text;
  for (const auto& element : m_elements) text += element->getText();
  return text;
}

void RichText::describe(NodeDescription& out) const {
  out.add("text", getString());
  out.add("textSize", formatDumpNumber(m_textSize.width) + "x" + formatDumpNumber(m_textSize.height));
}

}  // namespace platform
