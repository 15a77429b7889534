/*
 * Walks a class's field list and picks a conversion for each field by its C++ type, with nested
 * records, lists and fixed arrays handled by recursion. toJson and fromJson start the walk; the
 * fieldToJson and fieldFromJson overloads do the work and call back into them for records.
 */
#pragma once

// Conversion of messages and records to and from JSON by field name, for the dev server's
// scenarios and for tests. Header-only so the product library does not carry nlohmann-json.

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace protocol_json {

using Json = nlohmann::json;

// Declared early because the record overloads below call these before their definitions, and
// argument-dependent lookup would not search this namespace for record types declared outside it.
template <class C>
Json toJson(const C& object);
template <class C>
void fromJson(const Json& json, C& object);

template <class T>
Json fieldToJson(const T& value) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else {
    // The condition depends on T, so it fails only when an unsupported type is actually used.
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}
template <class R>
Json fieldToJson(const std::unique_ptr<R>& record) {
  return record ? toJson(*record) : Json(nullptr);
}
template <class T>
Json fieldToJson(const std::vector<T>& list) {
  Json array = Json::array();
  for (const auto& element : list) array.push_back(fieldToJson(element));
  return array;
}
template <class T, size_t N>
Json fieldToJson(const std::array<T, N>& fixed) {
  Json array = Json::array();
  for (const auto& element : fixed) array.push_back(fieldToJson(element));
  return array;
}

// Absent or mistyped values leave the field as constructed.
template <class T>
void fieldFromJson(const Json& json, T& value) {
  if constexpr (std::is_integral_v<T>) {
    // The number must fit T: 300 read into an int8_t would be stored as 44.
    if (json.is_number_integer()) value = static_cast<T>(json.get<int64_t>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (json.is_string()) value = json.get<std::string>();
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}
template <class R>
void fieldFromJson(const Json& json, std::unique_ptr<R>& record) {
  if (!json.is_object()) return;
  // A new record replaces the old one, so keys missing from the JSON get initial values, not
  // earlier ones.
  record = std::make_unique<R>();
  fromJson(json, *record);
}
template <class T>
void fieldFromJson(const Json& json, std::vector<T>& list) {
  if (!json.is_array()) return;
  list.clear();
  for (const auto& element : json) {
    T value{};
    fieldFromJson(element, value);
    // A mistyped element still takes its place: [5, "x", 7] read as integers gives 5, 0, 7.
    list.push_back(std::move(value));
  }
}
template <class T, size_t N>
void fieldFromJson(const Json& json, std::array<T, N>& fixed) {
  if (!json.is_array()) return;
  // A short array leaves the remaining slots untouched, and elements beyond N are ignored.
  for (size_t i = 0; i < N && i < json.size(); ++i) fieldFromJson(json[i], fixed[i]);
}

template <class C>
Json toJson(const C& object) {
  Json json = Json::object();
  C::visitFields(object, [&](const char* name, const auto& field) { json[name] = fieldToJson(field); });
  return json;
}

template <class C>
void fromJson(const Json& json, C& object) {
  if (!json.is_object()) return;
  C::visitFields(object, [&](const char* name, auto& field) {
    auto found = json.find(name);
    if (found != json.end()) fieldFromJson(*found, field);
  });
}

}  // namespace protocol_json
