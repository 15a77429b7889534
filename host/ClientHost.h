#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "HostOptions.h"

// One run of the client on the desktop: sets up the files, the Java side and the settings,
// launches the application, runs the director in real time at 60 frames a second until the
// scenes asked for were reached, the time limit passed or the application ended, and takes
// everything down again (the application's exit steps included).
//
// What it prints on `out`, one line each: every scene that finished entering
// ("scene: NAME at S s"), every call into Java, every analytics report and every press of the
// headless player; with --play every step of the script as it finishes ("play: step N of M
// (...): ..."); at the end the scenes passed, and the scene graph with --dump.
class ClientHost {
 public:
  enum Exit { kOk = 0, kTimedOut = 1, kSetupFailed = 2, kPlayFailed = 3, kCheckFailed = 4 };

  ClientHost(HostOptions options, FILE* out) : m_options(std::move(options)), m_out(out) {}

  int run();

  // The scenes that finished entering, by class name, in order.
  const std::vector<std::string>& scenesPassed() const { return m_scenes; }

 private:
  bool setUpFiles(std::string& error);
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void printNewAnalytics();

  HostOptions m_options;
  FILE* m_out;
  std::string m_tempWritable;  // made here, removed at the end
  std::vector<std::string> m_scenes;
  size_t m_analyticsPrinted = 0;
  std::vector<std::string> m_snapshotsWritten;  // the play script's, in order
};
