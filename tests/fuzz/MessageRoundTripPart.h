#pragma once

// The round trip of every class, included only by the MessageRoundTripPart<N>.cpp files: each
// instantiates addRoundTrips for its own part.
//
// A class is read from the body, written back and read again: the second object must equal the
// first, and its bytes must be the first object's bytes.

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzTargets.h"
#include "MessageRoundTrip.h"
#include "protocol/Catalogue.h"
#include "protocol/MessageJson.h"

namespace fuzz::messages {
namespace round_trip {

inline bool sameBytes(const ByteBuf& a, const ByteBuf& b) {
  return a.writePosition() == b.writePosition() &&
         std::memcmp(a.getBuf(), b.getBuf(), static_cast<size_t>(a.writePosition())) == 0;
}

// List elements at every level. Each one read takes at least one byte of the body, and a byte
// lies inside at most one element per level of nesting.
template <class T>
size_t listElements(const T&) {
  return 0;
}
template <class R>
size_t listElements(const std::unique_ptr<R>& record);
template <class T>
size_t listElements(const std::vector<T>& list);
template <class T, size_t N>
size_t listElements(const std::array<T, N>& array);

template <class C>
size_t objectListElements(const C& object) {
  size_t total = 0;
  C::visitFields(object, [&](const char*, const auto& field) { total += listElements(field); });
  return total;
}
template <class R>
size_t listElements(const std::unique_ptr<R>& record) {
  return record ? objectListElements(*record) : 0;
}
template <class T>
size_t listElements(const std::vector<T>& list) {
  size_t total = list.size();
  for (const auto& element : list) total += listElements(element);
  return total;
}
template <class T, size_t N>
size_t listElements(const std::array<T, N>& array) {
  size_t total = 0;
  for (const auto& element : array) total += listElements(element);
  return total;
}

constexpr size_t kMaxNesting = 8;

template <class C>
void roundTrip(const uint8_t* body, size_t size) {
  ByteBuf input;
  input.writeDatas(body, static_cast<int32_t>(size));
  C first;
  first.read_from(input);
  if (input.readPosition() > input.writePosition()) fail("messages", "read past the body");
  if (objectListElements(first) > kMaxNesting * size) fail("messages", "more list elements than the body holds");

  ByteBuf encoded;
  first.write_to(encoded);
  C second;
  second.read_from(encoded);
  if (encoded.readableSize() != 0) fail("messages", "a second read leaves written bytes unread");
  const protocol_json::Json firstJson = protocol_json::toJson(first);
  if (protocol_json::toJson(second) != firstJson) fail("messages", "write then read changes the object");

  ByteBuf again;
  second.write_to(again);
  if (!sameBytes(encoded, again)) fail("messages", "the re-read object writes other bytes");

  if (protocol_json::toJson(*first.clone()) != firstJson) fail("messages", "clone differs");
  first.reset();
  ByteBuf afterReset;
  first.write_to(afterReset);
}

// The branch not taken is not instantiated, so each part compiles only its own classes.
template <int Part, class C, uint32_t Hash>
void addIfInPart(std::vector<Entry>& entries, const char* name) {
  if constexpr (Hash % kRoundTripParts == Part) entries.push_back({Hash, name, &roundTrip<C>});
}

}  // namespace round_trip

template <int Part>
void addRoundTrips(std::vector<Entry>& entries) {
#define WUXIA_FUZZ_ENTRY(Name) round_trip::addIfInPart<Part, Name, fnv1a32(#Name)>(entries, #Name);
  WUXIA_ALL_MESSAGES(WUXIA_FUZZ_ENTRY)
  WUXIA_ALL_RECORDS(WUXIA_FUZZ_ENTRY)
#undef WUXIA_FUZZ_ENTRY
}

}  // namespace fuzz::messages
