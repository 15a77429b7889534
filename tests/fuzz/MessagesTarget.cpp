// Every message and record class read from arbitrary bytes, written back and read again (the
// round trips are in MessageRoundTripPart.h).
//
// Input: four selector bytes, then the body. The class is the first (by FNV-1a hash of its name)
// whose hash is at least the selector, so a kept input keeps choosing its class when classes are
// added.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FuzzTargets.h"
#include "MessageRoundTrip.h"

namespace fuzz::messages {
namespace {

template <int... Parts>
void addAllParts(std::vector<Entry>& entries, std::integer_sequence<int, Parts...>) {
  (addRoundTrips<Parts>(entries), ...);
}

const std::vector<Entry>& table() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> all;
    addAllParts(all, std::make_integer_sequence<int, kRoundTripParts>());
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
