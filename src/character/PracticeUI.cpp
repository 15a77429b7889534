/*
 * Sells timed experience boosts, each open only to players far enough below the server level.
 * Building the popup fixes the level gap and decides which rows get a buy button; a tap is checked
 * against the running mode and the player's gold before a request goes out. The success message
 * then redraws the running mode and starts a one-second timer. Mode and remaining time live in
 * GlobalData, and the popup only displays them.
 */
#include "character/PracticeUI.h"

#include <cstdio>
#include <memory>

#include "character/model/PlayerManager.h"
#include "core/GlobalData.h"
#include "net/SocketThread.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/BuffMessages.h"
#include "protocol/ChatMessages.h"
#include "uikit/CaptionButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

namespace {

const Color4B kServerText(211, 88, 27, 255);
const Color4B kInfoText(79, 27, 14, 255);
const Color4B kHeader(65, 16, 8, 255);
const Color4B kHeaderOutline(248, 201, 133, 255);
const Color4B kRowText(115, 0, 5, 255);
const char* const kCountdownKey = "practiceTickDown";

}  // namespace

// Position in this table is the mode number minus one, and that number is used for the button
// tags, the request option and the running mode's id. Reordering rows would therefore change what
// is bought and shown. Each row holds its caption, condition text, required level gap, price and
// running name.
const PracticeUI::Mode PracticeUI::kModes[PracticeUI::MODES] = {
    {"两小时双倍经验", "低于服务器等级1级以上", 1, 50, "双倍修炼"},
    {"两小时三倍经验", "低于服务器等级4级以上", 4, 100, "三倍修炼"},
    {"两小时四倍经验", "低于服务器等级9级以上", 9, 150, "四倍修炼"},
    {"两小时五倍经验", "低于服务器等级16级以上", 16, 200, "五倍修炼"},
};

PracticeUI* PracticeUI::create() { return createWithInit<PracticeUI>(); }

Node* PracticeUI::getBackground() { return centredBoard("imgPopupBoard2.png"); }

Node* PracticeUI::getTitle() { return Sprite::createWithSpriteFrameName("xiulianTitle.png"); }

// A player at or above the server level has no gap: server 60 and player 55 gives 5, the reverse
// gives 0.
int PracticeUI::levelGap(int serverLevel, int playerLevel) {
  const int gap = serverLevel - playerLevel;
  return gap >= 1 ? gap : 0;
}

// Negative times show as zero. Hours are not wrapped at a day: 3725 seconds gives 01:02:05, and
// 90000 gives 25:00:00.
std::string PracticeUI::countdownText(int32_t seconds) {
  const int32_t t = seconds > 0 ? seconds : 0;
  char text[64];
  std::snprintf(text, sizeof(text), "状态剩余时间：%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return text;
}

// Any id outside 1 to 4 reads as no mode, which also keeps the table index in range.
std::string PracticeUI::runningText(int32_t mode) {
  if (mode >= 1 && mode <= MODES) return std::string("当前修炼模式:") + kModes[mode - 1].runningName;
  return "当前修炼模式:无";
}

bool PracticeUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  const float h = getSize().height;
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Worked out once, so the rows keep their buttons or refusals until the popup is built again.
  const int gap = levelGap(GlobalData::serverLv, player != nullptr ? player->level : 0);

  if (Scale9Sprite* info = NodeTool::addScale9Sprite("mine_9png.png", Rect(270, 130, 1, 1), Size(600, 266), Vec2(0.5f, 1),
                                                     Vec2(340, h - 155), nullptr)) {
    addChild(info, true);
    NodeTool::addLabel(NodeTool::kTitleFont, "当前服务器等级：" + std::to_string(GlobalData::serverLv), kServerText, 24,
                       Vec2(0, 0.5f), Vec2(25, 230), info);
    NodeTool::addScale9Sprite("expDollatBoard02.png", Rect(26, 82, 1, 1), Size(570, 164), Vec2(0.5f, 0), Vec2(300, 32), info);
    m_RunningLabel = NodeTool::addLabel(NodeTool::kTitleFont, "当前修炼模式:无", kInfoText, 24, Vec2(0, 0.5f), Vec2(25, 153), info);
    m_CountdownLabel =
        NodeTool::addLabel(NodeTool::kTitleFont, "状态剩余时间：00:00:00", kInfoText, 24, Vec2(1, 0.5f), Vec2(575, 153), info);
    if (Label* gapLine = NodeTool::addLabel(NodeTool::kTitleFont,
                                            "你的角色等级低于服务器等级" + std::to_string(gap) + "级，可以进行以下修炼。", kInfoText,
                                            24, Vec2(0, 0.5f), Vec2(25, 73), info)) {
      gapLine->setDimensions(550, 70);
      gapLine->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    }
  }
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* help = createBlueCaptionButton("说  明", 24, Size(124, 56), HELP_TAG, this, handler)) {
    help->setPosition(Vec2(102, h - 105));
    addChild(help, true);
  }

  if (LayerColor* table = NodeTool::addLayerColor(Color4B(80, 0, 0, 255), 600, 406, Vec2(40, 32), nullptr)) addChild(table, true);
  if (Sprite* bar = NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1), Vec2(340, h - 455), nullptr)) {
    bar->setScale(0.9f, 0.75f);
    addChild(bar, true);
  }
  const struct {
    const char* text;
    float x;
  } headers[] = {{"模式", 115}, {"条件", 272}, {"花费", 428}};
  for (const auto& header : headers) {
    if (Label* label = NodeTool::addLabel(NodeTool::kTitleFont, header.text, kHeader, 30, Vec2(0.5f, 0.5f), Vec2(header.x, h - 490), nullptr)) {
      label->enableOutline(kHeaderOutline, 3);
      addChild(label, true);
    }
  }
  for (int i = 1; i <= MODES; ++i) {
    const Mode& mode = kModes[i - 1];
    // Stored before the row is created, so prices stay lined up with mode numbers even when a row
    // cannot be made and is skipped.
    m_Prices.push_back(mode.price);
    const Color4B shade = i % 2 == 1 ? Color4B(243, 219, 185, 255) : Color4B(201, 160, 132, 255);
    // Rows stack downwards, with bottoms at 335, 235, 135 and 35, which just fits the panel
    // spanning 32 to 438.
    LayerColor* row = NodeTool::addLayerColor(shade, 590, 100, Vec2(45, 435.0f - 100.0f * static_cast<float>(i)), nullptr);
    if (row == nullptr) continue;
    addChild(row, true);
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, mode.row, kRowText, 24, Vec2(0.5f, 0.5f), Vec2(71, 50), row)) {
      text->setDimensions(110, 80);
      text->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
    if (Label* text = NodeTool::addLabel(NodeTool::kSystemFont, mode.condition, kRowText, 24, Vec2(0.5f, 0.5f), Vec2(228, 50), row)) {
      text->setDimensions(150, 80);
      text->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
    NodeTool::addSprite("imgMainSceneGoldIngot.png", Vec2(1, 0.5f), Vec2(384, 50), row);
    NodeTool::addLabel(NodeTool::kSystemFont, std::to_string(mode.price), kRowText, 24, Vec2(0, 0.5f), Vec2(384, 50), row);
    // With a gap of 5 the first two modes, needing 1 and 4, get a button and the other two show
    // the refusal text. As the button exists only here, onBtnTouch does not test the gap again.
    if (gap >= mode.gapNeeded) {
      if (ControlButton* buy = createBlueCaptionButton("修 炼", 24, Size(124, 56), MODE_TAG_STEP * i, this, handler)) {
        buy->setPosition(Vec2(510, 50));
        row->addChild(buy);
      }
    } else {
      NodeTool::addLabel(NodeTool::kTitleFont, "条件不足", kRowText, 24, Vec2(0.5f, 0.5f), Vec2(510, 50), row);
    }
  }
  // Resumes the display for a boost already running; otherwise the label keeps its 00:00:00 text.
  if (GlobalData::xiulianBuffTime > 0) startCountdown();
  refresh();
  return true;
}

