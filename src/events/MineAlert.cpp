/*
 * Builds the popup for one mine point and keeps its second row current. init copies what it needs
 * from the point, asks the server for the point's time and lays out texts and buttons chosen by
 * the popup's kind. The answer reaches onTime through the handler registered in onEnter. For the
 * stop kind it sets m_Countdown, which tick then lowers each second and writes into the same
 * label. A touch on the action button runs m_ConfirmCallback, so the effect of the button belongs
 * to the opener.
 */
#include "events/MineAlert.h"

#include "core/AttributeId.h"
#include "character/model/PlayerManager.h"
#include "events/MineText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/MiningMessages.h"
#include "uikit/Line.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

// The position in this table is the ore kind minus one, so kind 3 reads the third row, 银石 with a
// cost of 20000. Reordering rows changes what a kind means.
const MineAlert::Ore kOres[] = {
    {"mine_tiekuang", "黑铁", 13111, 10000},       {"mine_tongkuang", "铜矿", 13112, 15000},
    {"mine_yinkuang", "银石", 13113, 20000},       {"mine_xuantiekuang", "玄铁", 13114, 25000},
    {"mine_xuanbingjing", "玄冰晶", 13115, 30000},
};
const Color4B kLabel(133, 73, 38, 255);
const Color4B kValue(208, 20, 20, 255);

}  // namespace

// The upper bound 5 must match the number of rows in kOres. Kinds outside 1 to 5 give null, which
// callers have to check.
const MineAlert::Ore* MineAlert::ore(int kind) { return kind >= 1 && kind <= 5 ? &kOres[kind - 1] : nullptr; }

// The caller puts the point number in front: point 7 with kind 2 reads "7号矿点  铜矿". An unknown kind
// leaves the ore word out.
std::string MineAlert::titleText(int kind) {
  const Ore* row = ore(kind);
  if (row == nullptr) return "号矿点";
  return std::string(kind == 1 ? "号矿点   " : "号矿点  ") + row->word;
}

// Hours are not wrapped at 24, and negative input counts as zero. 3725 seconds give 1 hour, 125 /
// 60 = 2 minutes and 5 seconds, shown as "1:2:5".
std::string MineAlert::clockText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60) + ":" + std::to_string(seconds % 60);
}

MineAlert* MineAlert::create(ALERTTYPE kind, MiningAddress* point, int mineNumber) { return createWithInit<MineAlert>(kind, point, mineNumber); }

Node* MineAlert::getBackground() { return mine::board("imgPopupBoard2.png", 656, 616); }

Node* MineAlert::getTitle() { return Sprite::createWithSpriteFrameName("mine_alert_title.png"); }

