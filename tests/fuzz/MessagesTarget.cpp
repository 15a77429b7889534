// Every message and record class read from arbitrary bytes, written back and read again: the
// second object must equal the first, and its bytes must be the first object's bytes.
//
// Input: four selector bytes, then the body. The class is the first (by FNV-1a hash of its name)
// whose hash is at least the selector, so a kept input keeps choosing its class when classes are
// added.

#include <algorithm>
#include <array>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "protocol/Catalogue.h"
#include "protocol/MessageJson.h"

namespace fuzz::messages {
namespace {

uint32_t fnv1a32(const char* text) {
  uint32_t hash = 2166136261u;
  for (const char* c = text; *c != '\0'; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 16777619u;
  }
  return hash;
}

bool sameBytes(const ByteBuf& a, const ByteBuf& b) {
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

struct Entry {
  uint32_t hash;
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

const std::vector<Entry>& table() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> all = {
#define WUXIA_FUZZ_ENTRY(Name) {fnv1a32(#Name), #Name, &roundTrip<Name>},
        WUXIA_ALL_MESSAGES(WUXIA_FUZZ_ENTRY) WUXIA_ALL_RECORDS(WUXIA_FUZZ_ENTRY)
#undef WUXIA_FUZZ_ENTRY
    };
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
      return a.hash != b.hash ? a.hash < b.hash : std::strcmp(a.name, b.name) < 0;
    });
    return all;
  }();
  return entries;
}

}  // namespace

uint32_t selectorFor(const std::string& className) { return fnv1a32(className.c_str()); }

std::vector<std::string> classNames() {
  std::vector<std::string> names;
  for (const Entry& entry : table()) names.push_back(entry.name);
  return names;
}

int fuzzOne(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t selector = (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) |
                            (uint32_t{data[2]} << 8) | uint32_t{data[3]};
  const auto& entries = table();
  auto it = std::lower_bound(entries.begin(), entries.end(), selector,
                             [](const Entry& entry, uint32_t value) { return entry.hash < value; });
  if (it == entries.end()) it = entries.begin();
  // Bodies beyond what a ByteBuf write takes are not frames the link can carry.
  if (size - 4 > static_cast<size_t>(INT32_MAX)) return 0;
  it->run(data + 4, size - 4);
  return 0;
}

}  // namespace fuzz::messages
