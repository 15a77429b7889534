#pragma once

#include <cstdint>

// Wire constants both ends of the link agree on.
namespace LinkFrame {

// XORed into the check word of every request frame.
constexpr uint32_t FrameCheckMask = 0x5A3C96E1u;

// Request frame: length, check word, message id, a zero word, then the body.
constexpr int32_t kRequestHeaderSize = 16;
// The length field of a request counts these three words plus the body.
constexpr int32_t kRequestLengthBase = 12;
// The check word covers the id and zero words plus the body.
constexpr int32_t kCheckedBase = 8;

// Response frame: length, message id, body. The length counts the id and the body.
constexpr int32_t kResponseMinLength = 4;
// The receive buffer; a response longer than this is a broken stream.
constexpr int32_t kResponseBufferSize = 64 * 1024 * 1024;

}  // namespace LinkFrame
