/*
 * Sizes a fixed-glyph label by plain multiplication, without the text metric: init checks and
 * stores the glyph size, and setString derives the content size from it.
 */
#include "platform/labels/LabelAtlas.h"

#include "platform/base/Log.h"

namespace platform {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
  return createWithInit<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth,
                      int itemHeight, int startCharMap) {
  if (!Node::init()) return false;
  // Checked before anything is stored, so a refused label keeps its zero glyph size.
  if (itemWidth <= 0 || itemHeight <= 0) {
    log("LabelAtlas: glyph size %dx%d is not positive", itemWidth, itemHeight);
    return false;
  }
  m_charMapFile = charMapFile;
  m_itemWidth = itemWidth;
  m_itemHeight = itemHeight;
  m_startCharMap = startCharMap;
  // Has to follow the glyph size assignments, which it reads: "120" with 16x24 glyphs gives 48 by
  // 24. Empty text gives width 0 but keeps the full glyph height.
  setString(text);
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  m_text = text;
  setContentSize(Size(static_cast<float>(m_itemWidth) * static_cast<float>(text.size()),
                      static_cast<float>(m_itemHeight)));
}

void LabelAtlas::describe(NodeDescription& out) const {
  out.add("text", m_text);
  out.add("charMap", m_charMapFile);
}

}  // namespace platform
