#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/engine/Node.h"

namespace platform {
class Label;
}

// A floating line of coloured text over the middle of the screen. It stays `holdSeconds`, then
// rises 50 while fading out over 0.5 s and goes. Tips are queued by the running SceneBase.
class MessageTip : public platform::Node {
 public:
  static constexpr float FONT_SIZE = 44.0f;
  static constexpr float LABEL_WIDTH = 600.0f;
  static constexpr float RISE = 50.0f;
  static constexpr float FADE_SECONDS = 0.5f;

  // Common colours and hold times.
  static const platform::Color3B NOTICE_COLOR;  // (230, 205, 153), 1 s
  static const platform::Color3B GAIN_COLOR;    // (113, 218, 0), 2 s
  static const platform::Color3B LOSS_COLOR;    // (222, 0, 0), 2 s

  // Queues a tip on the running scene; null (nothing shown) for an empty text or when the running
  // scene is not a SceneBase or takes no tips.
  static MessageTip* Show(std::string text, platform::Color3B color, float holdSeconds);
  // The screens' everyday tip: NOTICE_COLOR, held 1 s unless given.
  static MessageTip* ShowNotice(std::string text, float holdSeconds = 1.0f);

  static MessageTip* create(const std::string& text, const platform::Color3B& color, float holdSeconds);
  bool init(const std::string& text, const platform::Color3B& color, float holdSeconds);

  // (ScreenWidth, 80).
  static platform::Size getSize();

  const std::string& getText() const { return m_Text; }
  const platform::Color3B& getTextColor() const { return m_Color; }
  float getHoldTime() const { return m_HoldTime; }
  platform::Label* getLabel() const { return m_Label; }

  void describe(platform::NodeDescription& out) const override;

  MessageTip() = default;

 private:
  void finish();

  std::string m_Text;
  platform::Color3B m_Color;
  float m_HoldTime = 0.0f;
  platform::Label* m_Label = nullptr;  // child
};
