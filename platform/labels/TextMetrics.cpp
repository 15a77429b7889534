/*
 * Turns UTF-8 text into measured, wrapped lines using arithmetic on code points alone. layoutText
 * decodes the text, cuts it into paragraphs at '\n' and hands each to wrapParagraph, which appends
 * encoded lines with their widths. characterAdvance is the single source of widths, and tabs make
 * it depend on the pen position, so callers must pass the pen measured from the start of the line.
 * Nothing is kept between calls.
 */
#include "platform/labels/TextMetrics.h"

#include <cmath>

namespace platform {

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      length = 1;
      cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      cp = b0 & 0x07;
    }
    bool valid = length != 0 && i + length <= n;
    for (size_t k = 1; valid && k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) {
        valid = false;
      } else {
        cp = (cp << 6) | (b & 0x3F);
      }
    }
    // Rejects overlong three- and four-byte forms, values above U+10FFFF and surrogates, which the
    // bit patterns alone would let through.
    if (valid && ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                  (cp >= 0xD800 && cp <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so decoding resumes at the very next one. A cut-off E2 82
      // therefore yields two replacement characters.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

// Does not check the value; decodeUtf8 yields only encodable ones. U+20AC becomes E2 82 AC. A
// replacement character takes three bytes, so line text can be longer than the invalid input it
// came from.
std::string encodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

size_t utf8Length(const std::string& text) { return decodeUtf8(text).size(); }

std::string utf8Prefix(const std::string& text, size_t count) {
  // Walks the same way decodeUtf8 does, so that an invalid byte counts as one character.
  size_t taken = 0;
  size_t i = 0;
  while (i < text.size() && taken < count) {
    // Four bytes are the longest UTF-8 sequence, so this window always holds the whole first
    // character; a later one cut by the window does not matter.
    const std::u32string one = decodeUtf8(text.substr(i, 4));
    size_t length = 1;
    if (!one.empty() && one[0] != 0xFFFD) length = encodeUtf8(one[0]).size();
    i += length;
    ++taken;
  }
  return text.substr(0, i);
}

float characterAdvance(char32_t c, float fontSize, float penX) {
  if (c == '\t') {
    const float stop = fontSize * 2.0f;
    if (stop <= 0.0f) return 0.0f;
    // At size 10 the stops are 20 apart: from pen 25 the tab advances 15, to 40. The small term
    // keeps a pen that rounding left just short of a stop from getting a near-zero tab; a pen
    // exactly on a stop moves on a full stop.
    return (std::floor(penX / stop + 1e-4f) + 1.0f) * stop - penX;
  }
  if (c < 0x20 || c == 0x7F) return 0.0f;
  if (c < 0x80) return fontSize * 0.5f;
  return fontSize;
}

float lineHeightFor(float fontSize) { return fontSize * 1.2f; }

float measureLineWidth(const std::string& text, float fontSize) {
  float pen = 0.0f;
  for (char32_t c : decodeUtf8(text)) pen += characterAdvance(c, fontSize, pen);
  return pen;
}

namespace {

struct Glyph {
  char32_t c;
  float advance;
};

// Wraps one paragraph (no '\n') into lines no wider than the available widths.
void wrapParagraph(const std::u32string& chars, float fontSize, float maxWidth, float indent,
                   std::vector<TextLine>& out) {
  // The indent is room taken by earlier text; it narrows this line but is not counted in its
  // width.
  float available = maxWidth - indent;
  std::u32string line;
  float pen = indent;  // tabs count from the start of the whole line
  float lineWidth = 0.0f;
  size_t i = 0;
  auto flush = [&](bool last) {
    // Spaces at a wrap point go with the break.
    while (!last && !line.empty() && line.back() == ' ') {
      line.pop_back();
      // Must equal the advance of a space in characterAdvance, or the width drifts from the text.
      lineWidth -= fontSize * 0.5f;
    }
    std::string text;
    for (char32_t c : line) text += encodeUtf8(c);
    out.push_back({text, lineWidth < 0.0f ? 0.0f : lineWidth});
    line.clear();
    lineWidth = 0.0f;
    pen = 0.0f;
    available = maxWidth;
  };
  // A break helps only when it gains room: never on an empty full-width line.
  auto canBreak = [&]() { return !line.empty() || available < maxWidth - 1e-3f; };
  while (i < chars.size()) {
    const char32_t c = chars[i];
    const bool asciiWord = c < 0x80 && c != ' ' && c != '\t';
    if (asciiWord) {
      // The whole ASCII word, kept together when it fits on a line.
      size_t end = i;
      float wordWidth = 0.0f;
      while (end < chars.size() && chars[end] < 0x80 && chars[end] != ' ' && chars[end] != '\t') {
        wordWidth += characterAdvance(chars[end], fontSize, 0.0f);
        ++end;
      }
      // At size 10 and width 30, "ab cdef" needs 15 + 20, so "cdef" moves down and "ab" ends up 10
      // wide. A word wider than a full line stays here and is split character by character below.
      if (maxWidth > 0.0f && lineWidth + wordWidth > available + 1e-3f && canBreak() &&
          wordWidth <= maxWidth + 1e-3f) {
        flush(false);
      }
      for (size_t k = i; k < end; ++k) {
        const float adv = characterAdvance(chars[k], fontSize, pen);
        if (maxWidth > 0.0f && lineWidth + adv > available + 1e-3f && canBreak()) {
          flush(false);
        }
        line.push_back(chars[k]);
        lineWidth += adv;
        pen += adv;
      }
      i = end;
      continue;
    }
    const float adv = characterAdvance(c, fontSize, pen);
    if (maxWidth > 0.0f && c != ' ' && lineWidth + adv > available + 1e-3f && canBreak()) {
      flush(false);
      continue;  // measure again at the start of the new line (tabs depend on the pen)
    }
    if (maxWidth > 0.0f && c == ' ' && lineWidth + adv > available + 1e-3f) {
      flush(false);
      ++i;  // the space goes with the break
      continue;
    }
    line.push_back(c);
    lineWidth += adv;
    pen += adv;
    ++i;
  }
  // Runs even for an empty paragraph, so each one yields at least one line. Trailing spaces are
  // kept here, since a following run may continue the line.
  flush(true);
}

}  // namespace

TextLayout layoutText(const std::string& text, float fontSize, float maxWidth, float firstLineIndent) {
  TextLayout layout;
  const std::u32string all = decodeUtf8(text);
  std::u32string paragraph;
  bool first = true;
  auto emit = [&]() {
    wrapParagraph(paragraph, fontSize, maxWidth, first ? firstLineIndent : 0.0f, layout.lines);
    paragraph.clear();
    first = false;
  };
  for (char32_t c : all) {
    if (c == '\n') {
      emit();
    } else {
      paragraph.push_back(c);
    }
  }
  // The text after the last '\n' is a paragraph even when empty: "" gives one line and "a\n" gives
  // two.
  emit();
  float widest = 0.0f;
  for (const TextLine& line : layout.lines) widest = line.width > widest ? line.width : widest;
  layout.size = Size(widest, lineHeightFor(fontSize) * static_cast<float>(layout.lines.size()));
  return layout;
}

}  // namespace platform
