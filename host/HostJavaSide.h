#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/device/RecordingJavaSide.h"

// The Java activity's part on the desktop: every call the library makes into Java is recorded
// and printed, and the calls whose answer comes back through a native get it the way the
// activity gives it: doLogin answers with onGetAuthCode, getChannelId with setChannelId, each
// posted to the main thread as the natives post their work.
//
// Texts that are secrets (the authorisation code, payment payloads) are never printed: a payment
// hand-off shows its method and how many arguments it carried.
class HostJavaSide : public platform::RecordingJavaSide {
 public:
  struct Login {
    std::string channel;
    std::string openId;
    std::string authCode;
  };

  HostJavaSide(Login login, FILE* out) : m_login(std::move(login)), m_out(out) {}

  platform::JavaResult invoke(const platform::JavaCall& call) override;

  // What the activity does in its own start-up: tell the library the channel id.
  void announceChannel();

  // The text a call is printed as.
  static std::string describe(const platform::JavaCall& call);
  // Methods whose arguments are payment payloads.
  static bool isPayment(const std::string& methodName);

 private:
  void print(const std::string& line);

  const Login m_login;
  FILE* m_out;
  std::mutex m_printMutex;
};
