/*
 * Offers one chest level for opening and hands the outcome to a result popup. init builds the view
 * from the level's config row and adds the open button only if the level is not yet in the
 * manager's opened list. A press is checked locally and then sent without waiting; the answer
 * arrives separately in the handler set up by onEnter, which updates the manager's progress, shows
 * the result and closes this popup. m_OnScreen ties that handler to the time between onEnter and
 * onExit.
 */
#include "events/BrightSummitChestLevelUI.h"

#include <algorithm>

#include "core/ConfigTable.h"
#include "events/model/BrightSummitManager.h"
#include "events/BrightSummitSweepUI.h"
#include "events/BrightSummitText.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "protocol/SummitMessages.h"
#include "uikit/CustomButton.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"

using namespace platform;

BrightSummitChestLevelUI* BrightSummitChestLevelUI::create(int levelId) { return createWithInit<BrightSummitChestLevelUI>(levelId); }

Node* BrightSummitChestLevelUI::getBackground() { return summit::popupBoard("imgPopupBoard2.png", 672, 708); }

bool BrightSummitChestLevelUI::init(int levelId) {
  m_LevelId = levelId;
  if (!PopUI::init()) return false;
  Dictionary* row = summit::levelRow(levelId);
  const float w = m_Size.width;
  const float h = m_Size.height;
  if (Sprite* picture = NodeTool::addSprite("imgChestLevelBg.png", Vec2(0.5f, 1), Vec2(w / 2, h - 35), nullptr)) addChild(picture, true);
  if (Sprite* plate = NodeTool::addSprite("activityTitleBg.png", Vec2(0.5f, 0.5f), Vec2(w / 2, h - 50), nullptr)) {
    addChild(plate, true);
    const Size size = plate->getContentSize();
    NodeTool::addSprite("imgChestTitle.png", Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2 + 20), plate);
  }
  // Both buttons share this handler; onBtnTouch tells them apart by their tags.
  const auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  if (ControlButton* close = createControlButton("imgBtnClose.png", nullptr, nullptr, this, handler, Size(57, 55), true, CLOSE_TAG, 1, 1)) {
    close->setPosition(Vec2(w - 37, h - 42));
    addChild(close, true);
  }
  if (Scale9Sprite* bar = NodeTool::addScale9Sprite("suitBg1.png", Rect::ZERO, Size(367, 36), Vec2(0.5f, 0), Vec2(w / 2, 257), nullptr)) {
    addChild(bar, true);
  }
  if (Label* name = NodeTool::addLabel(NodeTool::kTitleFont, configText(row, "scean"), Color4B(255, 255, 255, 255), 30, Vec2(0.5f, 0),
                                       Vec2(w / 2, 255), nullptr)) {
    name->enableOutline(Color4B(63, 0, 0, 255), 2);
    addChild(name, true);
  }
  if (Label* contents = Label::createWithSystemFont(configText(row, "describtion"), "fonts/SIMLI.TTF", 24)) {
    contents->setTextColor(Color4B(118, 55, 21, 255));
    contents->setAnchorPoint(Vec2(0.5f, 1));
    contents->setPosition(Vec2(w / 2, 236));
    // Height 0 leaves the label free to grow with its text. As it is anchored at its top edge,
    // longer text extends downwards from y 236.
    contents->setDimensions(561, 0);
    contents->setHorizontalAlignment(TextHAlignment::LEFT);
    addChild(contents, true);
  }
  const std::vector<int32_t> opened = BrightSummitManager::getChessLevelListHasOpened();
  // An opened chest gets no button at all, so the popup then only informs. The check runs once, in
  // init; a popup already built does not follow later changes of the list.
  if (std::find(opened.begin(), opened.end(), levelId) == opened.end()) {
    Label* caption = Label::createWithTTF("打 开", "fonts/SIMLI.TTF", 30);
    if (caption != nullptr) caption->enableOutline(Color4B(0, 7, 106, 255), 2);
    if (ControlButton* open = NodeTool::addBtn(caption, "btnBackgroundBlue.png", Size(109, 53), Vec2(0.5f, 0), Vec2(w / 2, 71), nullptr)) {
      open->setTag(OPEN_TAG);
      open->addTargetWithActionForControlEvents(this, handler, Control::EventType::TOUCH_UP_INSIDE);
      addChild(open, true);
    }
  }
  return true;
}

void BrightSummitChestLevelUI::onBtnTouch(Ref* sender, Control::EventType event) {
  if (event != Control::EventType::TOUCH_UP_INSIDE) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  // The button is held before its tag is looked at, so a refused press is held for kHoldSeconds as
  // well.
  NodeTool::holdButton(sender, this, summit::kHoldSeconds);
  SoundHelper::playBtnEffect();
  if (button->getTag() == CLOSE_TAG) {
    closeLayer();
  } else if (button->getTag() == OPEN_TAG) {
    const int32_t passed = BrightSummitManager::getMaxLevelIdHasPassed();
    // A chest can be opened up to one level past the highest one passed. With passed at
    // kSummitLevelIdBase + 4, level + 5 goes through and + 6 is refused. Zero means nothing is
    // passed yet and has its own test, because level ids count from the base and not from 0; then
    // only the first level is open.
    if ((passed != 0 && passed + 1 < m_LevelId) || (passed == 0 && m_LevelId > kSummitLevelIdBase + 1)) {
      MessageTip::ShowNotice("请先通关前一个关卡");
      return;
    }
    auto request = std::make_unique<ReqFightCustomsMessage>();
    // The same request type serves the level popup, which sends mode 1 for a challenge and 2 for a
    // sweep. Its answer here is ResShaoDangCustomsMessage, the one a sweep also gets.
    request->mode = 3;
    request->levelId = m_LevelId;
    PendingRequest::sendWithoutWait(std::move(request));
  }
}

void BrightSummitChestLevelUI::onEnter() {
  PopUI::onEnter();
  m_OnScreen = true;
  registerMsgHandle(MessageHandle(ResShaoDangCustomsMessage::_ID,
                                  [this](Message* message) {
                                    auto* answer = dynamic_cast<ResShaoDangCustomsMessage*>(message);
                                    if (!m_OnScreen || answer == nullptr) return;
                                    // The level id comes from the answer, not from m_LevelId.
                                    // Progress is recorded before the result shows and this popup
                                    // closes, so views built afterwards read the new state.
                                    BrightSummitManager::addChessLevelHasOpened(answer->levelId);
                                    BrightSummitManager::updateMaxLevelIdHasPassed(answer->levelId);
                                    m_ClosedByAction = true;
                                    if (BrightSummitSweepUI* result = BrightSummitSweepUI::create(answer, BrightSummitSweepUI::CHEST_KIND)) {
                                      result->show();
                                    }
                                    closeLayer();
                                  },
                                  uniqueKey("onBrightChestLevelResultMessage")));
}

void BrightSummitChestLevelUI::onExit() {
  // Cleared before the base class exits, so an answer handled from this point on changes nothing.
  m_OnScreen = false;
  PopUI::onExit();
}
