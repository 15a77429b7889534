/*
 * Manages the heap block behind a message buffer, enlarging it on demand, and converts 64-bit
 * integers to and from network byte order. A failed enlargement is logged and leaves the old block
 * in place.
 */
#include "protocol/ByteBuf.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/base/Log.h"

ByteBuf::ByteBuf() {
  m_data = static_cast<char*>(std::malloc(kInitialCapacity));
  if (m_data != nullptr) {
    m_capacity = kInitialCapacity;
  } else {
    platform::log("ByteBuf: cannot allocate %d bytes", kInitialCapacity);
  }
}

ByteBuf::~ByteBuf() {
  std::free(m_data);
  m_data = nullptr;
  m_capacity = 0;
  m_readPos = 0;
  m_writePos = 0;
}

bool ByteBuf::grow(int32_t count, int32_t position) {
  if (count < 0 || position < 0) {
    return false;
  }
  // Summed in 64 bits because position plus count can exceed int32.
  const int64_t needed = static_cast<int64_t>(position) + count;
  if (needed <= m_capacity) {
    return true;
  }
  int64_t grown = m_capacity > 0 ? m_capacity : kInitialCapacity;
  // Doubles until the request fits: a capacity of 1024 with 3000 needed becomes 4096.
  while (grown < needed) {
    grown *= 2;
  }
  if (grown > std::numeric_limits<int32_t>::max()) {
    platform::log("ByteBuf: refusing to grow past %lld bytes", static_cast<long long>(needed));
    return false;
  }
  char* block = static_cast<char*>(std::malloc(static_cast<size_t>(grown)));
  if (block == nullptr) {
    platform::log("ByteBuf: cannot allocate %lld bytes", static_cast<long long>(grown));
    return false;
  }
  if (m_data != nullptr) {
    std::memcpy(block, m_data, static_cast<size_t>(m_capacity));
  }
  std::free(m_data);
  m_data = block;
  m_capacity = static_cast<int32_t>(grown);
  return true;
}

int64_t htonll(int64_t value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return value;
#endif
  auto bits = static_cast<uint64_t>(value);
  uint64_t swapped = 0;
  // The lowest byte leaves first and ends up highest: 0x0102 becomes 0x0201000000000000.
  for (int i = 0; i < 8; ++i) {
    swapped = (swapped << 8) | (bits & 0xFF);
    bits >>= 8;
  }
  return static_cast<int64_t>(swapped);
}

// Reversing the bytes twice restores the value, so one conversion serves both directions.
int64_t ntohll(int64_t value) { return htonll(value); }
