/*
 * Plays a run without a person by tapping through PlayerTouch, driven by one onFrame call a frame.
 * Each call deals with a notice on the scene first; otherwise it looks up the step for the scene's
 * class, finds its button and taps it, so one call makes at most one tap. A change of scene
 * pointer starts a new visit and resets what was pressed.
 */
#include "HeadlessPlayer.h"

#include "PlayerTouch.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "uikit/PopUI.h"

using platform::Node;
using platform::Vec2;

HeadlessPlayer::HeadlessPlayer()
    : m_steps{{"SelectServerScene", "SelectServerUI", 30, "pressed the login button"},
              {"CreateActorScene", "", 10, "pressed the start button"}} {}

Node* HeadlessPlayer::findButton(Node* root, const std::string& container, int tag) {
  player_touch::Target target;
  target.byTag = true;
  target.tag = tag;
  target.container = container;
  std::string why;
  return player_touch::findReachable(root, target, true, why);
}

bool HeadlessPlayer::tap(Node* button) {
  if (button == nullptr || !player_touch::refusal(button).empty()) return false;
  player_touch::tapAt(player_touch::pressPoint(button));
  return true;
}

bool HeadlessPlayer::tapBeside(Node* popup) {
  auto* window = dynamic_cast<PopUI*>(popup);
  if (window == nullptr) return false;
  const platform::Size size = platform::Director::getInstance()->getWinSize();
  // In a 1280 by 720 window these are (2, 2), (1278, 2), (2, 718) and (1278, 718); the first one
  // outside the board is tapped.
  const Vec2 corners[] = {Vec2(2.0f, 2.0f), Vec2(size.width - 2.0f, 2.0f), Vec2(2.0f, size.height - 2.0f),
                          Vec2(size.width - 2.0f, size.height - 2.0f)};
  for (const Vec2& corner : corners) {
    if (window->getBoundBox().containsPoint(window->convertToNodeSpace(corner))) continue;
    player_touch::tapAt(corner);
    return true;
  }
  return false;
}

bool HeadlessPlayer::closeNotice(platform::Scene* scene, double secondsOnScreen) {
  Node* notice = nullptr;
  for (Node* child : scene->getChildren()) {
    if (child->getTypeName() == "PublicNoticeUI" && child->isRunning()) notice = child;
  }
  // The wait restarts when a different notice shows: one first seen at 1.0 s is tapped at 1.5 s at
  // the earliest.
  if (notice != m_notice) {
    m_notice = notice;
    m_noticeSince = secondsOnScreen;
  }
  if (notice == nullptr || secondsOnScreen - m_noticeSince < kPause) return false;
  if (!tapBeside(notice)) return false;
  // Forgetting it makes a notice that is still up wait another kPause, instead of being tapped
  // every frame.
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
  // Comes before the m_pressed test, so a notice that opens after the button was pressed is still
  // closed.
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
