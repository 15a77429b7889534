#pragma once

// The client's own small formatter: whole numbers, characters and strings, with '-' (left
// justify), '0' (zero fill) and a width; no precision, no length modifiers, no floating point.
// A conversion it does not know is dropped with the '%', flags and width before it, and takes no
// argument ("%.1f" gives "1f"). Texts from the server or the tables are never a format here.
//
// [SECTION] The C entry points (argument lists of the caller)
// [SECTION] The typed entry point behind GlobalData::mySprintf

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// ---- The C entry points ------------------------------------------------------------------------

// The engine. `out` null writes to standard output; otherwise *out is the write position in a
// buffer, advanced past every character, and a zero byte is stored after the text (not counted).
// Returns the number of characters produced, fill included. The buffer must hold the whole text.
int t_print(char** out, const char* format, va_list args);
int t_printf(const char* format, ...);
// Unbounded: the buffer must hold the whole text and the zero byte.
int t_sprintf(char* buffer, const char* format, ...);
// At most size - 1 characters and the zero byte (nothing when size is 0); returns the number of
// characters written.
int t_snprintf(char* buffer, size_t size, const char* format, ...);

// ---- The typed entry point ---------------------------------------------------------------------

namespace tprint {

// One argument of the typed form: a whole number (its low 32 bits, as the C form reads an int) or
// a string. Anything else (std::string, floating point, other pointers) does not compile.
class Arg {
 public:
  template <typename T, typename std::enable_if<std::is_integral<T>::value || std::is_enum<T>::value,
                                                int>::type = 0>
  Arg(T value)  // NOLINT: implicit on purpose, one per argument
      : m_bits(static_cast<uint32_t>(static_cast<uint64_t>(value))), m_isString(false) {}
  Arg(const char* text) : m_text(text), m_isString(true) {}  // NOLINT
  Arg(std::nullptr_t) : m_text(nullptr), m_isString(true) {}  // NOLINT
  template <typename T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
  Arg(T) = delete;

  bool isString() const { return m_isString; }
  uint32_t bits() const { return m_bits; }
  const char* text() const { return m_text; }

 private:
  uint32_t m_bits = 0;
  const char* m_text = nullptr;
  bool m_isString;
};

// Formats into `buffer` of `capacity` bytes (SIZE_MAX: the caller vouches for the size), always
// ending it with a zero byte when capacity > 0. A text that does not fit is cut on a UTF-8
// character boundary and the cut is logged. A conversion without an argument, or with one of the
// wrong kind, produces nothing (logged), except that a zero number printed with %s is "(null)".
// Returns the number of characters written, the zero byte not counted.
int formatArgs(char* buffer, size_t capacity, const char* format, const Arg* args, size_t count);

}  // namespace tprint
