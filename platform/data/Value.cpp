/*
 * Converts a property-list value held in a variant into whichever type the caller asks for,
 * without reporting failure. The scalar conversions switch on the held type, and text goes through
 * the two leading-number helpers. Null and containers fall to each switch's default: false, zero
 * or empty text. Const container access never changes the value, while the non-const form may
 * replace it.
 */
#include "platform/data/Value.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace platform {

int64_t leadingInt64(const std::string& text) {
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  // Out-of-range text saturates, as strtoll reports it.
  return static_cast<int64_t>(value);
}

double leadingDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool Value::asBool() const {
  switch (getType()) {
    case Type::Bool: return std::get<bool>(m_data);
    case Type::Integer: return std::get<int64_t>(m_data) != 0;
    case Type::Real: return std::get<double>(m_data) != 0.0;
    case Type::String: {
      const auto& text = std::get<std::string>(m_data);
      // Only the exact lowercase "true" counts as a word. Other text is read as an integer, so
      // "2x" is true but "0.5" is false, since parsing stops at the dot.
      return text == "true" || leadingInt64(text) != 0;
    }
    default: return false;
  }
}

int64_t Value::asInt64() const {
  switch (getType()) {
    case Type::Bool: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Integer: return std::get<int64_t>(m_data);
    case Type::Real: {
      double value = std::get<double>(m_data);
      // Casting an out-of-range double is undefined, so such values give 0, unlike text, which
      // saturates. NaN fails both comparisons and also gives 0.
      if (!(value > static_cast<double>(INT64_MIN) && value < static_cast<double>(INT64_MAX))) return 0;
      return static_cast<int64_t>(value);
    }
    case Type::String: return leadingInt64(std::get<std::string>(m_data));
    default: return 0;
  }
}

int Value::asInt() const {
  // Truncates like a C cast of a 64-bit number; tables hold 32-bit values.
  return static_cast<int>(asInt64());
}

double Value::asDouble() const {
  switch (getType()) {
    case Type::Bool: return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<int64_t>(m_data));
    case Type::Real: return std::get<double>(m_data);
    case Type::String: return leadingDouble(std::get<std::string>(m_data));
    default: return 0.0;
  }
}

std::string Value::asString() const {
  switch (getType()) {
    case Type::Bool: return std::get<bool>(m_data) ? "true" : "false";
    case Type::Integer: return std::to_string(std::get<int64_t>(m_data));
    case Type::Real: {
      char buffer[64];
      // Seventeen significant digits let a double survive the round trip through text, at the
      // price of output such as 0.10000000000000001 for 0.1.
      std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(m_data));
      return buffer;
    }
    case Type::String: return std::get<std::string>(m_data);
    default: return {};
  }
}

const ValueVector& Value::asValueVector() const {
  static const ValueVector empty;
  const auto* vector = std::get_if<ValueVector>(&m_data);
  return vector ? *vector : empty;
}

const ValueMap& Value::asValueMap() const {
  static const ValueMap empty;
  const auto* map = std::get_if<ValueMap>(&m_data);
  return map ? *map : empty;
}

ValueVector& Value::asValueVector() {
  // Anything else held here is discarded, so even reading through a non-const Value can destroy
  // its contents.
  if (!std::holds_alternative<ValueVector>(m_data)) m_data = ValueVector{};
  return std::get<ValueVector>(m_data);
}

ValueMap& Value::asValueMap() {
  if (!std::holds_alternative<ValueMap>(m_data)) m_data = ValueMap{};
  return std::get<ValueMap>(m_data);
}

}  // namespace platform
