/*
 * Builds a popup window, stacks it on the running scene and takes it down again. init makes the
 * mask, board, title and hidden close button, all laid out from the subclass's getSize, so that
 * must answer before init runs. show puts the popup above those already there. A tap on the mask,
 * the close button or a subclass leads to closeLayer, where m_Closing lets only the first call
 * through. Message handlers are held in m_OwnHandles and taken off at closing, on exit or in the
 * destructor, whichever comes first.
 */
#include "uikit/PopUI.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "platform/base/Log.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "uikit/NodeTool.h"
#include "uikit/SceneBase.h"
#include "uikit/UIMaskLayer.h"

using namespace platform;

namespace {

const char* const kTouchCountKey = "PopUI.updateTouchCount";
constexpr int kPopupZOrder = 10000;
constexpr int kCloseButtonZOrder = 10000;
constexpr int kMaskOpacity = 150;
constexpr float kMaskFadeSeconds = 0.5f;
constexpr float kTouchCountResetSeconds = 2.0f;
constexpr float kPopSeconds = 0.05f;
constexpr float kPopOvershoot = 1.1f;
constexpr float kRemoveDelay = 0.1f;

uint64_t nextPopupSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

Vec2 screenCentre() {
  return Vec2(static_cast<float>(GlobalData::ScreenWidth / 2), static_cast<float>(GlobalData::ScreenHeight / 2));
}

}  // namespace

PopUI::PopUI() : m_Serial(nextPopupSerial()) {}

PopUI::~PopUI() { removeOwnHandles(); }

Node* PopUI::getBackground() {
  Scale9Sprite* board = Scale9Sprite::createWithSpriteFrameName("imgPopupBoard.png", Rect(22, 88, 3, 3));
  if (board != nullptr) board->setPosition(screenCentre());
  return board;
}

Node* PopUI::getTitleBg() { return Sprite::createWithSpriteFrameName("imgPopTitleBg.png"); }

Node* PopUI::getTitle() { return nullptr; }

std::string PopUI::getCloseFileName() { return "ssBtn.png"; }

bool PopUI::init() {
  if (!Layer::init()) return false;

  m_Size = getSize();
  setContentSize(m_Size);
  // Scale about the window centre, so the pop-in keeps the board in place and the mask, scaled
  // by the inverse, still covers the window exactly.
  const Vec2 centre = screenCentre();
  // The anchor is the window centre as a fraction of the board: centre (480, 320) and a board of
  // 480 x 400 give (1.0, 0.8). A side of zero length takes 0 instead of dividing by it.
  setAnchorPoint(Vec2(m_Size.width > 0 ? centre.x / m_Size.width : 0.0f,
                      m_Size.height > 0 ? centre.y / m_Size.height : 0.0f));
  setPosition(Vec2(m_Size.width > 0 ? centre.x : 0.0f, m_Size.height > 0 ? centre.y : 0.0f));

  m_Background = getBackground();
  m_TitleBg = getTitleBg();
  m_Title = getTitle();

  m_Mask = UIMaskLayer::create(this, true, kMaskOpacity, -10);
  if (m_Mask != nullptr) {
    m_Mask->setPosition(centre);
    m_Mask->show(kMaskFadeSeconds);
    m_Mask->setOnTapBegan([this](Touch*, Event*) { ++m_TouchCount; });
    m_Mask->setOnTapEnded([this](Touch* touch, Event* event) { onMaskTapEnded(touch, event); });
  }

  if (m_Background != nullptr) {
    m_Background->setContentSize(m_Size);
    Layer::addChild(m_Background);
  }

  if (m_TitleBg != nullptr && m_Title != nullptr) {
    m_TitleBg->setPosition(Vec2(m_Size.width * 0.5f, m_Size.height - 16.0f));
    addChild(m_TitleBg, true);
    const Size& plate = m_TitleBg->getContentSize();
    m_Title->setPosition(Vec2(plate.width * 0.5f, plate.height * 0.5f - 8.0f));
    m_TitleBg->addChild(m_Title);
  } else {
    // A plate without a title (or a title without a plate) is never shown; the getters' nodes
    // are autoreleased, so keep no pointer to them.
    m_TitleBg = nullptr;
    m_Title = nullptr;
  }

  const std::string closeFrame = getCloseFileName();
  Scale9Sprite* normal = Scale9Sprite::createWithSpriteFrameName(closeFrame);
  Scale9Sprite* highlighted = Scale9Sprite::createWithSpriteFrameName(closeFrame);
  m_CloseButton = normal != nullptr ? ControlButton::create(normal) : ControlButton::create();
  if (m_CloseButton == nullptr) return false;
  if (normal != nullptr) normal->setScale(1.0f, 1.0f);
  if (highlighted != nullptr) {
    highlighted->setScale(1.0f, 1.0f);
    m_CloseButton->setBackgroundSpriteForState(highlighted, Control::State::HIGH_LIGHTED);
  }
  m_CloseButton->setAdjustBackgroundImage(false);
  m_CloseButton->setZoomOnTouchDown(true);
  m_CloseButton->setTag(CLOSE_BUTTON_TAG);
  m_CloseButton->addTargetWithActionForControlEvents(
      this, [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); },
      Control::EventType::TOUCH_UP_INSIDE);
  const Size& button = m_CloseButton->getContentSize();
  // The button's centre sits half its size in from the corner: a 60 x 60 button on a 480 x 400
  // board lands at (450, 370) from the board's bottom-left.
  m_CloseButton->setPosition(
      boardToPopup(Vec2(m_Size.width - button.width * 0.5f, m_Size.height - button.height * 0.5f)));
  Layer::addChild(m_CloseButton, kCloseButtonZOrder);
  m_CloseButton->setVisible(false);

  setLocalZOrder(kPopupZOrder);
  m_PressFormClose = false;
  schedule([this](float dt) { updateTouchCount(dt); }, kTouchCountResetSeconds, kTouchCountKey);
  return true;
}

