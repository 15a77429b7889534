#include "platform/data/TableScrambler.h"

#include <array>
#include <cstring>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <nmmintrin.h>
#endif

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

// Eight tables of the reflected Castagnoli polynomial: the check eight bytes a step where the
// processor has no CRC instruction.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

const CrcTables& crcTables() {
  static const CrcTables tables = [] {
    CrcTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t crc = i;
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1u)));
      t[0][i] = crc;
    }
    for (uint32_t i = 0; i < 256; ++i) {
      for (size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
  }();
  return tables;
}

uint32_t crc32cTables(uint32_t crc, const char* data, size_t size) {
  const CrcTables& t = crcTables();
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  for (; size >= 8; size -= 8, p += 8) {
    const uint32_t low = crc ^ (static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; size > 0; --size, ++p) crc = (crc >> 8) ^ t[0][(crc ^ *p) & 0xFF];
  return crc;
}

// CRC-32C of a concatenation from the CRCs of its parts (as zlib's crc32_combine): the first
// part's CRC times x^(8 * length of the second) modulo the polynomial, plus the second's. It lets
// three stretches of a buffer be checked side by side, hiding the CRC instruction's latency.
uint32_t multiplyModPoly(uint32_t a, uint32_t b) {
  uint32_t m = 1u << 31;
  uint32_t product = 0;
  for (;;) {
    if (a & m) {
      product ^= b;
      if ((a & (m - 1)) == 0) break;
    }
    m >>= 1;
    b = (b & 1) ? (b >> 1) ^ 0x82F63B78u : b >> 1;
  }
  return product;
}

// x^(8 * bytes) modulo the polynomial, by squares of x.
uint32_t shiftForBytes(size_t bytes) {
  static const std::array<uint32_t, 64> squares = [] {
    std::array<uint32_t, 64> t{};
    t[0] = 1u << 30;  // x^1
    for (size_t k = 1; k < t.size(); ++k) t[k] = multiplyModPoly(t[k - 1], t[k - 1]);
    return t;
  }();
  uint32_t power = 1u << 31;  // x^0
  size_t k = 3;               // 8 = 2^3
  for (; bytes != 0; bytes >>= 1, ++k) {
    if (bytes & 1) power = multiplyModPoly(squares[k % 64], power);
  }
  return power;
}

uint32_t crc32cCombine(uint32_t first, uint32_t second, size_t secondLength) {
  return multiplyModPoly(shiftForBytes(secondLength), first) ^ second;
}

#if defined(__x86_64__)
__attribute__((target("sse4.2"))) uint32_t crc32cInstruction(uint32_t crc, const char* data, size_t size) {
  uint64_t wide = crc;
  for (; size >= 8; size -= 8, data += 8) {
    uint64_t word;
    std::memcpy(&word, data, 8);
    wide = _mm_crc32_u64(wide, word);
  }
  uint32_t narrow = static_cast<uint32_t>(wide);
  for (; size > 0; --size, ++data) narrow = _mm_crc32_u8(narrow, static_cast<unsigned char>(*data));
  return narrow;
}

// Below this a buffer is checked in one stretch: combining costs a few hundred nanoseconds.
constexpr size_t kThreeWayMinimum = 4096;

// The CRC-32C (conditioned, as crc32c gives it) of `data` in three stretches side by side.
__attribute__((target("sse4.2"))) uint32_t crc32cThreeWay(const char* data, size_t size) {
  const size_t words = size / 8 / 3;
  const size_t stretch = words * 8;
  uint64_t a = 0xFFFFFFFFu;
  uint64_t b = 0xFFFFFFFFu;
  uint64_t c = 0xFFFFFFFFu;
  const char* p = data;
  for (size_t i = 0; i < words; ++i, p += 8) {
    uint64_t x, y, z;
    std::memcpy(&x, p, 8);
    std::memcpy(&y, p + stretch, 8);
    std::memcpy(&z, p + 2 * stretch, 8);
    a = _mm_crc32_u64(a, x);
    b = _mm_crc32_u64(b, y);
    c = _mm_crc32_u64(c, z);
  }
  const size_t last = size - 2 * stretch;
  const uint32_t third = ~crc32cInstruction(static_cast<uint32_t>(c), data + 2 * stretch + stretch, last - stretch);
  uint32_t crc = crc32cCombine(~static_cast<uint32_t>(a), ~static_cast<uint32_t>(b), stretch);
  return crc32cCombine(crc, third, last);
}

bool hasCrcInstruction() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}
#endif

uint32_t crc32c(const char* data, size_t size) {
#if defined(__x86_64__)
  if (hasCrcInstruction()) {
    if (size >= kThreeWayMinimum) return crc32cThreeWay(data, size);
    return ~crc32cInstruction(0xFFFFFFFFu, data, size);
  }
#endif
  return ~crc32cTables(0xFFFFFFFFu, data, size);
}

