#pragma once

#include <string>
#include <vector>

// wuxia-client as a child process, for the end-to-end tests and the start-to-hub benchmark: each
// run gets a process of its own, so the process-wide state of one run (singletons, the link,
// the stores) never leaks into the next.
struct ClientRun {
  int exitCode = -1;       // the child's exit status; -1 when it died of a signal or was killed
  bool killed = false;     // it outlived the deadline and was killed
  std::string out;         // standard output
  std::string err;         // standard error (the log)
  double seconds = 0.0;    // wall time from start to exit

  // The class names of the "scene: NAME at S s" lines, in order.
  std::vector<std::string> scenes() const;
  // The time of the first arrival of `scene`, or a negative number.
  double arrivalOf(const std::string& scene) const;
  // The time (" at S s") of the first line that starts with `prefix`, or a negative number.
  double timeOfLine(const std::string& prefix) const;
};

// Starts `program` with `args` and waits for it at most `deadlineSeconds` (then it is killed).
ClientRun runClientProcess(const std::string& program, const std::vector<std::string>& args,
                           double deadlineSeconds);
