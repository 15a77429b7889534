#pragma once

// The floors below the shell (GlobalData, the UI kit's scene base, the natives) keep or open
// scenes, views and stores of the features above them without including them: they call links
// that the shell fills here, once, at launch. Tests install the same links before their first case.
class ShellLinks {
 public:
  // Fills every link; calling it again changes nothing. Main thread, before GlobalData exists.
  static void install();
};
