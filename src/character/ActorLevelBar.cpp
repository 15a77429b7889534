/*
 * Shows the player's head box: portrait, name, VIP mark, level, power, title, money and an
 * experience bar, under a transparent button that opens the title box. `init` builds the pieces
 * with blank or zero values, and `refreshData` fills in the changing ones from PlayerManager, so
 * it has to be called before the box shows real numbers. Closing the title box calls it again.
 * `m_ShownLevel` carries the last shown level from one refresh to the next and decides whether the
 * bar plays a level-up. Pieces that could not be created stay null and are skipped.
 */
#include "character/ActorLevelBar.h"

#include <cinttypes>
#include <cstdio>

#include "character/model/PlayerManager.h"
#include "character/TitleBoxUI.h"
#include "character/model/TitleManager.h"
#include "core/ConfigTable.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/labels/Label.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "uikit/CustomButton.h"
#include "uikit/NodeTool.h"
#include "uikit/SoundHelper.h"

using namespace platform;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kGoldOutline(173, 121, 8, 255);

}  // namespace

ActorLevelBar* ActorLevelBar::create() { return createWithInit<ActorLevelBar>(); }

// 30 of 120 gives 25.0. A `needed` of zero or less gives 0 instead of dividing by it. The result
// is not capped: 150 of 100 gives 150.0.
double ActorLevelBar::expPercent(int64_t exp, int64_t needed) {
  if (needed <= 0) return 0.0;
  return static_cast<double>(exp) * 100.0 / static_cast<double>(needed);
}

std::string ActorLevelBar::expText(int64_t exp, int64_t needed) {
  // Large enough for the extremes: two 64-bit numbers of up to 20 characters each, the slash and
  // the terminator make 42.
  char text[48];
  std::snprintf(text, sizeof(text), "%lld/%lld", static_cast<long long>(exp), static_cast<long long>(needed));
  return text;
}

bool ActorLevelBar::init() {
  if (!Layer::init()) return false;
  // May be null here; the box is then built with an empty name, actor type 0 and VIP level 0.
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  Sprite* box = NodeTool::addSprite("imgMainHeadBox.png", Vec2(0, 0), Vec2(9, 0), this);
  // Without the box picture the pieces still show, placed from the layer's corner.
  Node* frame = box != nullptr ? static_cast<Node*>(box) : NodeTool::addNode(Size(640, 234), Vec2(0, 0), Vec2(9, 0), this);

  const int actorType = player != nullptr ? player->values[5] : 0;
  const int headId = configInt(PlayerManager::getTypeData(actorType), "headid");
  // The row's "headid" picks the picture: 7 gives "7_1.png".
  NodeTool::addSprite(std::to_string(headId) + "_1.png", Vec2(0.5f, 0.5f), Vec2(94, 147), frame);
  NodeTool::addSprite("imgMainHeadBg.png", Vec2(0.5f, 0.5f), Vec2(93, 116), frame);
  if (Label* name = NodeTool::addLabel(NodeTool::kTitleFont, player != nullptr ? player->name : std::string(), kWhite, 26,
                                       Vec2(0.5f, 0.5f), Vec2(91, 36), frame)) {
    name->enableOutline(kBlack, 3);
  }
  const int vip = player != nullptr ? player->vipLevel : 0;
  // VIP level 3 takes "fontvip3.png".
  m_VipSprite = NodeTool::addSprite("fontvip" + std::to_string(vip) + ".png", Vec2(0.5f, 0.5f), Vec2(89, 60), frame);

  m_LevelLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 30, Vec2(0.5f, 0.5f), Vec2(260, 173), frame);
  m_PowerLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 30, Vec2(0.5f, 0.5f), Vec2(440, 173), frame);
  m_TitleLabel = NodeTool::addLabel(NodeTool::kTitleFont, "", kWhite, 21, Vec2(0.5f, 0.5f), Vec2(257, 137), frame);
  for (Label* label : {m_LevelLabel, m_PowerLabel, m_TitleLabel}) {
    if (label != nullptr) label->enableOutline(kGoldOutline, 3);
  }
  m_GoldLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0", kBlack, 24, Vec2(0, 0.5f), Vec2(252, 102), frame);
  m_SilverLabel = NodeTool::addLabel(NodeTool::kSystemFont, "0", kBlack, 24, Vec2(0, 0.5f), Vec2(490, 102), frame);
  for (Label* label : {m_GoldLabel, m_SilverLabel}) {
    if (label != nullptr) label->enableOutline(kWhite, 1);
  }

  NodeTool::addSprite("mainExpBg.png", Vec2(0, 0.5f), Vec2(274, 61), frame);
  // Without this picture `m_ExpBar` stays null, and the experience text still shows.
  if (Sprite* fill = Sprite::createWithSpriteFrameName("mainExpBar.png")) {
    m_ExpBar = ProgressTimer::create(fill);
    if (m_ExpBar != nullptr) {
      m_ExpBar->setType(ProgressTimer::Type::BAR);
      // A midpoint at the left edge and a change rate of 1 across and 0 upwards make the bar grow
      // from left to right at full height.
      m_ExpBar->setMidpoint(Vec2(0, 0.5f));
      m_ExpBar->setBarChangeRate(Vec2(1, 0));
      m_ExpBar->setAnchorPoint(Vec2(0, 0.5f));
      m_ExpBar->setPosition(Vec2(276, 61));
      m_ExpBar->setPercentage(0);
      frame->addChild(m_ExpBar);
    }
  }
  m_ExpLabel = NodeTool::addLabel(NodeTool::kSystemFont, "", kWhite, 24, Vec2(0.5f, 0.5f), Vec2(451, 61), frame);

  const float width = Director::getInstance()->getWinSize().width;
  // Added to the layer and not to the frame, so its position counts from the layer's corner. It is
  // as wide as the window.
  m_OpenButton = createControlButton("imgBg34.png", nullptr, nullptr, this,
                                     [this](Ref* sender, Control::EventType event) { onOpen(sender, event); },
                                     Size(width, 192), false, OPEN_BUTTON_TAG, 1.0f, 1.0f);
  if (m_OpenButton != nullptr) {
    // Transparent, not hidden, so it can still be pressed while the box shows through.
    m_OpenButton->setOpacity(0);
    m_OpenButton->setAnchorPoint(Vec2(0, 0));
    // Starts at the box's own left offset of 9; at y 42 with a height of 192 it reaches up to 234.
    m_OpenButton->setPosition(Vec2(9, 42));
    addChild(m_OpenButton);
  }
  return true;
}

