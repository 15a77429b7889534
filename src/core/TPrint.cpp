/*
 * Parses a small printf-style format and sends the result to standard output or to a buffer with
 * limited room. One templated loop does the parsing and asks an argument source for each value:
 * VaArgs reads a C argument list, TypedArgs a checked array. Numbers become digit strings, and
 * padding is applied in printString. All characters pass through Output::put, which counts them
 * and remembers whether one did not fit. The entry points choose the output and the source, and
 * after the loop the buffer forms store the zero byte themselves.
 */
#include "core/TPrint.h"

#include <climits>
#include <cstdio>

#include "platform/base/Log.h"

namespace {

// Where the characters go: standard output, or a buffer with room for `room` more characters
// (the zero byte not counted).
class Output {
 public:
  static Output toStdout() { return Output(nullptr, 0, true); }
  Output(char* buffer, size_t room, bool toStdout = false) : m_pos(buffer), m_room(room), m_stdout(toStdout) {}

  // The cut is noted when a character is offered to a full buffer, not when the last place is
  // used, so a text that fits exactly does not count as cut.
  void put(char c) {
    if (m_stdout) {
      std::putchar(c);
      ++m_written;
    } else if (m_room > 0) {
      *m_pos++ = c;
      --m_room;
      ++m_written;
    } else {
      m_cut = true;
    }
  }
  // A bounded buffer that is full takes nothing more; the loops stop early.
  bool full() const { return !m_stdout && m_room == 0; }

  char* position() const { return m_pos; }
  // The count is kept as size_t, so it is held to INT_MAX before the cast.
  int written() const { return m_written > INT_MAX ? INT_MAX : static_cast<int>(m_written); }
  bool cut() const { return m_cut; }

 private:
  char* m_pos;
  size_t m_room;
  bool m_stdout;
  size_t m_written = 0;
  bool m_cut = false;
};

enum Pad { PAD_RIGHT = 1, PAD_ZERO = 2 };

void printString(Output& out, const char* text, int width, int pad) {
  char fill = ' ';
  // The length is measured no further than the width, and width then becomes the number of fill
  // characters: "abc" at width 5 leaves 2, while "abcdef" stops at 5 and leaves 0.
  if (width > 0) {
    int length = 0;
    for (const char* p = text; *p != '\0' && length < width; ++p) ++length;
    width = length >= width ? 0 : width - length;
    if ((pad & PAD_ZERO) != 0) fill = '0';
  }
  // Filling on the left counts width down, so the loop after the text finds nothing left to add
  // unless PAD_RIGHT skipped this one.
  if ((pad & PAD_RIGHT) == 0) {
    for (; width > 0 && !out.full(); --width) out.put(fill);
  }
  for (; *text != '\0' && !out.full(); ++text) out.put(*text);
  if (*text != '\0') out.put(*text);  // records the cut
  for (; width > 0 && !out.full(); --width) out.put(fill);
}

void printNumber(Output& out, uint32_t bits, unsigned base, bool isSigned, int width, int pad, char letterBase) {
  // Sixteen bytes are enough: the longest case is a minus, ten decimal digits and the zero byte.
  char digits[16];
  // The digit loop below produces nothing for zero, so zero is printed here.
  if (bits == 0) {
    printString(out, "0", width, pad);
    return;
  }
  uint32_t value = bits;
  bool negative = false;
  if (isSigned && base == 10 && static_cast<int32_t>(bits) < 0) {
    negative = true;
    // Negating as unsigned avoids signed overflow: the bits of INT_MIN, 0x80000000, give
    // 2147483648.
    value = 0u - bits;
  }
  // Digits come out lowest first, so they are written backwards from the end and s finishes at the
  // first one.
  char* s = digits + sizeof(digits) - 1;
  *s = '\0';
  while (value != 0) {
    const unsigned digit = value % base;
    *--s = static_cast<char>(digit < 10 ? '0' + digit : letterBase + (digit - 10));
    value /= base;
  }
  if (negative) {
    // With zero fill the minus must come before the zeros: -42 at width 5 gives "-0042". With
    // spaces it stays attached to the digits: "  -42".
    if (width > 0 && (pad & PAD_ZERO) != 0) {
      out.put('-');
      --width;
    } else {
      *--s = '-';
    }
  }
  printString(out, s, width, pad);
}

// Arguments from a C argument list.
class VaArgs {
 public:
  // Working on its own copy leaves the caller's list where it was; the destructor ends the copy,
  // and the caller still ends its own list.
  explicit VaArgs(va_list args) { va_copy(m_args, args); }
  ~VaArgs() { va_end(m_args); }
  VaArgs(const VaArgs&) = delete;
  VaArgs& operator=(const VaArgs&) = delete;

  bool number(uint32_t& bits, bool isSigned) {
    bits = isSigned ? static_cast<uint32_t>(va_arg(m_args, int)) : va_arg(m_args, unsigned);
    return true;
  }
  bool string(const char*& text) {
    text = va_arg(m_args, const char*);
    return true;
  }

 private:
  va_list m_args;
};

// Arguments of the typed form; a missing argument or one of the wrong kind gives nothing.
class TypedArgs {
 public:
  // The array is not copied, so it must outlive this object.
  TypedArgs(const tprint::Arg* args, size_t count) : m_args(args), m_count(count) {}

  bool number(uint32_t& bits, bool) {
    const tprint::Arg* arg = next("number");
    if (arg == nullptr) return false;
    // The index has already moved on, so an argument of the wrong kind is used up and later
    // conversions stay matched: "%d%s" with "a", "b" prints "b".
    if (arg->isString()) {
      complain("a string where a number belongs");
      return false;
    }
    bits = arg->bits();
    return true;
  }
  bool string(const char*& text) {
    const tprint::Arg* arg = next("string");
    if (arg == nullptr) return false;
    if (!arg->isString()) {
      if (arg->bits() == 0) {  // a literal 0 or NULL
        text = nullptr;
        return true;
      }
      complain("a number where a string belongs");
      return false;
    }
    text = arg->text();
    return true;
  }

