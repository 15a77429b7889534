#pragma once

#include "platform/engine/Application.h"

// The application object: the engine calls it at launch, around the background and at exit.
// Launch sets up the surface, the design resolution, the search paths, GlobalData and the sheet
// settings and runs the splash; the background pauses the battle loop, the heartbeat and the
// music; the destructor sends the exit notice, stops the link, waits for the data loader and
// releases the feature stores and GlobalData. Main thread.
//
// Every thread that posts to the main thread (battle, link, loader, HTTP workers) is stopped and
// joined by stopThreads, which the engine's owner calls before it takes the director down; the
// destructor calls it too, for an exit that did not.
class AppDelegate : public platform::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The first part of the exit: the battle thread, the exit notice and the link's threads (the
  // stopped link and the receive side are destroyed), the data loader and the HTTP workers.
  // Once only; main thread.
  void stopThreads();

 private:
  bool m_threadsStopped = false;
};
