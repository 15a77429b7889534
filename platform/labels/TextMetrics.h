#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

// The deterministic text metric every label lays out by, so that layout chained on labels is the
// same on every machine:
// - an ASCII character advances half the font size, any other character (CJK and the rest) the
//   full size; a tab advances to the next stop, every two font sizes; '\r' and other control
//   characters take no room;
// - a line is 1.2 times the font size high; '\n' starts a new line;
// - text is UTF-8; a byte that does not start a valid character counts as one wide character.

// The code points of `text`, invalid bytes each read as U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t codePoint);
// Characters (code points) in the text.
size_t utf8Length(const std::string& text);
// The first `count` characters of `text`.
std::string utf8Prefix(const std::string& text, size_t count);

float characterAdvance(char32_t c, float fontSize, float penX);
float lineHeightFor(float fontSize);
// The width of one line of text (no wrapping; stops at nothing, '\n' counts as nothing).
float measureLineWidth(const std::string& text, float fontSize);

struct TextLine {
  std::string text;
  float width = 0.0f;
};

struct TextLayout {
  std::vector<TextLine> lines;
  // The widest line and lines × line height.
  Size size;
};

// Splits text into lines at '\n' and, when `maxWidth` > 0, wraps lines wider than that: ASCII
// words break at spaces when they can (a word longer than the line breaks between characters),
// wide characters break anywhere. Spaces at a wrap point are dropped. `firstLineIndent` narrows the
// first line only (rich text continues a line started by an earlier element).
TextLayout layoutText(const std::string& text, float fontSize, float maxWidth,
                      float firstLineIndent = 0.0f);

}  // namespace platform
