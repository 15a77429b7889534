/*
 * Finds popups, buttons, labels and tips under the running scene or a given root, and taps them
 * through the engine. Control buttons go through the widget harness, which first asks whether the
 * button can claim the touch, while custom buttons and boards are tapped straight at a computed
 * point. The fixture at the end resets the kit's shared state and puts a fresh scene on screen
 * before a test runs. Because popups and tips are looked up on whatever scene the director is
 * running, an empty result can also mean that no suitable scene is up.
 */
#include "support/UiHarness.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/device/AudioPlayer.h"
#include "platform/labels/Label.h"
#include "platform/nodes/Clipper.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/widgets/ControlButton.h"
#include "support/NodeFinder.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/UIMaskLayer.h"
#include "uikit/WaitProgress.h"

namespace testing_support {

using platform::Vec2;

UiTestScene* UiTestScene::create() { return platform::createWithInit<UiTestScene>(); }

std::vector<PopUI*> UiHarness::popups() {
  std::vector<PopUI*> found;
  platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return found;
  // Looks at direct children of the scene and goes no deeper, so a popup attached under another
  // node is not listed.
  for (platform::Node* child : scene->getChildren()) {
    if (auto* popup = dynamic_cast<PopUI*>(child)) found.push_back(popup);
  }
  return found;
}

bool UiHarness::pressClose(PopUI* popup) {
  if (popup == nullptr || popup->getCloseButton() == nullptr) return false;
  return m_widgets.press(popup->getCloseButton());
}

bool UiHarness::pressButton(platform::Node* root, int tag) {
  for (auto* button : findAllByType<platform::ControlButton>(root)) {
    // The first button with the tag decides the result. If it cannot be pressed, the answer is
    // false even when a later button carries the same tag.
    if (button->getTag() == tag) return m_widgets.press(button);
  }
  platform::log("UiHarness: no button tagged %d", tag);
  return false;
}

bool UiHarness::pressButtonTitled(platform::Node* root, const std::string& title) {
  for (auto* button : findAllByType<platform::ControlButton>(root)) {
    if (button->getCurrentTitle() == title) return m_widgets.press(button);
  }
  platform::log("UiHarness: no button titled \"%s\"", title.c_str());
  return false;
}

bool UiHarness::press(CustomButton* button) {
  // Neither m_Enabled nor visibility is looked at, so true means that a tap was sent, not that the
  // callback ran.
  if (button == nullptr || button->getSprite() == nullptr || !button->isRunning()) return false;
  m_engine.tap(WidgetHarness::centreOf(button->getSprite()));
  return true;
}

// The popup is not consulted. On the 720 by 1280 test screen a 658 wide board centred at x = 360
// begins at x = 31, well clear of this point.
void UiHarness::tapOutsideBoard(PopUI* /*popup*/) { m_engine.tap(Vec2(2.0f, 2.0f)); }

void UiHarness::tapOnBoard(PopUI* popup) {
  if (popup == nullptr || popup->getBackgroundNode() == nullptr) return;
  m_engine.tap(WidgetHarness::centreOf(popup->getBackgroundNode()));
}

std::vector<std::string> UiHarness::texts(platform::Node* root) {
  std::vector<std::string> found;
  for (auto* label : findAllByType<platform::Label>(root)) found.push_back(label->getString());
  return found;
}

bool UiHarness::isSeen(const platform::Node* node) {
  if (node == nullptr || !node->isRunning() || !node->isVisibleInTree()) return false;
  // The renderer draws with the displayed opacity (the cascade from the ancestors included).
  if (node->getDisplayedOpacity() == 0) return false;
  // Some of its box inside every clipper above it: its centre, edge midpoints or corners (just
  // inside, so that a box ending on a list's edge does not count as shown beyond it).
  const platform::Size size = node->getContentSize();
  // The inset is capped at half the size so that the sample points stay inside tiny boxes. A width
  // of 100 gives x = 50, 1 and 99, while a width of 1.2 gives 0.6 three times.
  const float insetX = std::min(1.0f, size.width * 0.5f);
  const float insetY = std::min(1.0f, size.height * 0.5f);
  const float xs[] = {size.width * 0.5f, insetX, size.width - insetX};
  const float ys[] = {size.height * 0.5f, insetY, size.height - insetY};
  for (float x : xs) {
    for (float y : ys) {
      if (platform::isPointInsideClippingAncestors(node, node->convertToWorldSpace(Vec2(x, y)))) return true;
    }
  }
  return false;
}

bool UiHarness::showsText(platform::Node* root, const std::string& text) {
  for (auto* label : findAllByType<platform::Label>(root)) {
    // Text and visibility must hold for the same label, so a hidden label with the right text does
    // not end the search.
    if (label->getString() == text && isSeen(label)) return true;
  }
  return false;
}

std::vector<std::string> UiHarness::tipTexts() {
  std::vector<std::string> found;
  auto* scene = dynamic_cast<SceneBase*>(platform::Director::getInstance()->getRunningScene());
  // Casting a null scene gives null too, so this check covers both no running scene and one not
  // derived from SceneBase.
  if (scene == nullptr) return found;
  for (MessageTip* tip : scene->getShownTips()) found.push_back(tip->getText());
  for (MessageTip* tip : scene->getPendingTips()) found.push_back(tip->getText());
  return found;
}

std::vector<std::string> UiHarness::shownTipTexts() {
  std::vector<std::string> found;
  auto* scene = dynamic_cast<SceneBase*>(platform::Director::getInstance()->getRunningScene());
  if (scene == nullptr) return found;
  for (MessageTip* tip : scene->getShownTips()) found.push_back(tip->getText());
  return found;
}

void UiTest::SetUp() {
  WidgetTest::SetUp();
  // Has to follow the base SetUp, which destroys the sprite frame cache and would take this
  // setting with it.
  platform::SpriteFrameCache::getInstance()->setPlaceholderFramesEnabled(true);
  GlobalData::ScreenWidth = 720;
  GlobalData::ScreenHeight = 1280;
  GlobalData::DisableMusic = false;
  GlobalData::DisableSound = false;
  platform::AudioPlayer::getInstance()->reset();
  switchScene();
}

void UiTest::TearDown() {
  WaitProgress::destroyInstance();
  // The fixture does not own the scene, so the pointer is dropped before the base class takes the
  // engine down.
  m_uiScene = nullptr;
  platform::AudioPlayer::getInstance()->reset();
  WidgetTest::TearDown();
}

UiTestScene* UiTest::switchScene() {
  m_uiScene = UiTestScene::create();
  platform::Director::getInstance()->replaceScene(m_uiScene);
  engine.frame();
  return m_uiScene;
}

}  // namespace testing_support
