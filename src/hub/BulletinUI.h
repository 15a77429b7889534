#pragma once

#include "platform/engine/Layer.h"

namespace platform {
class Label;
}

// The one scrolling bulletin strip, created with GlobalData and moved by the bottom bar into every
// scene that has one.
//
// FIXME: only the strip's lifetime and reset are here; the queue, the scrolling and the marquee
// handler come with the hub's bulletin.
class BulletinUI : public platform::Layer {
 public:
  PLATFORM_CREATE_FUNC(BulletinUI)
  bool init() override;

  // Creates and retains the strip on the first call; later calls return the same one. Main thread.
  static BulletinUI* getInstance();
  // At exit: detaches the strip from whatever scene holds it and drops the singleton's reference.
  static void releaseInstance();

  // Empties the text, stops its movement and puts it back at the strip's right edge.
  void reset();

  platform::Label* getLabel() const { return m_Label; }

 private:
  static BulletinUI* s_instance;
  platform::Label* m_Label = nullptr;
};
