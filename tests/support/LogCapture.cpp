/*
 * Collects log lines by installing a sink that points at this object; a mutex guards the list
 * because lines may arrive from other threads.
 */
#include "support/LogCapture.h"

#include "platform/base/Log.h"

namespace testing_support {

LogCapture::LogCapture() {
  platform::setLogSink([this](const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(line);
  });
}

LogCapture::~LogCapture() { platform::setLogSink(nullptr); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

bool LogCapture::contains(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& line : m_lines) {
    // Lines are searched one by one, so a fragment that spans two of them is not found.
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}

}  // namespace testing_support
