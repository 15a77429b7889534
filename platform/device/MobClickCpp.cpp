/*
 * Keeps analytics calls in memory as a list of records, each holding the call's name, its
 * arguments as text and, for one form of event(), a map of attributes. The list, the log flag and
 * the VM pointer live in one process-wide State, and each access to them takes its mutex.
 */
#include "platform/device/MobClickCpp.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace umeng {
namespace {

struct State {
  std::mutex mutex;
  std::vector<MobClickCpp::Record> records;
  bool logEnabled = true;
  JavaVM* vm = nullptr;
};

// Built on first use; the language makes that initialization happen once even when threads race.
State& state() {
  static State instance;
  return instance;
}

// %g keeps six significant digits and drops trailing zeros: 6.0 gives "6", 0.99 gives "0.99" and
// 1234567 gives "1.23457e+06".
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// Takes the non-recursive mutex itself, so code that already holds it must push to the list
// directly, as setLogEnabled and setJavaVM do.
void record(MobClickCpp::Record entry) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.records.push_back(std::move(entry));
}

}  // namespace

void MobClickCpp::beginLogPageView(const std::string& pageName) { record({"beginLogPageView", {pageName}, {}}); }
void MobClickCpp::endLogPageView(const std::string& pageName) { record({"endLogPageView", {pageName}, {}}); }
void MobClickCpp::pay(double cash, int source, double coin) {
  record({"pay", {number(cash), std::to_string(source), number(coin)}, {}});
}
void MobClickCpp::buy(const std::string& item, int amount, double price) {
  record({"buy", {item, std::to_string(amount), number(price)}, {}});
}
void MobClickCpp::use(const std::string& item, int amount, double price) {
  record({"use", {item, std::to_string(amount), number(price)}, {}});
}
void MobClickCpp::event(const std::string& eventId, const std::string& label) { record({"event", {eventId, label}, {}}); }
void MobClickCpp::event(const std::string& eventId, const std::map<std::string, std::string>& attributes) {
  record({"event", {eventId}, attributes});
}
void MobClickCpp::setUserLevel(int level) { record({"setUserLevel", {std::to_string(level)}, {}}); }

void MobClickCpp::setLogEnabled(bool enabled) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Flag and record change under one lock, so the last such record agrees with the flag.
  s.logEnabled = enabled;
  s.records.push_back({"setLogEnabled", {enabled ? "true" : "false"}, {}});
}

void MobClickCpp::setJavaVM(JavaVM* vm) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.vm = vm;
  s.records.push_back({"setJavaVM", {vm ? "vm" : "null"}, {}});
}

bool MobClickCpp::isLogEnabled() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.logEnabled;
}

JavaVM* MobClickCpp::getJavaVM() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.vm;
}

std::vector<MobClickCpp::Record> MobClickCpp::records() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The copy is made while the lock is held, so the caller's list is unaffected by later calls.
  return s.records;
}

void MobClickCpp::clearRecords() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only the history goes; the log flag and the VM pointer keep their values.
  s.records.clear();
}

}  // namespace umeng
}  // namespace platform
