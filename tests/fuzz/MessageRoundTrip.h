#pragma once

// The messages target's table: for each message and record class, the hash of its name that the
// selector bytes are compared with, and its round trip. The round trips are instantiated in
// kRoundTripParts files (MessageRoundTripPart<N>.cpp), a class going to the part its hash picks:
// all of them in one file took minutes to compile under the fuzzer's instrumentation.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz::messages {

constexpr uint32_t fnv1a32(const char* text) {
  uint32_t hash = 2166136261u;
  for (const char* c = text; *c != '\0'; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 16777619u;
  }
  return hash;
}

struct Entry {
  uint32_t hash;
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

constexpr int kRoundTripParts = 6;

// Appends the entries of the classes whose hash % kRoundTripParts is `Part`.
template <int Part>
void addRoundTrips(std::vector<Entry>& entries);

}  // namespace fuzz::messages
