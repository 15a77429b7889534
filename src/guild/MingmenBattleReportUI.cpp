/*
 * Lists the famous-sect battle reports held by GangManager in a scroll view and starts the replay
 * of a chosen one. refresh sorts the reports, rebuilds the rows and stores each row's report id in
 * m_Ids under the same index that its button carries as REPLAY_TAG + index. onBtnTouch turns the
 * tag back into that index, sends the id and opens the battle screen.
 */
#include "guild/MingmenBattleReportUI.h"

#include <algorithm>

#include "battle/model/BattleManager.h"
#include "guild/model/GangManager.h"
#include "guild/GangScreens.h"
#include "hub/model/BattleUIType.h"
#include "platform/engine/Layer.h"
#include "platform/labels/Label.h"
#include "platform/sprites/Sprite.h"
#include "platform/widgets/ControlButton.h"
#include "platform/widgets/ScrollView.h"
#include "protocol/BattleMessages.h"
#include "protocol/GangMessages.h"
#include "uikit/MessageTip.h"
#include "uikit/NodeTool.h"
#include "uikit/PendingRequest.h"
#include "uikit/SoundHelper.h"
#include "uikit/Switchboard.h"

using namespace platform;

MingmenBattleReportUI* MingmenBattleReportUI::create() { return platform::createWithInit<MingmenBattleReportUI>(); }

Node* MingmenBattleReportUI::getBackground() { return centredBoard("imgPopupBoard1.png"); }
Node* MingmenBattleReportUI::getTitle() { return Sprite::createWithSpriteFrameName("doorJqzk.png"); }

// Null entries are dropped, and the pointers returned still belong to the caller's list. Times
// compare as text, character by character, so "10:15" comes before "09:30".
std::vector<const FightMMLog*> MingmenBattleReportUI::ordered(const std::vector<FightMMLog*>& logs) {
  std::vector<const FightMMLog*> out;
  for (const FightMMLog* log : logs) {
    if (log != nullptr) out.push_back(log);
  }
  // A stable sort keeps reports with equal times in the order they were given.
  std::stable_sort(out.begin(), out.end(), [](const FightMMLog* a, const FightMMLog* b) { return a->time > b->time; });
  return out;
}

bool MingmenBattleReportUI::init() {
  if (!PopUI::init()) return false;
  showCloseButton(CLOSE_BUTTON_TAG, CLOSE_BUTTON_OUTSIDE);
  m_Content = gang_screens::addContent(this);
  if (m_Content == nullptr) return false;
  const float width = getSize().width;
  NodeTool::addLayerColor(Color4B(134, 117, 125, 255), 620, 770, Vec2((width - 620) / 2.0f, 85), m_Content);
  NodeTool::addSprite("imgMineBar1.png", Vec2(0.5f, 1.0f), Vec2(width / 2.0f, 85 + 770 + 40), m_Content);
  const char* heads[] = {"Boss", "时间", "战果", "详情"};
  const float offsets[] = {-213, -65, 75, 230};
  for (int i = 0; i < 4; ++i) {
    gang_screens::addLabel(NodeTool::kTitleFont, heads[i], Color4B(65, 16, 8, 255), 30, Vec2(0.5f, 0.5f), Vec2(width / 2.0f + offsets[i], 875),
                           m_Content, Color4B(255, 219, 166, 255), 3);
  }
  m_View = ScrollView::create(Size(600, 755), Node::create());
  if (m_View == nullptr) return false;
  m_View->setDirection(ScrollView::Direction::VERTICAL);
  m_View->setPosition(Vec2(48, 88));
  m_Content->addChild(m_View);
  refresh();
  return true;
}

void MingmenBattleReportUI::refresh() {
  if (m_View == nullptr) return;
  Node* inner = m_View->getContainer();
  inner->removeAllChildren();
  // The ids must be emptied together with the rows, or the new buttons would lead to old reports.
  m_Ids.clear();
  const std::vector<const FightMMLog*> logs = ordered(GangManager::getMingmenFightLogs());
  const int count = static_cast<int>(logs.size());
  m_View->setContainerSize(Size(600, ROW_HEIGHT * static_cast<float>(count)));
  // Places the top of the list at the top of the 755 high view. Ten rows are 940 high and get
  // offset -185; three rows are 282 high and get 473, so a short list hangs from the top edge.
  m_View->setContentOffset(Vec2(0, 755 - ROW_HEIGHT * static_cast<float>(count)));
  auto handler = [this](Ref* sender, Control::EventType event) { onBtnTouch(sender, event); };
  const Color4B text(65, 16, 8, 255);
  for (int i = 0; i < count; ++i) {
    const FightMMLog& log = *logs[static_cast<size_t>(i)];
    // Stored before the row can fail to be created, so that index i always matches the tag
    // REPLAY_TAG + i.
    m_Ids.push_back(log.logId);
    const bool odd = i % 2 == 1;
    // y grows upwards, so the first report gets the highest place: of three rows, row 0 stands at
    // 188, row 1 at 94 and row 2 at 0.
    Node* row = NodeTool::addLayerColor(odd ? Color4B(204, 160, 132, 255) : Color4B(243, 219, 185, 255), 598, ROW_HEIGHT,
                                        Vec2(0, ROW_HEIGHT * static_cast<float>(count - 1 - i)), inner);
    if (row == nullptr) continue;
    row->setTag(i);
    NodeTool::addScale9Sprite(odd ? "mine_rank_back1.png" : "mine_rank_back2.png", Rect(10, 10, 1, 1), Size(598, ROW_HEIGHT), Vec2::ZERO,
                              Vec2::ZERO, row);
    NodeTool::addLabel(NodeTool::kTitleFont, log.bossName, text, 28, Vec2(0.5f, 0.5f), Vec2(54, 47), row);
    NodeTool::addLabel(NodeTool::kTitleFont, log.time, text, 28, Vec2(0.5f, 0.5f), Vec2(220, 47), row);
    // A report whose today is not 0 shows no result picture.
    if (log.today == 0) {
      if (Sprite* result = NodeTool::addSprite(log.won != 0 ? "doorVictory.png" : "doorFailure.png", Vec2(0.5f, 0.5f), Vec2(380, 47), row)) {
        result->setName("result");
      }
    }
    gang_screens::addBlueButton(row, "查看录像", Size(140, 60), Vec2(525, 47), REPLAY_TAG + i, 26, this, handler);
  }
}

void MingmenBattleReportUI::onBtnTouch(Ref* sender, Control::EventType) {
  auto* button = dynamic_cast<ControlButton*>(sender);
  if (button == nullptr) return;
  SoundHelper::playBtnEffect();
  const int row = button->getTag() - REPLAY_TAG;
  // Tag 102 is row 2. A tag outside the drawn rows is ignored, which protects the lookup in m_Ids.
  if (row < 0 || static_cast<size_t>(row) >= m_Ids.size()) return;
  // Checked before anything is sent, so a running battle is left undisturbed.
  if (BattleManager::isBusy()) {
    MessageTip::ShowNotice("请等待当前战斗结束");
    return;
  }
  auto request = std::make_unique<ReqPlayFightLogMessage>();
  // The id comes from the rows as drawn, so it fits what the player sees even if GangManager's
  // list has changed since.
  request->logId = m_Ids[static_cast<size_t>(row)];
  PendingRequest::sendWithoutWait(std::move(request));
  Switchboard::get().battle.openBattle(BATTLE_UI_LOG);
}
