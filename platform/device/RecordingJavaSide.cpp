#include "platform/device/RecordingJavaSide.h"

namespace platform {
namespace {

std::string slashed(std::string name) {
  for (auto& c : name) {
    if (c == '.') c = '/';
  }
  return name;
}

}  // namespace

JavaResult RecordingJavaSide::invoke(const JavaCall& call) {
  std::lock_guard<std::mutex> lock(m_mutex);
  MethodKey key{slashed(call.className), call.methodName};
  // Removal comes first: it wins over a set result, and the call is not recorded.
  if (m_removed.count(key)) return {};
  m_calls.push_back(call);
  auto it = m_results.find(key);
  if (it != m_results.end()) return it->second;
  JavaResult result;
  result.status = JavaResult::Status::Done;
  auto close = call.signature.find(')');
  // Looks at the return type after ')': "(I)Lcom/a/B;" gets an object, while "(I)V" or a String
  // return keeps the plain Done result.
  if (close != std::string::npos && close + 1 < call.signature.size() && call.signature[close + 1] == 'L' &&
      call.signature.compare(close + 1, std::string::npos, "Ljava/lang/String;") != 0) {
    auto& id = m_objects[key];
    // operator[] makes a new entry 0, which no object uses since ids start at 1.
    if (id == 0) id = m_nextObjectId++;
    result.object = JavaObject::standIn(id);
  }
  return result;
}

void RecordingJavaSide::removeMethod(const std::string& className, const std::string& methodName) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_removed.insert({slashed(className), methodName});
}

void RecordingJavaSide::setResult(const std::string& className, const std::string& methodName, JavaResult result) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_results[{slashed(className), methodName}] = std::move(result);
}

std::vector<JavaCall> RecordingJavaSide::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

std::vector<JavaCall> RecordingJavaSide::callsTo(const std::string& methodName) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<JavaCall> matching;
  for (const auto& call : m_calls) {
    if (call.methodName == methodName) matching.push_back(call);
  }
  return matching;
}

void RecordingJavaSide::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Removals, set results and object ids stay.
  m_calls.clear();
}

}  // namespace platform