uint32_t plainCheck(uint8_t version, const char* data, size_t size) {
  return version == kTableScrambleVersionFnv ? fnv1a32(data, size) : crc32c(data, size);
}

uint64_t fnv1a64(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The next 8 bytes of the key stream.
inline uint64_t nextStreamWord(uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// XORs `data` in place with the key stream; the same call scrambles and unscrambles. A whole
// stream word at a time: its bytes go lowest first, which is memory order on a little-endian
// machine.
void applyKeyStream(char* data, size_t size, const std::string& key) {
  uint64_t state = fnv1a64(key);
  size_t offset = 0;
  auto nextWord = [&state] { return nextStreamWord(state); };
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

#if defined(__x86_64__)
// Unscrambles and checks in one pass over the words: the CRC's chain and the key stream's
// multiplies overlap, and each word is read and written once. The stream is a counter run through
// a mixer, so word i's stream is known without the words before it: three stretches are done
// side by side, three CRC chains in flight, and their CRCs combined. Returns the CRC-32C of the
// plain text.
__attribute__((target("sse4.2"))) uint32_t unscrambleWithCrcInstruction(char* data, size_t size, const std::string& key) {
  const uint64_t start = fnv1a64(key);
  constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;
  const size_t words = size >= kThreeWayMinimum ? size / 8 / 3 : 0;
  const size_t stretch = words * 8;
  uint64_t stateA = start;
  uint64_t stateB = start + words * kStep;
  uint64_t stateC = start + 2 * words * kStep;
  uint64_t a = 0xFFFFFFFFu;
  uint64_t b = 0xFFFFFFFFu;
  uint64_t c = 0xFFFFFFFFu;
  char* p = data;
  for (size_t i = 0; i < words; ++i, p += 8) {
    uint64_t x, y, z;
    std::memcpy(&x, p, 8);
    std::memcpy(&y, p + stretch, 8);
    std::memcpy(&z, p + 2 * stretch, 8);
    x ^= nextStreamWord(stateA);
    y ^= nextStreamWord(stateB);
    z ^= nextStreamWord(stateC);
    std::memcpy(p, &x, 8);
    std::memcpy(p + stretch, &y, 8);
    std::memcpy(p + 2 * stretch, &z, 8);
    a = _mm_crc32_u64(a, x);
    b = _mm_crc32_u64(b, y);
    c = _mm_crc32_u64(c, z);
  }
  // The rest (all of a short text) after the third stretch, one word at a time.
  size_t offset = 3 * stretch;
  for (; offset + 8 <= size; offset += 8) {
    uint64_t word;
    std::memcpy(&word, data + offset, 8);
    word ^= nextStreamWord(stateC);
    std::memcpy(data + offset, &word, 8);
    c = _mm_crc32_u64(c, word);
  }
  uint32_t crc = static_cast<uint32_t>(c);
  if (offset < size) {
    const uint64_t z = nextStreamWord(stateC);
    for (size_t i = 0; offset + i < size; ++i) {
      const auto plain = static_cast<unsigned char>(static_cast<unsigned char>(data[offset + i]) ^ ((z >> (8 * i)) & 0xFF));
      data[offset + i] = static_cast<char>(plain);
      crc = _mm_crc32_u8(crc, plain);
    }
  }
  if (words == 0) return ~crc;
  const uint32_t first = crc32cCombine(~static_cast<uint32_t>(a), ~static_cast<uint32_t>(b), stretch);
  return crc32cCombine(first, ~crc, size - 2 * stretch);
}

#endif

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
  putU32(out, crc32c(plain.data(), plain.size()));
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
  const uint8_t version = static_cast<uint8_t>(scrambled[4]);
  if (version != kTableScrambleVersion && version != kTableScrambleVersionFnv) {
    log("table %s has scramble version %u, expected %u or %u", what.c_str(), static_cast<unsigned>(version),
        static_cast<unsigned>(kTableScrambleVersionFnv), static_cast<unsigned>(kTableScrambleVersion));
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
  const uint8_t version = static_cast<uint8_t>(bytes[4]);
  uint32_t check = 0;
#if defined(__x86_64__) && !(defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
  if (version == kTableScrambleVersion && hasCrcInstruction()) {
    check = unscrambleWithCrcInstruction(plain, *length, key);
  } else
#endif
  {
    applyKeyStream(plain, *length, key);
    check = plainCheck(version, plain, *length);
  }
  if (check != getU32(bytes, 12)) {
    log("table %s does not unscramble cleanly (garbled, or another key)", what.c_str());
    return false;
  }
  return true;
}

uint32_t tableCrc32c(const char* data, size_t size) { return crc32c(data, size); }

std::optional<std::string> unscrambleTable(const std::string& scrambled, const std::string& key,
                                           const std::string& what) {
  std::string bytes = scrambled;
  if (!unscrambleTableInPlace(bytes, key, what)) return std::nullopt;
  bytes.erase(0, kTableScrambleHeaderSize);
  return bytes;
}

}  // namespace platform
