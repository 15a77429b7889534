/*
 * Shows queued texts one at a time on a clipped strip. Texts come in through addText, which the
 * marquee handler calls while the strip is on screen. updateBulletin takes the front text and
 * starts its scroll, and the end of that scroll calls it again, so the queue empties itself until
 * the strip fades out. Whether a text is on its way is read from the tagged action on the label,
 * not from a flag.
 */
#include "hub/BulletinUI.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "core/GlobalData.h"
#include "core/Tool.h"
#include "inventory/model/PropsManager.h"
#include "net/GameMsgRecver.h"
#include "net/MessageReciver.h"
#include "platform/data/Dictionary.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ClippingNode.h"
#include "protocol/ChatMessages.h"
#include "uikit/SceneBase.h"

using namespace platform;

BulletinUI* BulletinUI::s_instance = nullptr;

namespace {

const Color4B kStripColor(0, 0, 0, 200);
constexpr uint8_t kShownOpacity = 100;

// The id a marquee piece names, when the piece is wholly a decimal number that fits an int.
bool wholeNumber(const std::string& piece, int& id) {
  // No int needs more than ten digits, so the conversion below cannot overflow a long long;
  // 2147483648 has ten digits but fails the range check.
  if (piece.empty() || piece.size() > 10) return false;
  for (char c : piece) {
    if (c < '0' || c > '9') return false;
  }
  const long long value = std::strtoll(piece.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int>::max()) return false;
  id = static_cast<int>(value);
  return true;
}

}  // namespace

bool BulletinUI::init() {
  if (!Layer::init()) return false;
  const auto width = static_cast<float>(GlobalData::ScreenWidth);
  m_Strip = LayerColor::create(kStripColor, width, STRIP_HEIGHT);
  // The strip is drawn and also cuts the label: the stencil is its twin, since a stencil is
  // never drawn itself.
  m_Stencil = LayerColor::create(kStripColor, width, STRIP_HEIGHT);
  m_Clip = ClippingNode::create(m_Stencil);
  if (m_Strip == nullptr || m_Stencil == nullptr || m_Clip == nullptr) return false;
  m_Clip->addChild(m_Strip);
  m_Label = Label::createWithSystemFont("", "DroidSansFallback", 25);
  m_Label->setAnchorPoint(Vec2(0.0f, 0.5f));
  m_Label->setPosition(Vec2(width, STRIP_HEIGHT / 2));
  m_Clip->addChild(m_Label);
  addChild(m_Clip);
  m_Strip->setOpacity(0);
  updateBulletin();
  return true;
}

BulletinUI* BulletinUI::getInstance() {
  if (s_instance == nullptr) {
    s_instance = BulletinUI::create();
    // This reference keeps the strip alive between two scenes, when no parent holds it;
    // releaseInstance gives it back.
    if (s_instance != nullptr) s_instance->retain();
  }
  return s_instance;
}

void BulletinUI::releaseInstance() {
  if (s_instance == nullptr) return;
  BulletinUI* strip = s_instance;
  s_instance = nullptr;
  if (strip->getParent() != nullptr) strip->removeFromParentAndCleanup(true);
  strip->release();
}

float BulletinUI::stripWidth() const { return m_Strip != nullptr ? m_Strip->getContentSize().width : 0.0f; }

void BulletinUI::placeStrip() {
  const auto width = static_cast<float>(GlobalData::ScreenWidth);
  m_Strip->changeWidth(width);
  m_Stencil->changeWidth(width);
  m_Clip->setPosition(Vec2(0.0f, static_cast<float>(GlobalData::ScreenHeight) - STRIP_DROP));
  // An idle label waits at the right edge of the strip as it is now.
  if (!isScrolling()) m_Label->setPosition(Vec2(width, STRIP_HEIGHT / 2));
}

bool BulletinUI::isScrolling() const {
  Action* scroll = m_Label != nullptr ? m_Label->getActionByTag(SCROLL_TAG) : nullptr;
  return scroll != nullptr && !scroll->isDone();
}