 private:
  const tprint::Arg* next(const char* kind) {
    if (m_index >= m_count) {
      platform::log("mySprintf: no argument left for a %s", kind);
      return nullptr;
    }
    return &m_args[m_index++];
  }
  void complain(const char* what) { platform::log("mySprintf: %s, conversion dropped", what); }

  const tprint::Arg* m_args;
  size_t m_count;
  size_t m_index = 0;
};

template <typename Args>
void run(Output& out, const char* format, Args& args) {
  if (format == nullptr) return;
  for (; *format != '\0'; ++format) {
    if (out.full()) {
      out.put(*format);  // records the cut
      return;
    }
    if (*format != '%') {
      out.put(*format);
      continue;
    }
    ++format;
    // Returning here keeps the loop's ++format from stepping past the zero byte; the '\0' case
    // below does the same after flags or a width.
    if (*format == '\0') return;
    if (*format == '%') {
      out.put('%');
      continue;
    }
    int width = 0;
    int pad = 0;
    // The minus is accepted once and before the zeros; in "%0-5d" it is taken as an unknown
    // conversion, and "5d" is printed as text.
    if (*format == '-') {
      ++format;
      pad = PAD_RIGHT;
    }
    while (*format == '0') {
      ++format;
      pad |= PAD_ZERO;
    }
    for (; *format >= '0' && *format <= '9'; ++format) {
      const int digit = *format - '0';
      // The test runs before the multiplication so that it cannot overflow: 214748364 followed by
      // 7 gives INT_MAX exactly, followed by 8 it is held there.
      width = width > (INT_MAX - digit) / 10 ? INT_MAX : width * 10 + digit;
    }
    uint32_t bits = 0;
    const char* text = nullptr;
    switch (*format) {
      case '\0':
        return;
      case 's':
        if (args.string(text)) printString(out, text != nullptr ? text : "(null)", width, pad);
        break;
      case 'd':
        if (args.number(bits, true)) printNumber(out, bits, 10, true, width, pad, 'a');
        break;
      case 'u':
        if (args.number(bits, false)) printNumber(out, bits, 10, false, width, pad, 'a');
        break;
      case 'x':
        if (args.number(bits, false)) printNumber(out, bits, 16, false, width, pad, 'a');
        break;
      case 'X':
        if (args.number(bits, false)) printNumber(out, bits, 16, false, width, pad, 'A');
        break;
      case 'c':
        if (args.number(bits, true)) {
          // Going through a one-character string gives %c the same width and fill as %s; a zero
          // byte gives an empty text, so just the fill appears.
          const char one[2] = {static_cast<char>(bits & 0xFF), '\0'};
          printString(out, one, width, pad);
        }
        break;
      default:
        // An unknown conversion is dropped with its flags and width; it takes no argument.
        break;
    }
  }
}

// The length of `text[0, length)` without a last character that was cut short.
size_t utf8Boundary(const char* text, size_t length) {
  // Steps back over up to three continuation bytes to the lead byte and compares the length it
  // announces with what is there. For E4 BD A0 E5 A5, the lead E5 at index 3 needs 3 bytes, 3 + 3
  // > 5, so the result is 3.
  if (length == 0) return 0;
  size_t start = length;
  int continuation = 0;
  while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
    --start;
    ++continuation;
  }
  if (start == 0) return length;
  const auto lead = static_cast<unsigned char>(text[start - 1]);
  size_t needed = 1;
  if (lead >= 0xF0) {
    needed = 4;
  } else if (lead >= 0xE0) {
    needed = 3;
  } else if (lead >= 0xC0) {
    needed = 2;
  }
  if (needed == 1) return length;
  return (start - 1) + needed > length ? start - 1 : length;
}

}  // namespace

int t_print(char** out, const char* format, va_list args) {
  VaArgs source(args);
  if (out == nullptr) {
    Output output = Output::toStdout();
    run(output, format, source);
    return output.written();
  }
  Output output(*out, SIZE_MAX);
  run(output, format, source);
  *out = output.position();
  **out = '\0';
  return output.written();
}

int t_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int count = t_print(nullptr, format, args);
  va_end(args);
  return count;
}

int t_sprintf(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* position = buffer;
  const int count = t_print(&position, format, args);
  va_end(args);
  return count;
}

int t_snprintf(char* buffer, size_t size, const char* format, ...) {
  if (buffer == nullptr || size == 0) return 0;
  va_list args;
  va_start(args, format);
  // The copy stays valid after va_end on the original list.
  VaArgs source(args);
  va_end(args);
  // One byte is held back for the zero byte, so a size of 1 gives an empty string.
  Output output(buffer, size - 1);
  run(output, format, source);
  *output.position() = '\0';
  return output.written();
}

namespace tprint {

int formatArgs(char* buffer, size_t capacity, const char* format, const Arg* args, size_t count) {
  if (buffer == nullptr || capacity == 0) return 0;
  TypedArgs source(args, count);
  Output output(buffer, capacity == SIZE_MAX ? SIZE_MAX : capacity - 1);
  run(output, format, source);
  size_t length = static_cast<size_t>(output.position() - buffer);
  // Trimming is limited to a cut text; one that fitted keeps its bytes exactly as the format and
  // arguments gave them.
  if (output.cut()) {
    length = utf8Boundary(buffer, length);
    platform::log("mySprintf: text cut to %zu bytes to fit its buffer of %zu", length, capacity);
  }
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace tprint
