#pragma once

#include <string>

#include "platform/engine/Node.h"

namespace platform {

// A label drawn from a char-map picture: glyphs of a fixed size laid out in character order from
// `startCharMap`. Every byte of the text is one glyph, so the size is (bytes × item width, item
// height). The picture need not exist on a headless host. Anchor at the bottom-left corner.
// Dump: text and charMap.
class LabelAtlas : public Node {
 public:
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, int startCharMap);
  bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
            int startCharMap);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  const std::string& getCharMapFile() const { return m_charMapFile; }
  int getItemWidth() const { return m_itemWidth; }
  int getItemHeight() const { return m_itemHeight; }
  int getStartCharMap() const { return m_startCharMap; }
  // The glyph index in the map of each byte (negative: before the first character; not drawn).
  int glyphIndexOf(char c) const { return static_cast<unsigned char>(c) - m_startCharMap; }

  void describe(NodeDescription& out) const override;

  LabelAtlas() = default;

 private:
  std::string m_text;
  std::string m_charMapFile;
  int m_itemWidth = 0;
  int m_itemHeight = 0;
  int m_startCharMap = 0;
};

}  // namespace platform
