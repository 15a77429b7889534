#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ByteBuf.h"
#include "protocol/FieldList.h"

// Base of every value that crosses the link: records nest in messages, messages are framed.
// Field operations are the wire encodings; each class lists its fields once (WUXIA_FIELDS) and
// the templates below derive everything else from that list.
class Bean {
 public:
  virtual ~Bean() = default;
  virtual int read_from(ByteBuf& buf) = 0;
  virtual int write_to(ByteBuf& buf) = 0;

  static int8_t readInt8(ByteBuf& buf) { return buf.readInt8(); }
  static int16_t readInt16(ByteBuf& buf) { return buf.readInt16(); }
  static int16_t readShort(ByteBuf& buf) { return buf.readInt16(); }
  static int32_t readInt32(ByteBuf& buf) { return buf.readInt32(); }
  static int64_t readInt64(ByteBuf& buf) { return buf.readInt64(); }
  static void writeInt8(ByteBuf& buf, int8_t value) { buf.writeInt8(value); }
  static void writeInt16(ByteBuf& buf, int16_t value) { buf.writeInt16(value); }
  static void writeShort(ByteBuf& buf, int16_t value) { buf.writeInt16(value); }
  static void writeInt32(ByteBuf& buf, int32_t value) { buf.writeInt32(value); }
  static void writeInt64(ByteBuf& buf, int64_t value) { buf.writeInt64(value); }

  // An int32 byte length, then the bytes. A length <= 0 or beyond what remains leaves the
  // target as it was; only the four length bytes are consumed then.
  static void readString(ByteBuf& buf, std::string& target) {
    const int32_t length = buf.readInt32();
    if (length <= 0 || length > buf.readableSize()) return;
    target.assign(buf.readDatas(length), static_cast<size_t>(length));
  }
  static void writeString(ByteBuf& buf, const std::string& source) {
    if (source.size() > static_cast<size_t>(INT32_MAX)) {
      writeOversizedString(buf, source.size());
      return;
    }
    buf.writeInt32(static_cast<int32_t>(source.size()));
    buf.writeDatas(source.data(), static_cast<int32_t>(source.size()));
  }

  static void readBean(ByteBuf& buf, Bean& record) { record.read_from(buf); }
  static void writeBean(ByteBuf& buf, Bean& record) { record.write_to(buf); }

  // A list carries its count in an int16.
  static constexpr int32_t kMaxListSize = 32767;

 private:
  // A string too long for its length field: logged, and written as an empty one.
  static void writeOversizedString(ByteBuf& buf, size_t size);
};

