/*
 * Turns a received frame into a typed message: the length word is decoded and range-checked, then
 * the id selects the object that reads the body.
 */
#include "net/ResponseFrame.h"

#include "net/LinkFrame.h"
#include "platform/base/Log.h"
#include "protocol/ByteBuf.h"
#include "protocol/MessageManager.h"

namespace LinkFrame {

uint32_t readLengthWord(const char* bytes) {
  // Unsigned bytes keep values from 0x80 up positive; 00 00 01 02 gives 258.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

bool isBrokenResponseLength(uint32_t length) {
  return length < static_cast<uint32_t>(kResponseMinLength) ||
         length > static_cast<uint32_t>(kResponseBufferSize);
}

std::unique_ptr<Message> decodeResponse(ByteBuf& frame, int32_t& id) {
  // Reading the id moves the frame on to the body for `read_from`.
  id = frame.readInt32();
  std::unique_ptr<Message> response = MessageManager::getMsg(id);
  if (!response) {
    platform::log("msg is null:(%d)", id);
    return nullptr;
  }
  response->reset();
  if (response->read_from(frame) == 0) {
    platform::log("read is wrong");
    return nullptr;
  }
  return response;
}

}  // namespace LinkFrame
