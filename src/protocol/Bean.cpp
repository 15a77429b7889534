/*
 * Handles values too large for their length fields; an oversized string still writes a zero
 * length, keeping later fields aligned.
 */
#include "protocol/Bean.h"

#include "platform/base/Log.h"

void Bean::writeOversizedString(ByteBuf& buf, size_t size) {
  platform::log("string of %zu bytes cannot be written", size);
  buf.writeInt32(0);
}

namespace wire {

void logClampedList(size_t size) {
  platform::log("list of %zu elements clamped to %d on write", size, Bean::kMaxListSize);
}

}  // namespace wire
