/*
 * Creates a timed line of text and hands it to the running scene, which has to accept tips. The
 * timing lives in an action sequence on the label, started in init; its last step calls finish,
 * which takes the tip out of the scene's queue and out of the node tree. create alone builds a tip
 * without queuing it.
 */
#include "uikit/MessageTip.h"

#include <new>
#include <utility>

#include "core/GlobalData.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "uikit/SceneBase.h"

using namespace platform;

const Color3B MessageTip::NOTICE_COLOR(230, 205, 153);
const Color3B MessageTip::GAIN_COLOR(113, 218, 0);
const Color3B MessageTip::LOSS_COLOR(222, 0, 0);

namespace {
constexpr float kTipHeight = 80.0f;
}

MessageTip* MessageTip::ShowNotice(std::string text, float holdSeconds) {
  return Show(std::move(text), NOTICE_COLOR, holdSeconds);
}

MessageTip* MessageTip::Show(std::string text, Color3B color, float holdSeconds) {
  if (text.empty()) return nullptr;
  // The cast also gives null when no scene is running, so that case ends here too.
  auto* scene = dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene());
  if (scene == nullptr || !scene->acceptsMessageTips()) return nullptr;
  MessageTip* tip = create(text, color, holdSeconds);
  if (tip == nullptr) return nullptr;
  scene->addMessageTip(tip);
  return tip;
}

MessageTip* MessageTip::create(const std::string& text, const Color3B& color, float holdSeconds) {
  auto* tip = new (std::nothrow) MessageTip();
  if (tip != nullptr && tip->init(text, color, holdSeconds)) {
    tip->autorelease();
    return tip;
  }
  if (tip != nullptr) tip->release();
  return nullptr;
}

Size MessageTip::getSize() { return Size(static_cast<float>(GlobalData::ScreenWidth), kTipHeight); }

bool MessageTip::init(const std::string& text, const Color3B& color, float holdSeconds) {
  if (!Node::init()) return false;
  m_Text = text;
  m_Color = color;
  m_HoldTime = holdSeconds;

  setContentSize(getSize());
  // Centres the 80 high strip: on a screen 960 high its lower edge is at 480 - 40 = 440.
  setPositionY(static_cast<float>(GlobalData::ScreenHeight) / 2.0f - kTipHeight / 2.0f);

  // Height 0 leaves the label's height open, so text wider than LABEL_WIDTH wraps onto further
  // lines.
  m_Label = Label::createWithTTF(m_Text, "fonts/SIMLI.TTF", FONT_SIZE, Size(LABEL_WIDTH, 0.0f),
                                 TextHAlignment::CENTER, TextVAlignment::CENTER);
  if (m_Label == nullptr) return false;
  m_Label->enableOutline(Color4B(0, 0, 0, 200), 1);
  m_Label->setTextColor(Color4B(m_Color.r, m_Color.g, m_Color.b, 255));
  m_Label->setPosition(Vec2(static_cast<float>(GlobalData::ScreenWidth) / 2.0f, kTipHeight / 2.0f));
  addChild(m_Label);
  // Starts when the tip comes on screen.
  m_Label->runAction(Sequence::create(
      Show::create(), DelayTime::create(m_HoldTime),
      Spawn::create(MoveBy::create(FADE_SECONDS, Vec2(0.0f, RISE)), FadeOut::create(FADE_SECONDS)),
      CallFunc::create([this]() { finish(); })));
  return true;
}

// Runs from the label's own action, so the extra reference keeps the tip alive until the last
// line, even when the scene and the parent drop theirs. The scene is told first because
// getParent() no longer finds it after the removal.
void MessageTip::finish() {
  Ref* self = this;
  self->retain();
  if (auto* scene = dynamic_cast<SceneBase*>(getParent())) scene->removeMessageTip(this);
  // The whole tip goes, not just its label, so a long session does not pile up empty nodes.
  m_Label = nullptr;
  removeFromParentAndCleanup(true);
  self->release();
}

void MessageTip::describe(NodeDescription& out) const {
  Node::describe(out);
  out.add("tip", m_Text);
}
