#pragma once

#include <cstdint>
#include <memory>

#include "protocol/Bean.h"

// Base of every request and response. A message id is six decimal digits: 1 (game server) or
// 2 (gateway), a two-digit module, 1 request / 2 response as a rule, and a two-digit index.
class Message : public Bean {
 public:
  ~Message() override = default;
  virtual int32_t getId() const = 0;
  virtual const char* getName() const = 0;
  virtual void* getData() { return nullptr; }
  // Destroys the records the message owns.
  virtual void reset() {}
};

// Base of message classes. Derived declares WUXIA_MESSAGE(Name, id) and WUXIA_FIELDS(...).
template <class Derived>
class MessageOf : public Message {
 public:
  int read_from(ByteBuf& buf) override {
    readFields(buf);
    return 1;
  }
  int write_to(ByteBuf& buf) override {
    writeFields(buf);
    return 1;
  }
  int32_t getId() const override { return Derived::_ID; }
  const char* getName() const override { return Derived::kName; }
  void reset() override { Derived::visitFields(self(), wire::RecordDropper{}); }

  void readFields(ByteBuf& buf) { Derived::visitFields(self(), wire::Reader{buf}); }
  void writeFields(ByteBuf& buf) const { Derived::visitFields(self(), wire::Writer{buf}); }

  std::unique_ptr<Derived> clone() const {
    auto copy = std::make_unique<Derived>();
    Derived::visitFieldPairs(*copy, self(), wire::Copier{});
    return copy;
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

#define WUXIA_MESSAGE(Name, Id)               \
  static constexpr int32_t _ID = Id;          \
  static constexpr const char* kName = #Name;

// Used by each module's source with its class list.
#define WUXIA_INSTANTIATE_MESSAGE(Name) template class MessageOf<Name>;
#define WUXIA_INSTANTIATE_RECORD(Name) template class Record<Name>;
