#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/engine/Layer.h"

namespace platform {
class ClippingNode;
class Label;
}  // namespace platform

class GameMsgRecver;

// The one scrolling bulletin strip: server-wide texts slide from right to left across a dark
// strip, one after another, at a constant speed. Created with GlobalData and moved, without
// cleanup, by the bottom bar into every scene that has one, so a text keeps scrolling across a
// scene change. While on screen it takes the marquee messages of the current scene's receiver.
//
// The strip is placed each time a scene adopts it: only then is the screen's height known for
// sure.
class BulletinUI : public platform::Layer {
 public:
  static constexpr float STRIP_HEIGHT = 40.0f;
  // The strip's bottom edge lies this far below the top of its parent.
  static constexpr float STRIP_DROP = 400.0f;
  static constexpr float POINTS_PER_SECOND = 70.0f;
  static constexpr float FADE_SECONDS = 1.0f;
  static constexpr int SCROLL_TAG = 1;
  static constexpr const char* HANDLER_NAME = "SystemInfo";

  PLATFORM_CREATE_FUNC(BulletinUI)
  bool init() override;

  // Creates and retains the strip on the first call; later calls return the same one. Main thread.
  static BulletinUI* getInstance();
  // At exit: detaches the strip from whatever scene holds it and drops the singleton's reference.
  static void releaseInstance();

  // Scrolls the next queued text, or with nothing queued empties the label and fades the strip.
  void updateBulletin();
  // Empties the text, stops its movement, puts it back at the strip's right edge and makes the
  // strip transparent. Queued texts stay queued.
  void reset();
  // Queues a text; it scrolls at once unless another one is on its way.
  void addText(const std::string& text);

  // A marquee text as shown: its "|"-separated pieces joined, each piece at an odd place that is
  // wholly a number and names an item replaced by the item's name.
  static std::string marqueeText(const std::string& text);

  void onEnter() override;
  void onExit() override;

  platform::Label* getLabel() const { return m_Label; }
  platform::LayerColor* getStrip() const { return m_Strip; }
  platform::ClippingNode* getClip() const { return m_Clip; }
  const std::deque<std::string>& getQueue() const { return m_Queue; }
  bool isScrolling() const;

 private:
  // Sizes the strip to the screen's width and puts it at its height below the parent's top.
  void placeStrip();
  float stripWidth() const;

  static BulletinUI* s_instance;
  std::deque<std::string> m_Queue;
  platform::ClippingNode* m_Clip = nullptr;  // child
  platform::LayerColor* m_Strip = nullptr;  // child of the clipping node
  platform::LayerColor* m_Stencil = nullptr;  // held by the clipping node
  platform::Label* m_Label = nullptr;  // child of the clipping node
  // The receiver the marquee handler went to, and whether its scene is still alive.
  GameMsgRecver* m_Receiver = nullptr;
  std::weak_ptr<const char> m_ReceiverAlive;
};
