#include "protocol/Bean.h"

#include "platform/base/Log.h"

void Bean::readString(ByteBuf& buf, std::string& target) {
  const int32_t length = buf.readInt32();
  if (length <= 0 || length > buf.readableSize()) {
    return;
  }
  const char* bytes = buf.readDatas(length);
  target.assign(bytes, static_cast<size_t>(length));
}

void Bean::writeString(ByteBuf& buf, const std::string& source) {
  if (source.size() > static_cast<size_t>(INT32_MAX)) {
    platform::log("string of %zu bytes cannot be written", source.size());
    buf.writeInt32(0);
    return;
  }
  buf.writeInt32(static_cast<int32_t>(source.size()));
  buf.writeDatas(source.data(), static_cast<int32_t>(source.size()));
}

namespace wire {

void logClampedList(size_t size) {
  platform::log("list of %zu elements clamped to %d on write", size, Bean::kMaxListSize);
}

}  // namespace wire
