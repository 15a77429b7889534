// The receive thread's view of the link: a stream of response frames, each a length word and that
// many bytes (id and body), cut anywhere. The loop below is the thread's, without the socket.

#include <memory>

#include "FuzzTargets.h"
#include "net/ResponseFrame.h"
#include "protocol/ByteBuf.h"

namespace fuzz::frames {

int fuzzOne(const uint8_t* data, size_t size) {
  size_t offset = 0;
  while (size - offset >= 4) {
    const uint32_t length = LinkFrame::readLengthWord(reinterpret_cast<const char*>(data + offset));
    offset += 4;
    // The thread drops the link here; nothing after a broken length word is read.
    if (LinkFrame::isBrokenResponseLength(length)) return 0;
    // A frame cut short: the thread waits for the rest, then sees the link close.
    if (size - offset < length) return 0;
    // The frame alone in its buffer, as the thread reads it.
    ByteBuf frame;
    frame.writeDatas(data + offset, static_cast<int32_t>(length));
    offset += length;

    int32_t id = -1;
    std::unique_ptr<Message> response = LinkFrame::decodeResponse(frame, id);
    const auto wireId = static_cast<int32_t>(LinkFrame::readLengthWord(frame.getBuf()));
    if (id != wireId) fail("frames", "decoded id differs from the frame's");
    if (!response) continue;
    if (response->getId() != id) fail("frames", "factory built a class of another id");
    // What the store handlers do next: read the fields; writing them back touches every one.
    ByteBuf out;
    response->write_to(out);
    if (out.writePosition() < 0) fail("frames", "negative write position");
    response->reset();
  }
  return 0;
}

}  // namespace fuzz::frames
