#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <vector>

namespace platform {
namespace umeng {

// The game-analytics kit. Nothing leaves the machine here: every report is recorded, so that the
// host can print it and tests can check it. Thread-safe.
class MobClickCpp {
 public:
  struct Record {
    std::string call;               // the function's name, e.g. "pay"
    std::vector<std::string> args;  // its arguments as text ("%g" for numbers)
    std::map<std::string, std::string> attributes;  // event only
    bool operator==(const Record& other) const {
      return call == other.call && args == other.args && attributes == other.attributes;
    }
  };

  static void beginLogPageView(const std::string& pageName);
  static void endLogPageView(const std::string& pageName);
  // A real-money payment: cash, the payment source, the virtual coins it bought.
  static void pay(double cash, int source, double coin);
  // Virtual coins spent on an item, and an item used.
  static void buy(const std::string& item, int amount, double price);
  static void use(const std::string& item, int amount, double price);
  static void event(const std::string& eventId, const std::string& label = "");
  static void event(const std::string& eventId, const std::map<std::string, std::string>& attributes);
  static void setUserLevel(int level);
  static void setLogEnabled(bool enabled);
  // The VM the kit's Java half runs in, handed over at start-up.
  static void setJavaVM(JavaVM* vm);

  static bool isLogEnabled();
  static JavaVM* getJavaVM();
  static std::vector<Record> records();
  static void clearRecords();
};

}  // namespace umeng
}  // namespace platform

// The kit's calls read as the game writes them: umeng::MobClickCpp::pay(...).
namespace umeng = platform::umeng;
