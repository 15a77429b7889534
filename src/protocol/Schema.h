#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/Message.h"

// The schema line of a class: "<id> <Name>: <type> <field>; ..." with id 0 for a record and the
// types i8 i16 i32 i64 str, a record's class name, [T] for a list and T[N] for a fixed array.
namespace schema {

template <class T>
struct TypeName;
template <>
struct TypeName<int8_t> {
  static std::string get() { return "i8"; }
};
template <>
struct TypeName<int16_t> {
  static std::string get() { return "i16"; }
};
template <>
struct TypeName<int32_t> {
  static std::string get() { return "i32"; }
};
template <>
struct TypeName<int64_t> {
  static std::string get() { return "i64"; }
};
template <>
struct TypeName<std::string> {
  static std::string get() { return "str"; }
};
template <class R>
struct TypeName<std::unique_ptr<R>> {
  static std::string get() { return R::kName; }
};
template <class T>
struct TypeName<std::vector<T>> {
  static std::string get() { return "[" + TypeName<T>::get() + "]"; }
};
template <class T, size_t N>
struct TypeName<std::array<T, N>> {
  static std::string get() { return TypeName<T>::get() + "[" + std::to_string(N) + "]"; }
};

template <class C>
constexpr int32_t idOf() {
  if constexpr (std::is_base_of_v<Message, C>) {
    return C::_ID;
  } else {
    return 0;
  }
}

template <class C>
std::string line() {
  std::string id = std::to_string(idOf<C>());
  std::string text = id + " " + C::kName + ": ";
  bool first = true;
  C blank;
  C::visitFields(blank, [&](const char* name, const auto& field) {
    if (!first) text += "; ";
    first = false;
    text += TypeName<std::decay_t<decltype(field)>>::get();
    text += " ";
    text += name;
  });
  return text;
}

}  // namespace schema
