/*
 * Prints the calls into Java and gives the answers that the login and channel calls lead to.
 * invoke hands each call to RecordingJavaSide first and goes on only when that succeeded. The
 * answers go back through NativeCodeHelper on the main thread, apart from the result that invoke
 * returns.
 */
#include "HostJavaSide.h"

#include "app/NativeCodeHelper.h"

using platform::JavaArg;
using platform::JavaCall;
using platform::JavaResult;

bool HostJavaSide::isPayment(const std::string& methodName) {
  // Names are compared exactly; the arguments of a payment method missing from this list would be
  // printed in full.
  return methodName == "Pay" || methodName == "dataEyePaymentSuccess";
}

std::string HostJavaSide::describe(const JavaCall& call) {
  std::string text = "java: " + call.methodName + "(";
  if (isPayment(call.methodName)) {
    text += std::to_string(call.args.size()) + " arguments, not shown";
  } else {
    for (size_t i = 0; i < call.args.size(); ++i) {
      if (i > 0) text += ", ";
      const JavaArg& arg = call.args[i];
      switch (arg.type) {
        case JavaArg::Type::String:
          text += "\"" + arg.text + "\"";
          break;
        case JavaArg::Type::Int:
          text += std::to_string(arg.number);
          break;
        case JavaArg::Type::Object:
          text += "object";
          break;
      }
    }
  }
  text += ")";
  if (!call.isStatic) text += " on the activity";
  return text;
}

void HostJavaSide::print(const std::string& line) {
  std::lock_guard<std::mutex> lock(m_printMutex);
  std::fprintf(m_out, "%s\n", line.c_str());
  // Flushed line by line, so a process that is killed loses no line already printed.
  std::fflush(m_out);
}

void HostJavaSide::announceChannel() {
  // Copied so that the posted closure holds its own string and needs nothing of this object when
  // it runs; invoke does the same with the login details.
  const std::string channel = m_login.channel;
  NativeCodeHelper::runOnMainThread([channel] { NativeCodeHelper::setChannelId(channel); });
}

JavaResult HostJavaSide::invoke(const JavaCall& call) {
  JavaResult result = RecordingJavaSide::invoke(call);
  if (!result.ok()) return result;
  // getObj is the lookup every instance call starts with; printing it would double every line.
  if (call.methodName != "getObj") print(describe(call));
  if (call.methodName == "doLogin") {
    // The channel SDK's login screen answers at once on the desktop.
    const Login login = m_login;
    NativeCodeHelper::runOnMainThread(
        [login] { NativeCodeHelper::onGetAuthCode(login.channel, login.openId, login.authCode); });
  } else if (call.methodName == "getChannelId") {
    announceChannel();
  }
  return result;
}
