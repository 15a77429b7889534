#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "protocol/ByteBuf.h"
#include "support/LoopbackPeer.h"
#include "support/WidgetHarness.h"
#include "uikit/PopUI.h"
#include "uikit/SceneBase.h"

class Message;

namespace platform {
class ControlButton;
class EditBox;
class Label;
}  // namespace platform

namespace testing_support {

// A scene base that hands responses to its registered handlers the way the dispatcher does.
class DialogScene : public SceneBase {
 public:
  static DialogScene* create();
  // Runs the id handlers registered for the message; false when one destroyed the scene.
  bool deliver(Message& message) { return runMsgHandles(&message); }

 protected:
  DialogScene() = default;
};

// A widget test with placeholder frames on and a DialogScene running, so popups build without
// the game's art and tips have a scene to show on.
class DialogTest : public WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DialogScene* dialogScene() const { return m_dialogScene; }

  // The popups of type T on the running scene, lowest first.
  template <typename T>
  std::vector<T*> popups() const {
    std::vector<T*> found;
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return found;
    for (platform::Node* child : scene->getChildren()) {
      if (auto* popup = dynamic_cast<T*>(child)) found.push_back(popup);
    }
    return found;
  }
  template <typename T>
  T* topPopup() const {
    return PopUI::getPopUI<T*>();
  }

  // Lets the pop-in finish.
  void settle() { engine.advance(0.2); }
  // The popup's own child button with that tag.
  static platform::ControlButton* button(platform::Node* popup, int tag);
  // Presses it as a player would and runs a frame; false when it could not be pressed.
  bool pressButton(platform::Node* popup, int tag);
  // Types into an emptied box (as a player who cleared it first).
  bool retype(platform::EditBox* box, const std::string& text);
  // The texts of the tips waiting and on screen, in the order they show.
  std::vector<std::string> tipTexts() const;
  // Every label under `root` in tree order, and their texts.
  static std::vector<std::string> labelTexts(platform::Node* root);

 private:
  DialogScene* m_dialogScene = nullptr;
};

// The process-wide link connected to a loopback peer that records what goes out. Stopping the
// link on destruction makes the next test start with a fresh one.
class CapturedLink {
 public:
  CapturedLink();
  ~CapturedLink();
  CapturedLink(const CapturedLink&) = delete;
  CapturedLink& operator=(const CapturedLink&) = delete;

  bool connected() const;

  // The ids of every request sent so far: sends a marker request and waits until it arrives, so
  // anything queued before it has gone out too. The marker is not listed.
  std::vector<int32_t> flush();
  // The body of request number `index` (counted over every frame, markers included) decoded as
  // M; null when it did not come or has another id.
  template <typename M>
  std::unique_ptr<M> request(size_t index) {
    if (!m_peer.waitForFrames(index + 1)) return nullptr;
    const auto frames = m_peer.frames();
    const auto& frame = frames[index];
    if (frame.id != M::_ID) return nullptr;
    ByteBuf buf;
    if (!frame.body.empty()) buf.writeDatas(frame.body.data(), static_cast<int32_t>(frame.body.size()));
    auto message = std::make_unique<M>();
    message->read_from(buf);
    return message;
  }

  LoopbackPeer& peer() { return m_peer; }

 private:
  LoopbackPeer m_peer;
  size_t m_markers = 0;
};

}  // namespace testing_support
