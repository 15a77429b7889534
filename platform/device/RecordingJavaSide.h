#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/JniHelper.h"

namespace platform {

// A Java side for hosts and tests without a VM: every method exists unless removed, returns what
// was set for it (else nothing, 0, "" or one stable stand-in object per method), and every call
// that found its method is recorded with its arguments. Thread-safe.
class RecordingJavaSide : public JavaSide {
 public:
  JavaResult invoke(const JavaCall& call) override;

  // Lookups of this method then report not found (class in slash or dot form).
  void removeMethod(const std::string& className, const std::string& methodName);
  void setResult(const std::string& className, const std::string& methodName, JavaResult result);

  std::vector<JavaCall> calls() const;
  std::vector<JavaCall> callsTo(const std::string& methodName) const;
  void clear();

 private:
  using MethodKey = std::pair<std::string, std::string>;
  mutable std::mutex m_mutex;
  std::vector<JavaCall> m_calls;
  std::set<MethodKey> m_removed;
  std::map<MethodKey, JavaResult> m_results;
  std::map<MethodKey, int64_t> m_objects;
  int64_t m_nextObjectId = 1;
};

}  // namespace platform