namespace wire {

template <class T>
struct IsOwnedRecord : std::false_type {};
template <class R>
struct IsOwnedRecord<std::unique_ptr<R>> : std::is_base_of<Bean, R> {};

void logClampedList(size_t size);

// The fewest bytes one value of a wire type takes: a list's count reserves no more elements than
// the rest of the frame can hold, whatever count a peer sends.
template <class T>
struct WireType {};
constexpr int32_t minWireSize(WireType<int8_t>) { return 1; }
constexpr int32_t minWireSize(WireType<int16_t>) { return 2; }
constexpr int32_t minWireSize(WireType<int32_t>) { return 4; }
constexpr int32_t minWireSize(WireType<int64_t>) { return 8; }
constexpr int32_t minWireSize(WireType<std::string>) { return 4; }
template <class T>
constexpr int32_t minWireSize(WireType<std::vector<T>>) {
  return 2;
}
template <class T, size_t N>
int32_t minWireSize(WireType<std::array<T, N>>) {
  return std::max<int32_t>(1, static_cast<int32_t>(N) * minWireSize(WireType<T>{}));
}

struct MinWireSizer {
  int32_t total = 0;
  template <class T>
  void operator()(const char*, const T&) {
    total += minWireSize(WireType<T>{});
  }
};

// A record's is the sum of its fields', worked out once per record class (at least 1, so that
// it can divide).
template <class R>
int32_t minWireSize(WireType<std::unique_ptr<R>>) {
  static const int32_t size = [] {
    const R blank{};
    MinWireSizer sizer;
    R::visitFields(blank, sizer);
    return std::max<int32_t>(sizer.total, 1);
  }();
  return size;
}

inline void read(ByteBuf& buf, int8_t& value) { value = buf.readInt8(); }
inline void read(ByteBuf& buf, int16_t& value) { value = buf.readInt16(); }
inline void read(ByteBuf& buf, int32_t& value) { value = buf.readInt32(); }
inline void read(ByteBuf& buf, int64_t& value) { value = buf.readInt64(); }
inline void read(ByteBuf& buf, std::string& value) { Bean::readString(buf, value); }

inline void write(ByteBuf& buf, int8_t value) { buf.writeInt8(value); }
inline void write(ByteBuf& buf, int16_t value) { buf.writeInt16(value); }
inline void write(ByteBuf& buf, int32_t value) { buf.writeInt32(value); }
inline void write(ByteBuf& buf, int64_t value) { buf.writeInt64(value); }
inline void write(ByteBuf& buf, const std::string& value) { Bean::writeString(buf, value); }

// A nested record is created anew and read into; any record held before is destroyed.
template <class R>
void read(ByteBuf& buf, std::unique_ptr<R>& record) {
  auto fresh = std::make_unique<R>();
  fresh->readFields(buf);
  record = std::move(fresh);
}

// An unset nested record goes out as a default one, so the peer still sees every field.
template <class R>
void write(ByteBuf& buf, const std::unique_ptr<R>& record) {
  if (record) {
    record->writeFields(buf);
  } else {
    R blank;
    blank.writeFields(buf);
  }
}

// How many elements a list count may make room for: no more than the bytes left can hold, so
// what a forged count reserves stays a small multiple of the frame's own size.
template <class T>
size_t listCountCap(const ByteBuf& buf, int16_t count) {
  if (count <= 0) return 0;
  const int32_t fit = buf.readableSize() / minWireSize(WireType<T>{});
  return static_cast<size_t>(std::min<int32_t>(count, fit));
}

// Elements are appended to what the list holds. Reading stops early once the body is used up,
// so a forged count cannot make an empty body allocate 32,767 blank elements at every level.
// The same goes for a tail too short for any field of an element: nothing of it reads, so the
// element and the rest of the count are dropped. Room is made once, for the elements the bytes
// left can hold, so a long list never holds twice the room it needs.
template <class T>
void read(ByteBuf& buf, std::vector<T>& list) {
  const size_t count = listCountCap<T>(buf, buf.readInt16());
  list.reserve(list.size() + count);
  for (size_t i = 0; i < count && buf.readableSize() > 0; ++i) {
    const int32_t before = buf.readPosition();
    T element{};
    read(buf, element);
    if (buf.readPosition() == before) break;
    list.push_back(std::move(element));
  }
}

// The count must agree with the elements that follow: a longer list is clamped and logged.
template <class T>
void write(ByteBuf& buf, const std::vector<T>& list) {
  size_t count = list.size();
  if (count > static_cast<size_t>(Bean::kMaxListSize)) {
    logClampedList(count);
    count = Bean::kMaxListSize;
  }
  buf.writeInt16(static_cast<int16_t>(count));
  for (size_t i = 0; i < count; ++i) write(buf, list[i]);
}

template <class T, size_t N>
void read(ByteBuf& buf, std::array<T, N>& array) {
  for (auto& element : array) read(buf, element);
}

template <class T, size_t N>
void write(ByteBuf& buf, const std::array<T, N>& array) {
  for (const auto& element : array) write(buf, element);
}

// Deep copy: numbers and strings are copied, records cloned (an unset record stays unset).
template <class T>
void copy(T& target, const T& source) {
  target = source;
}
template <class R>
void copy(std::unique_ptr<R>& target, const std::unique_ptr<R>& source) {
  target = source ? source->clone() : nullptr;
}
template <class T>
void copy(std::vector<T>& target, const std::vector<T>& source) {
  target.clear();
  target.reserve(source.size());
  for (const auto& element : source) {
    T element_copy{};
    copy(element_copy, element);
    target.push_back(std::move(element_copy));
  }
}
template <class T, size_t N>
void copy(std::array<T, N>& target, const std::array<T, N>& source) {
  for (size_t i = 0; i < N; ++i) copy(target[i], source[i]);
}

// reset(): destroys owned records and empties lists of records; numbers, strings and lists of
// them stay.
template <class T>
void dropRecords(T&) {}
template <class R>
void dropRecords(std::unique_ptr<R>& record) {
  record.reset();
}
template <class T>
void dropRecords(std::vector<T>& list) {
  if constexpr (IsOwnedRecord<T>::value) list.clear();
}
template <class T, size_t N>
void dropRecords(std::array<T, N>& array) {
  for (auto& element : array) dropRecords(element);
}

struct Reader {
  ByteBuf& buf;
  template <class T>
  void operator()(const char*, T& field) const {
    read(buf, field);
  }
};

struct Writer {
  ByteBuf& buf;
  template <class T>
  void operator()(const char*, const T& field) const {
    write(buf, field);
  }
};

struct Copier {
  template <class T>
  void operator()(const char*, T& target, const T& source) const {
    copy(target, source);
  }
};

struct RecordDropper {
  template <class T>
  void operator()(const char*, T& field) const {
    dropRecords(field);
  }
};

}  // namespace wire

// Base of record classes (names ending in Bean or Info, and a few others). Derived must be the
// class itself and declare WUXIA_RECORD(Name) and WUXIA_FIELDS(...).
template <class Derived>
class Record : public Bean {
 public:
  int read_from(ByteBuf& buf) override {
    readFields(buf);
    return 1;
  }
  int write_to(ByteBuf& buf) override {
    writeFields(buf);
    return 1;
  }

  void readFields(ByteBuf& buf) { Derived::visitFields(self(), wire::Reader{buf}); }
  void writeFields(ByteBuf& buf) const { Derived::visitFields(self(), wire::Writer{buf}); }

  std::unique_ptr<Derived> clone() const {
    auto copy = std::make_unique<Derived>();
    Derived::visitFieldPairs(*copy, self(), wire::Copier{});
    return copy;
  }

  void reset() { Derived::visitFields(self(), wire::RecordDropper{}); }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

#define WUXIA_RECORD(Name) static constexpr const char* kName = #Name;