PopUI* PopUI::show() {
  if (getParent() != nullptr) return this;
  Scene* scene = Director::getInstance()->getRunningScene();
  if (scene == nullptr) {
    log("PopUI::show: no running scene");
    return this;
  }
  // Popups carry their z-order as tag, so the tags alone give the top: with 200 and 300 on the
  // scene the new one gets 400, and the first on a scene gets 200.
  int z = Z_BASE;
  for (Node* child : scene->getChildren()) {
    if (dynamic_cast<PopUI*>(child) != nullptr) z = std::max(z, child->getTag());
  }
  runAction(Sequence::create(ScaleTo::create(kPopSeconds, m_Scale * kPopOvershoot),
                             ScaleTo::create(kPopSeconds, m_Scale)));
  scene->addChild(this, z + Z_STEP, z + Z_STEP);
  return this;
}

// m_Closing is set before anything else, so a close callback that calls closeLayer again returns
// at once. Touches and handlers go before the callback runs, so no message reaches a popup whose
// opener has already been told. Clearing m_Mask keeps a later setScale off the closed mask.
void PopUI::closeLayer() {
  if (m_Closing) return;
  m_Closing = true;
  // The callback may remove this popup at once; keep it alive to the end.
  RefPtr<PopUI> hold(this);
  stopTouches();
  removeOwnHandles();
  if (m_Mask != nullptr) m_Mask->close(0.0f);
  m_Mask = nullptr;
  if (m_CloseCallback) {
    // Runs a copy, so the callback may assign or clear m_CloseCallback without destroying the
    // function being executed.
    std::function<void(bool)> callback = m_CloseCallback;
    callback(m_ClosedByAction);
  }
  runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create(true)));
}

void PopUI::stopTouches() {
  // As with the mask, which goes at once, a touch then reaches what lies below.
  if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->pauseEventListenersForTarget(this, true);
}

void PopUI::closeLayerOnce(bool& closing) {
  if (closing) return;
  closing = true;
  closeLayer();
}

void PopUI::onBtnTouch(Ref* /*sender*/, Control::EventType /*event*/) {
  if (m_CloseButtonCloses) closeLayer();
}

// Uses m_Size, not the board's current size, so setBackgroundSize does not move this origin. A 480
// x 400 board anchored at its middle on (480, 320) has its corner at (240, 120), so (10, 10)
// becomes (250, 130).
Vec2 PopUI::boardToPopup(const Vec2& position) const {
  if (m_Background == nullptr) return position;
  const Vec2& anchor = m_Background->getAnchorPoint();
  return position + m_Background->getPosition() - Vec2(m_Size.width * anchor.x, m_Size.height * anchor.y);
}