bool MineAlert::init(ALERTTYPE kind, MiningAddress* point, int mineNumber) {
  // The point is read during init and its pointer is not kept, so the caller need not keep it
  // alive for this popup afterwards.
  if (point == nullptr) return false;
  m_Kind = kind;
  m_Mine = mineNumber;
  m_Point = point->pointId;
  if (!PopUI::init()) return false;
  if (m_CloseButton != nullptr) m_CloseButton->setVisible(true);
  // Sent for each kind, though onTime uses the answer just for STOP.
  auto request = std::make_unique<ReqMiningAddressTimeMessage>();
  request->mineId = mineNumber;
  request->pointId = point->pointId;
  PendingRequest::sendWithoutWait(std::move(request));
  const float w = m_Size.width;
  const float h = m_Size.height;
  if (Scale9Sprite* outer = NodeTool::addScale9Sprite("redTextBack.png", Rect::ZERO, Size(577, 321), Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2), nullptr)) {
    addChild(outer, true);
  }
  if (Scale9Sprite* inner = NodeTool::addScale9Sprite("imgBg34.png", Rect::ZERO, Size(546, 294), Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2), nullptr)) {
    addChild(inner, true);
  }
  // Makes a label without a parent and then adds it to the popup. It returns null when the label
  // could not be made, so callers that go on to use the result check it.
  auto label = [this](const std::string& text, const Color4B& colour, int size, const Vec2& anchor, const Vec2& at) {
    Label* made = NodeTool::addLabel(NodeTool::kSystemFont, text, colour, size, anchor, at, nullptr);
    if (made != nullptr) addChild(made, true);
    return made;
  };
  if (Label* title = label(std::to_string(point->pointId) + titleText(point->ore), Color4B(76, 27, 18, 255), 28, Vec2(0.5f, 0.5f),
                           Vec2(w / 2 - 135, 410))) {
    title->setDimensions(400, 100);
    title->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
  }
  label("当前占领者:", kLabel, 24, Vec2(0, 0.5f), Vec2(203, 365));
  label(point->occupantName.empty() ? "无" : point->occupantName, kValue, 24, Vec2(0, 0.5f), Vec2(356, 365));
  const Ore* row = ore(point->ore);
  // An ore kind without a table row shows a cost of 0.
  const std::string silver = row != nullptr ? std::to_string(row->silver) : "0";
  struct Rows {
    const char* label2;
    std::string value2;
    const char* label3;
    std::string value3;
  };
  // Indexed by the popup's kind, so the order must stay START, ROB, STOP. The stop row starts at
  // "0:0:0" and holds that until the server's time arrives.
  const Rows rows[] = {
      {"今日还可挖矿时长:", "无限制", "挖矿消耗银两:", silver},
      {"今日剩余抢夺次数:", std::to_string(PlayerManager::getAttribute(AttributeId::MineSeizuresLeft)) + "次", "抢夺消耗银两:", silver},
      {"本次挖矿剩余时间:", clockText(0), "今日还可挖矿:", "无限制"},
  };
  const Rows& shown = rows[kind];
  label(shown.label2, kLabel, 24, Vec2(0, 0.5f), Vec2(203, 300));
  // Kept as a member because onTime and tick rewrite this label for the stop kind.
  m_Row2Value = label(shown.value2, kValue, 24, Vec2(0, 0.5f), Vec2(410, 300));
  label(shown.label3, kLabel, 24, Vec2(0, 0.5f), Vec2(203, 235));
  label(shown.value3, kValue, 24, Vec2(0, 0.5f), Vec2(360, 235));
  // Each dashed line lies 32.5 below a text row: the rows at 365, 300 and 235 give 332.5, 267.5
  // and 202.5.
  for (float y : {332.5f, 267.5f, 202.5f}) {
    if (Line* line = Line::create(Color4B(208, 156, 101, 255), 395, 1, LINE_DASHED, 10, 10)) {
      line->setAnchorPoint(Vec2(0, 0.5f));
      line->setPosition(Vec2(203, y));
      addChild(line, true);
    }
  }
  if (Sprite* frame = NodeTool::addSprite("imgEquipBg" + std::to_string(point->ore) + ".png", Vec2(0.5f, 0.5f), Vec2(133, 275), nullptr)) {
    addChild(frame, true);
    const Size size = frame->getContentSize();
    // The icon is a child of the frame and is centred on it. An unknown ore kind keeps the frame
    // without an icon.
    if (row != nullptr) NodeTool::addSprite(std::to_string(row->icon) + ".png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), frame);
  }
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const char* titles[] = {"开始挖矿", "抢夺", "停止挖矿"};
  // A button is made for each kind, with tags 10, 11 and 12, and just the one matching this
  // popup's kind is visible. The titles follow the order of ALERTTYPE.
  for (int k = 0; k < 3; ++k) {
    Label* caption = Label::createWithSystemFont(titles[k], "DroidSansFallback", 32);
    if (caption != nullptr) caption->enableOutline(Color4B(23, 57, 125, 255), 3);
    ControlButton* button = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(188, 70), Vec2(0.5f, 0.5f), Vec2(w / 2, 95), nullptr);
    if (button == nullptr) continue;
    button->setTag(ACTION_TAG_BASE + k);
    button->setVisible(k == kind);
    button->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
    addChild(button, true);
  }
  // The key lets onExit stop this timer by name.
  if (kind == STOP) schedule([this](float) { tick(); }, 1.0f, TICK_KEY);
  return true;
}

void MineAlert::tick() {
  // Stops at zero, so ticks that come before the server's answer leave the clock at "0:0:0".
  m_Countdown = m_Countdown > 0 ? m_Countdown - 1 : 0;
  if (m_Row2Value != nullptr) m_Row2Value->setString(clockText(m_Countdown));
}

void MineAlert::onTime(const ResMiningAddressTimeMessage* message) {
  // The message is null when the cast in the handler fails. The other kinds show a fixed text or a
  // count in this row, which a clock must not overwrite.
  if (message == nullptr || m_Kind != STOP) return;
  m_Countdown = message->digSeconds > 0 ? message->digSeconds : 0;
  if (m_Row2Value != nullptr) m_Row2Value->setString(clockText(m_Countdown));
}

void MineAlert::onBtnTouch(Ref*, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  SoundHelper::playBtnEffect();
  // The callback may close this popup and drop its last reference. The hold keeps the popup, and
  // with it the std::function being run, alive until the call returns.
  RefPtr<MineAlert> hold(this);
  if (m_ConfirmCallback) m_ConfirmCallback();
}

void MineAlert::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(ResMiningAddressTimeMessage::_ID, [this](Message* message) { onTime(dynamic_cast<ResMiningAddressTimeMessage*>(message)); },
                                  uniqueKey("Updatatime")));
}

void MineAlert::onExit() {
  unschedule(TICK_KEY);
  PopUI::onExit();
}
