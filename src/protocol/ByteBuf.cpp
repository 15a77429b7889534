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

bool ByteBuf::check_write_resize(int32_t count) { return check_write_resize(count, m_writePos); }

bool ByteBuf::check_write_resize(int32_t count, int32_t position) {
  if (count < 0 || position < 0) {
    return false;
  }
  const int64_t needed = static_cast<int64_t>(position) + count;
  if (needed <= m_capacity) {
    return true;
  }
  int64_t grown = m_capacity > 0 ? m_capacity : kInitialCapacity;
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

uint64_t ByteBuf::readBigEndian(int width) {
  uint64_t value = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_data + m_readPos);
  for (int i = 0; i < width; ++i) {
    value = (value << 8) | bytes[i];
  }
  m_readPos += width;
  return value;
}

void ByteBuf::writeBigEndian(uint64_t value, int width, int32_t position) {
  auto* bytes = reinterpret_cast<unsigned char*>(m_data + position);
  for (int i = width - 1; i >= 0; --i) {
    bytes[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

int8_t ByteBuf::readInt8() {
  return readableSize() < 1 ? 0 : static_cast<int8_t>(readBigEndian(1));
}

int16_t ByteBuf::readInt16() {
  return readableSize() < 2 ? 0 : static_cast<int16_t>(readBigEndian(2));
}

int32_t ByteBuf::readInt32() {
  return readableSize() < 4 ? 0 : static_cast<int32_t>(readBigEndian(4));
}

int64_t ByteBuf::readInt64() {
  return readableSize() < 8 ? 0 : static_cast<int64_t>(readBigEndian(8));
}

void ByteBuf::writeInt8(int8_t value) {
  if (check_write_resize(1)) {
    writeBigEndian(static_cast<uint8_t>(value), 1, m_writePos);
    m_writePos += 1;
  }
}

void ByteBuf::writeInt16(int16_t value) {
  if (check_write_resize(2)) {
    writeBigEndian(static_cast<uint16_t>(value), 2, m_writePos);
    m_writePos += 2;
  }
}

void ByteBuf::writeInt32(int32_t value) {
  if (check_write_resize(4)) {
    writeBigEndian(static_cast<uint32_t>(value), 4, m_writePos);
    m_writePos += 4;
  }
}

void ByteBuf::writeInt64(int64_t value) {
  if (check_write_resize(8)) {
    writeBigEndian(static_cast<uint64_t>(value), 8, m_writePos);
    m_writePos += 8;
  }
}

void ByteBuf::writeInt32(int32_t value, int32_t position) {
  if (check_write_resize(4, position)) {
    writeBigEndian(static_cast<uint32_t>(value), 4, position);
  }
}

const char* ByteBuf::readDatas(int32_t count) {
  if (count < 0 || readableSize() < count) {
    return nullptr;
  }
  const char* start = m_data + m_readPos;
  m_readPos += count;
  return start;
}

void ByteBuf::writeDatas(const void* source, int32_t count) {
  if (count <= 0 || !check_write_resize(count)) {
    return;
  }
  std::memcpy(m_data + m_writePos, source, static_cast<size_t>(count));
  m_writePos += count;
}

int64_t htonll(int64_t value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return value;
#endif
  auto bits = static_cast<uint64_t>(value);
  uint64_t swapped = 0;
  for (int i = 0; i < 8; ++i) {
    swapped = (swapped << 8) | (bits & 0xFF);
    bits >>= 8;
  }
  return static_cast<int64_t>(swapped);
}

int64_t ntohll(int64_t value) { return htonll(value); }