void PracticeUI::refresh() {
  if (m_RunningLabel != nullptr) m_RunningLabel->setString(runningText(GlobalData::xiulainBuffSid));
}

void PracticeUI::startCountdown() {
  m_Counting = true;
  // The first tick comes after a second, so the label keeps its old text until then. The key is
  // what tickDown uses to stop this timer.
  schedule([this](float dt) { tickDown(dt); }, 1.0f, kCountdownKey);
}

// Reads the remaining time but does not lower it. The timer stops once the value is below zero,
// not at zero, and that last call still writes 00:00:00 because countdownText clamps it.
void PracticeUI::tickDown(float /*dt*/) {
  const int32_t t = GlobalData::xiulianBuffTime;
  if (t < 0) {
    unschedule(kCountdownKey);
    m_Counting = false;
  }
  if (m_CountdownLabel != nullptr) m_CountdownLabel->setString(countdownText(t));
}

// Serves the help button and all buy buttons, told apart by tag. Help is handled first; any other
// tag must be an exact multiple of the step for modes 1 to 4, which keeps the price lookup in
// range.
void PracticeUI::onBtnTouch(Ref* sender, Control::EventType /*event*/) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int tag = button->getTag();
  if (tag == HELP_TAG) {
    Switchboard::get().hub.openHelp(13);
    return;
  }
  const int mode = tag / MODE_TAG_STEP;
  if (tag % MODE_TAG_STEP != 0 || mode < 1 || mode > MODES) return;
  // A running mode blocks a second purchase, whichever mode is tapped.
  if (GlobalData::xiulainBuffSid >= 1) {
    MessageTip::Show("已经处于快速修炼模式", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  // Without a current player the gold counts as 0, so every mode is refused. Gold equal to the
  // price is enough: 100 buys the second mode.
  const int32_t gold = player != nullptr ? player->values[1] : 0;
  if (gold < m_Prices[static_cast<size_t>(mode - 1)]) {
    MessageTip::Show("元宝不足", MessageTip::NOTICE_COLOR, 1.0f);
    return;
  }
  auto request = std::make_unique<ReqBuyXiuLianBufferMessage>();
  request->option = mode;
  SocketThread::getInstance()->sendOrDestroy(std::move(request));
}

void PracticeUI::onEnter() {
  PopUI::onEnter();
  registerMsgHandle(MessageHandle(
      ResSucceedMessage::_ID,
      [this](Message* message) {
        auto* success = dynamic_cast<ResSucceedMessage*>(message);
        // Success messages share one type across different actions, so the code must match before
        // the purchase is announced.
        if (success == nullptr || success->tag != SUCCESS_CODE) return;
        MessageTip::Show("开启加速修炼模式成功", MessageTip::NOTICE_COLOR, 1.0f);
        refresh();
        startCountdown();
      },
      uniqueKey("buyXiulainBuffSuccess")));
}