// Expects an idle label: it stops the strip's fade but not a scroll, so a call in mid-scroll would
// put a second movement on the label.
void BulletinUI::updateBulletin() {
  m_Strip->stopAllActions();
  if (m_Queue.empty()) {
    m_Label->setString("");
    m_Strip->runAction(FadeTo::create(FADE_SECONDS, 0));
    return;
  }
  m_Strip->runAction(FadeTo::create(FADE_SECONDS, kShownOpacity));
  m_Label->setString(m_Queue.front());
  m_Queue.pop_front();
  const float width = m_Label->getContentSize().width;
  const float strip = stripWidth();
  const float y = m_Label->getPositionY();
  // The text travels the strip's width plus its own: 720 and 330 points at 70 a second take 15
  // seconds. Place comes before the callback, because the next text starts from wherever the label
  // stands.
  Action* scroll = Sequence::create(MoveTo::create((strip + width) / POINTS_PER_SECOND, Vec2(-width, y)),
                                    Place::create(Vec2(strip, y)), CallFunc::create([this] { updateBulletin(); }));
  scroll->setTag(SCROLL_TAG);
  m_Label->runAction(scroll);
}

void BulletinUI::reset() {
  if (m_Label == nullptr) return;
  m_Label->setString("");
  // With the scroll gone the strip counts as idle, so the next addText starts the oldest text
  // still queued, which need not be its own.
  m_Label->stopAllActions();
  m_Label->setPosition(Vec2(stripWidth(), STRIP_HEIGHT / 2));
  m_Strip->stopAllActions();
  m_Strip->setOpacity(0);
}

void BulletinUI::addText(const std::string& text) {
  m_Queue.push_back(text);
  if (!isScrolling()) updateBulletin();
}

std::string BulletinUI::marqueeText(const std::string& text) {
  std::string shown;
  const std::vector<std::string> pieces = Tool::splistStr(text, "|");
  for (size_t i = 0; i < pieces.size(); ++i) {
    int id = 0;
    // From the pieces "a", "12" and "b" only "12", at index 1, is looked up; when no item or no
    // name is found the piece itself is shown.
    Dictionary* item = i % 2 == 1 && wholeNumber(pieces[i], id) ? PropsManager::getBaseData(id) : nullptr;
    const String* name = item != nullptr ? item->valueForKey("name") : nullptr;
    shown += name != nullptr ? name->getString() : pieces[i];
  }
  return shown;
}

void BulletinUI::onEnter() {
  Layer::onEnter();
  placeStrip();
  // The receiver is remembered because the current one may already belong to the next scene when
  // onExit runs.
  m_Receiver = MessageReciver::Reciver;
  m_ReceiverAlive.reset();
  if (auto* scene = dynamic_cast<SceneBase*>(m_Receiver)) m_ReceiverAlive = scene->getAliveToken();
  if (m_Receiver == nullptr) return;
  m_Receiver->registerMsgHandle(MessageHandle(
      ResMarqueeMessage::_ID,
      [this](Message* message) {
        if (auto* marquee = dynamic_cast<ResMarqueeMessage*>(message)) addText(marqueeText(marquee->text));
      },
      HANDLER_NAME, false));
}

// The remembered pointer is used only while its scene's token is alive or it is still the current
// receiver; otherwise it may point to a destroyed object and is just forgotten. A receiver that is
// no SceneBase has no token, so only the second test can pass for it.
void BulletinUI::onExit() {
  // The handler captures the strip, which outlives the scene it leaves.
  if (m_Receiver != nullptr && (!m_ReceiverAlive.expired() || MessageReciver::Reciver == m_Receiver)) {
    m_Receiver->removeMsgHandle(HANDLER_NAME);
  }
  m_Receiver = nullptr;
  m_ReceiverAlive.reset();
  Layer::onExit();
}