double ActorLevelBar::currentPercent() const {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) return 0.0;
  return expPercent(player->exp, PlayerManager::neededExp(player->level));
}

void ActorLevelBar::onEnter() {
  Layer::onEnter();
  // Sets the bar at once, without a movement; the animated changes belong to `refreshData`.
  if (m_ExpBar != nullptr) m_ExpBar->setPercentage(static_cast<float>(currentPercent()));
}

void ActorLevelBar::refreshData() {
  PlayerInfo* player = PlayerManager::getCurrentPlayer();
  if (player == nullptr) return;
  // 0 means no level has been shown yet. Taking over the current one keeps the first refresh from
  // playing a level-up.
  if (m_ShownLevel == 0) m_ShownLevel = player->level;
  if (m_LevelLabel != nullptr) m_LevelLabel->setString(std::to_string(player->level));
  if (m_PowerLabel != nullptr) m_PowerLabel->setString(std::to_string(static_cast<long long>(PlayerManager::getAttribute(2))));
  if (m_TitleLabel != nullptr) m_TitleLabel->setString(TitleManager::getTitleString());
  // Gold is `values[1]` and silver `values[0]`, the reverse of their order on screen.
  if (m_GoldLabel != nullptr) m_GoldLabel->setString(std::to_string(player->values[1]));
  if (m_SilverLabel != nullptr) m_SilverLabel->setString(std::to_string(player->values[0]));

  // Taken for the current level, so the bar and the text below describe the same step.
  const int64_t needed = PlayerManager::neededExp(player->level);
  const float target = static_cast<float>(expPercent(player->exp, needed));
  if (m_ExpBar != nullptr) {
    // A movement from an earlier refresh may still be running, and two at once would both set the
    // percentage.
    m_ExpBar->stopAllActions();
    if (m_ShownLevel < player->level) {
      ProgressTimer* bar = m_ExpBar;
      // A level-up fills the bar, empties it, then fills it to the new share. Going from level 4
      // to 6 still plays this once, not once per level.
      m_ExpBar->runAction(Sequence::create(ProgressTo::create(LEVEL_UP_STEP_SECONDS, 100.0f),
                                           CallFunc::create([bar] { bar->setPercentage(0.0f); }),
                                           ProgressTo::create(LEVEL_UP_STEP_SECONDS, target), nullptr));
    } else {
      m_ExpBar->runAction(ProgressTo::create(MOVE_SECONDS, target));
    }
  }
  // Must come after the bar has compared the two levels, or the level-up would not play. It only
  // rises: a lower level leaves it as it is.
  if (m_ShownLevel < player->level) m_ShownLevel = player->level;
  if (m_ExpLabel != nullptr) m_ExpLabel->setString(expText(player->exp, needed));
}

void ActorLevelBar::onOpen(Ref* /*sender*/, Control::EventType /*event*/) {
  SoundHelper::playBtnEffect();
  TitleBoxUI* box = TitleBoxUI::create();
  if (box == nullptr) return;
  box->show();
  // The box closes before the hub does; the head box lives as long as the hub.
  RefPtr<ActorLevelBar> self(this);
  // Any way of closing refreshes the bar, as the flag is ignored. The captured reference keeps
  // this layer alive for as long as the box holds the callback.
  box->m_CloseCallback = [self](bool) { self->refreshData(); };
}
