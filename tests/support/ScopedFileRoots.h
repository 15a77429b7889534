#pragma once

#include <string>
#include <vector>

#include "platform/files/FileUtils.h"

namespace testing_support {

// Points the process-wide FileUtils at the given search paths and, when one is given, writable
// folder for as long as it lives, then puts back what was there. As an object rather than a pair
// of calls, a failed assertion cannot leave the next test with this test's folders.
class ScopedFileRoots {
 public:
  explicit ScopedFileRoots(const std::vector<std::string>& searchPaths, const std::string& writable = "")
      : m_savedPaths(files()->getSearchPaths()), m_savedWritable(files()->getWritablePath()) {
    files()->setSearchPaths(searchPaths);
    if (!writable.empty()) files()->setWritablePath(writable);
  }
  ~ScopedFileRoots() {
    files()->setSearchPaths(m_savedPaths);
    if (!m_savedWritable.empty()) files()->setWritablePath(m_savedWritable);
  }
  // Keeps the search paths as they are.
  static ScopedFileRoots writableOnly(const std::string& writable) {
    return ScopedFileRoots(files()->getSearchPaths(), writable);
  }
  ScopedFileRoots(const ScopedFileRoots&) = delete;
  ScopedFileRoots& operator=(const ScopedFileRoots&) = delete;

 private:
  static platform::FileUtils* files() { return platform::FileUtils::getInstance(); }

  std::vector<std::string> m_savedPaths;
  std::string m_savedWritable;
};

}  // namespace testing_support
