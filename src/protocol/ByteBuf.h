#pragma once

#include <cstdint>
#include <cstring>

// Growable byte buffer with separate read and write positions. Integers are big-endian on the
// wire. Storage starts at 256 bytes, doubles on growth and never shrinks. One owner at a time.
//
// The field reads and writes run once per field of every message, so their room check, byte
// swap and copy are inline here; only growth (grow) is out of line.
class ByteBuf {
 public:
  static constexpr int32_t kInitialCapacity = 256;

  ByteBuf();
  virtual ~ByteBuf();
  ByteBuf(const ByteBuf&) = delete;
  ByteBuf& operator=(const ByteBuf&) = delete;

  int32_t readableSize() const { return m_writePos - m_readPos; }

  // A read with fewer bytes readable than its width returns 0 and consumes nothing.
  int8_t readInt8() { return static_cast<int8_t>(readBigEndian<uint8_t>()); }
  int16_t readInt16() { return static_cast<int16_t>(readBigEndian<uint16_t>()); }
  int32_t readInt32() { return static_cast<int32_t>(readBigEndian<uint32_t>()); }
  int64_t readInt64() { return static_cast<int64_t>(readBigEndian<uint64_t>()); }

  void writeInt8(int8_t value) { appendBigEndian(static_cast<uint8_t>(value)); }
  void writeInt16(int16_t value) { appendBigEndian(static_cast<uint16_t>(value)); }
  void writeInt32(int32_t value) { appendBigEndian(static_cast<uint32_t>(value)); }
  void writeInt64(int64_t value) { appendBigEndian(static_cast<uint64_t>(value)); }
  // Writes four bytes at `position` without moving the write position.
  void writeInt32(int32_t value, int32_t position) {
    if (check_write_resize(4, position)) storeBigEndian(static_cast<uint32_t>(value), position);
  }

  // The next n bytes inside the storage, consumed; null (nothing consumed) when fewer remain.
  const char* readDatas(int32_t count) {
    if (count < 0 || readableSize() < count) return nullptr;
    const char* start = m_data + m_readPos;
    m_readPos += count;
    return start;
  }
  void writeDatas(const void* source, int32_t count) {
    if (count <= 0 || !check_write_resize(count)) return;
    std::memcpy(m_data + m_writePos, source, static_cast<size_t>(count));
    m_writePos += count;
  }

  // Grows the storage until capacity >= position + count. False when that is impossible, in
  // which case the buffer is unchanged and the caller drops the write.
  bool check_write_resize(int32_t count) { return check_write_resize(count, m_writePos); }
  bool check_write_resize(int32_t count, int32_t position) {
    if (count >= 0 && position >= 0 && static_cast<int64_t>(position) + count <= m_capacity) return true;
    return grow(count, position);
  }

  void resetRead() { m_readPos = 0; }
  void resetWrite() { m_writePos = 0; }
  void reset() { m_readPos = 0; m_writePos = 0; }

  // Valid until the next write that grows the storage.
  char* getBuf() { return m_data; }
  const char* getBuf() const { return m_data; }
  int32_t capacity() const { return m_capacity; }
  int32_t readPosition() const { return m_readPos; }
  int32_t writePosition() const { return m_writePos; }

 private:
  // The slow half of check_write_resize: refuses negative sizes and grows the storage.
  bool grow(int32_t count, int32_t position);

  template <class U>
  static U swapToBigEndian(U value) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return value;
#else
    if constexpr (sizeof(U) == 1) {
      return value;
    } else if constexpr (sizeof(U) == 2) {
      return __builtin_bswap16(value);
    } else if constexpr (sizeof(U) == 4) {
      return __builtin_bswap32(value);
    } else {
      return __builtin_bswap64(value);
    }
#endif
  }

  template <class U>
  U readBigEndian() {
    if (readableSize() < static_cast<int32_t>(sizeof(U))) return 0;
    U value;
    std::memcpy(&value, m_data + m_readPos, sizeof(U));
    m_readPos += static_cast<int32_t>(sizeof(U));
    return swapToBigEndian(value);
  }

  template <class U>
  void storeBigEndian(U value, int32_t position) {
    value = swapToBigEndian(value);
    std::memcpy(m_data + position, &value, sizeof(U));
  }

  template <class U>
  void appendBigEndian(U value) {
    if (!check_write_resize(static_cast<int32_t>(sizeof(U)))) return;
    storeBigEndian(value, m_writePos);
    m_writePos += static_cast<int32_t>(sizeof(U));
  }

  char* m_data = nullptr;
  int32_t m_capacity = 0;
  int32_t m_readPos = 0;
  int32_t m_writePos = 0;
};

// Host to network order and back for 64-bit values.
int64_t htonll(int64_t value);
int64_t ntohll(int64_t value);
