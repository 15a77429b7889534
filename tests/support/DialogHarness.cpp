/*
 * Gives popup tests a scene to run on and records what the process-wide socket link sends.
 * DialogTest swaps its own scene in during SetUp(), and its helpers then work on that scene or on
 * a popup handed to them. CapturedLink starts the shared link against a peer it owns, and flush()
 * uses a marker request to tell when earlier traffic has arrived.
 */
#include "support/DialogHarness.h"

#include <new>

#include "net/SocketThread.h"
#include "platform/labels/Label.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/EditBox.h"
#include "protocol/BackpackMessages.h"
#include "support/NodeFinder.h"
#include "uikit/MessageTip.h"

namespace testing_support {

DialogScene* DialogScene::create() {
  // On success the autorelease pool takes over the initial reference, so the scene lives on only
  // if something retains it. When init() fails, that reference is dropped here instead.
  auto* scene = new (std::nothrow) DialogScene();
  if (scene != nullptr && scene->init()) {
    scene->autorelease();
    return scene;
  }
  if (scene != nullptr) scene->release();
  return nullptr;
}

void DialogTest::SetUp() {
  WidgetTest::SetUp();
  platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  m_dialogScene = DialogScene::create();
  platform::Director::getInstance()->replaceScene(m_dialogScene);
  // The swap is checked only after a frame has run, giving the director its chance to carry it
  // out.
  engine.frame();
  ASSERT_EQ(platform::Director::getInstance()->getRunningScene(), m_dialogScene);
}

void DialogTest::TearDown() {
  // This pointer holds no reference, so it is cleared before the base teardown; from here
  // tipTexts() returns an empty list.
  m_dialogScene = nullptr;
  platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(false);
  WidgetTest::TearDown();
}

platform::ControlButton* DialogTest::button(platform::Node* popup, int tag) {
  if (popup == nullptr) return nullptr;
  return dynamic_cast<platform::ControlButton*>(popup->getChildByTag(tag));
}

bool DialogTest::pressButton(platform::Node* popup, int tag) {
  if (!widgets.press(button(popup, tag))) return false;
  engine.frame();
  return true;
}

bool DialogTest::retype(platform::EditBox* box, const std::string& text) {
  if (box == nullptr) return false;
  box->setText("");
  return widgets.typeInto(box, text);
}

std::vector<std::string> DialogTest::tipTexts() const {
  std::vector<std::string> texts;
  if (m_dialogScene == nullptr) return texts;
  for (const MessageTip* tip : m_dialogScene->getShownTips()) texts.push_back(tip->getText());
  for (const MessageTip* tip : m_dialogScene->getPendingTips()) texts.push_back(tip->getText());
  return texts;
}

std::vector<std::string> DialogTest::labelTexts(platform::Node* root) {
  std::vector<std::string> texts;
  for (platform::Label* label : findAllByType<platform::Label>(root)) texts.push_back(label->getString());
  return texts;
}

CapturedLink::CapturedLink() {
  if (!m_peer.listening()) return;
  SocketThread* link = SocketThread::getInstance();
  link->start(m_peer.host(), m_peer.port(), m_peer.family());
  // Nothing here reports a wait that ended without a connection, so a test should check
  // connected() before relying on the link.
  waitUntil([link] { return link->connected.load() == 1; });
}

CapturedLink::~CapturedLink() { SocketThread::getInstance()->stop(); }

bool CapturedLink::connected() const { return SocketThread::getInstance()->connected.load() == 1; }

std::vector<int32_t> CapturedLink::flush() {
  std::vector<int32_t> ids;
  SocketThread::getInstance()->sendOrDestroy(std::make_unique<ReqOpenBackpackMessage>());
  // The count spans the object's life because the peer's recording does too: a second flush() must
  // see two markers, as the first is still among the frames.
  ++m_markers;
  // Wait until as many markers have arrived as were sent.
  waitUntil([this] {
    size_t seen = 0;
    for (const auto& frame : m_peer.frames()) seen += frame.id == ReqOpenBackpackMessage::_ID ? 1 : 0;
    return seen >= m_markers;
  });
  for (const auto& frame : m_peer.frames()) {
    if (frame.id != ReqOpenBackpackMessage::_ID) ids.push_back(frame.id);
  }
  return ids;
}

}  // namespace testing_support
