#pragma once

#include <functional>

#include "platform/engine/Application.h"

class AnswerUI;

// The application object: the engine calls it at launch, around the background and at exit.
// Launch sets up the surface, the design resolution, the search paths, GlobalData and the sheet
// settings and runs the splash; the background pauses the battle loop, the heartbeat and the
// music; the destructor sends the exit notice, stops the link, waits for the data loader and
// releases the feature stores and GlobalData. Main thread.
class AppDelegate : public platform::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Whether the quiz on screen still waits for an answer to its current question.
  // FIXME: read the quiz's answered flag directly once the quiz popup exists; until it is wired
  // no answer is sent on coming back.
  static std::function<bool(AnswerUI*)> QuizUnanswered;
};
