#include "platform/data/TableScrambler.h"

#include <cstring>
#include <mutex>

#include "platform/base/Log.h"

namespace platform {
namespace {

constexpr char kMagic[4] = {'W', 'X', 'T', 'S'};

std::mutex& keyMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& currentKey() {
  static std::string key = kDefaultTableScrambleKey;
  return key;
}

uint32_t fnv1a32(const char* data, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= 16777619u;
  }
  return hash;
}

uint32_t fnv1a32(const std::string& bytes) { return fnv1a32(bytes.data(), bytes.size()); }

uint64_t fnv1a64(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

// XORs `data` in place with the key stream; the same call scrambles and unscrambles. A whole
// stream word at a time: its bytes go lowest first, which is memory order on a little-endian
// machine.
void applyKeyStream(char* data, size_t size, const std::string& key) {
  uint64_t state = fnv1a64(key);
  size_t offset = 0;
  auto nextWord = [&state] {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  for (; offset + 8 <= size; offset += 8) {
    uint64_t stream = nextWord();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    stream = __builtin_bswap64(stream);
#endif
    uint64_t word;
    std::memcpy(&word, data + offset, 8);
    word ^= stream;
    std::memcpy(data + offset, &word, 8);
  }
  if (offset < size) {
    const uint64_t z = nextWord();
    for (size_t i = 0; offset + i < size; ++i) {
      data[offset + i] = static_cast<char>(static_cast<unsigned char>(data[offset + i]) ^ ((z >> (8 * i)) & 0xFF));
    }
  }
}

void putU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t getU32(const std::string& in, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(in[offset + i])) << (8 * i);
  return value;
}

}  // namespace

void setTableScrambleKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(keyMutex());
  currentKey() = key;
}

std::string getTableScrambleKey() {
  std::lock_guard<std::mutex> lock(keyMutex());
  return currentKey();
}

bool isScrambledTable(const std::string& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

std::string scrambleTable(const std::string& plain, const std::string& key) {
  std::string out(kMagic, 4);
  out.push_back(static_cast<char>(kTableScrambleVersion));
  out.append(3, '\0');
  putU32(out, static_cast<uint32_t>(plain.size()));
  putU32(out, fnv1a32(plain));
  size_t start = out.size();
  out += plain;
  applyKeyStream(&out[start], plain.size(), key);
  return out;
}

namespace {

// The header checks shared by both forms; the plain text's length when they pass.
std::optional<uint32_t> checkHeader(const std::string& scrambled, const std::string& what) {
  if (!isScrambledTable(scrambled)) {
    log("table %s is not scrambled (no header)", what.c_str());
    return std::nullopt;
  }
  if (scrambled.size() < kTableScrambleHeaderSize) {
    log("table %s is truncated: %zu bytes, header needs %zu", what.c_str(), scrambled.size(), kTableScrambleHeaderSize);
    return std::nullopt;
  }
  if (static_cast<uint8_t>(scrambled[4]) != kTableScrambleVersion) {
    log("table %s has scramble version %u, expected %u", what.c_str(), static_cast<unsigned>(static_cast<uint8_t>(scrambled[4])),
        static_cast<unsigned>(kTableScrambleVersion));
    return std::nullopt;
  }
  uint32_t length = getU32(scrambled, 8);
  size_t available = scrambled.size() - kTableScrambleHeaderSize;
  if (length != available) {
    log("table %s is truncated or padded: header says %u bytes, file holds %zu", what.c_str(), length, available);
    return std::nullopt;
  }
  return length;
}

}  // namespace

bool unscrambleTableInPlace(std::string& bytes, const std::string& key, const std::string& what) {
  auto length = checkHeader(bytes, what);
  if (!length) return false;
  char* plain = bytes.data() + kTableScrambleHeaderSize;
  applyKeyStream(plain, *length, key);
  if (fnv1a32(plain, *length) != getU32(bytes, 12)) {
    log("table %s does not unscramble cleanly (garbled, or another key)", what.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> unscrambleTable(const std::string& scrambled, const std::string& key,
                                           const std::string& what) {
  std::string bytes = scrambled;
  if (!unscrambleTableInPlace(bytes, key, what)) return std::nullopt;
  bytes.erase(0, kTableScrambleHeaderSize);
  return bytes;
}

}  // namespace platform
