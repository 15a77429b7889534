#pragma once

#include <cstdint>

// Growable byte buffer with separate read and write positions. Integers are big-endian on the
// wire. Storage starts at 256 bytes, doubles on growth and never shrinks. One owner at a time.
class ByteBuf {
 public:
  static constexpr int32_t kInitialCapacity = 256;

  ByteBuf();
  virtual ~ByteBuf();
  ByteBuf(const ByteBuf&) = delete;
  ByteBuf& operator=(const ByteBuf&) = delete;

  int32_t readableSize() const { return m_writePos - m_readPos; }

  // A read with fewer bytes readable than its width returns 0 and consumes nothing.
  int8_t readInt8();
  int16_t readInt16();
  int32_t readInt32();
  int64_t readInt64();

  void writeInt8(int8_t value);
  void writeInt16(int16_t value);
  void writeInt32(int32_t value);
  void writeInt64(int64_t value);
  // Writes four bytes at `position` without moving the write position.
  void writeInt32(int32_t value, int32_t position);

  // The next n bytes inside the storage, consumed; null (nothing consumed) when fewer remain.
  const char* readDatas(int32_t count);
  void writeDatas(const void* source, int32_t count);

  // Grows the storage until capacity >= position + count. False when that is impossible, in
  // which case the buffer is unchanged and the caller drops the write.
  bool check_write_resize(int32_t count);
  bool check_write_resize(int32_t count, int32_t position);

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
  uint64_t readBigEndian(int width);
  void writeBigEndian(uint64_t value, int width, int32_t position);

  char* m_data = nullptr;
  int32_t m_capacity = 0;
  int32_t m_readPos = 0;
  int32_t m_writePos = 0;
};

// Host to network order and back for 64-bit values.
int64_t htonll(int64_t value);
int64_t ntohll(int64_t value);
