/*
 * Logs each message box and keeps it in one list until that list is cleared.
 */
#include "platform/engine/MessageBox.h"

#include "platform/base/Log.h"

namespace platform {

namespace {
// Built on first use; readers get a reference to this live list, so later calls change what they
// see.
std::vector<MessageBoxRecord>& records() {
  static std::vector<MessageBoxRecord> list;
  return list;
}
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
  log("message box \"%s\": %s", title.c_str(), text.c_str());
  records().push_back({text, title});
}

const std::vector<MessageBoxRecord>& recordedMessageBoxes() { return records(); }

void clearRecordedMessageBoxes() { records().clear(); }

}  // namespace platform