Node* PopUI::centredBoard(const std::string& frame) {
  return NodeTool::createPopupBoard(frame.c_str(), getSize());
}

const Vec2 PopUI::CLOSE_BUTTON_OUTSIDE(20, 20);

Node* PopUI::addContentNode() {
  Node* content = NodeTool::addNode(m_Size, Vec2::ZERO, Vec2::ZERO, nullptr);
  if (content != nullptr) addChild(content, true);
  return content;
}

void PopUI::showCloseButton(int tag, const Vec2& nudge) {
  if (m_CloseButton == nullptr) return;
  m_CloseButton->setTag(tag);
  m_CloseButton->setPosition(m_CloseButton->getPosition() + nudge);
  m_CloseButton->setVisible(true);
}

// With relative, the position is read and overwritten, so set it before the call; for a child
// already added use setChildPos.
void PopUI::addChild(Node* node, bool relative) {
  if (node == nullptr) return;
  if (relative) node->setPosition(boardToPopup(node->getPosition()));
  Layer::addChild(node);
}

void PopUI::setChildPos(Node* node, const Vec2& position, bool relative) {
  if (node == nullptr) return;
  node->setPosition(relative ? boardToPopup(position) : position);
}

Rect PopUI::getBoundBox() const {
  if (m_Background == nullptr) return Rect::ZERO;
  return m_Background->getBoundingBox();
}

void PopUI::setBackgroundSize(const Size& size) {
  if (m_Background != nullptr) m_Background->setContentSize(size);
}

// At 1.25 the mask gets 0.8, and the two multiply back to 1; zero has no inverse, so the mask is
// then left alone. show ends its pop-in at m_Scale, so a scale set before it is kept.
void PopUI::setScale(float s) {
  m_Scale = s;
  Layer::setScale(s);
  if (m_Mask != nullptr && s != 0.0f) m_Mask->setScale(1.0f / s);
}

void PopUI::updateTouchCount(float /*dt*/) { m_TouchCount = 0; }

void PopUI::onEnter() {
  Layer::onEnter();
  m_IsShowing = true;
}

// Covers a popup that leaves without closeLayer, for example when its scene is replaced; after
// closeLayer the handlers are already gone.
void PopUI::onExit() {
  m_IsShowing = false;
  unschedule(kTouchCountKey);
  removeOwnHandles();
  Layer::onExit();
}

void PopUI::onMaskTapEnded(Touch* touch, Event* /*event*/) {
  --m_TouchCount;
  // Tested in popup space, where the board's box lives; at a scale other than 1 the mask's own
  // space would not line up with the board.
  const Vec2 point = convertToNodeSpace(touch->getLocation());
  const bool inside = getBoundBox().containsPoint(point);
  // With two fingers down the count is 2: the first release leaves 1 and returns here, the second
  // leaves 0 and decides. The timer can zero the count during a long press, which then ends at -1
  // and still decides.
  if (m_TouchCount > 0) return;
  if (m_PressBlankClose && !inside) {
    closeLayer();
  } else if (m_PressFormClose && inside) {
    closeLayer();
  }
}

// ---- handlers on the scene's receiver

void PopUI::registerMsgHandle(const MessageHandle& handle) {
  // An empty key would take the scene's own keyless entries with it on removal.
  MessageHandle own = handle;
  if (own.m_key.empty()) own.m_key = uniqueKey("PopUI");
  m_OwnHandles.add(own);
}

void PopUI::registerMsgCodeHandle(const MessageCodeHandle& handle) {
  MessageCodeHandle own = handle;
  if (own.m_key.empty()) own.m_key = uniqueKey("PopUI");
  m_OwnHandles.addCode(own);
}

void PopUI::removeOwnHandles() { m_OwnHandles.removeAll(); }

// Serial 7 and the name "PopUI" give "PopUI#7"; serials start at 1 and go up with each popup made.
std::string PopUI::uniqueKey(const std::string& name) const { return name + "#" + std::to_string(m_Serial); }
