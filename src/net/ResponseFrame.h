#pragma once

#include <cstdint>
#include <memory>

#include "protocol/ByteBuf.h"
#include "protocol/Message.h"

// Decoding of response frames, apart from the socket so that the receive thread and the fuzzer
// share it. A frame on the wire is a big-endian length word, then `length` bytes: the message id
// and the body.
namespace LinkFrame {

uint32_t readLengthWord(const char* bytes);

// A length word no frame can have (below the id's four bytes, or beyond the receive buffer): the
// stream is broken and the link must be dropped.
bool isBrokenResponseLength(uint32_t length);

// The response in `frame` (its readable bytes: id and body, at least 4) built through the factory
// and read where it lies, with its id in `id`; null with a log line when the id is not a response
// the client reads or the body does not read. Consumes what it reads of `frame`.
std::unique_ptr<Message> decodeResponse(ByteBuf& frame, int32_t& id);

}  // namespace LinkFrame
