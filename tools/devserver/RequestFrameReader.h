#pragma once

// The server side of the link's request frames: splits what one connection sent into frames and
// checks each (length, check word counted from 0 on the connection, zero word). Header-only so
// that the dev server and the tests' loopback peer share it without a library between them.

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "net/LinkFrame.h"

namespace devserver {

struct RequestFrame {
  int index = 0;  // position on its connection, from 0
  uint32_t length = 0;
  uint32_t checkWord = 0;
  uint32_t expectedCheckWord = 0;
  int32_t id = 0;
  uint32_t zero = 0;
  std::vector<uint8_t> body;

  bool checkWordOk() const { return checkWord == expectedCheckWord; }
  bool zeroOk() const { return zero == 0; }
  bool valid() const { return checkWordOk() && zeroOk(); }
};

class RequestFrameReader {
 public:
  // No request comes near this; a longer length word means the stream is garbage.
  static constexpr uint32_t kMaxLength = 64u * 1024u * 1024u;

  enum class Result { NeedMore, Frame, BadLength };

  static uint32_t readBe32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
  }

  // The check word a frame of `length` must carry at position `index` on its connection.
  static uint32_t checkWordFor(int index, uint32_t length) {
    return static_cast<uint32_t>(index) ^ LinkFrame::FrameCheckMask ^
           (length - static_cast<uint32_t>(LinkFrame::kRequestLengthBase - LinkFrame::kCheckedBase));
  }

  static bool isBadLength(uint32_t length) {
    return length < static_cast<uint32_t>(LinkFrame::kRequestLengthBase) || length > kMaxLength;
  }

  void append(const uint8_t* bytes, size_t size) {
    if (!m_broken) m_pending.insert(m_pending.end(), bytes, bytes + size);
  }

  // Appends everything a non-blocking read of `fd` gives now. False once the connection has
  // ended: the peer closed it, reset it, or the read failed.
  bool appendFrom(int fd) {
    uint8_t chunk[65536];
    for (;;) {
      const ssize_t n = recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
      if (n > 0) {
        append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }

  // The next whole frame into `frame` (Frame), or NeedMore. BadLength once the stream has a
  // length word no frame can have (`badLength` tells which); the reader then stays broken and
  // drops whatever else arrives, since nothing after it can be framed.
  Result next(RequestFrame& frame) {
    if (m_broken) return Result::BadLength;
    if (m_pending.size() - m_offset < 4) return compact(Result::NeedMore);
    const uint8_t* at = m_pending.data() + m_offset;
    const uint32_t length = readBe32(at);
    if (isBadLength(length)) {
      m_broken = true;
      m_badLength = length;
      m_pending.clear();
      m_offset = 0;
      return Result::BadLength;
    }
    if (m_pending.size() - m_offset < 4 + static_cast<size_t>(length)) return compact(Result::NeedMore);
    frame = RequestFrame();
    frame.index = m_frames;
    frame.length = length;
    frame.checkWord = readBe32(at + 4);
    frame.expectedCheckWord = checkWordFor(m_frames, length);
    frame.id = static_cast<int32_t>(readBe32(at + 8));
    frame.zero = readBe32(at + 12);
    frame.body.assign(at + LinkFrame::kRequestHeaderSize, at + 4 + length);
    m_offset += 4 + length;
    ++m_frames;
    return Result::Frame;
  }

  bool broken() const { return m_broken; }
  uint32_t badLength() const { return m_badLength; }
  int frames() const { return m_frames; }
  size_t pendingBytes() const { return m_pending.size() - m_offset; }

  // What is wrong with a frame, one sentence per fault; empty for a valid frame.
  static std::vector<std::string> describeProblems(const RequestFrame& frame) {
    std::vector<std::string> problems;
    char text[160];
    if (!frame.checkWordOk()) {
      std::snprintf(text, sizeof(text), "frame %d (id %d): check word 0x%08x, expected 0x%08x",
                    frame.index, frame.id, frame.checkWord, frame.expectedCheckWord);
      problems.emplace_back(text);
    }
    if (!frame.zeroOk()) {
      std::snprintf(text, sizeof(text), "frame %d (id %d): zero word 0x%08x", frame.index, frame.id,
                    frame.zero);
      problems.emplace_back(text);
    }
    return problems;
  }
  std::string describeBadLength() const {
    char text[96];
    std::snprintf(text, sizeof(text), "frame %d: bad length %u", m_frames, m_badLength);
    return text;
  }

 private:
  Result compact(Result result) {
    // Consumed bytes are dropped lazily so that several frames in one read cost one erase.
    if (m_offset > 0) {
      m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(m_offset));
      m_offset = 0;
    }
    return result;
  }

  std::vector<uint8_t> m_pending;
  size_t m_offset = 0;
  int m_frames = 0;
  bool m_broken = false;
  uint32_t m_badLength = 0;
};

}  // namespace devserver
