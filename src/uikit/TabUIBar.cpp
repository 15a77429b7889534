/*
 * Builds a row of tab buttons over a flower background and moves the highlight between them. The
 * variadic create collects the captions and init makes one button per caption, stored by index and
 * tagged index + 10. A tap and the first appearance on screen both end in SetCurrentIndex, which
 * asks the delegate first and only then recolours the two buttons and records the new index.
 */
#include "uikit/TabUIBar.h"

#include <cstdarg>
#include <new>

#include "core/GlobalData.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/SoundHelper.h"
#include "uikit/TabSelectedDelegate.h"

using namespace platform;

int TabUIBar::Height = 90;
const Color3B TabUIBar::NORMAL_TITLE_COLOR(94, 93, 93);
const Color3B TabUIBar::SELECTED_TITLE_COLOR(109, 0, 0);

namespace {
constexpr float kStripHeight = 91.0f;
constexpr float kFlowerScale = 1.2777778f;  // 23/18
constexpr float kFlowerStep = 79.0f;
constexpr float kTabGap = 10.0f;
constexpr float kTitleSize = 30.0f;
}  // namespace

TabUIBar* TabUIBar::create(TabSelectedDelegate* delegate, Size tabSize, std::string selectedFrame,
                           std::string normalFrame, const char* title, ...) {
  // The caption list must end in a null pointer, since the loop has no other way to stop reading
  // arguments. A null title gives an empty list, which init refuses.
  std::vector<std::string> titles;
  va_list args;
  va_start(args, title);
  for (const char* caption = title; caption != nullptr; caption = va_arg(args, const char*)) {
    titles.emplace_back(caption);
  }
  va_end(args);

  auto* bar = new (std::nothrow) TabUIBar();
  if (bar != nullptr && bar->init(delegate, tabSize, selectedFrame, normalFrame, titles)) {
    bar->autorelease();
    return bar;
  }
  if (bar != nullptr) bar->release();
  return nullptr;
}

bool TabUIBar::init(TabSelectedDelegate* delegate, const Size& tabSize, const std::string& selectedFrame,
                    const std::string& normalFrame, const std::vector<std::string>& titles) {
  if (!Layer::init()) return false;
  m_Delegate = delegate;
  m_TabSize = tabSize;
  m_SelectedFrame = selectedFrame;
  m_NormalFrame = normalFrame;
  m_Titles = titles;

  const int screenWidth = GlobalData::ScreenWidth;
  setContentSize(Size(static_cast<float>(screenWidth), kStripHeight));

  // The integer division drops any remainder. With a screen width of 720 it gives 9, then 9 *
  // 1.2778 + 1 = 12.5, so i runs from 0 to 12 and thirteen flowers are placed about 101 apart.
  const float flowers = static_cast<float>(screenWidth / 80) * kFlowerScale + 1.0f;
  for (int i = 0; static_cast<float>(i) < flowers; ++i) {
    Sprite* flower = Sprite::createWithSpriteFrameName("equipBgFlowerTop.png");
    if (flower == nullptr) break;
    flower->setAnchorPoint(Vec2(0.0f, 0.0f));
    flower->setScale(kFlowerScale);
    flower->setPosition(Vec2(static_cast<float>(i) * kFlowerStep * kFlowerScale, 0.0f));
    addChild(flower);
  }

  if (m_Titles.empty()) {
    log("TabUIBar: no captions");
    return false;
  }

  const float w = m_TabSize.width;
  for (size_t i = 0; i < m_Titles.size(); ++i) {
    Label* caption = Label::createWithTTF(m_Titles[i], "fonts/SIMLI.TTF", kTitleSize);
    ControlButton* button = ControlButton::create(caption, Scale9Sprite::createWithSpriteFrameName(m_NormalFrame));
    if (button == nullptr) return false;
    const int index = static_cast<int>(i);
    button->setTitleColorForState(NORMAL_TITLE_COLOR, Control::State::NORMAL);
    button->setTag(index + BUTTON_TAG_BASE);
    button->addTargetWithActionForControlEvents(
        this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
        Control::EventType::TOUCH_UP_INSIDE);
    button->setPreferredSize(m_TabSize);
    button->setAnchorPoint(Vec2(0.5f, 0.0f));
    // The x is the button's centre. With w = 100 the first tab is centred at 60 and the second at
    // 170, leaving 10 before the first and between neighbours.
    button->setPosition(Vec2(w * 0.5f + kTabGap + (w + kTabGap) * static_cast<float>(i), 0.0f));
    addChild(button);
    m_Buttons[index] = button;
  }

  if (Scale9Sprite* line = Scale9Sprite::createWithSpriteFrameName("lineYellow.png")) {
    line->setContentSize(Size(static_cast<float>(screenWidth), line->getContentSize().height));
    line->setAnchorPoint(Vec2(0.5f, 0.5f));
    line->setPosition(Vec2(static_cast<float>(screenWidth / 2), 0.0f));
    addChild(line);
  }

  // This equals the tag of tab 0's button, but the button is a child of the strip, so the two sit
  // on different levels of the tree.
  setTag(STRIP_TAG);
  return true;
}

ControlButton* TabUIBar::getButton(int index) const {
  auto it = m_Buttons.find(index);
  return it != m_Buttons.end() ? it->second : nullptr;
}

void TabUIBar::SetCurrentIndex(int index) {
  if (index == m_CurrentIndex) return;
  ControlButton* next = getButton(index);
  if (next == nullptr) {
    log("TabUIBar: no tab %d", index);
    return;
  }
  // The delegate is asked before anything changes, so during the call getCurrentIndex() still
  // gives the old tab, and a refusal leaves highlight and indices as they were.
  if (m_Delegate != nullptr && !m_Delegate->onTabSelected(index)) return;

  m_PreviousIndex = m_CurrentIndex;
  // On the first selection the previous index is -1, which has no button, so there is nothing to
  // unmark.
  if (ControlButton* previous = getButton(m_PreviousIndex)) {
    previous->setTitleColorForState(NORMAL_TITLE_COLOR, Control::State::NORMAL);
    if (Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName(m_NormalFrame)) {
      previous->setBackgroundSpriteForState(normal, Control::State::NORMAL);
    }
  }
  next->setTitleColorForState(SELECTED_TITLE_COLOR, Control::State::NORMAL);
  if (Scale9Sprite* selected = Scale9Sprite::createWithSpriteFrameName(m_SelectedFrame)) {
    next->setBackgroundSpriteForState(selected, Control::State::NORMAL);
  }
  m_CurrentIndex = index;
}

void TabUIBar::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  // The click sounds even when the tap changes nothing, as on the current tab or after a refusal.
  SoundHelper::playBtnEffect();
  if (auto* button = dynamic_cast<Node*>(sender)) SetCurrentIndex(button->getTag() - BUTTON_TAG_BASE);
}

void TabUIBar::onEnter() {
  Layer::onEnter();
  // Selection runs as an action, after onEnter has returned, so the delegate is not called from
  // inside it. With no tab yet, tab 0 is selected; with tab 2 current, SetCurrentIndex(2) returns
  // at its first test and the delegate is not asked.
  runAction(CallFunc::create([this]() { SetCurrentIndex(m_CurrentIndex == -1 ? 0 : m_CurrentIndex); }));
}
