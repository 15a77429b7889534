#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Value;
using ValueVector = std::vector<Value>;
// Ordered by key (byte order), so iteration is the same on every run and every machine.
using ValueMap = std::map<std::string, Value>;

// A property-list value: null, bool, integer, real, text, array or dictionary.
// Conversions never fail: text that is not a number gives its leading number or 0.
class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

  Value() = default;
  explicit Value(bool value) : m_data(value) {}
  explicit Value(int value) : m_data(static_cast<int64_t>(value)) {}
  explicit Value(int64_t value) : m_data(value) {}
  explicit Value(double value) : m_data(value) {}
  explicit Value(const char* value) : m_data(std::string(value ? value : "")) {}
  explicit Value(std::string value) : m_data(std::move(value)) {}
  explicit Value(ValueVector value) : m_data(std::move(value)) {}
  explicit Value(ValueMap value) : m_data(std::move(value)) {}

  Type getType() const { return static_cast<Type>(m_data.index()); }
  bool isNull() const { return getType() == Type::Null; }

  bool asBool() const;
  int asInt() const;
  int64_t asInt64() const;
  double asDouble() const;
  std::string asString() const;

  // Empty containers when the value holds something else.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  ValueVector& asValueVector();
  ValueMap& asValueMap();

  bool operator==(const Value& other) const { return m_data == other.m_data; }
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, ValueVector, ValueMap> m_data;
};

// Leading-number conversions shared by Value and the dictionary's text values: optional
// spaces, optional sign, digits; anything else stops the number (no number gives 0).
int64_t leadingInt64(const std::string& text);
double leadingDouble(const std::string& text);

}  // namespace platform
