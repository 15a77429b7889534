#include "HeadlessPlayer.h"

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/ImageButton.h"
#include "uikit/PopUI.h"

using platform::Node;
using platform::Vec2;

namespace {

Vec2 centreOf(const Node* node) {
  const platform::Size size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

bool canTakeTouch(const Node* node) {
  const Vec2 at = centreOf(node);
  if (auto* control = dynamic_cast<const platform::Control*>(node)) return control->canClaimTouchAt(at);
  if (auto* image = dynamic_cast<const platform::ImageButton*>(node)) return image->canClaimTouchAt(at);
  return false;
}

Node* findIn(Node* node, const std::string& container, int tag, bool inside) {
  const bool nowInside = inside || container.empty() || node->getTypeName() == container;
  if (nowInside && node->getTag() == tag && canTakeTouch(node)) return node;
  for (Node* child : node->getChildren()) {
    if (Node* found = findIn(child, container, tag, nowInside)) return found;
  }
  return nullptr;
}

void sendTouch(platform::EventTouch::EventCode code, platform::Touch* touch) {
  platform::EventTouch event(code, {touch});
  platform::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

HeadlessPlayer::HeadlessPlayer()
    : m_steps{{"SelectServerScene", "SelectServerUI", 30, "pressed the login button"},
              {"CreateActorScene", "", 10, "pressed the start button"}} {}

Node* HeadlessPlayer::findButton(Node* root, const std::string& container, int tag) {
  return root != nullptr ? findIn(root, container, tag, false) : nullptr;
}

bool HeadlessPlayer::tap(Node* button) {
  if (button == nullptr || !canTakeTouch(button)) return false;
  platform::Touch* touch = new platform::Touch(0, centreOf(button));
  sendTouch(platform::EventTouch::EventCode::BEGAN, touch);
  sendTouch(platform::EventTouch::EventCode::ENDED, touch);
  touch->release();
  return true;
}

bool HeadlessPlayer::tapBeside(Node* popup) {
  auto* window = dynamic_cast<PopUI*>(popup);
  if (window == nullptr) return false;
  const platform::Size size = platform::Director::getInstance()->getWinSize();
  const Vec2 corners[] = {Vec2(2.0f, 2.0f), Vec2(size.width - 2.0f, 2.0f), Vec2(2.0f, size.height - 2.0f),
                          Vec2(size.width - 2.0f, size.height - 2.0f)};
  for (const Vec2& corner : corners) {
    if (window->getBoundBox().containsPoint(window->convertToNodeSpace(corner))) continue;
    platform::Touch* touch = new platform::Touch(0, corner);
    sendTouch(platform::EventTouch::EventCode::BEGAN, touch);
    sendTouch(platform::EventTouch::EventCode::ENDED, touch);
    touch->release();
    return true;
  }
  return false;
}

bool HeadlessPlayer::closeNotice(platform::Scene* scene, double secondsOnScreen) {
  Node* notice = nullptr;
  for (Node* child : scene->getChildren()) {
    if (child->getTypeName() == "PublicNoticeUI" && child->isRunning()) notice = child;
  }
  if (notice != m_notice) {
    m_notice = notice;
    m_noticeSince = secondsOnScreen;
  }
  if (notice == nullptr || secondsOnScreen - m_noticeSince < kPause) return false;
  if (!tapBeside(notice)) return false;
  m_notice = nullptr;
  return true;
}

std::string HeadlessPlayer::onFrame(platform::Scene* scene, double secondsOnScreen) {
  if (scene == nullptr) return std::string();
  if (scene != m_lastScene) {
    m_lastScene = scene;
    m_pressed = false;
    m_notice = nullptr;
  }
  if (closeNotice(scene, secondsOnScreen)) return "closed the public notice";
  if (m_pressed || secondsOnScreen < kPause) return std::string();
  const std::string type = scene->getTypeName();
  for (const Step& step : m_steps) {
    if (step.scene != type) continue;
    Node* button = findButton(scene, step.container, step.tag);
    // Not there yet (a popup covers it, or it is still being built): try again next frame.
    if (button == nullptr || !tap(button)) return std::string();
    m_pressed = true;
    return step.what;
  }
  return std::string();
}
