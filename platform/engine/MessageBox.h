#pragma once

#include <string>
#include <vector>

namespace platform {

struct MessageBoxRecord {
  std::string text;
  std::string title;
};

// Shows a message box. Headless, it is logged and recorded for tests and the host to read.
// Main thread only.
void messageBox(const std::string& text, const std::string& title);

const std::vector<MessageBoxRecord>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace platform
