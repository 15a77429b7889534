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
// ("scene: NAME at S s"), every call into Java, every analytics report, every message box, every
// failure of the link ("link: REASON at S s") and every press of the headless player; with --play
// every step of the script as it finishes ("play: step N of M (...): ..."), and the memory at the
// hub. Last, once the application has gone down: the scenes passed, the frame record, the memory,
// why the run stopped short, the scene graph with --dump and the snapshots written. The play
// steps, the frame record and the memory lines go to the log too.
class ClientHost {
 public:
  // kServerUnreachable: the link never came up and the client said so (its message box).
  // kCheckFailed: the tour's checker saw a rule broken.
  enum Exit {
    kOk = 0, kTimedOut = 1, kSetupFailed = 2, kPlayFailed = 3, kServerUnreachable = 4,
    kCheckFailed = 5
  };

  ClientHost(HostOptions options, FILE* out) : m_options(std::move(options)), m_out(out) {}

  int run();

  // The scenes that finished entering, by class name, in order.
  const std::vector<std::string>& scenesPassed() const { return m_scenes; }

 private:
  bool setUpFiles(std::string& error);
  // Makes `folder` when it is missing and writes (and removes) a file in it; false with the reason.
  static bool canWriteInto(const std::string& folder, std::string& reason);
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void printNewAnalytics();
  // Prints the message boxes put up since the last call; true when there was one.
  bool printNewMessageBoxes(double now);
  // Prints the line and logs it.
  void report(const std::string& line);

  HostOptions m_options;
  FILE* m_out;
  std::string m_tempWritable;  // made here, removed at the end
  std::vector<std::string> m_scenes;
  size_t m_analyticsPrinted = 0;
  size_t m_boxesPrinted = 0;
  std::vector<std::string> m_snapshotsWritten;  // the play script's, in order
};
